/*
 * Draws an energy badge as a drop shadow, a radially shaded disc, a thin dark rim and a symbol,
 * each painted over the one before. drawEnergy turns the enum into its integer value, and that one
 * number picks both the disc colour from badgeColour and the symbol branch in drawSymbol. Symbol
 * shapes are laid out in a Frame, so they scale with the badge radius.
 */
#include "cardui/Energy.h"

namespace cardui
{
namespace
{
// Values 1 to 6 index the table one lower. Every other value gets the single colour below,
// including 0 for the first enumerator, star.
juce::Colour badgeColour (int value)
{
    static const juce::uint32 colours[] = { 0xff8c97a2, 0xff2f2d38, 0xffe2432a, 0xff3a9be6, 0xfff5c518, 0xffa55fd2 };

    if (value >= 1 && value <= 6)
        return juce::Colour (colours[value - 1]);

    return juce::Colour (0xfff4f2ec);
}

// Symbol geometry is given as offsets from the centre in units of the radius.
struct Frame
{
    float x, y, r;

    // Maps an offset in radius units to pixels. With centre (50, 40) and r 10, at (0.5, -0.2)
    // gives (55, 38).
    juce::Point<float> at (float a, float b) const { return { x + a * r, y + b * r }; }

    // A square whose top-left corner sits at the given offset, so box (-s/2, -s/2, s) is centred
    // on the badge, as the moon's first disc is.
    juce::Rectangle<float> box (float left, float top, float size) const
    {
        return { x + left * r, y + top * r, size * r, size * r };
    }
};

void drawSymbol (juce::Graphics& g, const Frame& f, int value)
{
    const juce::Point<float> centre (f.x, f.y);
    juce::Path p;

    switch (value)
    {
        case 0:
            p.addStar (centre, 6, 0.28f * f.r, 0.72f * f.r, 0.0f);
            g.setColour (juce::Colour (0xff4a4a48));
            g.fillPath (p);
            break;

        case 1:
        {
            p.addPolygon (centre, 6, 0.66f * f.r, 0.5235988f);
            g.setColour (juce::Colours::white);
            g.strokePath (p, juce::PathStrokeType (0.16f * f.r), juce::AffineTransform());

            // Filled with the white still set for the ring above.
            juce::Path triangle;
            triangle.addPolygon (centre, 3, 0.34f * f.r, 0.0f);
            g.fillPath (triangle);
            break;
        }

        case 2:
            g.setColour (juce::Colour (0xfff0eef5));
            g.fillEllipse (f.box (-0.52f, -0.52f, 1.04f));
            // This disc is shifted up and right and filled with the table colour for value 2, the
            // moon's own badge colour. It covers most of the first disc and leaves a crescent.
            g.setColour (juce::Colour (0xff2f2d38));
            g.fillEllipse (f.box (-0.30f, -0.62f, 0.98f));
            break;

        case 3:
            p.startNewSubPath (f.at (0.0f, -0.62f));
            p.cubicTo (f.at (0.55f, -0.10f), f.at (0.50f, 0.55f), f.at (0.0f, 0.60f));
            p.cubicTo (f.at (-0.50f, 0.55f), f.at (-0.55f, 0.0f), f.at (0.0f, -0.62f));
            g.setColour (juce::Colours::white);
            g.fillPath (p);
            break;

        case 4:
            p.startNewSubPath (f.at (0.0f, -0.66f));
            p.cubicTo (f.at (0.20f, -0.30f), f.at (0.50f, -0.05f), f.at (0.50f, 0.20f));
            p.cubicTo (f.at (0.50f, 0.50f), f.at (0.26f, 0.66f), f.at (0.0f, 0.66f));
            p.cubicTo (f.at (-0.26f, 0.66f), f.at (-0.50f, 0.50f), f.at (-0.50f, 0.20f));
            p.cubicTo (f.at (-0.50f, -0.05f), f.at (-0.20f, -0.30f), f.at (0.0f, -0.66f));
            p.closeSubPath();
            g.setColour (juce::Colours::white);
            g.fillPath (p);
            break;

        case 5:
            p.startNewSubPath (f.at (0.18f, -0.66f));
            p.lineTo (f.at (-0.38f, 0.08f));
            p.lineTo (f.at (-0.02f, 0.08f));
            p.lineTo (f.at (-0.20f, 0.66f));
            p.lineTo (f.at (0.40f, -0.14f));
            p.lineTo (f.at (0.04f, -0.14f));
            p.closeSubPath();
            g.setColour (juce::Colour (0xff1b1a20));
            g.fillPath (p);
            break;

        case 6:
            // Two quadratic arcs meeting at the left and right points make a lens, and two
            // concentric discs are then laid on top of it.
            p.startNewSubPath (f.at (-0.68f, 0.0f));
            p.quadraticTo (f.at (0.0f, -0.62f), f.at (0.68f, 0.0f));
            p.quadraticTo (f.at (0.0f, 0.62f), f.at (-0.68f, 0.0f));
            p.closeSubPath();
            g.setColour (juce::Colours::white);
            g.fillPath (p);
            g.setColour (juce::Colour (0xff6a2f96));
            g.fillEllipse (f.box (-0.27f, -0.27f, 0.54f));
            g.setColour (juce::Colour (0xff1d1027));
            g.fillEllipse (f.box (-0.11f, -0.11f, 0.22f));
            break;

        // Values outside 0 to 6 still get a disc and rim, but no symbol.
        default:
            break;
    }
}
} // namespace

void drawEnergy (juce::Graphics& g, juce::Point<float> centre, float radius, Energy energy)
{
    const auto x = centre.x;
    const auto y = centre.y;
    const auto r = radius;
    const auto value = static_cast<int> (energy);
    const juce::Rectangle<float> disc (x - r, y - r, 2.0f * r, 2.0f * r);

    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // The shadow is the disc moved 1 pixel down, so only a sliver shows under the disc's lower
    // edge.
    g.fillEllipse (x - r, y - r + 1.0f, 2.0f * r, 2.0f * r);

    const auto c = badgeColour (value);
    // The radial gradient is lightest at a point up and left of the centre and darkens out to the
    // lower-right corner of the disc's box.
    g.setGradientFill (juce::ColourGradient (c.brighter (0.35f), x - 0.5f * r, y - 0.6f * r,
                                             c.darker (0.25f), x + r, y + r, true));
    g.fillEllipse (disc);

    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.drawEllipse (disc, 0.7f);

    drawSymbol (g, { x, y, r }, value);
}
} // namespace cardui
