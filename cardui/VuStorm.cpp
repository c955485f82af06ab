/*
 * Paints the storm meter background and the figures in it. The scene layers a dark sky, the window
 * glow, two lightning glows, seeded rain, two blades, ghost auras and tails, two bolts, three
 * clouds, ghost faces, a ground silhouette with a lit rim, an impact and sparkles. P maps
 * fractions of the bounds to points, so the layout scales with the bounds while stroke widths and
 * some offsets stay in pixels. Painting follows painter's order, so later figures cover earlier
 * ones. cartoonBolt and stormCloud seed juce::Random from their seed argument, so their shapes
 * repeat on every repaint.
 */
#include "cardui/VuView.h"

#include "cardui/VuArt.h"

#include <iterator>
#include <utility>
#include <vector>

namespace cardui
{
namespace
{
juce::Path ellipsePath (juce::Rectangle<float> box)
{
    juce::Path p;
    p.addEllipse (box);
    return p;
}
} // namespace

void VuView::paintStorm (juce::Graphics& g, const Geo& geo) const
{
    const auto bx = geo.bounds.getX();
    const auto by = geo.bounds.getY();
    const auto bw = geo.bounds.getWidth();
    const auto bh = geo.bounds.getHeight();
    const auto base = geo.baseY;
    // P (0.5, 2.1) is centred across and 2.1 heights below the top, far outside the bounds.
    const auto P = [&] (float p, float q) { return juce::Point<float> (bx + p * bw, by + q * bh); };

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0d0c17u), 0.0f, by, juce::Colour (0xff050409u), 0.0f,
                                             by + bh, false));
    g.fillRect (geo.bounds);

    const juce::Point<float> housing (geo.window.x + geo.windowW * 0.5f, geo.window.y + 0.5f * geo.windowH);
    g.setGradientFill (radialFade (juce::Colour (0xff1f2a4au), 0.8f, housing, 0.6f * bw));
    g.fillRect (geo.bounds);

    for (auto flash : { P (0.07f, 0.26f), P (0.9f, 0.34f) })
    {
        // The right flash is larger (0.26 of the width, against 0.14) and brighter (0.38 alpha,
        // against 0.18).
        const bool right = flash.x > bx + 0.5f * bw;
        const auto r = right ? 0.26f * bw : 0.14f * bw;
        g.setGradientFill (radialFade (juce::Colour (0xfffff1a0u), right ? 0.38f : 0.18f, flash, r));
        g.fillEllipse (flash.x - r, flash.y - r, 2.0f * r, 2.0f * r);
    }

    // A fixed seed of 23 gives the same 70 streaks each time. Their x runs 20 px past both sides
    // so slanted streaks reach the edges, their y stays above the base, and each is 7 to 16 px
    // long, leaning left by 0.35 of its length.
    juce::Random rain (23);

    for (int i = 0; i < 70; ++i)
    {
        const auto u1 = rain.nextFloat();
        const auto u2 = rain.nextFloat();
        const auto u3 = rain.nextFloat();
        const auto u4 = rain.nextFloat();
        const auto len = u3 * 9.0f + 7.0f;
        const auto x1 = (u1 * (bw + 40.0f) + bx) - 20.0f;
        const auto y1 = u2 * (base - by) + by;
        g.setColour (juce::Colour (0xff9fb6ffu).withAlpha (u4 * 0.22f + 0.14f));
        g.drawLine (x1, y1, x1 - 0.35f * len, y1 + len, 1.1f);
    }

    // Centres below the bounds, so only the tops of these arcs show.
    blade (g, geo, P (0.5f, 2.1f), 1.36f * bh, -22.0f, 24.0f, 6.0f, 0.2f);
    blade (g, geo, P (0.7f, 1.45f), 1.3f * bh, -50.0f, -20.0f, 5.0f, 0.6f);

    ghostAura (g, P (0.06f, 0.12f), 0.16f * bw, 0.22f);
    ghostAura (g, P (0.92f, 0.22f), 0.26f * bw, 0.3f);

    // Each tail hangs from the top point; its length scales with the height, while its width and
    // sideways bend scale with the width.
    ghostTail (g, P (0.025f, 0.16f), 0.12f * bh, 0.03f * bw, -0.02f * bw, 11.0f);
    ghostTail (g, P (0.845f, 0.29f), 0.15f * bh, 0.04f * bw, -0.04f * bw, 12.0f);
    ghostTail (g, P (0.97f, 0.29f), 0.22f * bh, 0.05f * bw, 0.02f * bw, 13.0f);

    // The left bolt is mirrored and ends at 56% of the height. The right one ends 2 px above the
    // base, under the impact drawn later at the same x.
    bolt (g, cartoonBolt (P (0.08f, 0.18f), P (0.05f, 0.56f), 0.095f * bw, true, 2.0f), 0.6f, 2.0f);
    bolt (g, cartoonBolt (P (0.905f, 0.24f), { bx + 0.885f * bw, base - 2.0f }, 0.15f * bw, false, 3.0f), 1.0f, 3.0f);

    // Drawn after the bolts so the clouds cover their upper ends. Only the second cloud gets
    // creases, and only the third is lit.
    stormCloud (g, P (0.04f, 0.1f), 0.2f * bw, false, 7.0f, false);
    stormCloud (g, P (0.99f, 0.1f), 0.36f * bw, false, 8.0f, true);
    stormCloud (g, P (0.9f, 0.25f), 0.27f * bw, true, 2.0f, false);

    const auto rightFace = P (0.925f, 0.2f);
    const auto rightRx = 0.019f * bw;
    const auto rightRy = 0.024f * bw;
    // Both right eyes look left; their lids slant opposite ways (-0.4 and 0.4), which mirrors the
    // brows.
    ghostEye (g, rightFace + juce::Point<float> (-0.035f * bw, 0.0f), rightRx, rightRy, -0.8f, -0.4f, 21.0f);
    ghostEye (g, rightFace + juce::Point<float> (0.03f * bw, -0.002f * bw), rightRx, rightRy, -0.8f, 0.4f, 22.0f);
    ghostGrin (g, rightFace + juce::Point<float> (-0.002f * bw, 0.047f * bw), 0.09f * bw, 23.0f);

    const auto leftFace = P (0.075f, 0.085f);
    const auto leftRx = 0.013f * bw;
    const auto leftRy = 0.016f * bw;
    // A lid of 0 gives open round eyes, both looking right.
    ghostEye (g, leftFace + juce::Point<float> (-0.022f * bw, 0.0f), leftRx, leftRy, 0.9f, 0.0f, 24.0f);
    ghostEye (g, leftFace + juce::Point<float> (0.02f * bw, 0.0f), leftRx, leftRy, 0.9f, 0.0f, 25.0f);

    const auto mouth = ellipsePath (
        { leftFace.x - 0.006f * bw, leftFace.y + 0.026f * bw, 0.012f * bw, 0.015f * bw });
    g.setColour (juce::Colour (0xff160f24u));
    g.fillPath (mouth);
    inkP (g, mouth, 1.6f, 26.0f, 0.1f);

    // The same outline as the night scene's groundSilhouette, with the same fill and rim.
    juce::Path ground;
    ground.startNewSubPath (bx - 10.0f, base - 4.0f);
    ground.cubicTo (bx + 0.2f * bw, base - 24.0f, bx + 0.36f * bw, base - 6.0f, bx + 0.5f * bw, base - 5.0f);
    ground.cubicTo (bx + 0.66f * bw, base - 4.0f, bx + 0.82f * bw, base - 18.0f, bx + bw + 10.0f, base + 2.0f);
    ground.lineTo (bx + bw + 10.0f, by + bh + 10.0f);
    ground.lineTo (bx - 10.0f, by + bh + 10.0f);
    ground.closeSubPath();
    g.setColour (juce::Colour (0xff08070cu));
    g.fillPath (ground);
    crescent (g, ground, 0.0f, 2.5f, holo ({ bx, base }, { bx + bw, base }, 0.95f, false, 0.3f));

    impact (g, { bx + 0.885f * bw, base - 8.0f }, 14.0f, 0.9f);

    const std::pair<juce::Point<float>, float> sparkles[] = {
        { P (0.18f, 0.62f), 4.0f }, { P (0.8f, 0.7f), 6.0f },  { P (0.975f, 0.52f), 7.0f },
        { P (0.12f, 0.3f), 4.0f },  { P (0.96f, 0.78f), 5.0f },
    };

    // One colour for all five sparkles; phases of 2.3 i vary their ink.
    for (int i = 0; i < 5; ++i)
        sparkle (g, sparkles[i].first, sparkles[i].second, juce::Colour (0xffffe27au), 2.3f * (float) i);
}

void VuView::ghostAura (juce::Graphics& g, juce::Point<float> centre, float radius, float alpha) const
{
    g.setGradientFill (radialFade (juce::Colour (0xff9a6bffu), alpha, centre, radius));
    g.fillEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
}

// A teardrop: two cubics run from the top edge, width wide, down to a tip at bend across and
// length down.
void VuView::ghostTail (juce::Graphics& g, juce::Point<float> top, float length, float width, float bend,
                        float inkPhase) const
{
    const auto x = top.x;
    const auto y = top.y;
    juce::Path tail;
    tail.startNewSubPath (x - 0.5f * width, y);
    tail.cubicTo (x - 0.55f * width, y + 0.45f * length, x + 0.2f * bend - 0.2f * width, y + 0.7f * length,
                  x + bend, y + length);
    tail.cubicTo (x + 0.35f * bend + 0.15f * width, y + 0.62f * length, x + 0.6f * width, y + 0.4f * length,
                  x + 0.5f * width, y);
    tail.closeSubPath();

    // Inked first: the fill hides the inner half of the stroke.
    inkP (g, tail, 4.0f, inkPhase, 0.3f);
    // The fill darkens from the top toward the tip at 85% alpha.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3b3752u), x, y,
                                             juce::Colour (0xff6d58a8u).withAlpha (0.85f), x, y + length, false));
    g.fillPath (tail);
    // The copy is moved 3 px left, leaving a violet rim on the right side.
    crescent (g, tail, -3.0f, 0.0f, juce::Colour (0xff9a6bffu).withAlpha (0.45f));
}

void VuView::bolt (juce::Graphics& g, const juce::Path& outline, float glow, float inkPhase) const
{
    const auto b = outline.getBounds();
    // The glow box spreads 0.9 of the bolt's width to each side and 0.3 of its height above and
    // below.
    const auto e = b.expanded (0.9f * b.getWidth(), 0.3f * b.getHeight());
    const auto ec = e.getCentre();

    g.saveState();
    // The scale about the centre squashes a circle of the box's width into an ellipse filling the
    // box, so the circular gradient becomes elliptical. restoreState drops the transform before
    // the outline is drawn.
    g.addTransform (juce::AffineTransform::scale (1.0f, e.getHeight() / e.getWidth(), ec.x, ec.y));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffffe45cu).withAlpha (0.32f * glow), ec.x, ec.y,
                                             juce::Colour (0xffffe45cu).withAlpha (0.0f), e.getRight(), ec.y, true));
    g.fillEllipse (e.getX(), e.getY() + (e.getHeight() - e.getWidth()) / 2.0f, e.getWidth(), e.getWidth());
    g.restoreState();

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfffffbe0u), b.getCentreX(), b.getY(),
                                             juce::Colour (0xffffc21au), b.getCentreX(), b.getBottom(), false));
    g.fillPath (outline);
    // A copy moved right and up leaves a dark band on the lower left; a copy moved left and down
    // leaves a white one on the upper right.
    crescent (g, outline, 4.0f, -2.0f, juce::Colour (0xffe89a10u));
    crescent (g, outline, -3.0f, 2.0f, juce::Colours::white.withAlpha (0.85f));
    inkP (g, outline, 3.0f, inkPhase, 0.3f);
}

juce::Path VuView::cartoonBolt (juce::Point<float> from, juce::Point<float> to, float width, bool flip, float seed)
{
    juce::Random random ((juce::int64) (seed * 1000.0f) + 11);
    const auto side = flip ? -1.0f : 1.0f;
    const auto d = to - from;

    struct Corner
    {
        float t;
        float offset;
        bool jagged;
    };

    // A polygon traced down one side of the bolt to the point at t = 1, then back up the other. t
    // runs along from-to, and offset is a horizontal shift in units of width.
    static constexpr Corner corners[] = {
        { 0.0f, -0.19f, false }, { 0.4f, -0.42f, true }, { 0.4f, -0.08f, true }, { 0.72f, -0.38f, true },
        { 0.7f, -0.1f, true },   { 1.0f, 0.0f, false },  { 0.58f, 0.18f, true }, { 0.6f, -0.14f, true },
        { 0.3f, 0.2f, true },    { 0.3f, -0.1f, true },  { 0.0f, 0.19f, false },
    };

    juce::Path path;

    for (size_t i = 0; i < std::size (corners); ++i)
    {
        const auto& corner = corners[i];
        const auto t = corner.t;
        auto o = corner.offset;

        if (corner.jagged)
            o = (((random.nextFloat() - 0.5f) * 0.03f + o) - 0.09f) + 0.35f * t;

        // The offset is applied along x only, not across the from-to line; flip mirrors it.
        const juce::Point<float> p (from.x + o * side * width + t * d.x, from.y + t * d.y);

        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }

    path.closeSubPath();
    return path;
}

void VuView::stormCloud (juce::Graphics& g, juce::Point<float> centre, float size, bool lit, float seed,
                         bool creases) const
{
    // Lobes are placed in units of size: four along the bottom, three above them, and one on top.
    juce::Random random ((juce::int64) (seed * 100.0f) + 3);
    std::vector<juce::Rectangle<float>> lobes;
    lobes.reserve (8);

    const auto addLobe = [&] (float ox, float oy, float rho)
    {
        const auto dm = (rho + rho) * size;
        lobes.emplace_back ((ox * size + centre.x) - 0.5f * dm, (oy * size + centre.y) - 0.5f * dm, dm, dm);
    };

    for (int i = 0; i < 4; ++i)
    {
        const auto u1 = random.nextFloat();
        const auto u2 = random.nextFloat();
        const auto u3 = random.nextFloat();
        // Bottom row: lobe 0 lands near -0.36 across and 0.05 to 0.11 down, with a radius of 0.13
        // to 0.17 size.
        addLobe ((u1 - 0.5f) * 0.04f + (-0.36f + 0.24f * (float) i), u2 * 0.06f + 0.05f, u3 * 0.04f + 0.13f);
    }

    for (int j = 0; j < 3; ++j)
    {
        const auto u1 = random.nextFloat();
        const auto u2 = random.nextFloat();
        const auto u3 = random.nextFloat();
        addLobe ((u1 - 0.5f) * 0.05f + (-0.26f + 0.26f * (float) j), u2 * -0.04f - 0.12f, u3 * 0.04f + 0.17f);
    }

    {
        const auto u1 = random.nextFloat();
        const auto u2 = random.nextFloat();
        addLobe (u1 * 0.12f - 0.06f, -0.27f, u2 * 0.03f + 0.19f);
    }

    juce::Path outline;

    // The lobes are joined into one outline that clips every fill below.
    for (const auto& lobe : lobes)
        outline.addEllipse (lobe);

    // Inked before the fills, which cover every stroke inside the union.
    for (size_t n = 0; n < lobes.size(); ++n)
        inkP (g, ellipsePath (lobes[n]), lit ? 5.0f : 4.0f, (float) n + seed, 0.35f);

    const juce::Colour baseColour (lit ? 0xff38354du : 0xff24222fu);
    const juce::Colour light (lit ? 0xff58527au : 0xff353249u);
    const juce::Colour dark (lit ? 0xff26243au : 0xff191823u);

    juce::Graphics::ScopedSaveState clipped (g);
    g.reduceClipRegion (outline);
    // This colour shows only along the bottom rim, because the two clipped fills below cover
    // everything else.
    g.setColour (juce::Colour (0xffffd23fu).withAlpha (lit ? 0.8f : 0.45f).overlaidWith (baseColour.withAlpha (0.3f)));
    g.fillPath (outline);

    {
        juce::Graphics::ScopedSaveState bands (g);
        // Clipping to the outline moved up 6 px leaves out the bottom 6 px rim. Adding the copy
        // moved down 6 px then leaves out the top rim as well, so the light colour stays as a top
        // band and the base colour fills the middle.
        g.reduceClipRegion (outline, juce::AffineTransform::translation (0.0f, -6.0f));
        g.setColour (light);
        g.fillPath (outline);
        g.reduceClipRegion (outline, juce::AffineTransform::translation (0.0f, 6.0f));
        g.setColour (baseColour);
        g.fillPath (outline);
    }

    if (creases && lobes.size() > 4)
    {
        const auto fromAngle = juce::MathConstants<float>::pi * 0.62f;
        const auto toAngle = juce::MathConstants<float>::pi * 1.3f;

        for (size_t n = 4; n < lobes.size(); ++n)
        {
            const auto& lobe = lobes[n];
            // The lobe moves down and right and its copy is moved back onto the original, so the
            // dark shade is the sliver below and right of each upper lobe, still clipped to the
            // cloud.
            crescent (g, ellipsePath (lobe.translated (0.03f * size, 0.07f * size)), -0.03f * size, -0.07f * size,
                      dark.withAlpha (0.75f));

            juce::Path crease;
            // The arc runs from 0.62 pi to 1.3 pi, along the lower edge of the lobe.
            crease.addCentredArc (lobe.getCentreX(), lobe.getCentreY(), lobe.getWidth() * 0.5f,
                                  lobe.getHeight() * 0.5f, 0.0f, fromAngle, toAngle, true);
            g.setColour (juce::Colour (0xff0b0a10u));
            strokeRound (g, crease, 2.2f);
        }
    }
}

void VuView::ghostEye (juce::Graphics& g, juce::Point<float> centre, float rx, float ry, float look, float lid,
                       float inkPhase) const
{
    const auto cx = centre.x;
    const auto cy = centre.y;
    const juce::Rectangle<float> eye (cx - rx, cy - ry, 2.0f * rx, 2.0f * ry);
    const auto eyePath = ellipsePath (eye);
    const juce::Colour pupilColour (0xff1b1030u);

    // A lid of 0 draws a fully open eye, with the pupil shifted by look times 0.4 rx.
    if (lid == 0.0f)
    {
        g.setColour (juce::Colours::white);
        g.fillPath (eyePath);
        const auto p = cx + look * rx * 0.4f;
        g.setColour (pupilColour);
        g.fillEllipse (p - 0.5f * rx, cy - 0.35f * ry, rx, 1.1f * ry);
        g.setColour (juce::Colours::white);
        g.fillEllipse (p - 0.28f * rx, cy - 0.2f * ry, 0.36f * rx, 0.36f * rx);
        inkP (g, eyePath, 2.0f, inkPhase, 0.15f);
        return;
    }

    juce::Path lidPath;
    lidPath.startNewSubPath (cx - 1.5f * rx, cy - 1.5f * ry);
    lidPath.lineTo (cx + 1.5f * rx, cy - 1.5f * ry);
    lidPath.lineTo (cx + 1.5f * rx, cy - (0.2f + lid) * ry);
    // The lid's lower edge slants with lid's sign: lid 0.4 puts the right end at 0.6 ry above
    // centre and the left end at 0.2 ry below it.
    lidPath.lineTo (cx - 1.5f * rx, cy - (0.2f - lid) * ry);
    lidPath.closeSubPath();

    juce::Path open;
    open.addRectangle (eye.expanded (4.0f));
    open.addPath (lidPath);
    // Under even-odd the clip keeps the box around the eye minus the lid shape.
    open.setUsingNonZeroWinding (false);

    juce::Graphics::ScopedSaveState clipped (g);
    g.reduceClipRegion (open);

    // Under the lid nothing is painted, so the scene behind shows through.
    g.setColour (juce::Colours::white);
    g.fillPath (eyePath);
    const auto p = cx + look * rx * 0.45f;
    g.setColour (pupilColour);
    g.fillEllipse (p - 0.55f * rx, cy - 0.25f * ry, 1.1f * rx, 1.2f * ry);
    g.setColour (juce::Colours::white);
    g.fillEllipse (p - 0.3f * rx, cy - 0.05f * ry, 0.35f * rx, 0.35f * rx);
    inkP (g, eyePath, 2.2f, inkPhase, 0.15f);

    juce::Path brow;
    // The brow follows the lid edge at 1.15 times its slope, over 1.15 rx each side.
    brow.startNewSubPath (cx - 1.15f * rx, cy - (0.2f - 1.15f * lid) * ry);
    brow.lineTo (cx + 1.15f * rx, cy - (0.2f + 1.15f * lid) * ry);
    g.setColour (juce::Colour (0xff0b0a10u));
    strokeRound (g, brow, 3.0f);
}

void VuView::ghostGrin (juce::Graphics& g, juce::Point<float> centre, float width, float inkPhase) const
{
    const auto cx = centre.x;
    const auto cy = centre.y;
    const auto w = width;

    juce::Path mouth;
    // The lip shape is two quadratics between corners at half the width to each side, with the
    // lower curve sagging deeper.
    mouth.startNewSubPath (cx - 0.5f * w, cy - 0.08f * w);
    mouth.quadraticTo (cx, cy + 0.1f * w, cx + 0.5f * w, cy - 0.14f * w);
    mouth.quadraticTo (cx + 0.05f * w, cy + 0.48f * w, cx - 0.5f * w, cy - 0.08f * w);
    mouth.closeSubPath();
    g.setColour (juce::Colour (0xff2a1440u));
    g.fillPath (mouth);

    {
        juce::Graphics::ScopedSaveState clipped (g);
        // The tongue is clipped to the mouth, so it stays within the lips.
        g.reduceClipRegion (mouth);
        g.setColour (juce::Colour (0xffe0588eu));
        g.fillEllipse (cx - 0.08f * w, cy + 0.12f * w, 0.3f * w, 0.2f * w);
    }

    juce::Path fang;
    fang.addTriangle (cx - 0.28f * w, cy - 0.02f * w, cx - 0.14f * w, cy + 0.03f * w, cx - 0.22f * w, cy + 0.15f * w);
    g.setColour (juce::Colours::white);
    g.fillPath (fang);

    // Inked last, so the outline covers the fang's top and the tongue edge.
    inkP (g, mouth, 2.4f, inkPhase, 0.15f);
}

void VuView::impact (juce::Graphics& g, juce::Point<float> centre, float radius, float angle) const
{
    // The gradient stays circular: the flat flash fades toward its ends.
    g.setGradientFill (radialFade (juce::Colour (0xffffe45cu), 0.55f, centre, 2.4f * radius));
    g.fillEllipse (centre.x - 2.4f * radius, centre.y - 1.2f * radius, 4.8f * radius, 2.4f * radius);

    juce::Path star;
    // A seven-point star turned by angle; the same angle also serves as the ink phase.
    star.addStar (centre, 7, 0.35f * radius, radius, angle);
    star = star.createPathWithRoundedCorners (0.08f * radius);
    g.setColour (juce::Colour (0xfffff3b0u));
    g.fillPath (star);
    inkP (g, star, 1.4f, angle, 0.15f);
}
} // namespace cardui
