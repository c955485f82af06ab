#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

// Small drawing helpers shared by the meter's face and its scenes.
namespace cardui
{
inline juce::PathStrokeType roundStroke (float width)
{
    return { width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}

inline void strokeRound (juce::Graphics& g, const juce::Path& path, float width)
{
    g.strokePath (path, roundStroke (width));
}

// Angles run clockwise from 12 o'clock.
inline juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle)
{
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

// A radial fade from the colour at the given alpha in the centre to clear at the radius.
inline juce::ColourGradient radialFade (juce::Colour colour, float alpha, juce::Point<float> centre, float radius)
{
    return juce::ColourGradient (colour.withAlpha (alpha), centre.x, centre.y, colour.withAlpha (0.0f),
                                 centre.x + radius, centre.y, true);
}
} // namespace cardui
