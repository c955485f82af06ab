/*
 * Tests the meter's drawing helpers. wobble flattens a path, resamples each segment by arc length
 * and moves each sample by an offset made of two sines of the running arc length; the tests read
 * its result back as sub-paths of points and compare with offsetAt, which restates that offset.
 * crescent fills the part of a shape not covered by the same shape moved by a shift, checked pixel
 * by pixel in transparent 100 by 100 images. holo builds a linear gradient whose stops wrap with a
 * phase and may be striped, bladeOutline and blade draw the needle's arc-shaped blade, and inkP
 * and sparkle are checked for their colours.
 */
#include "cardui/VuView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// One sub-path as read back; closed is set only by a closePath element.
struct SubPath
{
    std::vector<juce::Point<float>> points; // the start point, then one per line
    bool closed = false;
};

// Reads back a path made of start points, lines and closes only.
std::vector<SubPath> subPathsOf (const juce::Path& path)
{
    std::vector<SubPath> result;
    juce::Path::Iterator it (path);

    // A startNewSubPath opens a new entry and lines extend the last one; curve elements count as
    // failures, since wobble's output is expected to hold lines only.
    while (it.next())
    {
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
            result.push_back ({ { { it.x1, it.y1 } }, false });
        else if (it.elementType == juce::Path::Iterator::lineTo)
            result.back().points.push_back ({ it.x1, it.y1 });
        else if (it.elementType == juce::Path::Iterator::closePath)
            result.back().closed = true;
        else
            ADD_FAILURE() << "unexpected curve element";
    }

    return result;
}

float distanceToSegment (juce::Point<float> p, juce::Point<float> a, juce::Point<float> b)
{
    juce::Point<float> nearest;
    // Distance to the closest point of the segment rather than of the infinite line, so points
    // past an end are measured to that end.
    return juce::Line<float> (a, b).getDistanceFromPoint (p, nearest);
}

float offsetAt (float u, float amplitude, float phase)
{
    // Weights 0.6 and 0.4 on two sines, the second taking 2.3 times the phase, so the offset's
    // size never exceeds the amplitude; at u = 0 with phase 0 it is 0.
    return amplitude * (0.6f * std::sin (0.071f * u + phase) + 0.4f * std::sin (0.19f * u + 2.3f * phase));
}

juce::Image blankImage (int w = 100, int h = 100)
{
    return juce::Image (juce::Image::ARGB, w, h, true);
}

bool isEmptyImage (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;

    return true;
}
} // namespace

// ---------------------------------------------------------------------------------------------- wobble

TEST (Wobble, ZeroAmplitudeKeepsEveryPointOnTheFlattenedSource)
{
    // One closed ellipse and one open quadratic curve, so curve flattening and the closed flag are
    // both exercised; with zero amplitude each point must lie within 0.001 of a flattened segment.
    juce::Path source;
    source.addEllipse (10.0f, 10.0f, 60.0f, 40.0f);
    source.startNewSubPath (0.0f, 90.0f);
    source.quadraticTo (50.0f, 40.0f, 95.0f, 95.0f);

    std::vector<juce::Line<float>> segments;
    // The reference segments come from flattening at a tolerance of 0.4 with no transform.
    for (juce::PathFlatteningIterator it (source, {}, 0.4f); it.next();)
        segments.push_back ({ it.x1, it.y1, it.x2, it.y2 });

    const auto result = subPathsOf (cardui::wobble (source, 0.0f, 1.7f));
    ASSERT_EQ (result.size(), 2u);
    EXPECT_TRUE (result[0].closed);
    EXPECT_FALSE (result[1].closed);

    size_t count = 0;
    for (const auto& sub : result)
    {
        for (const auto p : sub.points)
        {
            float nearest = std::numeric_limits<float>::max();
            for (const auto& s : segments)
                nearest = std::min (nearest, distanceToSegment (p, s.getStart(), s.getEnd()));

            EXPECT_LT (nearest, 1.0e-3f) << p.toString();
            ++count;
        }
    }

    // Resampled, not copied: long flattened pieces get several samples.
    EXPECT_GE (count, segments.size());
}

TEST (Wobble, SegmentGetsOneSampleEveryFourToSixUnits)
{
    struct Case
    {
        float length;
        int samples;
    };

    const float amplitude = 1.5f;
    const float phase = 0.8f;

    // The counts fit floor (length / 4): 7.9 gives 1, 11.9 gives 2, 40 gives 10.
    for (const auto c : { Case { 7.9f, 1 }, Case { 8.0f, 2 }, Case { 11.9f, 2 }, Case { 12.0f, 3 }, Case { 40.0f, 10 } })
    {
        SCOPED_TRACE (c.length);
        juce::Path line;
        line.startNewSubPath (0.0f, 0.0f);
        line.lineTo (c.length, 0.0f);

        const auto result = subPathsOf (cardui::wobble (line, amplitude, phase));
        ASSERT_EQ (result.size(), 1u);
        const auto& points = result[0].points;
        ASSERT_EQ ((int) points.size(), c.samples + 1);

        // A horizontal line is pushed along y only, by the offset at each sample's arc length.
        for (int i = 0; i <= c.samples; ++i)
        {
            // Samples sit evenly along the line; for 12 units with 3 samples they fall at x 0, 4,
            // 8 and 12, and even the start at x 0 is moved, by offsetAt (0, 1.5, 0.8), which is
            // not zero.
            const float t = (float) i / (float) c.samples;
            EXPECT_NEAR (points[(size_t) i].x, c.length * t, 1.0e-4f);
            EXPECT_NEAR (points[(size_t) i].y, offsetAt (c.length * t, amplitude, phase), 1.0e-5f);
        }
    }
}

TEST (Wobble, ZeroLengthSegmentEndsUnmoved)
{
    // A zero-length line first: its end is kept exactly where it is, then the 20-unit line gets
    // floor (20 / 4) = 5 samples, the last of them moved off y 10.
    juce::Path path;
    path.startNewSubPath (10.0f, 10.0f);
    path.lineTo (10.0f, 10.0f);
    path.lineTo (30.0f, 10.0f);

    const auto result = subPathsOf (cardui::wobble (path, 2.0f, 0.4f));
    ASSERT_EQ (result.size(), 1u);
    const auto& points = result[0].points;
    ASSERT_EQ (points.size(), 7u); // start, the zero-length end, five samples along 20 units
    EXPECT_EQ (points[0], juce::Point<float> (10.0f, 10.0f));
    EXPECT_EQ (points[1], juce::Point<float> (10.0f, 10.0f));
    EXPECT_NE (points[6].y, 10.0f);
}

TEST (Wobble, ArcLengthRunsOnIntoTheNextSubPath)
{
    // Two identical 40-unit lines as separate sub-paths: arc length is not reset at the second
    // start, so its samples share x with the first but take their offset at 40 + x, and point 3
    // sits at a different y.
    juce::Path path;
    for (int n = 0; n < 2; ++n)
    {
        path.startNewSubPath (0.0f, 0.0f);
        path.lineTo (40.0f, 0.0f);
    }

    const auto result = subPathsOf (cardui::wobble (path, 1.0f, 0.0f));
    ASSERT_EQ (result.size(), 2u);
    ASSERT_EQ (result[0].points.size(), result[1].points.size());

    for (size_t i = 0; i < result[0].points.size(); ++i)
    {
        EXPECT_FLOAT_EQ (result[0].points[i].x, result[1].points[i].x);
        EXPECT_NEAR (result[1].points[i].y, offsetAt (40.0f + result[1].points[i].x, 1.0f, 0.0f), 1.0e-5f);
    }

    EXPECT_NE (result[0].points[3].y, result[1].points[3].y);
}

TEST (Wobble, ClosedTriangleComesBackAsOneClosedSubPathOfThreeEdges)
{
    juce::Path triangle;
    triangle.startNewSubPath (0.0f, 0.0f);
    triangle.lineTo (40.0f, 0.0f);
    triangle.lineTo (20.0f, 30.0f);
    triangle.closeSubPath();

    // The closing edge is resampled like the others and the sub-path closed again; with an
    // amplitude of 1 the offset is at most 1, so the last point lies within 1.01 of the start.
    const auto result = subPathsOf (cardui::wobble (triangle, 1.0f, 0.3f));
    ASSERT_EQ (result.size(), 1u);
    EXPECT_TRUE (result[0].closed);

    // 40 units: 10 samples; each slanted edge of 36.06 units: 9 samples, the closing one included.
    EXPECT_EQ (result[0].points.size(), 1u + 10u + 9u + 9u);

    // The closing edge ends near the start, pushed by the offset at the full length.
    const auto last = result[0].points.back();
    EXPECT_LT (last.getDistanceFrom ({ 0.0f, 0.0f }), 1.01f);
}

TEST (Wobble, EmptyPathsGiveNothingAndInkNothing)
{
    juce::Path onlyStarts;
    onlyStarts.startNewSubPath (5.0f, 5.0f);
    onlyStarts.startNewSubPath (50.0f, 50.0f);

    // A path with no lines, empty or made of start points only, yields an empty wobble, and inkP
    // leaves the image untouched.
    for (const auto& path : { juce::Path(), onlyStarts })
    {
        EXPECT_TRUE (cardui::wobble (path, 1.0f, 0.5f).isEmpty());

        cardui::VuView view;
        auto image = blankImage();
        juce::Graphics g (image);
        view.inkP (g, path, 3.0f, 0.5f, 1.0f);
        EXPECT_TRUE (isEmptyImage (image));
    }
}

TEST (InkP, StrokesInTheInkOfTheStyle)
{
    juce::Path line;
    line.startNewSubPath (10.0f, 50.0f);
    line.lineTo (90.0f, 50.0f);

    // Styles 2 and 5 share one ink, 1 and 6 the other; (50, 50) lies on the middle of the stroke.
    for (const auto& [style, ink] : { std::pair { 1, 0xff272338u }, std::pair { 2, 0xff07060bu },
                                     std::pair { 5, 0xff07060bu }, std::pair { 6, 0xff272338u } })
    {
        cardui::VuView view;
        view.style = style;
        auto image = blankImage();
        {
            juce::Graphics g (image);
            view.inkP (g, line, 6.0f, 0.0f, 0.0f);
        }
        EXPECT_EQ (image.getPixelAt (50, 50).getARGB(), ink) << style;
    }
}

// ---------------------------------------------------------------------------------------------- crescent

namespace
{
// Opaque, so a fully covered pixel reads back as exactly this colour.
const juce::Colour shade (0xffff0000);

// Leaves pixel (0, 0) green after drawing, which each test checks or clears before reading the
// rest.
juce::Image crescentImage (const juce::Path& shape, float dx, float dy)
{
    auto image = blankImage();
    juce::Graphics g (image);
    g.setColour (juce::Colours::green);
    cardui::crescent (g, shape, dx, dy, shade);

    // Clip and fill are restored on return.
    g.fillRect (0, 0, 1, 1);
    return image;
}
} // namespace

TEST (Crescent, ZeroShiftDrawsNothing)
{
    juce::Path box;
    box.addRectangle (20.0f, 20.0f, 50.0f, 30.0f);

    // With no shift the moved shape covers all of the shape, so only the green marker is left.
    auto image = crescentImage (box, 0.0f, 0.0f);
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colours::green);
    image.setPixelAt (0, 0, juce::Colours::transparentBlack);
    EXPECT_TRUE (isEmptyImage (image));
}

TEST (Crescent, ShiftBeyondTheShapeFillsAllOfIt)
{
    juce::Path disc;
    disc.addEllipse (20.0f, 20.0f, 40.0f, 40.0f);

    // A shift of 45 exceeds the disc's 40 width, so the moved disc covers none of it and the
    // crescent is the whole disc; alpha may differ by 2 at anti-aliased edges.
    auto image = crescentImage (disc, 45.0f, 0.0f);
    auto plain = blankImage();
    {
        juce::Graphics g (plain);
        g.setColour (juce::Colours::green);
        g.fillRect (0, 0, 1, 1);
        g.setColour (shade);
        g.fillPath (disc);
    }

    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_NEAR (image.getPixelAt (x, y).getAlpha(), plain.getPixelAt (x, y).getAlpha(), 2) << x << "," << y;

    EXPECT_EQ (image.getPixelAt (40, 40), shade);
}

TEST (Crescent, RingShadesOnlyWhereTheMovedRingLeavesItUncovered)
{
    juce::Path ring;
    ring.addEllipse (30.0f, 30.0f, 40.0f, 40.0f); // outer radius 20 around (50, 50)
    ring.addEllipse (40.0f, 40.0f, 20.0f, 20.0f); // hole of radius 10
    ring.setUsingNonZeroWinding (false);

    // Even-odd filling makes the inner ellipse a hole. Moved by 4 the ring spans 34 to 74 with its
    // hole at 44 to 64, so x 31 lies outside the moved ring and x 61 inside the moved hole, both
    // shaded, while x 36 and 66 are covered.
    const auto image = crescentImage (ring, 4.0f, 0.0f);

    EXPECT_EQ (image.getPixelAt (31, 50), shade);                  // outer left rim
    EXPECT_EQ (image.getPixelAt (61, 50), shade);                  // inner right rim, over the moved hole
    EXPECT_EQ (image.getPixelAt (36, 50).getAlpha(), 0);           // ring under the moved ring
    EXPECT_EQ (image.getPixelAt (66, 50).getAlpha(), 0);           // ring under the moved ring
    EXPECT_EQ (image.getPixelAt (50, 50).getAlpha(), 0);           // the hole
    EXPECT_EQ (image.getPixelAt (75, 50).getAlpha(), 0);           // outside, under the moved ring
    EXPECT_EQ (image.getPixelAt (10, 10).getAlpha(), 0);           // outside
}

TEST (Crescent, TakesAGradientFill)
{
    juce::Path box;
    box.addRectangle (0.0f, 0.0f, 100.0f, 100.0f);

    auto image = blankImage();
    {
        juce::Graphics g (image);
        const juce::ColourGradient gradient (juce::Colours::blue, 0.0f, 0.0f, juce::Colours::red, 100.0f, 0.0f, false);
        // Moved down 10, the box leaves its top 10 rows uncovered and they take the gradient, blue
        // at the left and red at the right; the middle is covered and stays clear.
        cardui::crescent (g, box, 0.0f, 10.0f, gradient);
    }

    EXPECT_GT (image.getPixelAt (0, 5).getBlue(), 240);
    EXPECT_GT (image.getPixelAt (99, 5).getRed(), 240);
    EXPECT_EQ (image.getPixelAt (50, 50).getAlpha(), 0);
}

// ---------------------------------------------------------------------------------------------- holo

namespace
{
const juce::uint32 hues[] = { 0xffb48cff, 0xff7fe9ff, 0xff8dffc8, 0xffffe07a, 0xffff8fd8 };

struct Stop
{
    double position;
    int hue;
    bool clear; // transparent when striped
};
} // namespace

// The expected lists follow one rule: ten inner stops, stop i at phase + 0.1 i with whole cycles
// removed and held to at least 0.01, hue (i + 1) mod 5 and clear for odd i, sorted by position
// between clear hue-0 stops at 0 and 1. For phase 0.3 and i = 3 that is position 0.6, hue 4,
// clear.
TEST (Holo, StopsWrapAndStayInsideTheEnds)
{
    struct Case
    {
        float phase;
        std::vector<Stop> stops; // in gradient order, the two end stops included
    };

    const std::vector<Case> cases {
        { 0.0f,
          { { 0.0, 0, true }, { 0.01, 1, false }, { 0.1, 2, true }, { 0.2, 3, false }, { 0.3, 4, true },
            { 0.4, 0, false }, { 0.5, 1, true }, { 0.6, 2, false }, { 0.7, 3, true }, { 0.8, 4, false },
            { 0.9, 0, true }, { 1.0, 0, true } } },
        // i = 7 lands a hair above 1.0 and wraps to the lower limit; 8 and 9 wrap to 0.1 and 0.2.
        { 0.3f,
          { { 0.0, 0, true }, { 0.01, 3, true }, { 0.1, 4, false }, { 0.2, 0, true }, { 0.3, 1, false },
            { 0.4, 2, true }, { 0.5, 3, false }, { 0.6, 4, true }, { 0.7, 0, false }, { 0.8, 1, true },
            { 0.9, 2, false }, { 1.0, 0, true } } },
        // Negative sums keep their sign and are limited; equal positions keep their order of addition.
        { -0.25f,
          { { 0.0, 0, true }, { 0.01, 1, false }, { 0.01, 2, true }, { 0.01, 3, false }, { 0.05, 4, true },
            { 0.15, 0, false }, { 0.25, 1, true }, { 0.35, 2, false }, { 0.45, 3, true }, { 0.55, 4, false },
            { 0.65, 0, true }, { 1.0, 0, true } } },
        // Whole cycles drop out: 1.55 is 0.55.
        { 1.55f,
          { { 0.0, 0, true }, { 0.05, 1, true }, { 0.15, 2, false }, { 0.25, 3, true }, { 0.35, 4, false },
            { 0.45, 0, true }, { 0.55, 1, false }, { 0.65, 2, true }, { 0.75, 3, false }, { 0.85, 4, true },
            { 0.95, 0, false }, { 1.0, 0, true } } },
    };

    const float alpha = 0.6f;

    for (const auto& c : cases)
    {
        for (const bool striped : { false, true })
        {
            SCOPED_TRACE (juce::String (c.phase) + (striped ? " striped" : ""));
            const auto g = cardui::holo ({ 1.0f, 2.0f }, { 30.0f, 40.0f }, alpha, striped, c.phase);

            EXPECT_EQ (g.point1, juce::Point<float> (1.0f, 2.0f));
            EXPECT_EQ (g.point2, juce::Point<float> (30.0f, 40.0f));
            EXPECT_FALSE (g.isRadial);
            ASSERT_EQ (g.getNumColours(), (int) c.stops.size());

            for (int i = 0; i < g.getNumColours(); ++i)
            {
                const auto& stop = c.stops[(size_t) i];
                // Striped gradients zero the alpha of clear stops; every other stop keeps alpha
                // 0.6.
                const float a = striped && stop.clear ? 0.0f : alpha;
                EXPECT_NEAR (g.getColourPosition (i), stop.position, 1.0e-6) << i;
                EXPECT_EQ (g.getColour (i), juce::Colour (hues[stop.hue]).withAlpha (a)) << i;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------- blade

TEST (Blade, OutlineClosesOnItselfAtBothTips)
{
    // Three spans: one straddling straight up, one reaching past 90 degrees, one wholly negative.
    struct Case
    {
        float start, end, width;
    };

    for (const auto c : { Case { -22.0f, 24.0f, 6.0f }, Case { 95.0f, 150.0f, 12.0f }, Case { -60.0f, -30.0f, 6.0f } })
    {
        SCOPED_TRACE (c.start);
        const juce::Point<float> centre (194.0f, 500.0f);
        const float radius = 320.0f;
        const auto result = subPathsOf (cardui::bladeOutline (centre, radius, c.start, c.end, c.width));

        ASSERT_EQ (result.size(), 1u);
        EXPECT_TRUE (result[0].closed);
        const auto& p = result[0].points;
        // 49 points along the outer edge from the start tip to the end tip, then 49 back along the
        // inner edge, so p[24] and p[73] are the middles of the two edges.
        ASSERT_EQ (p.size(), 98u);

        EXPECT_EQ (p[0], p[97]);  // the start tip
        EXPECT_EQ (p[48], p[49]); // the end tip

        for (const auto point : p)
            EXPECT_TRUE (std::isfinite (point.x) && std::isfinite (point.y));

        // Thickest in the middle: the inner point halfway is one width inside the outer one.
        EXPECT_NEAR (p[24].getDistanceFrom (centre), radius, 1.0e-3f);
        EXPECT_NEAR (p[73].getDistanceFrom (centre), radius - c.width, 1.0e-3f);

        // Angles are degrees clockwise from straight up, giving x from the sine and y from minus
        // the cosine.
        const float startRad = c.start * juce::MathConstants<float>::pi / 180.0f;
        EXPECT_NEAR (p[0].x, centre.x + radius * std::sin (startRad), 1.0e-3f);
        EXPECT_NEAR (p[0].y, centre.y - radius * std::cos (startRad), 1.0e-3f);
    }
}

TEST (Blade, PaintsHoloBodyWithoutInk)
{
    cardui::VuView view;
    const auto geo = cardui::VuView::Geo::compute ({ 0, 0, 100, 100 });
    auto image = blankImage();
    {
        juce::Graphics g (image);
        // With the centre at (50, 150) and radius 120 the arc's top is near y 30, so (50, 34)
        // falls in the body while (50, 60) is far below it.
        view.blade (g, geo, { 50.0f, 150.0f }, 120.0f, -20.0f, 20.0f, 12.0f, 0.0f);
    }

    // The middle of the body: opaque-ish and coloured, not the ink colour.
    const auto body = image.getPixelAt (50, 34);
    EXPECT_GT (body.getAlpha(), 200);
    EXPECT_GT (body.getBrightness(), 0.6f);
    EXPECT_EQ (image.getPixelAt (50, 60).getAlpha(), 0);
}

// ---------------------------------------------------------------------------------------------- sparkle

TEST (Sparkle, FilledStarWithInkedPoints)
{
    cardui::VuView view;
    view.style = 2;
    auto image = blankImage();
    {
        juce::Graphics g (image);
        // The centre and a point 20 above it on the upper arm take the fill colour, while (30, 30)
        // on the diagonal falls between two arms.
        view.sparkle (g, { 50.0f, 50.0f }, 30.0f, juce::Colour (0xffffe27a), 0.0f);
    }

    EXPECT_EQ (image.getPixelAt (50, 50), juce::Colour (0xffffe27a));
    EXPECT_EQ (image.getPixelAt (50, 30), juce::Colour (0xffffe27a)); // along the upper point
    EXPECT_EQ (image.getPixelAt (30, 30).getAlpha(), 0);                // between two points
}
