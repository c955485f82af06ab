#pragma once

#include <juce_graphics/juce_graphics.h>

namespace cardui
{
// A card's energy type: picks the badge, the foil's banding and the meter's art style.
enum class Energy : int
{
    star,
    hex,
    moon,
    flame,
    drop,
    lightning,
    eye
};

// Draws the badge (shadow, disc, rim, symbol) centred on the point.
void drawEnergy (juce::Graphics& g, juce::Point<float> centre, float radius, Energy energy);
} // namespace cardui
