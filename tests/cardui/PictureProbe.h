#pragma once

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdlib>

// Colours the card's and the meter's code give a number for, looked up in a picture at points worked out
// from the same numbers, apart from any reference picture.
namespace cardtest
{
// The colour a translucent one leaves over an opaque one.
inline juce::Colour over (juce::Colour top, juce::Colour below)
{
    return below.overlaidWith (top);
}

// One pixel, at a point in picture units; the picture is drawn at the given scale.
struct Probe
{
    juce::String what;
    const juce::Image& picture;
    float scale;
    juce::Point<float> at;
    juce::Colour colour;
};

// Some pixel of the area has the colour: the solid middle of a glyph's stroke, whatever the face.
struct Region
{
    juce::String what;
    const juce::Image& picture;
    float scale;
    juce::Rectangle<float> area;
    juce::Colour colour;
};

// Blending and gradient tables round by a unit or two.
inline bool nearColour (juce::Colour a, juce::Colour b)
{
    const auto close = [] (juce::uint8 p, juce::uint8 q) { return std::abs ((int) p - (int) q) <= 2; };
    return close (a.getAlpha(), b.getAlpha()) && close (a.getRed(), b.getRed()) && close (a.getGreen(), b.getGreen())
           && close (a.getBlue(), b.getBlue());
}

inline void check (const Probe& p)
{
    const auto got = p.picture.getPixelAt ((int) (p.at.x * p.scale), (int) (p.at.y * p.scale));
    EXPECT_TRUE (nearColour (got, p.colour))
        << p.what << " at " << p.at.toString() << " (x" << p.scale << "): " << got.toDisplayString (true)
        << ", expected " << p.colour.toDisplayString (true);
}

inline void check (const Region& p)
{
    const auto pixels = (p.area * p.scale).getSmallestIntegerContainer();

    for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
        for (int x = pixels.getX(); x < pixels.getRight(); ++x)
            if (nearColour (p.picture.getPixelAt (x, y), p.colour))
                return;

    ADD_FAILURE() << p.what << " (x" << p.scale << "): no pixel of " << p.colour.toDisplayString (true) << " in "
                  << p.area.toString();
}
} // namespace cardtest
