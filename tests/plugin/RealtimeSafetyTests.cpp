/*
 * Checks that the processor's audio callback neither allocates nor takes locks, using
 * ScopedRealtimeWatch on the test thread. A self-test first shows the watch sees allocations
 * through new, malloc and juce::String, and locks through std::mutex and juce::CriticalSection.
 * Each scenario then sets one parameter, fills a buffer and runs processBlock twice inside a
 * watch. The parameter change and buffer setup stay outside the watch, so only the callback is
 * counted.
 */
#include "RealtimeHooks.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>

namespace
{
TEST (RealtimeWatch, SeesAllocationsAndLocks)
{
    std::mutex mutex;
    juce::CriticalSection section;
    realtime::Counts counts;

    {
        realtime::ScopedRealtimeWatch watch;
        // volatile keeps the compiler from removing the new/delete and malloc/free pairs, which
        // would leave nothing to count.
        int* volatile p = new int (3);
        delete p;
        void* volatile block = malloc (16);
        free (block);
        const auto text = juce::String (12345) + " needs the heap";
        mutex.lock();
        mutex.unlock();
        const juce::ScopedLock sl (section);
        counts = watch.counts();
    }

    // At least three allocations, since the string may allocate more than once; exactly two lock
    // calls, one for the mutex and one for the critical section, because unlocks are not counted.
    EXPECT_GE (counts.allocations, 3);
    EXPECT_EQ (counts.locks, 2);
}

struct Scenario
{
    const char* name;
    int channels;
    int samples;
    const char* id; // one parameter set before the block, normalised
    float value;
};

// Besides normal stereo blocks, the list covers one sample, zero samples, zero channels, four
// channels and a one-channel buffer of 4096 samples.
const Scenario scenarios[] = {
    { "stereo 512, Gain Reduction", 2, 512, "meter", 0.5f },
    { "stereo 512, Output", 2, 512, "meter", 1.0f },
    { "stereo 64, meter off", 2, 64, "meter", 0.0f },
    { "Limit", 2, 256, "compLimit", 1.0f },
    { "emphasis moved", 2, 128, "hfEmphasis", 0.2f },
    { "master bypass", 2, 128, "bypass", 1.0f },
    { "power off", 2, 128, "power", 0.0f },
    { "single sample", 2, 1, "peakReduction", 0.9f },
    { "empty block", 2, 0, "mix", 0.5f },
    { "no channels", 0, 256, "gain", 0.7f },
    { "four channels", 4, 300, "meter", 1.0f },
    { "one channel buffer", 1, 4096, "peakReduction", 1.0f },
};

TEST (RealtimeSafety, ProcessBlockNeitherAllocatesNorLocks)
{
    OstrelVornAudioProcessor processor;
    // 4096 is the block size prepared, and the largest scenario buffer is exactly that size.
    processor.prepareToPlay (48000.0, 4096);
    juce::MidiBuffer midi;

    for (const auto& s : scenarios)
    {
        SCOPED_TRACE (s.name);
        // The parameter change and the buffer are made before the watch starts, so any work they
        // cause is not counted against processBlock.
        processor.apvts.getParameter (s.id)->setValueNotifyingHost (s.value);

        juce::AudioBuffer<float> buffer (s.channels, s.samples);

        for (int ch = 0; ch < s.channels; ++ch)
            for (int i = 0; i < s.samples; ++i)
                buffer.setSample (ch, i, 0.8f * (float) std::sin (0.01 * i + ch));

        realtime::Counts counts;

        {
            realtime::ScopedRealtimeWatch watch;
            // Two calls in a row measure both the first block after the change and a following
            // block with nothing new.
            processor.processBlock (buffer, midi);
            processor.processBlock (buffer, midi);
            counts = watch.counts();
        }

        EXPECT_EQ (counts.allocations, 0);
        EXPECT_EQ (counts.locks, 0);
    }
}

TEST (RealtimeSafety, MonoLayoutNeitherAllocatesNorLocks)
{
    OstrelVornAudioProcessor processor;
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    // The same check on a mono-in, mono-out layout at 44.1 kHz, with ten blocks under one watch.
    ASSERT_TRUE (processor.setBusesLayout (mono));
    processor.prepareToPlay (44100.0, 512);
    processor.apvts.getParameter ("peakReduction")->setValueNotifyingHost (0.9f);

    juce::AudioBuffer<float> buffer (1, 512);
    juce::MidiBuffer midi;

    for (int i = 0; i < 512; ++i)
        buffer.setSample (0, i, (float) std::sin (0.02 * i));

    realtime::Counts counts;

    {
        realtime::ScopedRealtimeWatch watch;

        for (int b = 0; b < 10; ++b)
            processor.processBlock (buffer, midi);

        counts = watch.counts();
    }

    EXPECT_EQ (counts.allocations, 0);
    EXPECT_EQ (counts.locks, 0);
}
} // namespace
