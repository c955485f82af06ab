/*
 * Tests the product card's rendered picture in three ways: whole-image comparisons with recorded
 * references at 1x and 2x, at rest and hovered; colour probes at chosen points worked out from the
 * card's palette and gradients; and checks that changing the reduction reading or the latency
 * repaints only pixels inside a given area. ProductCardPicture owns a processor and the editor it
 * creates, and reaches the CardSurface through the editor's first child to move the light or
 * replace the reading. Its members must stay in the order processor, editor, surface, because each
 * initialiser uses the one before it.
 */
#include "plugin/PluginProcessor.h"

#include "cardui/CardEditor.h"
#include "tests/cardui/CardTestSupport.h"
#include "tests/cardui/PictureProbe.h"
#include "tests/cardui/ReferenceImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace
{
using cardtest::over;
using cardtest::Probe;
using cardtest::Region;

// Sizes the editor from a scale and offers rendering, hovering and light control over a single
// card.
class ProductCardPicture
{
public:
    // The card is 440 by 614 units, so scale 2 sizes the editor to 880 by 1228 pixels.
    explicit ProductCardPicture (float scale)
    {
        editor->setSize (juce::roundToInt (440.0f * scale), juce::roundToInt (614.0f * scale));
    }

    juce::Image render() { return cardtest::render (*editor); }

    void hoverAt (juce::Point<float> point)
    {
        // The cast to a reference throws std::bad_cast if the editor is not a CardEditor.
        dynamic_cast<cardui::CardEditor&> (*editor).mouseMove (cardtest::mouseEventAt (surface, point));
    }

    // Parks the light far off the card: no foil, sparkles or glare over what the card draws.
    void lightOff()
    {
        // Hovering stays on so that the light state is fixed, but the light is far enough away to
        // add nothing to the card.
        surface.hovering = true;
        surface.mouse = { 5000.0f, 5000.0f };
    }

    OstrelVornAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };
    // Relies on the surface being the editor's first child; otherwise the reference cast throws
    // std::bad_cast.
    cardui::CardSurface& surface = dynamic_cast<cardui::CardSurface&> (*editor->getChildComponent (0));
};

//==============================================================================
struct Shot
{
    // The reference image's name, the integer scale, and whether the card is rendered under a
    // hovering mouse.
    const char* name;
    int scale;
    bool hovering;
};

// Cases print by name rather than as bytes in the list of tests.
void PrintTo (const Shot& shot, std::ostream* os)
{
    *os << shot.name;
}

class ProductCardReference : public ::testing::TestWithParam<Shot>
{
};

TEST_P (ProductCardReference, CardMatchesItsReference)
{
    // Skips with the returned reason whenever the faces available differ from those the references
    // were recorded with, since text would then render differently.
    if (const auto why = reftest::otherFacesThanRecorded (reftest::Text::cardAndMeter); why.isNotEmpty())
        GTEST_SKIP() << why;

    const auto& shot = GetParam();
    ProductCardPicture card ((float) shot.scale);

    if (shot.hovering)
        card.hoverAt ({ 320.0f, 420.0f });

    EXPECT_TRUE (reftest::matchesReference (card.render(), shot.name));
}

// Test names come from the hover flag and scale, such as rest_1x or hover_2x; the Shot name
// selects the reference image.
INSTANTIATE_TEST_SUITE_P (Shots, ProductCardReference,
                          ::testing::Values (Shot { "ostrel-card@1x", 1, false }, Shot { "ostrel-card@2x", 2, false },
                                             Shot { "ostrel-card-hover@1x", 1, true },
                                             Shot { "ostrel-card-hover@2x", 2, true }),
                          [] (const auto& test) {
                              return std::string (test.param.hovering ? "hover_" : "rest_")
                                     + std::to_string (test.param.scale) + "x";
                          });

//==============================================================================
// The card's palette and where it draws it, as the card's definition and the kit's layout give them.
const juce::Colour panelTop (0xff1c1a24u);
const juce::Colour panelBottom (0xff060508u);
const juce::Colour text (0xfff2eee6u);
const juce::Colour textDim (0xffb9b3c4u);
// Translucent, so probes expect it composited over the panel with over().
const juce::Colour rule (0x30ffffffu);
const juce::Colour bannerLeft (0xff3d3a48u);
const juce::Colour bannerRight (0xff111016u);
const juce::Colour pillOff (0xff1d1c24u);
const juce::Colour pillOffText (0xfff2eee6u);
const juce::Colour pillOn (0xfff3c534u);
const juce::Colour pillOnText (0xff1b1f25u);
const juce::Colour accent (0xffd8203cu);
const juce::Colour accentText (0xffff7a7au);
const juce::Colour face (0xffd4d7dbu);
const juce::Colour edge (0xff8d9299u);
const juce::Colour frameLight (0xffe9d38au);
const juce::Colour frameDark (0xff9c7a2cu);

const juce::Colour moonDisc (0xff2f2d38u);
const juce::Colour moonLight (0xfff0eef5u);
const juce::Colour star (0xff4a4a48u);

// Vertical gradient from y = 11 down 592 units. For example, y = 11 gives panelTop, y = 603 gives
// panelBottom, and y = 307 lies halfway.
juce::Colour panelAt (float y)
{
    return panelTop.interpolatedWith (panelBottom, (y - 11.0f) / 592.0f);
}

// A two-stop linear gradient, or one with a middle stop at 0.5, at position t.
juce::Colour along (juce::Colour from, juce::Colour middle, juce::Colour to, float t)
{
    // For example, t = 0.25 lies halfway from from to middle, and t = 0.75 lies halfway from
    // middle to to.
    return t < 0.5f ? from.interpolatedWith (middle, t / 0.5f) : middle.interpolatedWith (to, (t - 0.5f) / 0.5f);
}

class ProductCardProbes : public ::testing::TestWithParam<int>
{
};

TEST_P (ProductCardProbes, ColoursStandWhereTheCardPutsThem)
{
    // Probe points are half-unit centres in card units; each probe scales them by s.
    const auto s = (float) GetParam();
    ProductCardPicture card (s);
    card.lightOff();
    const auto picture = card.render();

    // The strip rule is drawn with 1.6 times the rule's alpha.
    const auto strip = rule.withMultipliedAlpha (1.6f);
    const auto bannerMiddle = bannerLeft.brighter (0.25f);
    // The banner runs from x = 52 over 336 units, with a brighter middle stop. For example, x =
    // 220 gives t = 0.5, the middle colour itself.
    const auto bannerAt = [&] (float x) { return along (bannerLeft, bannerMiddle, bannerRight, (x - 52.0f) / 336.0f); };
    // The tab's gradient runs from x = 22 over 52 units.
    const auto tabAt = [] (float x)
    { return bannerLeft.brighter (0.2f).interpolatedWith (bannerRight, (x - 22.0f) / 52.0f); };
    // Projects the point onto the card's diagonal, scaled so that the top-left corner gives 0 and
    // the bottom-right gives 1. For example, (5.5, 300.5) gives 186927 / 570596, about 0.33.
    const auto faceAt = [] (float x, float y)
    {
        return face.brighter (0.25f).interpolatedWith (face.darker (0.15f),
                                                       (x * 440.0f + y * 614.0f) / (440.0f * 440.0f + 614.0f * 614.0f));
    };
    // Projects onto the frame's diagonal from (26, 57) across 388 by 248. For example, (220.5,
    // 59.5) gives 76086 / 212048, about 0.36, which lies between frameLight and its brighter
    // middle.
    const auto frameAt = [] (float x, float y)
    {
        const auto t = ((x - 26.0f) * 388.0f + (y - 57.0f) * 248.0f) / (388.0f * 388.0f + 248.0f * 248.0f);
        return along (frameLight, frameLight.brighter (0.3f), frameDark, t);
    };

    // Probes above and below each rule expect the bare panel, which pins the rule's thickness to
    // one unit.
    std::vector<Probe> probes {
        { "window outside the card's corner", picture, s, { 0.5f, 0.5f }, juce::Colour (0xff1c1c1eu) },
        { "card edge", picture, s, { 220.5f, 0.5f }, edge },
        { "card face", picture, s, { 5.5f, 300.5f }, faceAt (5.5f, 300.5f) },
        { "panel near its top", picture, s, { 220.5f, 13.5f }, panelAt (13.5f) },
        { "panel near its bottom", picture, s, { 150.5f, 600.5f }, panelAt (600.5f) },
        { "meter frame, left", picture, s, { 23.5f, 180.5f }, frameAt (23.5f, 180.5f) },
        { "meter frame, top", picture, s, { 220.5f, 59.5f }, frameAt (220.5f, 59.5f) },
        { "meter frame, bottom right", picture, s, { 416.5f, 302.5f }, frameAt (416.5f, 302.5f) },
        { "kind tab, left", picture, s, { 24.5f, 22.5f }, tabAt (24.5f) },
        { "kind tab, right", picture, s, { 66.5f, 18.5f }, tabAt (66.5f) },
        { "header badge, the moon's dark disc", picture, s, { 406.5f, 42.5f }, moonDisc },
        { "header badge, the moon's lit crescent", picture, s, { 401.5f, 44.5f }, moonLight },
        { "banner strip, left", picture, s, { 70.5f, 317.5f }, bannerAt (70.5f) },
        { "banner strip, right", picture, s, { 365.5f, 317.5f }, bannerAt (365.5f) },
        { "Ability badge", picture, s, { 35.5f, 360.5f }, accent },
        { "Peak Reduction's first cost", picture, s, { 41.5f, 395.5f }, moonDisc },
        { "Peak Reduction's second cost", picture, s, { 61.5f, 395.5f }, moonDisc },
        { "Gain's first cost", picture, s, { 41.5f, 435.5f }, moonDisc },
        { "Gain's second cost", picture, s, { 61.5f, 435.5f }, star },
        { "HF Emphasis's cost", picture, s, { 41.5f, 475.5f }, star },
        { "HF Emphasis has one cost only", picture, s, { 61.5f, 475.5f }, panelAt (475.5f) },
        { "Mix's first cost", picture, s, { 41.5f, 515.5f }, star },
        { "Mix's second cost", picture, s, { 61.5f, 515.5f }, star },
        { "strip rule above the pills", picture, s, { 220.5f, 544.5f }, over (strip, panelAt (544.5f)) },
        { "above that rule", picture, s, { 220.5f, 543.5f }, panelAt (543.5f) },
        { "below that rule", picture, s, { 220.5f, 545.5f }, panelAt (545.5f) },
        { "strip rule below the pills", picture, s, { 220.5f, 578.5f }, over (strip, panelAt (578.5f)) },
        { "above that rule", picture, s, { 220.5f, 577.5f }, panelAt (577.5f) },
        { "below that rule", picture, s, { 220.5f, 579.5f }, panelAt (579.5f) },
        { "separator before bypass", picture, s, { 154.5f, 561.5f }, over (strip, panelAt (561.5f)) },
        { "left of it", picture, s, { 153.5f, 561.5f }, panelAt (561.5f) },
        { "separator before meter", picture, s, { 286.5f, 561.5f }, over (strip, panelAt (561.5f)) },
        { "right of it", picture, s, { 287.5f, 561.5f }, panelAt (561.5f) },
        { "power pill, on", picture, s, { 88.5f, 560.5f }, pillOn },
        { "bypass pill, off", picture, s, { 220.5f, 560.5f }, pillOff },
        { "meter pill, never lit", picture, s, { 352.5f, 560.5f }, pillOff },
    };

    // Rules between the rows, at the tops of rows 2 to 5.
    for (const float top : { 380.0f, 420.0f, 460.0f, 500.0f })
    {
        probes.push_back (
            { "rule at " + juce::String (top), picture, s, { 220.5f, top + 0.5f }, over (rule, panelAt (top + 0.5f)) });
        probes.push_back (
            { "above the rule at " + juce::String (top), picture, s, { 220.5f, top - 0.5f }, panelAt (top - 0.5f) });
    }

    for (const auto& p : probes)
        cardtest::check (p);

    // Text strokes are a few pixels wide only at 2x.
    if (GetParam() < 2)
        return;

    // Each region is a rectangle in card units, as x, y, width and height, paired with the colour
    // of the text drawn there.
    for (const auto& p : std::vector<Region> {
             { "kind", picture, s, { 30.0f, 18.0f, 32.0f, 10.0f }, text },
             { "title", picture, s, { 24.0f, 30.0f, 100.0f, 26.0f }, text },
             { "header figure", picture, s, { 330.0f, 28.0f, 56.0f, 28.0f }, text },
             { "header unit", picture, s, { 290.0f, 38.0f, 48.0f, 16.0f }, text },
             { "banner text", picture, s, { 100.0f, 311.0f, 240.0f, 13.0f }, text },
             { "Ability", picture, s, { 34.0f, 352.0f, 58.0f, 16.0f }, juce::Colours::white },
             { "ability row's label", picture, s, { 103.0f, 342.0f, 150.0f, 22.0f }, accentText },
             { "ability row's value", picture, s, { 330.0f, 345.0f, 76.0f, 30.0f }, accentText },
             { "a row's label", picture, s, { 98.0f, 382.0f, 150.0f, 22.0f }, text },
             { "a row's hint", picture, s, { 98.0f, 404.0f, 200.0f, 12.0f }, textDim },
             { "a row's value", picture, s, { 330.0f, 385.0f, 76.0f, 30.0f }, text },
             { "a pill's caption", picture, s, { 26.0f, 552.0f, 52.0f, 18.0f }, textDim },
             { "the lit pill's text", picture, s, { 100.0f, 553.0f, 30.0f, 16.0f }, pillOnText },
             { "an unlit pill's text", picture, s, { 232.0f, 553.0f, 30.0f, 16.0f }, pillOffText },
             { "credit", picture, s, { 26.0f, 583.0f, 80.0f, 9.0f }, textDim },
             { "set number", picture, s, { 26.0f, 594.0f, 50.0f, 9.0f }, textDim },
         })
        cardtest::check (p);
}

// Instances are named 1x and 2x.
INSTANTIATE_TEST_SUITE_P (Scales, ProductCardProbes, ::testing::Values (1, 2),
                          [] (const auto& test) { return std::to_string (test.param) + "x"; });

//==============================================================================
// What changes with the header figure or the banner text stays inside the area the window repaints then.
class ProductCardRepaintAreas : public ::testing::TestWithParam<float>
{
protected:
    ProductCardRepaintAreas()
        : card (GetParam())
    {
    }

    // Every pixel that differs between the pictures lies inside the area, and some do.
    void expectChangesInside (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area,
                              const juce::String& what)
    {
        // Scales the card-unit area and rounds it outwards. For example, at 0.75 the header area
        // {14, 12, 412, 48} becomes {10.5, 9, 309, 36} and contains the pixels {10, 9, 310, 36}.
        const auto pixels = (area.toFloat() * GetParam()).getSmallestIntegerContainer();
        int inside = 0;
        int outside = 0;
        juce::Point<int> firstOutside;

        for (int y = 0; y < a.getHeight(); ++y)
        {
            for (int x = 0; x < a.getWidth(); ++x)
            {
                if (a.getPixelAt (x, y) == b.getPixelAt (x, y))
                    continue;

                if (pixels.contains (x, y))
                    ++inside;
                else if (outside++ == 0)
                    firstOutside = { x, y };
            }
        }

        // Requiring some change inside keeps the test from passing when nothing changed at all.
        EXPECT_GT (inside, 0) << what;
        EXPECT_EQ (outside, 0) << what << ": the first outside " << pixels.toString() << " at "
                               << firstOutside.toString();
    }

    ProductCardPicture card;
};

// Each reading is compared with the one before it, including a positive reading and a wide
// negative one, so every change of figure is checked.
TEST_P (ProductCardRepaintAreas, HeaderFigureChangesOnlyInsideTheHeaderArea)
{
    juce::Image before;

    for (const float reading : { 0.0f, -3.26f, -12.0f, -88.8f, 4.0f })
    {
        // Replaces the surface's source of the reading, so that the render shows exactly this
        // value.
        card.surface.grValue = [reading] { return reading; };
        auto after = card.render();

        if (before.isValid())
            expectChangesInside (before, after, { 14, 12, 412, 48 }, "reading " + juce::String (reading));

        before = after;
    }
}

TEST_P (ProductCardRepaintAreas, BannerTextChangesOnlyInsideTheBannerArea)
{
    juce::Image before;

    // Latencies run up to the largest int, so the widest banner text must still fit inside the
    // area.
    for (const int latency : { 0, 7, 12345, 2147483647 })
    {
        card.processor.setLatencySamples (latency);
        auto after = card.render();

        if (before.isValid())
            expectChangesInside (before, after, { 50, 307, 340, 21 }, "latency " + juce::String (latency));

        before = after;
    }
}

// Instances are named from the scale in percent: x75, x100 and x200.
INSTANTIATE_TEST_SUITE_P (Scales, ProductCardRepaintAreas, ::testing::Values (0.75f, 1.0f, 2.0f),
                          [] (const auto& test)
                          { return "x" + std::to_string (juce::roundToInt (test.param * 100.0f)); });
} // namespace
