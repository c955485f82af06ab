/*
 * Checks ostrel::RealtimeDSP against reference::ReferenceLeveler bit for bit. For each Scenario,
 * both are prepared alike and fed the same generated material frame by frame. Both receive the
 * same controls at the start of each block of irregular length. Both output channels and grDb must
 * have identical bit patterns at every frame. The scenarios vary the sample rate and channel
 * count, sweep controls across the 0.3 peak-reduction threshold, toggle bypass and comp/limit,
 * push values out of range, and use near-silent input with a gap.
 */
#include "Bits.h"
#include "ReferenceLeveler.h"
#include "TestSignal.h"
#include "dsp/RealtimeDSP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace
{
// Starts from a default-constructed RealtimeControls, so fields not set here, such as bypass, keep
// their defaults.
ostrel::RealtimeControls controls (double peakReduction, bool limit, double hfEmphasis = 1.0, double mix = 1.0,
                                   double gain = 0.49615478515625)
{
    ostrel::RealtimeControls c;
    c.peakReduction = peakReduction;
    c.limit = limit;
    c.hfEmphasis = hfEmphasis;
    c.mix = mix;
    c.gain = gain;
    return c;
}

// seconds, peakLevel and gapSeconds go straight to testsignal::program, and channels goes to both
// prepare calls.
struct Scenario
{
    std::string name;
    double sampleRate;
    int channels;
    double seconds;
    double peakLevel;
    double gapSeconds;
    // Controls for the block that starts at the given time.
    std::function<ostrel::RealtimeControls (int block, double time)> controlsAt;
};

// googletest calls this when printing a parameter in failure messages, so a failure shows the
// scenario name instead of raw bytes.
void PrintTo (const Scenario& s, std::ostream* os) { *os << s.name; }

class ReferenceMatch : public ::testing::TestWithParam<Scenario>
{
};

// The optimised model must give the same bits as a plain transcription of the formulas, frame by frame.
TEST_P (ReferenceMatch, OutputAndGainReductionAreBitIdentical)
{
    const auto& s = GetParam();
    // The seed is the length of the name, so scenarios whose names differ in length get different
    // material.
    const auto signal = testsignal::program (s.sampleRate, s.seconds, unsigned (s.name.size()), s.peakLevel,
                                             s.gapSeconds);
    // The signal is always interleaved stereo; mono scenarios read only the first sample of each
    // pair.
    const int frames = int (signal.size() / 2);

    ostrel::RealtimeDSP model;
    reference::ReferenceLeveler ref;
    model.prepare (s.sampleRate, s.channels);
    ref.prepare (s.sampleRate, s.channels);

    int frame = 0;
    for (int block = 0; frame < frames; ++block)
    {
        // Controls are taken at the block's start time and stay fixed through the block, so
        // toggles and ramps change only at block boundaries.
        const auto c = s.controlsAt (block, frame / s.sampleRate);
        model.setControls (c);
        ref.setControls (c);

        // Irregular block sizes, as hosts deliver them.
        const int blockEnd = std::min (frames, frame + 64 + (block * 397) % 900);
        // Blocks hold 64 + (block*397) % 900 frames, which gives 64, 461, 858 and 355 for blocks 0
        // to 3, with the last block cut short at the end of the signal.
        for (; frame < blockEnd; ++frame)
        {
            // Both buffers start at the same value. A channel neither side writes, such as the
            // second one in mono, therefore compares equal, while one written by only one side
            // fails.
            double got[2] = { 7.0, 7.0 }, want[2] = { 7.0, 7.0 };
            model.processSample (&signal[2 * std::size_t (frame)], got);
            ref.processSample (&signal[2 * std::size_t (frame)], want);

            for (int ch = 0; ch < 2; ++ch)
                ASSERT_EQ (bitsOf (got[ch]), bitsOf (want[ch]))
                    << "frame " << frame << " channel " << ch << ": " << got[ch] << " vs " << want[ch];
            // grDb is compared too, including during bypass, where the reference sets it to 0.
            ASSERT_EQ (bitsOf (model.grDb), bitsOf (ref.grDb)) << "frame " << frame;
        }
    }
}

// Triangle wave: low at phase 0, high at half the period, and low again at the end. For example,
// ramp(0.45, 0.9, 0.1, 0.5) gives 0.5.
double ramp (double time, double period, double low, double high)
{
    const double phase = std::fmod (time, period) / period;
    return low + (high - low) * (phase < 0.5 ? 2.0 * phase : 2.0 - 2.0 * phase);
}

// The last argument names each instance after its scenario, so names must stay unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (
    Settings,
    ReferenceMatch,
    ::testing::Values (
        Scenario { "defaults", 48000.0, 2, 4.0, 0.891, 0.0, [] (int, double) { return ostrel::RealtimeControls(); } },
        Scenario { "comp08", 48000.0, 2, 4.0, 0.891, 0.0, [] (int, double) { return controls (0.8, false); } },
        Scenario { "limit08", 48000.0, 2, 4.0, 0.891, 0.0, [] (int, double) { return controls (0.8, true); } },
        Scenario { "comp1_emphasis0_mix07_gain08", 48000.0, 2, 3.0, 0.891, 0.0,
                   [] (int, double) { return controls (1.0, false, 0.0, 0.7, 0.8); } },
        Scenario { "limit05_emphasis09_44k", 44100.0, 2, 3.0, 0.891, 0.0,
                   [] (int, double) { return controls (0.5, true, 0.9); } },
        Scenario { "peakReductionAcross03_emphasisMoving", 48000.0, 2, 5.0, 0.891, 0.0,
                   [] (int, double t) { return controls (ramp (t, 0.9, 0.1, 0.5), false, ramp (t, 1.3, 0.3, 0.7)); } },
        Scenario { "limitAcross03", 48000.0, 2, 3.0, 0.891, 0.0,
                   [] (int, double t) { return controls (ramp (t, 0.6, 0.2, 0.45), true); } },
        Scenario { "peakReductionExactly03", 48000.0, 2, 2.0, 0.891, 0.0, [] (int, double) { return controls (0.3, false); } },
        Scenario { "peakReduction025", 48000.0, 2, 2.0, 0.891, 0.0, [] (int, double) { return controls (0.25, true); } },
        Scenario { "bypassToggling", 48000.0, 2, 4.0, 0.891, 0.0,
                   [] (int, double t)
                   {
                       auto c = controls (0.7, false, 0.5);
                       // Bypass is on for the last 0.12 s of every 0.37 s cycle, and takes effect
                       // at the first block boundary after each switch.
                       c.bypass = std::fmod (t, 0.37) > 0.25;
                       return c;
                   } },
        Scenario { "monoComp08_96k", 96000.0, 1, 2.0, 0.891, 0.0, [] (int, double) { return controls (0.8, false); } },
        Scenario { "monoLimit09_emphasis02_22k", 22050.0, 1, 4.0, 0.891, 0.0,
                   [] (int, double) { return controls (0.9, true, 0.2); } },
        Scenario { "gain0_mix05", 48000.0, 2, 2.0, 0.891, 0.0, [] (int, double) { return controls (0.6, false, 1.0, 0.5, 0.0); } },
        Scenario { "mixAndGainOutOfRange", 48000.0, 2, 3.0, 0.891, 0.0,
                   [] (int, double t) { return controls (0.7, true, 0.6, t < 1.5 ? 1.3 : -0.2, t < 1.0 ? 1.0 : -0.1); } },
        Scenario { "lowRateEmphasisClamp_8k", 8000.0, 2, 6.0, 0.891, 0.0, [] (int, double) { return controls (0.6, true, 0.9); } },
        Scenario { "compLimitToggling", 48000.0, 2, 3.0, 0.891, 0.0,
                   [] (int block, double) { return controls (0.85, block % 3 == 0, 0.75); } },
        Scenario { "emphasisOutOfRange", 48000.0, 2, 2.0, 0.891, 0.0,
                   [] (int block, double) { return controls (0.7, false, block % 2 == 0 ? -0.3 : 1.4); } },
        Scenario { "quietWithGaps", 48000.0, 2, 8.0, 0.01, 2.0,
                   [] (int block, double) { return controls (1.0, block % 5 == 0, 0.125, 1.0, 0.9); } },
        Scenario { "mixMoving_192k", 192000.0, 2, 1.0, 0.891, 0.0,
                   [] (int, double t) { return controls (0.75, false, 0.45, ramp (t, 0.3, 0.0, 1.0)); } }),
    [] (const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

} // namespace
