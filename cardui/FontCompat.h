#pragma once

#include <juce_graphics/juce_graphics.h>

// The font calls whose API JUCE 8 changed, in the form both versions build.
namespace cardui
{
// A font of the given family and height; an empty style name keeps the plain face.
juce::Font makeFont (const juce::String& family, float height, const juce::String& styleName = {});

// The glyph bounds of a single line of text set in the font.
juce::Rectangle<float> stringBounds (const juce::Font& font, const juce::String& text);
} // namespace cardui
