#pragma once

#include "cardui/FontCompat.h" // makeFont and stringBounds, for the code that measures text set in these fonts
#include "cardui/FontResolver.h"

#include <juce_graphics/juce_graphics.h>

namespace cardui
{
// All card text.
juce::Font gill (float size, const char* style);

// The meter's scale and labels.
juce::Font rounded (float size);

// Where gill and rounded find their faces, shared until JUCE shuts down; message thread only. A test may
// assign other families to see the fallbacks.
FontResolver& cardFaces();
FontResolver& meterFaces();
} // namespace cardui
