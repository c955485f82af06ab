#pragma once

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

// Reviewed pictures kept in tests/references, and the comparison of a render with one of them.
// scripts/record-references.sh records them again after an intended change.
namespace reftest
{
// The faces a picture's text is set in, if it has any.
enum class Text
{
    none,
    meter,
    cardAndMeter
};

// Empty when the picture's text is set in the faces the references were recorded with (or it has no text),
// else why it cannot be compared here.
juce::String otherFacesThanRecorded (Text text);

// Pixel by pixel within a small tolerance per channel. A mismatch writes the render and a difference image
// next to each other in the build's renders folder and names both. While recording, the picture becomes the
// reference instead.
::testing::AssertionResult matchesReference (const juce::Image& picture, const juce::String& name);
} // namespace reftest
