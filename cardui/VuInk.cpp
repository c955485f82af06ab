/*
 * Ink-style helpers for the meter scenes. wobble resamples a path into short segments and pushes
 * each point along its segment's normal by a two-sine offset keyed to the distance travelled. inkP
 * strokes that wavering copy in the ink colour. crescent paints the part of a shape that a shifted
 * copy of it leaves uncovered, and holo builds a repeating many-hued gradient. blade fills the
 * tapering arc from bladeOutline with that gradient, adding a faint wide stroke and a white
 * highlight.
 */
#include "cardui/VuView.h"

#include "cardui/VuArt.h"

#include <cmath>

namespace cardui
{
namespace
{
// Degrees to radians: 90 gives pi / 2.
float degrees (float v)
{
    return v * (juce::MathConstants<float>::pi / 180.0f);
}

// Two sines, the second one's phase running 2.3 times as fast as the first one's.
float offsetAt (float u, float amplitude, float phase)
{
    // With weights 0.6 and 0.4 the offset never exceeds the amplitude in size. Because u is
    // distance along the path, the waver depends on length rather than on segment count.
    return amplitude * (0.6f * std::sin (0.071f * u + phase) + 0.4f * std::sin (0.19f * u + 2.3f * phase));
}
} // namespace

juce::Path wobble (const juce::Path& path, float amplitude, float phase)
{
    juce::Path result;
    // A flattening tolerance of 0.4 turns curves into straight segments, each displaced separately
    // below.
    juce::PathFlatteningIterator it (path, {}, 0.4f);

    // Runs on across subpaths so that identical subpaths waver differently.
    float s = 0.0f;

    while (it.next())
    {
        const juce::Point<float> p1 (it.x1, it.y1);
        const juce::Point<float> d (it.x2 - it.x1, it.y2 - it.y1);
        const float len = std::hypot (d.x, d.y);
        // A zero-length segment gets a zero normal, which avoids dividing by its length.
        const juce::Point<float> n = len > 0.0f ? juce::Point<float> (-d.y / len, d.x / len)
                                                : juce::Point<float>();

        // Index 0 marks the first segment of each subpath, which starts the new subpath at its
        // displaced first point.
        if (it.subPathIndex == 0)
            result.startNewSubPath (p1 + n * offsetAt (s, amplitude, phase));

        // About one point per 4 px, with at least one: a 30 px segment gets 7 points, and anything
        // under 8 px gets 1.
        int k = (int) (len * 0.25f);
        if (k < 2)
            k = 1;

        for (int i = 1; i <= k; ++i)
        {
            const float t = (float) i / (float) k;
            const float u = len * t + s;
            // The last point, at t = 1, takes its offset at s + len, the same distance the next
            // segment's first point uses.
            result.lineTo (p1 + d * t + n * offsetAt (u, amplitude, phase));
        }

        s = s + len;

        if (it.closesSubPath)
            result.closeSubPath();
    }

    return result;
}

void VuView::inkP (juce::Graphics& g, const juce::Path& path, float width, float phase, float amplitude) const
{
    g.setColour (inkColour());
    g.strokePath (wobble (path, amplitude, phase), roundStroke (width));
}

void crescent (juce::Graphics& g, const juce::Path& path, float dx, float dy, const juce::FillType& fill)
{
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (path);

    // Even-odd: inside the clip this keeps what the moved copy leaves uncovered.
    juce::Path mask;
    // The rectangle covers the whole path with a margin, so under even-odd the area inside the
    // moved copy is excluded.
    mask.addRectangle (path.getBounds().expanded (40.0f));
    mask.addPath (path, juce::AffineTransform::translation (dx, dy));
    mask.setUsingNonZeroWinding (false);

    g.setFillType (fill);
    g.fillPath (mask);
}

juce::ColourGradient holo (juce::Point<float> from, juce::Point<float> to, float alpha, bool striped, float phase)
{
    static const juce::uint32 hues[] = { 0xffb48cff, 0xff7fe9ff, 0xff8dffc8, 0xffffe07a, 0xffff8fd8 };

    // Unstriped, both end stops carry the full alpha; striped, they fade to clear.
    const float endAlpha = striped ? 0.0f : alpha;
    const juce::Colour end = juce::Colour (hues[0]).withAlpha (endAlpha);
    juce::ColourGradient gradient (end, from, end, to, false);

    for (int i = 0; i < 10; ++i)
    {
        const float a = (striped && (i % 2) == 1) ? 0.0f : alpha;
        // Stop positions run i / 10 shifted by phase and wrapped: a phase of 0.35 puts stop 7 at
        // 1.05 mod 1 = 0.05. Striped gradients make every odd stop transparent.
        double p = std::fmod ((double) i / 10.0 + (double) phase, 1.0);

        // Stops at the very ends would replace the end stops or be clamped onto them.
        p = juce::jlimit (0.01, 0.99, p);
        gradient.addColour (p, juce::Colour (hues[(i + 1) % 5]).withAlpha (a));
    }

    return gradient;
}

void VuView::sparkle (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, float phase) const
{
    juce::Path star;
    star.addStar (centre, 4, 0.3f * radius, radius, 0.0f);
    star = star.createPathWithRoundedCorners (0.12f * radius);

    g.setColour (colour);
    g.fillPath (star);
    inkP (g, star, 1.5f, phase, 0.25f);
}

juce::Path bladeOutline (juce::Point<float> centre, float radius, float startDegrees, float endDegrees, float width)
{
    const float sweep = endDegrees - startDegrees;
    juce::Path path;

    // The outer edge runs 49 points along the arc from start to end, then the second loop returns
    // along the inner edge.
    for (int i = 0; i <= 48; ++i)
    {
        const auto p = onCircle (centre, radius, degrees ((float) i / 48.0f * sweep + startDegrees));

        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }

    for (int n = 48; n >= 0; --n)
    {
        const float u = (float) n / 48.0f;

        // sin (pi) comes out a hair below zero in single precision; the tips must stay on the arc.
        const float bulge = juce::jmax (0.0f, std::sin (juce::MathConstants<float>::pi * u));
        // At u = 0.5 the bulge is 1, so the inner edge sits a full width in; at both ends it meets
        // the outer arc.
        path.lineTo (onCircle (centre, radius - width * std::pow (bulge, 0.8f), degrees (u * sweep + startDegrees)));
    }

    path.closeSubPath();
    return path;
}

void VuView::blade (juce::Graphics& g, const Geo&, juce::Point<float> centre, float radius,
                    float startDegrees, float endDegrees, float width, float phase) const
{
    const auto outline = bladeOutline (centre, radius, startDegrees, endDegrees, width);
    const auto box = outline.getBounds();
    const auto gradient = holo (box.getTopLeft(), box.getBottomRight(), 1.0f, false, phase);

    g.setGradientFill (gradient);
    // A faint stroke twice the blade's width gives a glow, then the opaque fill covers its inner
    // part.
    g.setOpacity (0.16f);
    g.strokePath (outline, roundStroke (2.2f * width));

    g.setGradientFill (gradient);
    g.setOpacity (0.9f);
    g.fillPath (outline);

    g.setColour (juce::Colours::white.withAlpha (0.75f));

    const float sweep = endDegrees - startDegrees;
    // The highlight covers the middle 64% of the sweep, 0.22 widths inside the rim: a 50° sweep
    // starts 9° in and spans 32°.
    const float from = startDegrees + 0.18f * sweep;
    const float span = (endDegrees - 0.18f * sweep) - from;
    juce::Path highlight;

    for (int i = 0; i <= 48; ++i)
    {
        const auto p = onCircle (centre, radius - 0.22f * width, degrees ((float) i / 48.0f * span + from));

        if (i == 0)
            highlight.startNewSubPath (p);
        else
            highlight.lineTo (p);
    }

    g.strokePath (highlight, roundStroke (1.3f));
}
} // namespace cardui
