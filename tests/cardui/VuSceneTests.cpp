/*
 * Renders each VuView scene painter (storm, night and steel) on its own and checks the output,
 * then tests the moonPath and cartoonBolt path builders and the ghostEye, flower and stormCloud
 * ornaments. A Scene pairs a style number with a pointer to a const painter. render puts that
 * style and a size on a fresh view, scales the Graphics to physical pixels and calls the painter
 * with a Geo computed from the view's local bounds. The parameterised tests check that renders
 * repeat exactly and cover every pixel, and they write PNGs. The pixel and path tests compare
 * single pixels with fixed colours, and path corners with values replayed from the same
 * juce::Random seeds.
 */
#include "cardui/VuView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using cardui::VuView;

// Kept as a float so the degree and radian conversions in bearing and in the lambdas below stay in
// float arithmetic.
constexpr float pi = juce::MathConstants<float>::pi;

// One entry per scene painter; render sets style on the view before calling paint, so the two must
// belong together.
struct Scene
{
    const char* name;
    int style;
    // Pointer to a const member painter that takes an already computed Geo; render calls it
    // through the .* operator.
    void (VuView::*paint) (juce::Graphics&, const VuView::Geo&) const;
};

const Scene storm { "storm", 5, &VuView::paintStorm };
const Scene night { "night", 2, &VuView::paintNight };
const Scene steel { "steel", 1, &VuView::paintSteel };

// The scene alone, as the face paints it first, at a physical pixel scale.
juce::Image render (const Scene& scene, int w, int h, int scale = 1)
{
    // A fresh view on every call, so two renders can differ only through state held outside the
    // view.
    VuView view;
    view.style = scene.style;
    view.setSize (w, h);
    // Sized in physical pixels and cleared to transparent, so any pixel the painter leaves
    // untouched keeps alpha 0 and everyPixelOpaque catches it.
    juce::Image image (juce::Image::ARGB, w * scale, h * scale, true);
    juce::Graphics g (image);
    // The painter draws in logical units while the image is scale times denser, e.g. 388 by 238 at
    // scale 2 fills a 776 by 476 image.
    g.addTransform (juce::AffineTransform::scale ((float) scale));
    (view.*scene.paint) (g, VuView::Geo::compute (view.getLocalBounds()));
    return image;
}

// Exact comparison of every pixel; images of different bounds are rejected before any pixel is
// read.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

// Any alpha short of 255 fails, including the partial alpha of an anti-aliased edge that doesn't
// reach the image border.
bool everyPixelOpaque (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 255)
                return false;

    return true;
}

// Each channel, alpha included, must lie within tolerance of the expected ARGB value; a tolerance
// of 0 demands an exact match. The actual colour is streamed into each failure message.
void expectColourNear (juce::Colour actual, juce::uint32 expected, int tolerance)
{
    const juce::Colour e (expected);
    EXPECT_NEAR (actual.getAlpha(), e.getAlpha(), tolerance) << actual.toDisplayString (true);
    EXPECT_NEAR (actual.getRed(), e.getRed(), tolerance) << actual.toDisplayString (true);
    EXPECT_NEAR (actual.getGreen(), e.getGreen(), tolerance) << actual.toDisplayString (true);
    EXPECT_NEAR (actual.getBlue(), e.getBlue(), tolerance) << actual.toDisplayString (true);
}

// Flattens a path into one point per non-close element, taking (x1, y1). For a move or a line that
// is its end point, so the point counts checked below hold only for paths built from lines.
std::vector<juce::Point<float>> pointsOf (const juce::Path& path, int& subPaths, bool& closed)
{
    std::vector<juce::Point<float>> points;
    // The out-parameters are reset first, so a caller can reuse the same variables across calls,
    // as FlipMirrorsEveryOffsetWithTheSameDraws does.
    subPaths = 0;
    closed = false;

    for (juce::Path::Iterator it (path); it.next();)
    {
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
            ++subPaths;

        if (it.elementType == juce::Path::Iterator::closePath)
            closed = true;
        else
            points.emplace_back (it.x1, it.y1);
    }

    return points;
}

// Clockwise from 12 o'clock, in degrees 0..360.
float bearing (juce::Point<float> from, juce::Point<float> to)
{
    // atan2 takes the x offset first and the negated y offset second because screen y grows
    // downward. A point straight right gives 90, straight down 180, and straight left gives -90,
    // which the next line shifts to 270.
    const auto a = std::atan2 (to.x - from.x, -(to.y - from.y)) * 180.0f / pi;
    return a < 0.0f ? a + 360.0f : a;
}

void writePng (const juce::Image& image, const juce::String& name)
{
    const juce::File dir (OSTREL_RENDER_DIR);
    ASSERT_TRUE (dir.createDirectory());
    const auto file = dir.getChildFile (name);
    // Deleted first because juce::FileOutputStream writes at the end of an existing file instead
    // of replacing it.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    // A fatal assertion inside this void helper returns only from the helper; the calling test
    // keeps running and is marked failed.
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}

//==============================================================================
class VuSceneRender : public ::testing::TestWithParam<Scene>
{
};

// Renders at another size and with another scene between two identical renders; equal pixels show
// that nothing left behind by those draws changes this painter's output.
TEST_P (VuSceneRender, TwoRendersAreIdenticalWhateverWasDrawnBetween)
{
    const auto first = render (GetParam(), 388, 238);
    render (GetParam(), 200, 300);
    render (storm, 388, 238);
    EXPECT_TRUE (samePixels (first, render (GetParam(), 388, 238)));
}

// The scene must fill every pixel of its bounds at scale 1, at scale 2 and at a small 120 by 90
// size.
TEST_P (VuSceneRender, CoversTheWholeBoundsAtEveryScale)
{
    EXPECT_TRUE (everyPixelOpaque (render (GetParam(), 388, 238)));
    EXPECT_TRUE (everyPixelOpaque (render (GetParam(), 388, 238, 2)));
    EXPECT_TRUE (everyPixelOpaque (render (GetParam(), 120, 90)));
}

// Writes the PNGs for a person to look at; only the assertions inside writePng can fail this test.
TEST_P (VuSceneRender, WritesRenders)
{
    const juce::String name (GetParam().name);
    writePng (render (GetParam(), 388, 238), "scene-" + name + ".png");
    writePng (render (GetParam(), 388, 238, 2), "scene-" + name + "@2x.png");
    writePng (render (GetParam(), 200, 300), "scene-" + name + "-tall.png");
}

// The name generator gives each instance its scene's name as the test suffix.
INSTANTIATE_TEST_SUITE_P (Scenes, VuSceneRender, ::testing::Values (storm, night, steel),
                          [] (const auto& test) { return std::string (test.param.name); });

//==============================================================================
struct Probe
{
    // Label passed to SCOPED_TRACE so a failure names the probe.
    const char* what;
    const Scene* scene;
    // View size to render at; the night sky probe uses a tall 100 by 300 view.
    int w, h;
    int px, py;
    // Expected ARGB value, compared channel by channel within tolerance.
    juce::uint32 colour;
    int tolerance;
};

// Spots where one layer of a scene shows alone.
const Probe probes[] = {
    { "storm ground below the rain", &storm, 388, 238, 194, 232, 0xff08070c, 0 },
    { "night ground", &night, 388, 238, 194, 232, 0xff08070c, 0 },
    { "night sky top, beyond the glow of a tall view", &night, 100, 300, 99, 0, 0xff0c0a14, 1 },
    { "night moon, its lit lower left", &night, 388, 238, 19, 69, 0xfffff1a8, 0 },
    { "steel ground", &steel, 388, 238, 194, 232, 0xffc8cdea, 0 },
    { "steel sky top left, under clear stripe ends", &steel, 388, 238, 0, 0, 0xffd9e2ff, 4 },
};

// Each probe renders its own scene at its own size and reads one pixel at (px, py).
TEST (VuScenePixels, OneLayerShowsAloneWhereNothingCoversIt)
{
    for (const auto& p : probes)
    {
        SCOPED_TRACE (p.what);
        expectColourNear (render (*p.scene, p.w, p.h).getPixelAt (p.px, p.py), p.colour, p.tolerance);
    }
}

// Where the night sky's generator says the stars are, the sky shows a point of light.
TEST (VuScenePixels, NightStarsSitWhereTheirFourDrawsPutThem)
{
    // Sampled at the card's 388 by 238 size, where the stars lie above baseY.
    const int w = 388, h = 238;
    const auto image = render (night, w, h);
    const auto baseY = VuView::Geo::compute ({ w, h }).baseY;
    // Brightness as the sum of the three colour channels, 0 to 765; alpha is ignored.
    const auto lightAt = [&] (int x, int y)
    {
        const auto c = image.getPixelAt (x, y);
        return c.getRed() + c.getGreen() + c.getBlue();
    };

    // Seed 11 replays the draws the night sky is expected to make. Each star takes four floats:
    // this test skips the first two and uses the last two as fractions of the width and of baseY.
    juce::Random stars (11);
    int lit = 0;

    // Forty stars are checked; at least 25 of them must be lit.
    for (int i = 0; i < 40; ++i)
    {
        stars.nextFloat();
        stars.nextFloat();
        const auto across = stars.nextFloat();
        const auto down = stars.nextFloat();
        // A fraction of the width, e.g. across 0.5 gives x = 194.
        const auto x = (int) (across * (float) w);
        // Scaled by baseY rather than by h, so every sample lies between the top of the view and
        // baseY.
        const auto y = (int) (baseY * down);
        const auto centre = lightAt (x, y);

        // A star counts as lit only if its centre is more than 6 brighter than each of its four
        // neighbours 3 pixels away.
        if (centre > lightAt (x - 3, y) + 6 && centre > lightAt (x + 3, y) + 6 && centre > lightAt (x, y - 3) + 6
            && centre > lightAt (x, y + 3) + 6)
            ++lit;
    }

    // Some fall under the blades, the moon or the ground.
    EXPECT_GE (lit, 25);
}

//==============================================================================
// The night moon of the card's 388 by 238 meter.
struct NightMoon
{
    // Default member initialisers run in declaration order, so k and q can use r. At this size m
    // is (36.86, 52.36) and r is 28.56, so k is about (49.14, 45.79) and q is about 27.13.
    juce::Point<float> m { 0.095f * 388.0f, 0.22f * 238.0f };
    float r = 0.12f * 238.0f;
    juce::Point<float> k { 0.43f * r + m.x, m.y - 0.23f * r };
    float q = 0.95f * r;
};

TEST (VuMoonPath, NightMoonRunsRoundTheLowerLeftAndBackAlongTheCut)
{
    const NightMoon moon;
    int subPaths = 0;
    bool closed = false;
    // Walks the path built from the moon's disc and the cut circle into flat points.
    const auto points = pointsOf (cardui::moonPath (moon.m, moon.r, moon.k, moon.q), subPaths, closed);

    EXPECT_EQ (subPaths, 1);
    EXPECT_TRUE (closed);
    // 129 points: 65 on the outer arc (indices 0 to 64) and 64 on the inner arc, ending back on
    // the first point.
    ASSERT_EQ (points.size(), 129u);

    for (size_t i = 0; i <= 64; ++i)
        EXPECT_NEAR (points[i].getDistanceFrom (moon.m), moon.r, 1.0e-3f) << i;

    // Outer arc: clockwise from about 132 degrees to about 352, about 220 in all.
    EXPECT_NEAR (bearing (moon.m, points[0]), 131.75f, 0.5f);
    // Index 32 lies midway between the ends: (131.75 + 351.97) / 2 = 241.86, so the outer arc's
    // points are evenly spaced in angle.
    EXPECT_NEAR (bearing (moon.m, points[32]), 241.86f, 0.5f);
    EXPECT_NEAR (bearing (moon.m, points[64]), 351.97f, 0.5f);

    // Bearings rise strictly along the outer arc; the arc stays between about 132 and 352 degrees,
    // so bearing never wraps through 360 here.
    for (size_t i = 1; i <= 64; ++i)
        EXPECT_GT (bearing (moon.m, points[i]), bearing (moon.m, points[i - 1])) << i;

    // Inner arc: on the cut's circle, inside the moon, ending on the start.
    for (size_t i = 65; i < points.size(); ++i)
    {
        // Every inner point lies on the cut circle.
        EXPECT_NEAR (points[i].getDistanceFrom (moon.k), moon.q, 1.0e-3f) << i;
        // Every inner point also stays within the disc, allowing the same small tolerance.
        EXPECT_LE (points[i].getDistanceFrom (moon.m), moon.r + 1.0e-3f) << i;
    }

    // The last point coincides with the first, so closing the path adds no visible segment.
    EXPECT_NEAR (points.back().getDistanceFrom (points.front()), 0.0f, 1.0e-3f);
}

TEST (VuMoonPath, HoldsTheDiscLessTheCut)
{
    // Point at a given bearing and radius from a centre, with the same clockwise-from-up
    // convention as bearing.
    const auto at = [] (juce::Point<float> c, float radius, float degrees)
    {
        const auto a = degrees * pi / 180.0f;
        return juce::Point<float> (c.x + radius * std::sin (a), c.y - radius * std::cos (a));
    };

    // Plain test disc of radius 20 for the cases that aren't the night moon.
    const juce::Point<float> c (50.0f, 50.0f);
    const float r = 20.0f;

    // Each case gives a cut circle, a point to test, and whether that point should lie inside the
    // disc less the cut.
    struct Case
    {
        const char* what;
        juce::Point<float> cut;
        float cutRadius;
        juce::Point<float> point;
        bool inside;
    };

    const NightMoon moon;
    const Case cases[] = {
        { "night moon, lit part", moon.k, moon.q, at (moon.m, 0.85f * moon.r, 225.0f), true },
        { "night moon, cut centre", moon.k, moon.q, moon.k, false },
        { "night moon, towards the cut", moon.k, moon.q, at (moon.m, 0.9f * moon.r, 62.0f), false },
        { "cut far outside: the whole disc", { c.x + 3.0f * r, c.y }, r, c, true },
        { "cut far outside: the rim facing it", { c.x + 3.0f * r, c.y }, r, at (c, 0.95f * r, 90.0f), true },
        { "cut over the whole disc: nothing", { c.x + 0.2f * r, c.y }, 2.0f * r, c, false },
    };

    for (const auto& t : cases)
    {
        SCOPED_TRACE (t.what);
        // The night moon cases pass moon.k itself as the cut, so an exact comparison picks the
        // moon's disc over the plain one.
        const bool nightMoon = t.cut == moon.k;
        const auto path = nightMoon ? cardui::moonPath (moon.m, moon.r, t.cut, t.cutRadius)
                                    : cardui::moonPath (c, r, t.cut, t.cutRadius);
        // The cut at (110, 50) with radius 20 lies 60 from the centre, beyond the radii's sum of
        // 40, so the whole disc is kept. The cut at (54, 50) with radius 40 reaches 64 > 54 + 20
        // and covers the whole disc.
        EXPECT_EQ (path.contains (t.point), t.inside);
    }
}

//==============================================================================
struct Corner
{
    // t is the fraction of the way from the bolt's top to its tip, base is a sideways offset in
    // bolt widths, and jagged marks the corners that take a random draw.
    float t, base;
    bool jagged;
};

// Eleven corners in outline order. Corner 5 (t 1, base 0) is the tip; corners 0 and 10 (t 0, bases
// -0.19 and 0.19) make a flat top 0.38 widths wide.
const Corner boltCorners[] = {
    { 0.0f, -0.19f, false }, { 0.4f, -0.42f, true }, { 0.4f, -0.08f, true }, { 0.72f, -0.38f, true },
    { 0.7f, -0.1f, true },   { 1.0f, 0.0f, false },  { 0.58f, 0.18f, true }, { 0.6f, -0.14f, true },
    { 0.3f, 0.2f, true },    { 0.3f, -0.1f, true },  { 0.0f, 0.19f, false },
};

struct BoltCase
{
    const char* what;
    juce::Point<float> from, to;
    float width;
    bool flip;
    float seed;
    // The juce::Random seed this test expects cartoonBolt to use for the given seed value.
    juce::int64 generator;
};

// The two bolts of the storm scene at 388 by 238.
const BoltCase bolts[] = {
    { "left bolt", { 0.08f * 388.0f, 0.18f * 238.0f }, { 0.05f * 388.0f, 0.56f * 238.0f }, 0.095f * 388.0f, true,
      2.0f, 2011 },
    { "right bolt", { 0.905f * 388.0f, 0.24f * 238.0f }, { 0.885f * 388.0f, (0.83f * 238.0f) - 2.0f },
      0.15f * 388.0f, false, 3.0f, 3011 },
};

TEST (VuCartoonBolt, ZigZagsFromAFlatTopToTheExactTip)
{
    for (const auto& b : bolts)
    {
        SCOPED_TRACE (b.what);
        int subPaths = 0;
        bool closed = false;
        // Walks the storm bolt's outline into points, counting subpaths and checking it closes.
        const auto points = pointsOf (VuView::cartoonBolt (b.from, b.to, b.width, b.flip, b.seed), subPaths, closed);

        EXPECT_EQ (subPaths, 1);
        EXPECT_TRUE (closed);
        ASSERT_EQ (points.size(), 11u);

        // Both top corners share the start's y exactly, so the top edge is flat.
        EXPECT_EQ (points[0].y, b.from.y);
        EXPECT_EQ (points[10].y, b.from.y);
        // The top's width is 0.38 widths, with its sign set by flip; the left bolt is 36.86 wide,
        // so the top runs 14.0068 to the left.
        EXPECT_NEAR (points[10].x - points[0].x, (b.flip ? -0.38f : 0.38f) * b.width, 1.0e-4f);
        // The flat top is centred on the start point.
        EXPECT_NEAR (0.5f * (points[0].x + points[10].x), b.from.x, 1.0e-4f);
        // The tip lands exactly on the end point, with no offset or jitter.
        EXPECT_EQ (points[5], b.to);

        // The jagged corners take the generator's draws in outline order.
        juce::Random random (b.generator);
        // Multiplies every sideways offset; a flip mirrors the offsets but leaves the draws
        // unchanged.
        const auto side = b.flip ? -1.0f : 1.0f;
        const auto d = b.to - b.from;

        for (size_t i = 0; i < 11; ++i)
        {
            const auto& c = boltCorners[i];
            auto o = c.base;

            if (c.jagged)
                o = (random.nextFloat() - 0.5f) * 0.03f + c.base - 0.09f + 0.35f * c.t;

            // Sideways offsets are horizontal only: x adds offset times side times width to the
            // straight line from top to tip, and y follows that line alone.
            EXPECT_NEAR (points[i].x, b.from.x + o * side * b.width + c.t * d.x, 1.0e-3f) << i;
            EXPECT_NEAR (points[i].y, b.from.y + c.t * d.y, 1.0e-3f) << i;
        }
    }
}

// Uses the right bolt. Both builds use the same seed, so the same draws go into the plain and the
// flipped outline.
TEST (VuCartoonBolt, FlipMirrorsEveryOffsetWithTheSameDraws)
{
    const auto& b = bolts[1];
    int subPaths = 0;
    bool closed = false;
    // subPaths and closed are overwritten by both calls and not checked here.
    const auto plain = pointsOf (VuView::cartoonBolt (b.from, b.to, b.width, false, b.seed), subPaths, closed);
    const auto flipped = pointsOf (VuView::cartoonBolt (b.from, b.to, b.width, true, b.seed), subPaths, closed);
    ASSERT_EQ (plain.size(), flipped.size());

    for (size_t i = 0; i < plain.size(); ++i)
    {
        // The point on the straight line from top to tip at this corner's t, about which the
        // flipped corner must mirror the plain one.
        const auto axis = b.from.x + boltCorners[i].t * (b.to.x - b.from.x);
        EXPECT_NEAR (flipped[i].x - axis, axis - plain[i].x, 1.0e-3f) << i;
        EXPECT_EQ (flipped[i].y, plain[i].y) << i;
    }
}

// 2.0004 must build the same path as 2.0, while 3.0 must build a different one; Path's operator==
// compares the two outlines.
TEST (VuCartoonBolt, SeedCountsInThousandthsTruncated)
{
    const auto& b = bolts[0];
    const auto path = [&] (float seed) { return VuView::cartoonBolt (b.from, b.to, b.width, b.flip, seed); };

    EXPECT_TRUE (path (2.0004f) == path (2.0f));
    EXPECT_FALSE (path (2.0f) == path (3.0f));
}

//==============================================================================
// Ornaments drawn alone on a clear image.
class VuOrnament : public ::testing::Test
{
protected:
    // Storm style on a 200 by 200 view; each ornament is drawn straight into a clear image of that
    // size.
    VuOrnament()
    {
        view.style = 5;
        view.setSize (200, 200);
    }

    // Gives the caller a Graphics on a clear 200 by 200 ARGB image with no transform, so pixel
    // coordinates equal view units.
    template <typename Draw>
    juce::Image draw (Draw&& drawInto)
    {
        juce::Image image (juce::Image::ARGB, 200, 200, true);
        juce::Graphics g (image);
        drawInto (g);
        return image;
    }

    VuView view;
};

TEST_F (VuOrnament, OnlyALidOfExactlyZeroOpensTheEye)
{
    const juce::Point<float> c (100.0f, 100.0f);
    const float r = 20.0f;

    // Includes values a hair either side of zero, since only an exact zero may paint the eye's
    // upper part.
    for (const float lid : { 0.0f, 1.0e-6f, -1.0e-6f, -0.4f, 0.4f })
    {
        SCOPED_TRACE (lid);
        const auto image = draw ([&] (juce::Graphics& g) { view.ghostEye (g, c, r, r, 0.0f, lid, 1.0f); });

        // Under the lid the eye stays unpainted; the lower part is white either way.
        const auto upper = image.getPixelAt (100, (int) (c.y - 0.6f * r));
        // An exact float comparison on purpose: a lid of 1e-6 or -1e-6 must leave the point at
        // (100, 88) unpainted.
        EXPECT_EQ (upper.getAlpha(), lid == 0.0f ? 255 : 0);

        if (lid == 0.0f)
            expectColourNear (upper, 0xffffffff, 0);

        // The point at (86, 108), on the lower left of the eye, is white for every lid value.
        expectColourNear (image.getPixelAt ((int) (c.x - 0.7f * r), (int) (c.y + 0.4f * r)), 0xffffffff, 0);
    }
}

TEST_F (VuOrnament, FlowerPhaseTurnsThePetals)
{
    const juce::Point<float> c (100.0f, 100.0f);
    const float size = 40.0f;
    const juce::Colour red (0xffff0000);

    struct Case
    {
        float phase;
        bool petalAbove, petalBelow;
    };

    // Phase 0 puts a petal straight above the centre and none below; pi and pi/5 both put one
    // below and none above.
    for (const auto& t : { Case { 0.0f, true, false }, Case { pi, false, true }, Case { pi / 5.0f, false, true } })
    {
        SCOPED_TRACE (t.phase);
        const auto image = draw ([&] (juce::Graphics& g) { view.flower (g, c, size, red, t.phase); });
        // Pixels 40.8 from the centre, at (100, 59) and (100, 140).
        const auto above = image.getPixelAt (100, (int) (c.y - 1.02f * size));
        const auto below = image.getPixelAt (100, (int) (c.y + 1.02f * size));

        EXPECT_EQ (above == red, t.petalAbove) << above.toDisplayString (true);
        // Where no petal lies the pixel must stay fully transparent, not merely a colour other
        // than red.
        EXPECT_EQ (above.getAlpha(), t.petalAbove ? 255 : 0);
        EXPECT_EQ (below == red, t.petalBelow) << below.toDisplayString (true);
        EXPECT_EQ (below.getAlpha(), t.petalBelow ? 255 : 0);
    }
}

// Only the lit flag changes between the two draws; the centre pixel of a cloud at (100, 100) must
// match its colour exactly.
TEST_F (VuOrnament, LitCloudHasTheBrighterBody)
{
    for (const bool lit : { false, true })
    {
        SCOPED_TRACE (lit);
        const auto image =
            draw ([&] (juce::Graphics& g) { view.stormCloud (g, { 100.0f, 100.0f }, 100.0f, lit, 7.0f, false); });
        expectColourNear (image.getPixelAt (100, 100), lit ? 0xff38354d : 0xff24222f, 0);
    }
}
} // namespace
