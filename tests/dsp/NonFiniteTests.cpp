/*
 * Checks how RealtimeDSP handles non-finite values by comparing it bit for bit with
 * reference::ReferenceLeveler, which is fed sanitised data. For input samples, the reference's
 * copy has 0 wherever the model's copy has NaN or ±infinity. For controls, the reference's record
 * holds the field's declaration default wherever the model's record holds a non-finite value, and
 * only for that block. A separate test checks that bypass passes non-finite samples through
 * unchanged, reports no gain reduction, and leaves no NaN in the state for later frames.
 */
#include "Bits.h"
#include "ReferenceLeveler.h"
#include "TestSignal.h"
#include "dsp/RealtimeDSP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A run of `length` consecutive frames, starting at `frame`, overwritten with `value` on one
// channel or on both.
struct Burst
{
    int frame;
    int length;
    int channel; // 0, 1, or 2 for both
    double value;
};

// `channels` is passed to both prepare calls, and `limit` goes into the controls record.
struct BurstCase
{
    std::string name;
    int channels;
    bool limit;
    std::vector<Burst> bursts;
};

// Lets gtest print a failing case by its name instead of as raw bytes.
void PrintTo (const BurstCase& c, std::ostream* os) { *os << c.name; }

class NonFiniteInput : public ::testing::TestWithParam<BurstCase>
{
};

// A non-finite input sample counts as 0: every frame, the burst's own included, is what the plain formulas give
// for the same material with zeros in its place.
TEST_P (NonFiniteInput, CountsAsSilence)
{
    const auto& c = GetParam();
    // The buffer is interleaved two-channel, as the 2 * i + ch indexing shows, even when the model
    // runs mono.
    auto signal = testsignal::program (48000.0, 3.0, 11);
    auto zeroed = signal;
    for (const auto& b : c.bursts)
        for (int i = b.frame; i < b.frame + b.length; ++i)
            for (int ch = 0; ch < 2; ++ch)
                if (b.channel == 2 || b.channel == ch)
                {
                    // The same slot gets the non-finite value in the model's input and 0 in the
                    // reference's. For example, frame 24000 on channel 0 is index 48000.
                    signal[2 * std::size_t (i) + std::size_t (ch)] = b.value;
                    zeroed[2 * std::size_t (i) + std::size_t (ch)] = 0.0;
                }

    ostrel::RealtimeControls controls;
    controls.peakReduction = 0.8;
    controls.limit = c.limit;
    controls.hfEmphasis = 0.35;

    ostrel::RealtimeDSP model;
    reference::ReferenceLeveler ref;
    model.prepare (48000.0, c.channels);
    ref.prepare (48000.0, c.channels);
    model.setControls (controls);
    ref.setControls (controls);

    // Frames step by two doubles even for one channel, so in the mono case slot 1 is present but
    // never checked.
    const int frames = int (signal.size() / 2);
    for (int i = 0; i < frames; ++i)
    {
        double got[2] = {}, want[2] = {};
        model.processSample (&signal[2 * std::size_t (i)], got);
        ref.processSample (&zeroed[2 * std::size_t (i)], want);
        for (int ch = 0; ch < c.channels; ++ch)
        {
            // Finiteness is asserted first, so a leaked NaN or infinity fails with a clear message
            // before the bit comparison.
            ASSERT_TRUE (std::isfinite (got[ch])) << "frame " << i;
            // Comparing bits, not values, makes -0 against 0 a failure, so the match must be
            // exact.
            ASSERT_EQ (bitsOf (got[ch]), bitsOf (want[ch])) << "frame " << i << " channel " << ch;
        }
        // The reported gain reduction must match on every frame too, not only the audio.
        ASSERT_EQ (bitsOf (model.grDb), bitsOf (ref.grDb)) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P (
    Bursts,
    NonFiniteInput,
    ::testing::Values (
        BurstCase { "singleNaNLeft", 2, false, { { 24000, 1, 0, kNaN } } },
        BurstCase { "infRunRight", 2, false, { { 30000, 64, 1, kInf } } },
        BurstCase { "mixedBothChannels", 2, true, { { 10000, 3, 2, -kInf }, { 50000, 200, 2, kNaN }, { 90000, 1, 0, kInf } } },
        BurstCase { "firstFrame", 2, false, { { 0, 5, 2, kNaN } } },
        BurstCase { "mono", 1, true, { { 20000, 17, 0, kNaN }, { 70000, 2, 0, -kInf } } }),
    [] (const auto& info) { return info.param.name; });

// Bypass must hand the non-finite frame straight to the output and must not let it reach any
// state.
TEST (NonFiniteInputBypass, PassesTheFrameUnchangedAndLeavesTheStateClean)
{
    ostrel::RealtimeDSP model;
    model.prepare (48000.0, 2);
    ostrel::RealtimeControls c;
    c.peakReduction = 0.7;
    c.bypass = true;
    model.setControls (c);

    const double frame[2] = { kNaN, -kInf };
    double out[2] = {};
    model.processSample (frame, out);
    // The output carries the exact NaN bit pattern of the input, so it was copied, not computed.
    EXPECT_EQ (bitsOf (out[0]), bitsOf (kNaN));
    EXPECT_EQ (bitsOf (out[1]), bitsOf (-kInf));
    // While bypassed the meter reads exactly 0.
    EXPECT_EQ (model.grDb, 0.0);

    // After leaving bypass, a finite frame must give finite output and meter, which would fail if
    // the bypassed NaN or -infinity had entered any filter or envelope.
    c.bypass = false;
    model.setControls (c);
    const double normal[2] = { 0.5, -0.25 };
    model.processSample (normal, out);
    EXPECT_TRUE (std::isfinite (out[0]) && std::isfinite (out[1]) && std::isfinite (model.grDb));
}

// `field` is a pointer to member that selects which double control gets the non-finite value.
struct ControlCase
{
    const char* name;
    double ostrel::RealtimeControls::*field;
    double value;
};

class NonFiniteControl : public ::testing::TestWithParam<ControlCase>
{
};

// A non-finite control field counts as its declaration default for that block; the next block is normal again.
TEST_P (NonFiniteControl, CountsAsTheDefault)
{
    const auto& c = GetParam();
    // One second at 48 kHz, processed in 480-frame (10 ms) blocks, with setControls called once
    // per block.
    const auto signal = testsignal::program (48000.0, 1.0, 12);
    const int frames = int (signal.size() / 2);

    ostrel::RealtimeControls good;
    good.peakReduction = 0.75;
    good.gain = 0.6;
    good.hfEmphasis = 0.3;
    good.mix = 0.8;

    ostrel::RealtimeDSP model;
    reference::ReferenceLeveler ref;
    model.prepare (48000.0, 2);
    ref.prepare (48000.0, 2);

    // A value-initialised record gives each field's declaration default.
    const ostrel::RealtimeControls defaults;
    // Blocks 1, 5, 9 and so on get the non-finite value, so every spoiled block is followed by
    // normal ones. The last block may be short because of the min below.
    for (int block = 0; block * 480 < frames; ++block)
    {
        // The model receives the non-finite value and the reference receives the default it should
        // be read as. Both start from the same good record.
        auto given = good, meant = good;
        if (block % 4 == 1)
        {
            given.*(c.field) = c.value;
            meant.*(c.field) = defaults.*(c.field);
        }
        model.setControls (given);
        ref.setControls (meant);

        for (int i = block * 480; i < std::min (frames, block * 480 + 480); ++i)
        {
            double got[2], want[2];
            model.processSample (&signal[2 * std::size_t (i)], got);
            ref.processSample (&signal[2 * std::size_t (i)], want);
            ASSERT_EQ (bitsOf (got[0]), bitsOf (want[0])) << "frame " << i;
            ASSERT_EQ (bitsOf (got[1]), bitsOf (want[1])) << "frame " << i;
            ASSERT_EQ (bitsOf (model.grDb), bitsOf (ref.grDb)) << "frame " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (
    Fields,
    NonFiniteControl,
    ::testing::Values (ControlCase { "peakReductionNaN", &ostrel::RealtimeControls::peakReduction, kNaN },
                       ControlCase { "peakReductionInf", &ostrel::RealtimeControls::peakReduction, kInf },
                       ControlCase { "gainNaN", &ostrel::RealtimeControls::gain, kNaN },
                       ControlCase { "gainInf", &ostrel::RealtimeControls::gain, kInf },
                       ControlCase { "hfEmphasisNaN", &ostrel::RealtimeControls::hfEmphasis, kNaN },
                       ControlCase { "hfEmphasisMinusInf", &ostrel::RealtimeControls::hfEmphasis, -kInf },
                       ControlCase { "mixNaN", &ostrel::RealtimeControls::mix, kNaN },
                       ControlCase { "mixMinusInf", &ostrel::RealtimeControls::mix, -kInf }),
    [] (const auto& info) { return std::string (info.param.name); });

} // namespace
