#pragma once

#include "cardui/CardSpec.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <vector>

namespace cardui
{
// The first ranged parameter of the processor with exactly this identifier, or null.
inline juce::RangedAudioParameter* findParameter (juce::AudioProcessor& processor, const juce::String& id)
{
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            if (ranged->getParameterID() == id)
                return ranged;

    return nullptr;
}

// The index of the choice nearest to a normalised value; a later choice wins
// only when strictly nearer, so ties go to the earlier one.
inline int nearestChoice (const std::vector<Choice>& choices, float value)
{
    auto best = 1.0e9f;
    auto index = 0;

    for (int i = 0; i < (int) choices.size(); ++i)
    {
        const auto distance = std::abs (choices[(size_t) i].second - value);

        if (distance < best)
        {
            best = distance;
            index = i;
        }
    }

    return index;
}
} // namespace cardui
