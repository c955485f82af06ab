#pragma once

#include "cardui/FontResolver.h"

#include <juce_graphics/juce_graphics.h>

namespace cardui
{
// A font of the given family and height; an empty style name keeps the plain face.
juce::Font makeFont (const juce::String& family, float height, const juce::String& styleName = {});

// The glyph bounds of a single line of text set in the font.
juce::Rectangle<float> stringBounds (const juce::Font& font, const juce::String& text);

// All card text.
juce::Font gill (float size, const char* style);

// The meter's scale and labels.
juce::Font rounded (float size);

// Where gill and rounded find their faces, shared until JUCE shuts down; message thread only. A test may
// assign other families to see the fallbacks.
FontResolver& cardFaces();
FontResolver& meterFaces();
} // namespace cardui
