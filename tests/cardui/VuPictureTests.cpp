/*
 * Checks the card's meter pictures two ways: against stored reference images, and by probing
 * chosen pixels at positions worked out from the meter's geometry. meterPicture paints a whole
 * VuView at twice size with a fixed reading of 0.55, lit or unlit; scenePicture calls one style's
 * scene painter alone through a member pointer. The parameterised suites match each Meter and
 * Scene against a reference named after it, while the probe tests check ticks, numerals, needle,
 * pivot cap, housing ornaments and scene art in colours written as numbers.
 */
#include "tests/cardui/PictureProbe.h"
#include "tests/cardui/ReferenceImage.h"

#include "cardui/VuView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace
{
using cardtest::over;
using cardtest::Probe;
using cardtest::Region;
using cardui::VuView;

// One meter case; its name forms both the reference name and the test suffix.
struct Meter
{
    const char* name;
    int style;
    bool lit;
};

// Three styles, each lit and unlit; the ornament test takes the lit ones by index 0, 2 and 4.
const Meter meters[] = { { "storm_lit", 5, true },    { "storm_unlit", 5, false }, { "night_lit", 2, true },
                         { "night_unlit", 2, false }, { "steel_lit", 1, true },    { "steel_unlit", 1, false } };

struct Scene
{
    const char* name;
    int style;
    // The style's scene painter, called with a Geo alone.
    void (VuView::*paint) (juce::Graphics&, const VuView::Geo&) const;
};

const Scene scenes[] = { { "storm", 5, &VuView::paintStorm },
                         { "night", 2, &VuView::paintNight },
                         { "steel", 1, &VuView::paintSteel } };

// The card's meter as it is shown on a 2x display: the needle a little past the middle, the meter on and
// reading gain reduction, or off.
juce::Image meterPicture (const Meter& meter)
{
    VuView view;
    view.style = meter.style;
    view.setSize (388, 238);
    // value, mode and active are callbacks the view calls while painting; an unlit meter reports
    // mode 0 and inactive.
    view.value = [] { return 0.55f; };
    view.mode = [lit = meter.lit] { return lit ? 1 : 0; };
    view.active = [lit = meter.lit] { return lit; };

    // Twice 388 by 238, matching the scale transform, so the view fills the image exactly.
    juce::Image image (juce::Image::ARGB, 776, 476, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    view.paint (g);
    return image;
}

// The art alone, without the housing and its text, as the face paints it first.
juce::Image scenePicture (const Scene& scene, int scale)
{
    VuView view;
    view.style = scene.style;
    view.setSize (388, 238);
    juce::Image image (juce::Image::ARGB, 388 * scale, 238 * scale, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale ((float) scale));
    (view.*scene.paint) (g, VuView::Geo::compute (view.getLocalBounds()));
    return image;
}

template <typename Param>
std::string nameOf (const ::testing::TestParamInfo<Param>& test)
{
    // gtest wants suffixes of letters, digits and underscores, which the names keep.
    return test.param.name;
}

// Cases print by name rather than as bytes in the list of tests.
void PrintTo (const Meter& meter, std::ostream* os)
{
    *os << meter.name;
}

void PrintTo (const Scene& scene, std::ostream* os)
{
    *os << scene.name;
}

//==============================================================================
class VuReference : public ::testing::TestWithParam<Meter>
{
};

TEST_P (VuReference, MeterMatchesItsReference)
{
    // The meter has text, so it is skipped when the faces differ from the recorded ones; scenes
    // have no text and always compare.
    if (const auto why = reftest::otherFacesThanRecorded (reftest::Text::meter); why.isNotEmpty())
        GTEST_SKIP() << why;

    EXPECT_TRUE (reftest::matchesReference (meterPicture (GetParam()), "vu-" + juce::String (GetParam().name)));
}

INSTANTIATE_TEST_SUITE_P (Styles, VuReference, ::testing::ValuesIn (meters), nameOf<Meter>);

class SceneReference : public ::testing::TestWithParam<Scene>
{
};

TEST_P (SceneReference, ArtMatchesItsReference)
{
    // Scenes compare at scale 1, while the probe test renders them at 2.
    EXPECT_TRUE (reftest::matchesReference (scenePicture (GetParam(), 1), "scene-" + juce::String (GetParam().name)));
}

INSTANTIATE_TEST_SUITE_P (Scenes, SceneReference, ::testing::ValuesIn (scenes), nameOf<Scene>);

//==============================================================================
// Colours with a fixed number, at points worked out from the meter's geometry rather than read off a
// render, so that a reference recorded from a wrong picture is caught too.

// The card's 388 by 238 meter, worked out by hand.
const juce::Rectangle<float> dial { 79.96f, 27.28f, 228.08f, 142.26f };
// The pivot lies on the dial's centre line, 79.96 + 228.08 / 2 = 194, and one unit below its
// bottom at 27.28 + 142.26 = 169.54.
const juce::Point<float> pivot { 194.0f, 170.54f };
// The scale's radius; ticks and numerals sit at distances past it.
const float r = 105.2724f;
const float midY = 181.04f; // halfway between the body's bottom and the dial's
const float baseY = 197.54f;
// The meter's size, for art placed at fractions of it.
const float w = 388.0f;
const float h = 238.0f;

const juce::Colour dialRed (0xffe2352b);

float dbAngle (double dB)
{
    // Turns dB into an amplitude ratio, scales it to a reading and maps the reading linearly onto
    // an angle, the same map the needle test applies to 0.55; a reading of 0.5 gives angle 0,
    // straight up.
    return (float) ((std::pow (10.0, dB / 20.0) / 1.4125) * 1.640609622001648 - 0.820304811000824);
}

juce::Point<float> polar (float radius, float angle)
{
    // Angle 0 points straight up from the pivot and positive angles turn clockwise on screen.
    return { pivot.x + radius * std::sin (angle), pivot.y - radius * std::cos (angle) };
}

TEST (VuPictureProbes, ScaleNeedleAndPivotCapOfEveryStyleLitAndUnlit)
{
    // The view's fixed reading of 0.55 through that map: 0.05 times 1.64 is about 0.082 radians
    // right of straight up.
    const float needle = (float) ((double) 0.55f * 1.640609622001648 - 0.820304811000824);
    const juce::Point<float> along (std::sin (needle), -std::cos (needle));
    // across is along turned a quarter clockwise on screen, so positive sideways distances lie to
    // the needle's right.
    const juce::Point<float> across (std::cos (needle), std::sin (needle));
    const auto onNeedle = [&] (float distance, float sideways) { return pivot + along * distance + across * sideways; };
    const auto onCap = [] (float dx, float dy) { return pivot + juce::Point<float> (dx, dy); };
    const auto square = [] (juce::Point<float> centre, float side)
    { return juce::Rectangle<float> (side, side).withCentre (centre); };

    for (const auto& m : meters)
    {
        const auto picture = meterPicture (m);
        // Style 1 uses the lighter ink; the other styles share the darker one.
        const auto dark = m.style != 1;
        const juce::Colour ink (dark ? 0xff07060bu : 0xff272338u);
        const juce::Colour face (m.lit ? 0xfff6e8c2u : 0xffb7ae99u);
        const juce::Colour label (ink.withAlpha (0.7f));
        const juce::String name (m.name);

        // The needle's shadow falls 3.5 right and 2.5 down: beside the needle its edge shows on the dial.
        const auto shadowOffset = 3.5f * across.x + 2.5f * across.y;

        // Each tick is probed at its outer end in ink and about two units further out on the face:
        // the major tick reaches r + 9, the minor one r + 4.6. The needle is probed 60 out from
        // the pivot on its centre line, 1.75 to the side, and 1 past the shadow's edge.
        for (const auto& p : std::vector<Probe> {
                 { name + " major tick at -7 dB, its outer end", picture, 2, polar (r + 9.0f, dbAngle (-7.0)), ink },
                 { name + " dial just past that tick", picture, 2, polar (r + 11.2f, dbAngle (-7.0)), face },
                 { name + " minor tick at -15 dB, its outer end", picture, 2, polar (r + 4.6f, dbAngle (-15.0)), ink },
                 { name + " dial just past that tick", picture, 2, polar (r + 6.6f, dbAngle (-15.0)), face },
                 { name + " needle body", picture, 2, onNeedle (60.0f, 1.75f), ink },
                 { name + " needle core", picture, 2, onNeedle (60.0f, 0.0f), juce::Colour (0xffe8352bu) },
                 { name + " needle shadow", picture, 2, onNeedle (60.0f, shadowOffset + 1.0f),
                   over (juce::Colours::black.withAlpha (0.16f), face) },
                 { name + " pivot cap, upper half", picture, 2, onCap (0.0f, -9.0f), juce::Colour (0xffe3262bu) },
                 { name + " pivot cap, lower half", picture, 2, onCap (0.0f, 9.0f), juce::Colour (0xfff7f5efu) },
                 { name + " pivot cap's highlight, upper left", picture, 2, onCap (-8.13f, -8.13f),
                   over (juce::Colours::white.withAlpha (0.45f), juce::Colour (0xffe3262bu)) },
                 { name + " pivot cap's shade, lower right", picture, 2, onCap (8.13f, 8.13f),
                   over (juce::Colours::black.withAlpha (0.2f), juce::Colour (0xfff7f5efu)) },
             })
            cardtest::check (p);

        // Each numeral gets a 10-unit square at r + 19 on its dB angle; the mode label a 40 by 8
        // box expecting label ink at 70% alpha over the face.
        for (const auto& p : std::vector<Region> {
                 { name + " numeral 20 in ink", picture, 2, square (polar (r + 19.0f, dbAngle (-20.0)), 10.0f), ink },
                 { name + " numeral 0 in ink", picture, 2, square (polar (r + 19.0f, dbAngle (0.0)), 10.0f), ink },
                 { name + " numeral 3 in the darker red", picture, 2, square (polar (r + 19.0f, dbAngle (3.0)), 10.0f),
                   dialRed.darker (0.15f) },
                 { name + " mode label", picture, 2,
                   juce::Rectangle<float> (40.0f, 8.0f).withCentre ({ 194.0f, 128.4f }), over (label, face) },
             })
            cardtest::check (p);
    }
}

TEST (VuPictureProbes, HousingOrnamentsAndSceneArt)
{
    // Lit meters only; the scenes at scale 2.
    const auto stormMeter = meterPicture (meters[0]);
    const auto nightMeter = meterPicture (meters[2]);
    const auto steelMeter = meterPicture (meters[4]);
    const auto storm = scenePicture (scenes[0], 2);
    const auto night = scenePicture (scenes[1], 2);
    const auto steel = scenePicture (scenes[2], 2);
    // Base for the brighter screw heads and the blended blush colour.
    const juce::Colour steelBody (0xffd7dcea);

    // Centres of the side ornaments, left and right.
    const float ring[] = { dial.getX() + 17.0f, dial.getRight() - 17.0f };
    // Ornaments sit symmetrically about the dial: rings at 79.96 + 17 = 96.96 and 308.04 - 17 =
    // 291.04, and the blush 0.27 × 228.08 = 61.58 either side of 194, at 132.42 and 255.58.
    const float screw[] = { dial.getX() + 14.0f, dial.getRight() - 14.0f };
    const float blush[] = { dial.getCentreX() - 0.27f * dial.getWidth(), 0.27f * dial.getWidth() + dial.getCentreX() };

    // The night moon's centre and radius.
    const juce::Point<float> moon (0.095f * w, 0.22f * h);
    // 0.12 × 238 = 28.56, with the centre at (36.86, 52.36).
    const float moonR = 0.12f * h;

    // Ornaments are probed around midY; scene art at fractions of w and h or at offsets from
    // baseY.
    for (const auto& p : std::vector<Probe> {
             { "storm badge, left, its bolt",
               stormMeter,
               2,
               { ring[0] + 0.8f, midY - 0.4f },
               juce::Colour (0xff1b1a20u) },
             { "storm badge, right, its bolt",
               stormMeter,
               2,
               { ring[1] + 0.8f, midY - 0.4f },
               juce::Colour (0xff1b1a20u) },
             { "night ring, left", nightMeter, 2, { ring[0] + 1.0f, midY - 4.75f }, juce::Colour (0xffffd23fu) },
             { "night ring, left, its shaded rim",
               nightMeter,
               2,
               { ring[0] + 3.43f, midY + 3.43f },
               juce::Colour (0xffd9a514u) },
             { "night ring, right", nightMeter, 2, { ring[1] + 1.0f, midY - 4.75f }, juce::Colour (0xffffd23fu) },
             { "steel screw, left", steelMeter, 2, { screw[0] - 1.5f, midY - 2.0f }, steelBody.brighter (0.25f) },
             { "steel screw, left, its slot", steelMeter, 2, { screw[0], midY }, juce::Colour (0xff272338u) },
             { "steel screw, right", steelMeter, 2, { screw[1] - 1.5f, midY - 2.0f }, steelBody.brighter (0.25f) },
             { "steel blush, left",
               steelMeter,
               2,
               { blush[0] - 3.5f, midY - 3.0f },
               over (juce::Colour (0xffff9fb8u).withAlpha (0.9f), steelBody) },
             { "steel blush, left, a stroke", steelMeter, 2, { blush[0], midY }, juce::Colour (0xffe56f8fu) },
             { "steel blush, right",
               steelMeter,
               2,
               { blush[1] - 3.5f, midY - 3.0f },
               over (juce::Colour (0xffff9fb8u).withAlpha (0.9f), steelBody) },

             { "storm impact star", storm, 2, { 0.885f * w, baseY - 8.0f }, juce::Colour (0xfffff3b0u) },
             { "storm sparkle 1", storm, 2, { 0.8f * w, 0.7f * h }, juce::Colour (0xffffe27au) },
             { "storm sparkle 2", storm, 2, { 0.975f * w, 0.52f * h }, juce::Colour (0xffffe27au) },
             { "night moon, lit lower left", night, 2, moon + juce::Point<float> (-0.45f, 0.315f) * moonR,
               juce::Colour (0xfffff1a8u) },
             { "night sparkle 1", night, 2, { 0.93f * w, 0.1f * h }, juce::Colour (0xffffe27au) },
             { "night sparkle 4", night, 2, { 0.05f * w, 0.6f * h }, juce::Colour (0xffc9adffu) },
             { "steel cloud 1, its middle bump", steel, 2, { 23.0f, 0.3f * h - 8.0f }, juce::Colours::white },
             { "steel flower 1, its heart", steel, 2, { 0.07f * w, baseY + 14.0f }, juce::Colour (0xffffd35cu) },
             { "steel flower 5, its heart", steel, 2, { 0.86f * w, baseY + 17.0f }, juce::Colour (0xffffd35cu) },
             { "steel heart 1", steel, 2, { 0.945f * w, 0.29f * h }, juce::Colour (0xffff9dbbu) },
             { "steel sparkle 1", steel, 2, { 0.13f * w, 0.08f * h }, juce::Colour (0xfffff3a6u) },
         })
        cardtest::check (p);
}
} // namespace
