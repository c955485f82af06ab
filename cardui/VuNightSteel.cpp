/*
 * Paints the night and steel meter backgrounds from the Geo bounds, window and base line, along
 * with the small figures the steel scene uses. Both scenes layer a vertical gradient sky, a radial
 * glow centred on the meter window, figures placed at fractions of the bounds, a ground silhouette
 * along baseY, and sparkles. Each figure is filled first, then shaded by crescent, then outlined
 * by inkP. The stars come from a fixed seed, so every repaint draws the same sky. moonPath cuts a
 * disc with a second circle to give the outline of a crescent moon.
 */
#include "cardui/VuView.h"

#include "cardui/VuArt.h"

#include <cmath>
#include <initializer_list>

namespace cardui
{
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
constexpr float twoPi = 6.2831855f;

juce::Path circlePath (juce::Point<float> centre, float radius)
{
    juce::Path p;
    p.addEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
    return p;
}

// Measured clockwise from 12 o'clock to match onCircle: a point straight to the right gives atan2
// (1, 0) = pi / 2.
float angleTo (juce::Point<float> from, juce::Point<float> to)
{
    return std::atan2 (to.x - from.x, -(to.y - from.y));
}

// Brings an angle into [-pi, pi] by whole turns.
float wrapToPi (float a)
{
    while (a > pi)
        a -= twoPi;

    while (a < -pi)
        a += twoPi;

    return a;
}

// A row of bumps over a slightly sagging base, closed back to its start.
juce::Path cloudPath (float x0, float y0, std::initializer_list<float> bumps)
{
    // Each bump is a half ellipse, b wide and 1.05 b tall, drawn from its left over the top to its
    // right, with each bump starting where the last ended. Bumps {11, 15, 11} from x0 centre at x0
    // + 11, x0 + 37 and x0 + 63 and end at x0 + 74.
    juce::Path p;
    p.startNewSubPath (x0, y0);
    auto end = x0;

    for (auto b : bumps)
    {
        const auto centre = end + b;
        p.addCentredArc (centre, y0, b, 1.05f * b, 0.0f, -pi / 2.0f, pi / 2.0f, false);
        end = centre + b;
    }

    // The return is a curve whose control point sits 9 px below the start, which gives the sagging
    // base.
    p.quadraticTo (0.5f * (x0 + end), y0 + 9.0f, x0, y0);
    p.closeSubPath();
    return p;
}

juce::Path groundSilhouette (float x, float y, float w, float h, float baseY)
{
    juce::Path p;
    // A hilly skyline crossing baseY from 10 px left of the bounds to 10 px right of them, closed
    // 10 px below the bottom so no edge shows.
    p.startNewSubPath (x - 10.0f, baseY - 4.0f);
    p.cubicTo (0.2f * w + x, baseY - 24.0f, 0.36f * w + x, baseY - 6.0f, 0.5f * w + x, baseY - 5.0f);
    p.cubicTo (0.66f * w + x, baseY - 4.0f, 0.82f * w + x, baseY - 18.0f, (x + w) + 10.0f, baseY + 2.0f);
    p.lineTo ((x + w) + 10.0f, (y + h) + 10.0f);
    p.lineTo (x - 10.0f, (y + h) + 10.0f);
    p.closeSubPath();
    return p;
}

// Placed at fractions of the bounds.
struct Ornament
{
    float fx, fy, size;
    juce::uint32 argb = 0xffffffff;
};
} // namespace

juce::Path moonPath (juce::Point<float> centre, float radius, juce::Point<float> cutCentre, float cutRadius)
{
    // Outline of the disc minus the cut circle. The law of cosines gives h, the half-angle at the
    // disc centre between the direction to the cut centre and each intersection point.
    const auto c = centre;
    const auto k = cutCentre;
    const auto r = radius;
    const auto q = cutRadius;

    const auto d = std::hypot (k.x - c.x, k.y - c.y);
    const auto base = angleTo (c, k);
    // The clamp keeps acos defined when the circles do not cross. With the moon's figures (d ≈
    // 0.488 R, q = 0.95 R), cosH ≈ 0.344 and h ≈ 1.22 rad.
    const auto cosH = juce::jlimit (-1.0f, 1.0f, (d * d + (r * r - q * q)) / ((r + r) * d));
    const auto h = std::acos (cosH);

    const auto a = onCircle (c, r, base + h);
    const auto b = onCircle (c, r, base - h);

    juce::Path path;
    // The outer edge takes the long way, away from the cut: it goes from A through 2 pi - 2h to B,
    // about 3.84 rad for the moon.
    const auto sweep = twoPi - 2.0f * h;

    for (int i = 0; i <= 64; ++i)
    {
        const auto p = onCircle (c, r, ((float) i * sweep) * (1.0f / 64.0f) + base + h);

        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }

    // The inner edge is an arc of the cut circle from B back to A.
    const auto aB = angleTo (k, b);
    const auto aA = angleTo (k, a);
    const auto toC = angleTo (k, c);
    auto delta = wrapToPi (aA - aB);

    // The short way from B to A would run round the far side of the cut.
    if (std::abs (wrapToPi (0.5f * delta + aB - toC)) > pi / 2.0f)
        delta = delta > 0.0f ? delta - twoPi : delta + twoPi;

    // The loop starts at i = 1 because the outer arc already ended on B.
    for (int i = 1; i <= 64; ++i)
        path.lineTo (onCircle (k, q, ((float) i * delta) * (1.0f / 64.0f) + aB));

    path.closeSubPath();
    return path;
}

void VuView::paintNight (juce::Graphics& g, const Geo& geo) const
{
    const auto x = geo.bounds.getX();
    const auto y = geo.bounds.getY();
    const auto w = geo.bounds.getWidth();
    const auto h = geo.bounds.getHeight();
    const auto baseY = geo.baseY;
    const juce::Point<float> housing (0.5f * geo.windowW + geo.window.x, 0.5f * geo.windowH + geo.window.y);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0c0a14u), 0.0f, y, juce::Colour (0xff050409u), 0.0f,
                                             y + h, false));
    g.fillRect (geo.bounds);

    g.setGradientFill (radialFade (juce::Colour (0xff2a1a4au), 0.7f, housing, 0.6f * w));
    g.fillRect (geo.bounds);

    // A fixed seed of 11 gives the same 40 stars each time, all above baseY, with radii from 0.4
    // to 1.3 and alphas from 0.25 to 0.75.
    juce::Random stars (11);

    for (int i = 0; i < 40; ++i)
    {
        const auto size = stars.nextFloat();
        const auto brightness = stars.nextFloat();
        const auto across = stars.nextFloat();
        const auto down = stars.nextFloat();
        const auto r = size * 0.9f + 0.4f;
        g.setColour (juce::Colour (0xffe9e4ffu).withAlpha (brightness * 0.5f + 0.25f));
        g.fillEllipse ((across * w + x) - r, ((baseY - y) * down + y) - r, r + r, r + r);
    }

    // These centres lie well outside the bounds, so only shallow stretches of each arc cross the
    // scene; the different phases shift their gradients.
    blade (g, geo, { 0.7f * w + x, 1.45f * h + y }, 1.3f * h, -58.0f, -8.0f, 13.0f, 0.0f);
    blade (g, geo, { 0.66f * w + x, 1.5f * h + y }, 1.16f * h, -60.0f, -30.0f, 6.0f, 0.35f);
    blade (g, geo, { 0.25f * w + x, y - 0.55f * h }, 1.3f * h, 95.0f, 150.0f, 12.0f, 0.55f);
    blade (g, geo, { 0.3f * w + x, y - 0.6f * h }, 1.18f * h, 108.0f, 140.0f, 5.0f, 0.8f);
    blade (g, geo, { 0.5f * w + x, 2.1f * h + y }, 1.36f * h, -22.0f, 24.0f, 7.0f, 0.2f);

    // The moon sits at 9.5% across and 22% down, with its radius 12% of the height. The halo
    // ellipse is 4.2 R wide, the same as twice halo.
    const juce::Point<float> m (0.095f * w + x, 0.22f * h + y);
    const auto R = 0.12f * h;
    const auto halo = 2.1f * R;
    g.setGradientFill (radialFade (juce::Colour (0xffffe27au), 0.28f, m, halo));
    g.fillEllipse (m.x - halo, m.y - halo, 4.2f * R, 4.2f * R);

    const auto moon = moonPath (m, R, { 0.43f * R + m.x, m.y - 0.23f * R }, 0.95f * R);
    g.setColour (juce::Colour (0xfffff1a8u));
    g.fillPath (moon);
    // The copy is moved up and left, which leaves a shaded band along the lower right of the moon.
    crescent (g, moon, -0.2f * R, -0.2f * R, juce::Colour (0xffe9bf4cu));
    inkP (g, moon, 2.5f, 2.0f, 0.4f);

    juce::Path highlight;
    // A short arc from -150° to -100°, inside the upper left of the moon.
    highlight.addCentredArc (m.x, m.y, 0.72f * R, 0.72f * R, 0.0f, -2.6179938f, -1.7453293f, true);
    g.setColour (juce::Colours::white.withAlpha (0.9f));
    strokeRound (g, highlight, 2.2f);

    const auto ground = groundSilhouette (x, y, w, h, baseY);
    g.setColour (juce::Colour (0xff08070cu));
    g.fillPath (ground);
    // The copy is moved 2.5 px down, so only a thin top rim of the ground takes the gradient.
    crescent (g, ground, 0.0f, 2.5f, holo ({ x, baseY }, { x + w, baseY }, 0.95f, false, 0.3f));

    static constexpr Ornament sparkles[] = {
        { 0.93f, 0.1f, 10.0f, 0xffffe27au }, { 0.8f, 0.3f, 6.0f, 0xff9ff0ffu },  { 0.965f, 0.5f, 7.0f, 0xffffa6e6u },
        { 0.05f, 0.6f, 6.0f, 0xffc9adffu },  { 0.28f, 0.04f, 6.0f, 0xffffe27au }, { 0.13f, 0.44f, 5.0f, 0xff9ff0ffu },
    };

    for (int i = 0; i < 6; ++i)
    {
        const auto& s = sparkles[i];
        // Phases of 2.7 i give each sparkle's ink its own waver.
        sparkle (g, { s.fx * w + x, s.fy * h + y }, s.size, juce::Colour (s.argb), 2.7f * (float) i);
    }
}

void VuView::paintSteel (juce::Graphics& g, const Geo& geo) const
{
    const auto x = geo.bounds.getX();
    const auto y = geo.bounds.getY();
    const auto w = geo.bounds.getWidth();
    const auto h = geo.bounds.getHeight();
    const auto baseY = geo.baseY;
    const juce::Point<float> housing (0.5f * geo.windowW + geo.window.x, 0.5f * geo.windowH + geo.window.y);

    // The sky fades from the top of the bounds to baseY, with an extra stop at 0.55.
    juce::ColourGradient sky (juce::Colour (0xffd9e2ffu), 0.0f, y, juce::Colour (0xffffecf5u), 0.0f, baseY, false);
    sky.addColour (0.55, juce::Colour (0xffeee6ffu));
    g.setGradientFill (sky);
    g.fillRect (geo.bounds);

    // A striped overlay at alpha 0.42 across the diagonal of the bounds.
    g.setGradientFill (holo ({ x, y }, { x + w, y + h }, 0.42f, true, 0.05f));
    g.fillRect (geo.bounds);

    g.setGradientFill (radialFade (juce::Colours::white, 0.85f, housing, 0.52f * w));
    g.fillRect (geo.bounds);

    const juce::Path clouds[] = {
        cloudPath (x - 14.0f, 0.3f * h + y, { 11.0f, 15.0f, 11.0f }),
        cloudPath ((x + w) - 0.215f * w, 0.24f * h + y, { 9.0f, 14.0f, 11.0f, 8.0f }),
        cloudPath (0.02f * w + x, 0.7f * h + y, { 8.0f, 12.0f, 9.0f }),
        cloudPath ((x + w) - 0.16f * w, 0.66f * h + y, { 10.0f, 14.0f, 10.0f }),
    };

    for (const auto& cloud : clouds)
    {
        g.setColour (juce::Colours::white);
        g.fillPath (cloud);
        crescent (g, cloud, 3.0f, -4.0f, juce::Colour (0xffdcd7f2u));
        // Using the cloud's left edge as the phase makes each cloud's ink waver differently.
        inkP (g, cloud, 2.2f, cloud.getBounds().getX(), 0.6f);
    }

    static constexpr Ornament bubbles[] = {
        { 0.085f, 0.47f, 7.0f }, { 0.135f, 0.56f, 4.0f }, { 0.925f, 0.43f, 8.0f },
        { 0.87f, 0.1f, 5.0f },   { 0.955f, 0.54f, 4.0f },
    };

    for (const auto& b : bubbles)
        bubble (g, { b.fx * w + x, b.fy * h + y }, b.size, 11.0f * b.fx);

    juce::Path ground;
    ground.startNewSubPath (x - 10.0f, baseY + 2.0f);
    ground.cubicTo (0.18f * w + x, baseY - 18.0f, 0.34f * w + x, baseY - 8.0f, 0.5f * w + x, baseY - 5.0f);
    ground.cubicTo (0.68f * w + x, baseY - 2.0f, 0.84f * w + x, baseY - 22.0f, (x + w) + 10.0f, baseY - 6.0f);
    // The open top curve is copied before closing, so the ink traces only the skyline and not the
    // sides or bottom.
    const auto ridge = ground;
    ground.lineTo ((x + w) + 10.0f, (y + h) + 10.0f);
    ground.lineTo (x - 10.0f, (y + h) + 10.0f);
    ground.closeSubPath();
    g.setColour (juce::Colour (0xffc8cdeau));
    g.fillPath (ground);
    // The copy is moved 7 px down, leaving a lighter band along the top of the ground.
    crescent (g, ground, 0.0f, 7.0f, juce::Colour (0xffe9ebfau));
    inkP (g, ridge, 2.6f, 5.0f, 0.6f);

    // Here fy is the distance below the base line.
    static constexpr Ornament flowers[] = {
        { 0.07f, 14.0f, 6.5f, 0xffffffffu }, { 0.15f, 25.0f, 5.0f, 0xffffc2d6u }, { 0.27f, 30.0f, 4.5f, 0xffffffffu },
        { 0.74f, 30.0f, 5.0f, 0xffffc2d6u }, { 0.86f, 17.0f, 6.5f, 0xffffffffu }, { 0.95f, 29.0f, 4.5f, 0xffd2f5e4u },
    };

    for (const auto& f : flowers)
        flower (g, { f.fx * w + x, baseY + f.fy }, f.size, juce::Colour (f.argb), 9.0f * f.fx);

    heart (g, { 0.945f * w + x, 0.29f * h + y }, 6.0f, juce::Colour (0xffff9dbbu), 1.0f);
    heart (g, { 0.05f * w + x, 0.12f * h + y }, 5.0f, juce::Colour (0xffffb7ccu), 2.0f);

    static constexpr Ornament sparkles[] = {
        { 0.13f, 0.08f, 8.0f, 0xfffff3a6u }, { 0.25f, 0.72f, 6.0f, 0xffffffffu }, { 0.965f, 0.84f, 7.0f, 0xffc9f7ffu },
        { 0.73f, 0.04f, 6.0f, 0xffffffffu }, { 0.05f, 0.85f, 6.0f, 0xffffd3e6u },
    };

    for (int i = 0; i < 5; ++i)
    {
        const auto& s = sparkles[i];
        sparkle (g, { s.fx * w + x, s.fy * h + y }, s.size, juce::Colour (s.argb), 3.1f * (float) i);
    }
}

void VuView::bubble (juce::Graphics& g, juce::Point<float> centre, float radius, float phase) const
{
    // A translucent disc whose copy, moved down and right, leaves the shade on its upper left.
    const auto circle = circlePath (centre, radius);
    g.setColour (juce::Colours::white.withAlpha (0.45f));
    g.fillPath (circle);
    crescent (g, circle, 2.0f, 2.0f, juce::Colour (0xffc9f1ffu).withAlpha (0.7f));
    inkP (g, circle, 1.5f, phase, 0.15f);

    juce::Path glint;
    // The glint arc spans -1.25 to -0.35 rad, in the upper left at 0.62 of the radius; its stroke
    // is never thinner than 1.4 px.
    glint.addCentredArc (centre.x, centre.y, 0.62f * radius, 0.62f * radius, 0.0f, -1.25f, -0.35f, true);
    g.setColour (juce::Colours::white);
    strokeRound (g, glint, juce::jmax (0.22f * radius, 1.4f));
}

void VuView::flower (juce::Graphics& g, juce::Point<float> centre, float size, juce::Colour colour, float phase) const
{
    // Five turns spaced 2 pi / 5 apart.
    static constexpr float turns[] = { 0.0f, 1.2566371f, 2.5132742f, 3.7699113f, 5.0265484f };

    juce::Path petals;

    for (auto turn : turns)
    {
        // Petal centres sit 0.62 size out, turned by phase, so the same phase both rotates the
        // flower and shifts its ink.
        const auto p = onCircle (centre, 0.62f * size, phase + turn);
        petals.addEllipse (p.x - 0.5f * size, p.y - 0.5f * size, size, size);
    }

    g.setColour (colour);
    g.fillPath (petals);
    inkP (g, petals, 1.3f, phase, 0.12f);

    const auto heartOfFlower = circlePath (centre, 0.34f * size);
    g.setColour (juce::Colour (0xffffd35cu));
    g.fillPath (heartOfFlower);
    inkP (g, heartOfFlower, 1.1f, phase + 1.0f, 0.1f);
}

void VuView::heart (juce::Graphics& g, juce::Point<float> centre, float size, juce::Colour colour, float phase) const
{
    const auto px = centre.x;
    const auto py = centre.y;
    const auto s = size;

    juce::Path shape;
    // Two mirrored cubics run from the bottom tip at 0.9 s below the centre up to the dip at 0.45
    // s above it.
    shape.startNewSubPath (px, py + 0.9f * s);
    shape.cubicTo (px - 1.5f * s, py - 0.1f * s, px - 0.9f * s, py - 1.25f * s, px, py - 0.45f * s);
    shape.cubicTo (px + 0.9f * s, py - 1.25f * s, px + 1.5f * s, py - 0.1f * s, px, py + 0.9f * s);
    shape.closeSubPath();

    g.setColour (colour);
    g.fillPath (shape);
    // Moving the copy up and left leaves a darker band along the lower right of the heart; the
    // white ellipse then adds a glint at the upper left.
    crescent (g, shape, -0.2f * s, -0.2f * s, colour.darker (0.18f));
    inkP (g, shape, 1.6f, phase, 0.2f);

    g.setColour (juce::Colours::white.withAlpha (0.9f));
    g.fillEllipse (px - 0.62f * s, py - 0.55f * s, 0.34f * s, 0.26f * s);
}
} // namespace cardui
