#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>

namespace cardui
{
// Finds a face that is really installed for text asked in a family by name: the first of the preferred
// families the system has, else the platform's default sans-serif, in the style nearest to the one asked.
// With JUCE 7 outside Apple systems, each character that face lacks is drawn from the first fallback family
// that has it. The installed families are looked up once, and each style's face is made once.
class FontResolver
{
public:
    explicit FontResolver (const juce::StringArray& preferredFamilies);

    juce::Font font (float height, const juce::String& style);

    const juce::String& getFamily() const noexcept { return family; }

    // Where a character the face lacks is taken from, the first that has it; empty where JUCE falls back by
    // itself.
    const juce::StringArray& getFallbackFamilies() const noexcept { return fallbacks; }

private:
    juce::Font makeFace (const juce::String& style) const;

    juce::String family;
    juce::StringArray styles;
    juce::StringArray fallbacks;
    std::map<juce::String, juce::Font> faces;
};
} // namespace cardui
