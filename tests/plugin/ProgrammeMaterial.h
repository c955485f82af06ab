#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace plugintest
{
// Deterministic programme material: a 220 Hz tone with a little noise, loud
// enough to make the leveler work at high Peak Reduction. The offset is the
// block's first sample, so blocks in a row make one continuous tone.
inline void fillSignal (juce::AudioBuffer<float>& buffer, int offset = 0, float amplitude = 0.5f)
{
    juce::Random random (offset + 17);

    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto phase = 2.0 * juce::MathConstants<double>::pi * 220.0 * (offset + i) / 48000.0;
            buffer.setSample (ch, i, amplitude * (float) std::sin (phase + ch) + 0.01f * (random.nextFloat() - 0.5f));
        }
}
} // namespace plugintest
