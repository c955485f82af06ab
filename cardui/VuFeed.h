#pragma once

#include <atomic>

namespace cardui
{
// Carries the meter needle and the gain reduction from the audio thread to the
// editor. The audio side owns pos, vel and sampleRate; the editor only loads
// the four published atomics, each an independent word.
struct VuFeed
{
    double pos = 0.0;
    double vel = 0.0;
    std::atomic<float> needleOut { 0.0f };
    std::atomic<float> grDbOut { 0.0f };
    std::atomic<int> mode { 1 };
    std::atomic<bool> active { true };
    double sampleRate = 48000.0;

    // Audio thread, once per processed block, after its frames.
    void block (int meterMode, bool power, double grDb, double level, int numSamples);
};
} // namespace cardui
