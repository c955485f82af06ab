/*
 * Draws the analogue VU meter by splitting it into a static face and a live needle. paint()
 * renders the static face (scene, housing, dial, scale and mode label) into an image at the
 * screen's physical pixel size. It then reuses that image until the lit state, the mode or the
 * pixel size changes, so only the needle and its cap are redrawn on each repaint. paintStatic and
 * paintLive each recompute the same Geo from the local bounds, which keeps the cached face and the
 * live needle aligned. The scale law maps both the tick levels and the needle position onto one
 * symmetric sweep of angles.
 */
#include "cardui/VuView.h"

#include "cardui/Energy.h"
#include "cardui/Fonts.h"
#include "cardui/VuArt.h"

#include <cmath>

namespace cardui
{
namespace
{
// scaleHalf is exactly half of scaleSweep, so the scale runs from -scaleHalf to +scaleHalf
// radians, symmetric about JUCE's arc angle 0 (12 o'clock, measured clockwise).
constexpr double scaleSweep = 1.640609622001648;
constexpr double scaleHalf = 0.820304811000824;
constexpr float scaleEnd = 0.820304811000824f;

const juce::Colour dialRed (0xffe2352b);

// body fills the housing and its lighter screws, shade feeds the feet and the housing's crescents,
// glint is the top-left highlight stroke, and ground is the shadow ellipse under the feet.
struct Palette
{
    juce::Colour body, shade, glint, ground;
};

Palette paletteFor (bool dark)
{
    if (dark)
        return { juce::Colour (0xff2c2936), juce::Colour (0xff17151d),
                 juce::Colour (0xffc9adff).withAlpha (0.55f), juce::Colour (0xff7a5cff).withAlpha (0.16f) };

    return { juce::Colour (0xffd7dcea), juce::Colour (0xffa4aac4),
             juce::Colours::white.withAlpha (0.9f), juce::Colours::black.withAlpha (0.14f) };
}

// Any mode outside 1 to 5 shows METER OFF; a view without a mode getter paints as mode 1.
juce::String labelFor (int meterMode)
{
    switch (meterMode)
    {
        case 1: return "GAIN REDUCTION";
        case 2: return "OUTPUT  +4";
        case 3: return "OUTPUT  +10";
        case 4: return "OUTPUT";
        case 5: return "OUTPUT  +8";
        default: return "METER OFF";
    }
}

juce::Path roundedBox (juce::Rectangle<float> r, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), corner, corner);
    return p;
}

// Rounded to the nearest pixel, ties to even; never below one pixel.
int facePixels (float size)
{
    // For example, 0.4 rounds to 0 and is raised to 1; 2.5 rounds to 2 and 3.5 to 4.
    const int n = (int) std::nearbyint (size);
    return n < 2 ? 1 : n;
}

// A scale mark at a level in dB; major marks are longer and thicker.
struct Tick
{
    float dB;
    bool major;
};

constexpr Tick ticks[] = {
    { -20.0f, true }, { -10.0f, true }, { -7.0f, true }, { -5.0f, true }, { -3.0f, true }, { -2.0f, true },
    { -1.0f, true }, { 0.0f, true }, { 1.0f, true }, { 2.0f, true }, { 3.0f, true },
    { -15.0f, false }, { -8.5f, false }, { -6.0f, false }, { -4.0f, false }, { -2.5f, false },
    { -1.5f, false }, { -0.5f, false }, { 0.5f, false }, { 1.5f, false }, { 2.5f, false },
};

// -2 dB has a major tick but no numeral.
constexpr int numerals[] = { -20, -10, -7, -5, -3, -1, 0, 1, 2, 3 };
} // namespace

// Worked example for bounds (0, 0, 300, 200): window at (51, 12), 198 wide; baseY 166; windowH
// 149; dial (65, 25, 170, 113); pivot (150, 139); needleLen about 83.6.
VuView::Geo VuView::Geo::compute (juce::Rectangle<int> localBounds)
{
    const auto x = (float) localBounds.getX();
    const auto y = (float) localBounds.getY();
    const auto w = (float) localBounds.getWidth();
    const auto h = (float) localBounds.getHeight();

    Geo geo;
    geo.bounds = { x, y, w, h };
    // The window is centred horizontally, 66% of the width, with its top 6% down from the top.
    geo.window = { (0.5f * w + x) - 0.33f * w, y + 0.06f * h };
    geo.windowW = 0.66f * w;
    geo.baseY = 0.83f * h + y;
    // The housing stops 5 px above the ground line baseY, where the shadow ellipse is centred 3 px
    // lower.
    geo.windowH = (geo.baseY - 5.0f) - geo.window.y;
    // The dial is inset 14 px at the sides and 13 px at the top, and 23 px at the bottom to leave
    // a strip for ornaments; each size is clamped so small bounds give an empty dial rather than a
    // negative one.
    geo.dial = { geo.window.x + 14.0f, geo.window.y + 13.0f,
                 juce::jmax (geo.windowW - 28.0f, 0.0f),
                 juce::jmax (juce::jmax (geo.windowH - 26.0f, 0.0f) - 10.0f, 0.0f) };
    // The pivot sits 1 px below the dial's bottom edge, so the scale arcs and the needle fan
    // upward from just outside the dial.
    geo.pivot = { geo.dial.getX() + 0.5f * geo.dial.getWidth(), geo.dial.getY() + geo.dial.getHeight() + 1.0f };
    geo.needleLen = 0.74f * geo.dial.getHeight();
    return geo;
}

float VuView::scaleAngle (double dB)
{
    // The level is converted to a linear amplitude and divided by 1.4125, so +3 dB (about 1.4125)
    // lands near +scaleHalf. 0 dB gives about 0.708 and an angle near 0.341 rad, which is where
    // the red zone begins; -20 dB gives about -0.704 rad.
    return (float) ((std::pow (10.0, dB / 20.0) / 1.4125) * scaleSweep - scaleHalf);
}

float VuView::needleAngle (double position)
{
    // Linear in the position: 0 maps to -scaleHalf (left end) and 1 to +scaleHalf (right end).
    return (float) (position * scaleSweep - scaleHalf);
}

VuView::VuView()
{
    // Every scene covers the whole bounds, so the card beneath need not be
    // repainted on each of the 60 needle repaints a second.
    setOpaque (true);
}

void VuView::paint (juce::Graphics& g)
{
    // Missing getters fall back to a lit meter in mode 1.
    const bool lit = active ? active() : true;
    const int m = mode ? mode() : 1;

    // Scales below 1 are raised to 1, so the face is never rendered at lower resolution than the
    // component.
    const float s = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const int pw = facePixels (width * s);
    const int ph = facePixels (height * s);

    // The cache key is the lit state, the mode and the pixel size. For example, a 200 x 100 view
    // on a 2x display needs a 400 x 200 face.
    if (! face.isValid() || faceActive != lit || faceMode != m || face.getWidth() != pw || face.getHeight() != ph)
    {
        face = juce::Image (juce::Image::ARGB, pw, ph, true);

        {
            juce::Graphics fg (face);
            // Maps component coordinates onto the image's pixels, so paintStatic draws in the same
            // units as paintLive.
            fg.addTransform (juce::AffineTransform::scale ((float) pw / width, (float) ph / height));
            paintStatic (fg, lit, m);
        }

        faceActive = lit;
        faceMode = m;
    }

    {
        juce::Graphics::ScopedSaveState state (g);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        // The inverse scale shrinks the high-resolution face back to component size; high-quality
        // resampling keeps it smooth when rounding makes the ratio differ slightly from the
        // display scale.
        g.drawImageTransformed (face, juce::AffineTransform::scale (width / (float) pw, height / (float) ph), false);
    }

    // The needle is drawn last and outside the cache, so it sits above the face.
    paintLive (g);
}

void VuView::resized()
{
    // Dropping the image makes isValid() fail, forcing a rebuild on the next paint even when
    // rounding would give the same pixel dimensions.
    face = {};
}

void VuView::paintStatic (juce::Graphics& g, bool lit, int meterMode) const
{
    const auto geo = Geo::compute (getLocalBounds());
    const auto& window = geo.window;
    const auto& dial = geo.dial;
    const auto& pivot = geo.pivot;
    const float r = geo.needleLen;
    const bool dark = isDark();
    const auto palette = paletteFor (dark);
    const auto ink = inkColour();

    // The scene is painted first, so everything after it (shadow, feet, housing and dial) covers
    // it.
    if (style == 2)
        paintNight (g, geo);
    else if (style == 5)
        paintStorm (g, geo);
    else
        paintSteel (g, geo);

    g.setColour (palette.ground);
    g.fillEllipse (juce::Rectangle<float> (1.04f * geo.windowW, 14.0f)
                       .withCentre ({ window.x + 0.5f * geo.windowW + 6.0f, geo.baseY + 3.0f }));

    // The feet are drawn before the housing, which covers their upper part; each pair holds a
    // foot's horizontal fraction of the window and its ink phase.
    for (const auto& [f, phase] : { std::pair { 0.22f, 2.86f }, std::pair { 0.78f, 10.14f } })
    {
        const auto foot = roundedBox ({ window.x + f * geo.windowW - 17.0f, window.y + geo.windowH - 8.0f, 34.0f, 14.0f }, 7.0f);
        g.setColour (palette.shade);
        g.fillPath (foot);
        crescent (g, foot, -3.0f, -3.0f, palette.shade.darker (0.35f));
        inkP (g, foot, 2.4f, phase, 0.3f);
    }

    const auto body = roundedBox ({ window.x, window.y, geo.windowW, geo.windowH }, 24.0f);
    g.setColour (palette.body);
    g.fillPath (body);
    crescent (g, body, -7.0f, -7.0f, palette.shade);

    if (dark)
        crescent (g, body, 3.0f, 3.0f,
                  holo (window, { window.x + geo.windowW, window.y + geo.windowH }, 0.85f, false, 0.1f));

    {
        const juce::Point<float> c (window.x + 24.0f, window.y + 24.0f);
        juce::Path glint;
        glint.startNewSubPath (c.x - 17.5f, c.y + 30.0f);
        glint.lineTo (c.x - 17.5f, c.y);
        glint.addCentredArc (c.x, c.y, 17.5f, 17.5f, 0.0f, -juce::MathConstants<float>::halfPi, 0.0f, false);
        glint.lineTo (c.x + 54.0f, c.y - 17.5f);
        g.setColour (palette.glint);
        g.strokePath (glint, roundStroke (3.2f));
    }

    // Halfway between the dial's bottom and the housing's bottom: the strip where the style's
    // ornaments are centred.
    const float midY = ((window.y + geo.windowH) + (dial.getY() + dial.getHeight())) * 0.5f;

    if (style == 5)
    {
        drawEnergy (g, { dial.getX() + 17.0f, midY }, 8.0f, Energy::lightning);
        drawEnergy (g, { dial.getX() + dial.getWidth() - 17.0f, midY }, 8.0f, Energy::lightning);
    }
    else if (style == 2)
    {
        for (const float cx : { dial.getX() + 17.0f, dial.getX() + dial.getWidth() - 17.0f })
        {
            juce::Path ring;
            ring.addEllipse (juce::Rectangle<float> (13.0f, 13.0f).withCentre ({ cx, midY }));
            ring.addEllipse (juce::Rectangle<float> (6.4f, 6.4f).withCentre ({ cx, midY }));
            // Even-odd filling turns the inner ellipse into a hole, leaving a ring.
            ring.setUsingNonZeroWinding (false);
            g.setColour (juce::Colour (0xffffd23f));
            g.fillPath (ring);
            crescent (g, ring, -1.5f, -1.5f, juce::Colour (0xffd9a514));
            inkP (g, ring, 1.4f, cx, 0.1f);
        }
    }
    else
    {
        for (const float cx : { dial.getX() + 14.0f, dial.getX() + dial.getWidth() - 14.0f })
        {
            juce::Path screw;
            screw.addEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre ({ cx, midY }));
            g.setColour (palette.body.brighter (0.25f));
            g.fillPath (screw);
            crescent (g, screw, -1.5f, -1.5f, palette.shade);
            inkP (g, screw, 1.6f, cx, 0.15f);
            g.setColour (ink);
            g.drawLine (cx - 2.6f, midY + 1.2f, cx + 2.6f, midY - 1.2f, 1.5f);
        }

        const float dialMid = dial.getX() + 0.5f * dial.getWidth();

        // The two ellipses sit at 27% of the dial width on either side of its centre.
        for (const float bx : { dialMid - 0.27f * dial.getWidth(), 0.27f * dial.getWidth() + dialMid })
        {
            g.setColour (juce::Colour (0xffff9fb8).withAlpha (0.9f));
            g.fillEllipse (juce::Rectangle<float> (30.0f, 10.0f).withCentre ({ bx, midY }));
            g.setColour (juce::Colour (0xffe56f8f));

            for (const float k : { -7.0f, 0.0f, 7.0f })
                g.drawLine (bx + k - 1.5f, midY + 2.5f, bx + k + 1.5f, midY - 2.5f, 1.4f);
        }
    }

    inkP (g, body, 3.2f, 1.0f, 0.6f);

    const auto dialPath = roundedBox (dial, 12.0f);
    // The unlit dial uses duller paper and shading colours.
    g.setColour (juce::Colour (lit ? 0xfff6e8c2 : 0xffb7ae99));
    g.fillPath (dialPath);
    crescent (g, dialPath, 0.0f, 8.0f, juce::Colour (lit ? 0xffe2cb93 : 0xff9f9682));

    {
        // Everything up to the end of this scope is clipped to the rounded dial; the saved state
        // restores the clip before the dial's outline is inked.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (dialPath);

        if (lit)
        {
            g.setColour (juce::Colour (0xfffff7df));
            g.fillEllipse (juce::Rectangle<float> (0.78f * dial.getWidth(), 0.5f * dial.getHeight())
                               .withCentre ({ dial.getX() + 0.5f * dial.getWidth(), dial.getY() + dial.getHeight() }));
        }

        juce::Path zoneArc;
        // 0.34118… matches scaleAngle (0), so the red band spans 0 dB to the right end of the
        // scale, 6 px outside the tick radius.
        zoneArc.addCentredArc (pivot.x, pivot.y, r + 6.0f, r + 6.0f, 0.0f, 0.3411887288093567f, scaleEnd, true);
        juce::Path zone;
        // The arc is turned into a 7 px stroke outline so it can be filled and then inked like the
        // other shapes.
        roundStroke (7.0f).createStrokedPath (zone, zoneArc, {}, 1.0f);
        g.setColour (dialRed);
        g.fillPath (zone);
        inkP (g, zone, 1.5f, 8.0f, 0.2f);

        juce::Path scaleArc;
        scaleArc.addCentredArc (pivot.x, pivot.y, r, r, 0.0f, -scaleEnd, scaleEnd, true);
        inkP (g, scaleArc, 2.6f, 6.0f, 0.35f);

        g.setColour (ink);

        for (const auto& tick : ticks)
        {
            const float a = scaleAngle (tick.dB);
            const auto from = onCircle (pivot, r - 1.0f, a);
            // Ticks start 1 px inside the scale arc; major ticks reach r + 10 and minor ones r +
            // 5.5.
            const auto to = onCircle (pivot, tick.major ? r + 10.0f : r + 5.5f, a);
            g.drawLine (from.x, from.y, to.x, to.y, tick.major ? 2.6f : 1.8f);
        }

        g.setFont (rounded (13.0f));

        for (const int dB : numerals)
        {
            // Only the magnitude is printed; levels above 0 are tinted red, and the sides are
            // marked by the separate signs below.
            g.setColour (dB > 0 ? dialRed.darker (0.15f) : ink);
            const auto centre = onCircle (pivot, r + 19.0f, scaleAngle (dB));
            g.drawText (juce::String (std::abs (dB)), juce::Rectangle<float> (34.0f, 16.0f).withCentre (centre),
                        juce::Justification::centred, false);
        }

        g.setFont (rounded (20.0f));
        // These two values form a unit vector (their squares sum to about 1) at about 0.96 rad,
        // beyond scaleEnd, so the minus and plus signs sit just past each end of the scale.
        const float signSin = 0.8193663358688354f;
        const float signCos = 0.5732702612876892f;
        const juce::Rectangle<float> signBox (30.0f, 24.0f);

        g.setColour (ink);
        g.drawText (juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x93")),
                    signBox.withCentre ({ pivot.x + (r + 4.0f) * -signSin, pivot.y - (r + 4.0f) * signCos }),
                    juce::Justification::centred, false);
        g.setColour (dialRed);
        g.drawText ("+", signBox.withCentre ({ pivot.x + (r + 4.0f) * signSin, pivot.y - (r + 4.0f) * signCos }),
                    juce::Justification::centred, false);

        g.setFont (rounded (10.5f));
        g.setColour (ink.withAlpha (0.7f));
        // The label sits on the dial's centre line at 40% of the needle length above the pivot.
        g.drawText (labelFor (meterMode),
                    juce::Rectangle<float> (dial.getWidth(), 14.0f)
                        .withCentre ({ dial.getX() + 0.5f * dial.getWidth(), pivot.y - 0.4f * r }),
                    juce::Justification::centred, false);
    }

    inkP (g, dialPath, 3.0f, 3.0f, 0.6f);
}

void VuView::paintLive (juce::Graphics& g) const
{
    // Without a value getter the needle rests at position 0, the left end.
    const double v = value ? (double) value() : 0.0;
    const auto geo = Geo::compute (getLocalBounds());
    const auto& dial = geo.dial;
    const auto& pivot = geo.pivot;
    const auto ink = inkColour();

    {
        juce::Graphics::ScopedSaveState state (g);
        // The needle and highlights are clipped 1.5 px inside the dial's edge; the cap drawn after
        // the clip is restored may extend below the dial.
        g.reduceClipRegion (roundedBox (dial.reduced (1.5f), 11.0f));

        juce::Path needle;
        needle.startNewSubPath (pivot);
        // The needle reaches 11 px past needleLen (r), beyond the major tick ends at r + 10.
        needle.lineTo (onCircle (pivot, 0.74f * dial.getHeight() + 11.0f, needleAngle (v)));

        const auto stroke = roundStroke (4.8f);
        g.setColour (juce::Colours::black.withAlpha (0.16f));
        // A translucent offset copy acts as a drop shadow, then a dark outline and a thin red core
        // are drawn on top.
        g.strokePath (needle, stroke, juce::AffineTransform::translation (3.5f, 2.5f));
        g.setColour (ink);
        g.strokePath (needle, stroke);
        g.setColour (juce::Colour (0xffe8352b));
        g.strokePath (needle, roundStroke (2.1f));

        g.setColour (juce::Colours::white.withAlpha (0.85f));
        g.drawLine (dial.getX() + 10.0f, dial.getY() + 32.0f, dial.getX() + 27.0f, dial.getY() + 12.0f, 4.5f);
        g.drawLine (dial.getX() + 18.0f, dial.getY() + 38.0f, dial.getX() + 30.0f, dial.getY() + 24.0f, 2.5f);
    }

    // The 28 px cap is centred on the pivot, covering the needle's root.
    const auto square = juce::Rectangle<float> (28.0f, 28.0f).withCentre (pivot);
    juce::Path cap;
    cap.addEllipse (square);
    g.setColour (juce::Colour (0xfff7f5ef));
    g.fillPath (cap);

    juce::Path upper;
    // In JUCE's angles, -halfPi to halfPi sweeps from 9 o'clock through 12 to 3 o'clock, so this
    // fills the cap's upper half.
    upper.addPieSegment (square, -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi, 0.0f);
    g.setColour (juce::Colour (0xffe3262b));
    g.fillPath (upper);

    crescent (g, cap, -3.0f, -3.0f, juce::Colours::black.withAlpha (0.2f));
    crescent (g, cap, 2.5f, 2.5f, juce::Colours::white.withAlpha (0.45f));

    g.setColour (ink);
    g.drawLine (pivot.x - 14.0f, pivot.y, pivot.x + 14.0f, pivot.y, 3.0f);

    const auto centreDisc = juce::Rectangle<float> (10.0f, 10.0f).withCentre (pivot);
    g.setColour (juce::Colour (0xfff7f5ef));
    g.fillEllipse (centreDisc);
    g.setColour (ink);
    g.drawEllipse (centreDisc, 2.2f);
    g.drawEllipse (juce::Rectangle<float> (4.6f, 4.6f).withCentre (pivot), 1.0f);

    inkP (g, cap, 2.6f, 9.0f, 0.3f);
}
} // namespace cardui
