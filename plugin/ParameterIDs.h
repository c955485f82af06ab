#pragma once

#include <juce_core/juce_core.h>

// The identifier texts are what host automation and saved projects refer to:
// never rename them.
namespace ParameterIDs
{
inline const juce::String peakReduction { "peakReduction" };
inline const juce::String gain { "gain" };
inline const juce::String compLimit { "compLimit" };
inline const juce::String meter { "meter" };
inline const juce::String hfEmphasis { "hfEmphasis" };
inline const juce::String mix { "mix" };
inline const juce::String power { "power" };
inline const juce::String bypass { "bypass" };
} // namespace ParameterIDs
