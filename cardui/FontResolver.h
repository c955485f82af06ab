#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>

namespace cardui
{
// Finds a face that is really installed for text asked in a family by name: the first of the preferred
// families the system has, else the platform's default sans-serif, in the style nearest to the one asked.
// With JUCE 7 outside Apple systems, the characters that face lacks are drawn from the default sans-serif.
// The installed families are looked up once, and each style's face is made once.
class FontResolver
{
public:
    explicit FontResolver (const juce::StringArray& preferredFamilies);

    juce::Font font (float height, const juce::String& style);

    const juce::String& getFamily() const noexcept { return family; }

private:
    juce::Font makeFace (const juce::String& style) const;

    juce::String family;
    juce::StringArray styles;
    std::map<juce::String, juce::Font> faces;
};
} // namespace cardui
