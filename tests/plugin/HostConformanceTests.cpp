// What plug-in validators ask of a processor, checked in process.
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
// Tone bursts, an impulse and long silence: the silence after a loud passage
// is where filters and envelopes would decay into subnormals.
float stimulus (int64_t i, double sampleRate, int channel)
{
    // t is the time in seconds and cycle the position in a 0.2 s period, so each period has a 0.05
    // s burst and then 0.15 s of silence; at 48 kHz the first burst ends at sample 2400.
    const auto t = (double) i / sampleRate;
    const auto cycle = std::fmod (t, 0.2);

    // Tested before the burst, so every 9973rd sample, sample 0 included, is a full-scale spike
    // that replaces any burst value: positive on channel 0, negative on the other.
    if (i % 9973 == 0)
        return channel == 0 ? 1.0f : -1.0f;

    if (cycle < 0.05)
        return (float) (0.9 * std::sin (2.0 * juce::MathConstants<double>::pi * (997.0 + 300.0 * channel) * t));

    return 0.0f;
}

bool isPlainFinite (float x)
{
    // Zero and normal values pass; NaN, the infinities and subnormals all count as bad.
    return std::isfinite (x) && std::fpclassify (x) != FP_SUBNORMAL;
}

struct Settings
{
    const char* name;
    // apply writes values[i] for every parameter index, so each row must have at least as many
    // entries as the processor has parameters.
    float values[8]; // normalised, in parameter order
};

const Settings settingsTable[] = {
    { "defaults", { 0.36f, 0.49615478515625f, 0.0f, 0.5f, 1.0f, 1.0f, 1.0f, 0.0f } },
    { "hard limit, full gain", { 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f } },
    { "half mix, no gain", { 0.8f, 0.0f, 0.0f, 1.0f, 0.5f, 0.5f, 1.0f, 0.0f } },
    { "meter off, minimum", { 0.0f, 0.01f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f } },
};

void apply (OstrelVornAudioProcessor& processor, const Settings& settings)
{
    auto& params = processor.getParameters();

    // The loop runs over the processor's own parameter list, so the row is read in that order.
    for (int i = 0; i < params.size(); ++i)
        params[i]->setValueNotifyingHost (settings.values[i]);
}

// Runs `seconds` of the stimulus through the processor in blocks of blockSize;
// returns the number of bad output samples.
int runSession (OstrelVornAudioProcessor& processor, double sampleRate, int blockSize, double seconds)
{
    // The buffer is processed in place and refilled completely before each block, so no output
    // from one block reaches the next.
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    // At least three blocks are run even when seconds * sampleRate is shorter. Only whole blocks
    // are run, so the last one can pass total: 13230 samples in blocks of 4096 run as 4 blocks,
    // 16384 samples.
    const auto total = juce::jmax ((int64_t) blockSize * 3, (int64_t) (seconds * sampleRate));
    auto bad = 0;

    // start is an absolute sample index, so the stimulus carries on across blocks instead of
    // restarting at each one.
    for (int64_t start = 0; start < total; start += blockSize)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, stimulus (start + i, sampleRate, ch));

        processor.processBlock (buffer, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                bad += isPlainFinite (buffer.getSample (ch, i)) ? 0 : 1;
    }

    return bad;
}

TEST (HostConformance, EverySampleRateAndBlockSizeGivesCleanOutput)
{
    const double rates[] = { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
    // Sizes include 1, odd sizes, primes, and sizes one below and at powers of two.
    const int sizes[] = { 1, 2, 3, 7, 31, 64, 127, 128, 441, 512, 999, 1024, 2048, 4095, 4096 };

    for (const auto& settings : settingsTable)
        for (auto rate : rates)
            for (auto size : sizes)
            {
                // A new processor for each combination, so no state carries from one run to the
                // next.
                OstrelVornAudioProcessor processor;
                apply (processor, settings);
                processor.prepareToPlay (rate, size);
                // Single-sample blocks run 0.05 s instead of 0.3 s: at 192 kHz that is 9600
                // processBlock calls instead of 57600.
                EXPECT_EQ (runSession (processor, rate, size, size == 1 ? 0.05 : 0.3), 0)
                    << settings.name << " at " << rate << " Hz, block " << size;
                // The meter values written into the feed must stay finite as well as the audio.
                EXPECT_TRUE (std::isfinite (processor.feed.needleOut.load()));
                EXPECT_TRUE (std::isfinite (processor.feed.grDbOut.load()));
            }
}

TEST (HostConformance, RePrepareWithoutReleaseStartsAfresh)
{
    OstrelVornAudioProcessor reused;
    apply (reused, settingsTable[1]);
    reused.prepareToPlay (44100.0, 512);
    EXPECT_EQ (runSession (reused, 44100.0, 512, 0.3), 0);

    // Prepared a second time with a new rate and block size and no releaseResources in between.
    reused.prepareToPlay (96000.0, 64);
    EXPECT_EQ (reused.dsp.fs, 96000.0);
    EXPECT_EQ (reused.feed.sampleRate, 96000.0);

    // The fresh processor gets the same settings but is prepared only once. Sample-for-sample
    // equality shows that the second prepare cleared everything the first session left behind.
    OstrelVornAudioProcessor fresh;
    apply (fresh, settingsTable[1]);
    fresh.prepareToPlay (96000.0, 64);

    juce::AudioBuffer<float> a (2, 64), b (2, 64);
    juce::MidiBuffer midi;

    // One second at 96 kHz: 1500 blocks of 64.
    for (int64_t start = 0; start < 96000; start += 64)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 64; ++i)
            {
                a.setSample (ch, i, stimulus (start + i, 96000.0, ch));
                b.setSample (ch, i, stimulus (start + i, 96000.0, ch));
            }

        reused.processBlock (a, midi);
        fresh.processBlock (b, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 64; ++i)
                ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << "at " << start + i;
    }
}

TEST (HostConformance, VariableBlockSizesGiveTheSameAudio)
{
    const auto rate = 48000.0;
    const auto length = 48000;

    juce::AudioBuffer<float> whole (2, length);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < length; ++i)
            whole.setSample (ch, i, stimulus (i, rate, ch));

    // Both copies start as the same input and are processed in place, so afterwards each holds its
    // own processor's output.
    auto pieces = whole;

    OstrelVornAudioProcessor fixed, varying;
    apply (fixed, settingsTable[2]);
    apply (varying, settingsTable[2]);
    fixed.prepareToPlay (rate, 4096);
    varying.prepareToPlay (rate, 4096);

    juce::MidiBuffer midi;

    for (int start = 0; start < length; start += 4096)
    {
        // The view points into whole's channels at the offset without copying, so the output lands
        // back in whole. 48000 = 11 * 4096 + 2944, so the last block is 2944 samples.
        juce::AudioBuffer<float> view (whole.getArrayOfWritePointers(), 2, start, juce::jmin (4096, length - start));
        fixed.processBlock (view, midi);
    }

    juce::Random random (7);

    for (int start = 0; start < length;)
    {
        // One draw in five gives 0 to 4 samples, empty blocks included; the others give 1 to 4096,
        // cut to what is left. The fixed seed makes the split repeat from run to run.
        const auto size = juce::jmin (length - start, random.nextInt (5) == 0 ? random.nextInt (5) : 1 + random.nextInt (4096));
        juce::AudioBuffer<float> view (pieces.getArrayOfWritePointers(), 2, start, size);
        varying.processBlock (view, midi);
        start += size;
    }

    // Exact equality: the output must not depend on how the signal is cut into blocks.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < length; ++i)
            ASSERT_EQ (pieces.getSample (ch, i), whole.getSample (ch, i)) << "channel " << ch << " sample " << i;
}

TEST (HostConformance, ParametersChangedFromAnotherThreadWhileProcessing)
{
    OstrelVornAudioProcessor processor;
    processor.prepareToPlay (48000.0, 64);

    std::atomic<bool> stop { false };
    std::atomic<int> changes { 0 };

    // Writes random normalised values to random parameters as fast as it can until stop is set.
    std::thread automation ([&]
                            {
                                juce::Random random (99);
                                auto& params = processor.getParameters();

                                while (! stop.load())
                                {
                                    params[random.nextInt (params.size())]->setValueNotifyingHost (random.nextFloat());
                                    ++changes;
                                }
                            });

    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    auto bad = 0;

    // At least 4 s of audio (3000 blocks), and then more blocks until the other thread has made
    // 1000 changes.
    for (int64_t start = 0; start < 48000 * 4 || changes.load() < 1000; start += 64)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 64; ++i)
                buffer.setSample (ch, i, stimulus (start + i, 48000.0, ch));

        processor.processBlock (buffer, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 64; ++i)
                bad += isPlainFinite (buffer.getSample (ch, i)) ? 0 : 1;
    }

    // stop is set before join, otherwise join would wait on the endless loop.
    stop = true;
    automation.join();

    EXPECT_EQ (bad, 0);
    EXPECT_GE (changes.load(), 1000);
}

// The values the audio thread reads.
std::vector<float> rawValues (const OstrelVornAudioProcessor& processor)
{
    // Same order as the processor's parameter list.
    return { processor.peakReductionRaw->load(), processor.gainRaw->load(), processor.compLimitRaw->load(),
             processor.meterRaw->load(),         processor.hfEmphasisRaw->load(), processor.mixRaw->load(),
             processor.powerRaw->load(),         processor.bypassRaw->load() };
}

TEST (HostConformance, SaveRandomiseRestoreGivesTheSameValuesAndBytes)
{
    OstrelVornAudioProcessor processor;
    juce::Random random (2024);
    auto& params = processor.getParameters();

    for (int round = 0; round < 20; ++round)
    {
        for (auto* p : params)
            p->setValueNotifyingHost (random.nextFloat());

        // Captured before the save. The second randomisation below moves every value away, so a
        // matching result after restoring proves the restore set them back.
        const auto values = rawValues (processor);

        juce::MemoryBlock saved;
        processor.getStateInformation (saved);

        for (auto* p : params)
            p->setValueNotifyingHost (random.nextFloat());

        processor.setStateInformation (saved.getData(), (int) saved.getSize());

        EXPECT_EQ (rawValues (processor), values) << "round " << round;

        juce::MemoryBlock again;
        processor.getStateInformation (again);
        // Saving an unchanged state twice must give the same bytes.
        EXPECT_EQ (again, saved) << "round " << round;
    }
}
} // namespace
