// The meter needle seen from the host's side: blocks go into the processor,
// and after each one the feed's needle must be where the plain formulas put it.
#include "ProgrammeMaterial.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
// The needle written out plainly: a damped spring advanced in equal substeps
// of at most half a millisecond, velocity first, then position, with bouncing
// stops at -0.035 and 1.07.
struct PlainNeedle
{
    double p = 0.0, v = 0.0;

    void advance (double target, int numSamples, double sampleRate)
    {
        const double dt = numSamples / sampleRate;
        const int substeps = dt > 0.0 ? (int) std::ceil (dt / 0.0005) : 0;

        if (substeps == 0)
            return;

        const double h = dt / substeps;
        const double rest = target / 1.4125;

        for (int k = 0; k < substeps; ++k)
        {
            const double a = (rest - p) * 183.60250000000002 + v * (-22.0323);
            v = a * h + v;
            p = v * h + p;

            if (p < -0.035)
            {
                p = -0.035;
                v = -0.15 * v;
            }
            else if (p > 1.07)
            {
                p = 1.07;
                v = -0.15 * v;
            }
        }
    }
};

// The meter's choices as the processor hands them on: Off, Gain Reduction and
// Output, the last against the -18 dBFS reference.
double targetOf (int choice, bool power, double grDb, double level)
{
    if (! power || choice == 0)
        return 0.0;

    if (choice == 1)
        return std::pow (10.0, grDb / 20.0);

    return level * 1.1107207345 / 0.12589254117941673;
}

// The mean absolute sample value over both channels of the processed block.
double levelOf (const juce::AudioBuffer<float>& buffer)
{
    auto sum = 0.0;

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            sum += std::abs ((double) buffer.getSample (ch, i));

    const auto count = 2.0 * buffer.getNumSamples();
    return count > 0.0 ? sum / count : 0.0;
}

struct Phase
{
    const char* what;
    int blocks;
    int meter; // 0 Off, 1 Gain Reduction, 2 Output
    bool power, bypass;
    float gain, amplitude;
};

TEST (NeedleTrajectory, FollowsThePlainFormulasBlockByBlock)
{
    const Phase phases[] = {
        { "gain reduction, leveling hard", 60, 1, true, false, 0.5f, 0.8f },
        { "output, driven into the top stop", 40, 2, true, false, 1.0f, 0.9f },
        { "power off", 30, 2, false, false, 1.0f, 0.9f },
        { "output, bypassed", 40, 2, true, true, 0.5f, 0.3f },
        { "gain reduction, bypassed", 20, 1, true, true, 0.5f, 0.8f },
        { "meter off", 20, 0, true, false, 0.5f, 0.8f },
        { "gain reduction again", 30, 1, true, false, 0.5f, 0.05f },
    };

    // Irregular block sizes, an empty block among them.
    const int sizes[] = { 512, 0, 1, 37, 480, 1024, 4096, 64, 441 };
    const auto rate = 44100.0;

    OstrelVornAudioProcessor processor;
    processor.prepareToPlay (rate, 4096);
    processor.apvts.getParameter ("peakReduction")->setValueNotifyingHost (0.9f);

    PlainNeedle needle;
    juce::MidiBuffer midi;
    auto block = 0, offset = 0;
    auto highest = 0.0, lowest = 0.0;

    for (const auto& phase : phases)
    {
        SCOPED_TRACE (phase.what);
        processor.apvts.getParameter ("meter")->setValueNotifyingHost ((float) phase.meter / 2.0f);
        processor.apvts.getParameter ("power")->setValueNotifyingHost (phase.power ? 1.0f : 0.0f);
        processor.apvts.getParameter ("bypass")->setValueNotifyingHost (phase.bypass ? 1.0f : 0.0f);
        processor.apvts.getParameter ("gain")->setValueNotifyingHost (phase.gain);

        for (int b = 0; b < phase.blocks; ++b, ++block)
        {
            const auto n = sizes[block % (int) std::size (sizes)];
            juce::AudioBuffer<float> buffer (2, n);
            plugintest::fillSignal (buffer, offset, phase.amplitude);
            offset += n;
            processor.processBlock (buffer, midi);

            const auto grDb = phase.bypass || processor.dsp.grDb >= 0.0 ? 0.0 : processor.dsp.grDb;
            const auto level = phase.meter == 1 ? 0.0 : levelOf (buffer);
            needle.advance (targetOf (phase.meter, phase.power, grDb, level), n, rate);

            ASSERT_EQ (processor.feed.pos, needle.p) << "block " << block << ", " << n << " samples";
            ASSERT_EQ (processor.feed.vel, needle.v) << "block " << block << ", " << n << " samples";
            ASSERT_EQ (processor.feed.needleOut.load(), (float) needle.p) << "block " << block;
            highest = std::max (highest, needle.p);
            lowest = std::min (lowest, needle.p);
        }
    }

    // The run is meant to show the spring's swing and the top stop, not a resting needle.
    EXPECT_EQ (highest, 1.07);
    EXPECT_LT (lowest, 0.0);
}
} // namespace
