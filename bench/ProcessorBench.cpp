// The whole processBlock against the bare leveler on the same material, so the
// cost of the block road, the meter feed and the level shows as the difference.
#include "plugin/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
// One second at 48 kHz.
constexpr int programLength = 48000;

// One second of stereo material that keeps the leveler busy: noise swells
// and tone bursts, peaking around -2 dBFS.
const juce::AudioBuffer<float>& program()
{
    // Built once, on the first call, which both benchmarks make before their timed loop.
    static const juce::AudioBuffer<float> buffer = []
    {
        juce::AudioBuffer<float> b (2, programLength);
        // A fixed seed gives the same noise on every run.
        juce::Random random (42);

        for (int i = 0; i < programLength; ++i)
        {
            const auto t = i / sampleRate;
            // The envelope swings between 0.05 and 0.55 at 0.7 Hz.
            const auto swell = 0.3 + 0.25 * std::sin (2.0 * juce::MathConstants<double>::pi * 0.7 * t);
            // A 440 Hz burst during the first 0.1 s of every 0.25 s.
            const auto burst = std::fmod (t, 0.25) < 0.1 ? 0.4 * std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * t)
                                                         : 0.0;

            for (int ch = 0; ch < 2; ++ch)
                b.setSample (ch, i, (float) (swell * (random.nextFloat() * 2.0f - 1.0f) + burst));
        }

        return b;
    }();

    return buffer;
}

void reportPerFrame (benchmark::State& state, int blockSize)
{
    // For example, 1,000,000 iterations of 64-frame blocks count as 64,000,000 frames; kIsRate
    // with kInvert turns this into time per frame.
    const auto frames = (double) state.iterations() * blockSize;
    state.SetItemsProcessed ((int64_t) frames);
    state.counters["per_frame"] = benchmark::Counter (frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void processBlockStereo (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    OstrelVornAudioProcessor processor;
    // A normalised value of 0.8, matching the figure the bare leveler run uses.
    processor.apvts.getParameter (ParameterIDs::peakReduction)->setValueNotifyingHost (0.8f);
    processor.apvts.getParameter (ParameterIDs::meter)->setValueNotifyingHost (1.0f); // Output
    // Prepared after the parameters are set.
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const auto& source = program();
    auto start = 0;

    for (auto _ : state)
    {
        // Wraps before reading past the end. With 512-frame blocks, after 93 blocks start is
        // 47616, and 47616 + 512 exceeds 48000, so the last 384 frames are never read. With
        // 64-frame blocks, it wraps exactly at 48000.
        if (start + blockSize > programLength)
            start = 0;

        // Fresh input is copied in on every iteration because processing overwrites the buffer in
        // place.
        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, source, ch, start, blockSize);

        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        start += blockSize;
    }

    reportPerFrame (state, blockSize);
}

// The leveler alone, fed and drained the same way.
void bareLevelerStereo (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    ostrel::RealtimeDSP dsp;
    dsp.prepare (sampleRate, 2);
    ostrel::RealtimeControls controls;
    // Taken through float so the figure equals what a float parameter of 0.8 holds.
    controls.peakReduction = (double) 0.8f;

    juce::AudioBuffer<float> buffer (2, blockSize);
    const auto& source = program();
    auto start = 0;

    for (auto _ : state)
    {
        if (start + blockSize > programLength)
            start = 0;

        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, source, ch, start, blockSize);

        // Controls are set once per block, as in processBlockStereo.
        dsp.setControls (controls);
        auto* left = buffer.getWritePointer (0);
        auto* right = buffer.getWritePointer (1);

        for (int i = 0; i < blockSize; ++i)
        {
            // Samples are widened to double for the leveler and narrowed back to float on the way
            // out.
            const double in[2] = { left[i], right[i] };
            double out[2];
            dsp.processSample (in, out);
            left[i] = (float) out[0];
            right[i] = (float) out[1];
        }

        benchmark::DoNotOptimize (left);
        start += blockSize;
    }

    reportPerFrame (state, blockSize);
}
} // namespace

BENCHMARK (bareLevelerStereo)->Arg (64)->Arg (512);
BENCHMARK (processBlockStereo)->Arg (64)->Arg (512);
