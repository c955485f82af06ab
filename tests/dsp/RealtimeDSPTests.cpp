/*
 * Tests RealtimeDSP through its public fields: the coefficients and states of each first-order
 * section, the smoothed controls, the envelope, the cell stages and grDb. The cases cover
 * prepare's sample-rate and channel rules and its reset, when setControls recomputes the emphasis,
 * static curves measured with DC input, control smoothing, make-up gain, mix limits, the 0.3
 * peak-reduction threshold, bypass freezing all state, and mono versus linked-stereo handling. The
 * shared helpers allSections, withPeakReduction and run build the records and drive the model over
 * interleaved two-channel buffers.
 */
#include "Bits.h"
#include "TestSignal.h"
#include "dsp/RealtimeDSP.h"
#include "tests/TestNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using ostrel::FirstOrderSection;
using ostrel::RealtimeControls;
using ostrel::RealtimeDSP;

// Collects all twelve sections: six two-element arrays, two per array, always in the same order.
std::vector<FirstOrderSection*> allSections (RealtimeDSP& dsp)
{
    std::vector<FirstOrderSection*> out;
    // Each array member decays to a pointer to its first element, so pair[ch] reaches both
    // channels.
    for (auto* pair : { dsp.emphasisShelf, dsp.emphasisReturn, dsp.shelf317, dsp.shelf2739, dsp.shelf3, dsp.wetHighPass })
        for (int ch = 0; ch < 2; ++ch)
            out.push_back (&pair[ch]);
    return out;
}

// A default record with only peakReduction and limit changed.
RealtimeControls withPeakReduction (double p, bool limit = false)
{
    RealtimeControls c;
    c.peakReduction = p;
    c.limit = limit;
    return c;
}

// Processes frames [from, to) of an interleaved stereo buffer. It optionally appends both outputs
// and the per-frame grDb, and zeroes the output pair for each frame.
void run (RealtimeDSP& dsp, const std::vector<double>& frames, int from, int to, std::vector<double>* out = nullptr,
          std::vector<double>* gr = nullptr)
{
    for (int i = from; i < to; ++i)
    {
        double o[2] = {};
        dsp.processSample (&frames[2 * std::size_t (i)], o);
        if (out != nullptr)
        {
            out->push_back (o[0]);
            out->push_back (o[1]);
        }
        if (gr != nullptr)
            gr->push_back (dsp.grDb);
    }
}

// `sampleRate` and `channels` are the inputs to prepare; `fs` and `numChannels` are what it must
// store.
struct PrepareCase
{
    double sampleRate;
    int channels;
    double fs;
    int numChannels;
};

class Prepare : public ::testing::TestWithParam<PrepareCase>
{
};

// Besides the model itself, the cell and all twelve sections must receive the same rate.
TEST_P (Prepare, SampleRateAndChannelRules)
{
    const auto& c = GetParam();
    RealtimeDSP dsp;
    dsp.prepare (c.sampleRate, c.channels);
    EXPECT_EQ (dsp.fs, c.fs);
    EXPECT_EQ (dsp.numChannels, c.numChannels);
    EXPECT_EQ (dsp.cell.fs, c.fs);
    for (auto* s : allSections (dsp))
        EXPECT_EQ (s->fs, c.fs);
}

// A zero, negative or NaN rate falls back to 48000. The channel count is held to 1..2, so 0 and -3
// give 1 and 8 gives 2.
INSTANTIATE_TEST_SUITE_P (
    Rules,
    Prepare,
    ::testing::Values (PrepareCase { 0.0, 2, 48000.0, 2 },
                       PrepareCase { -44100.0, 2, 48000.0, 2 },
                       PrepareCase { std::numeric_limits<double>::quiet_NaN(), 2, 48000.0, 2 },
                       PrepareCase { 44100.0, 0, 44100.0, 1 },
                       PrepareCase { 44100.0, 1, 44100.0, 1 },
                       PrepareCase { 44100.0, -3, 44100.0, 1 },
                       PrepareCase { 96000.0, 2, 96000.0, 2 },
                       PrepareCase { 96000.0, 8, 96000.0, 2 }),
    [] (const auto& info)
    { return testnames::number (info.param.sampleRate) + "Hz_" + testnames::number (info.param.channels) + "ch"; });

TEST (Prepare, ClearsAllStateButKeepsTheControls)
{
    RealtimeDSP dsp;
    dsp.prepare (48000.0, 2);
    auto c = withPeakReduction (0.9);
    c.hfEmphasis = 0.4;
    c.mix = 0.7;
    dsp.setControls (c);
    const auto signal = testsignal::program (48000.0, 0.2, 1);
    // Running 0.2 s of program first gives the state non-zero values, and the ASSERT makes sure
    // there is something for prepare to clear.
    run (dsp, signal, 0, int (signal.size() / 2));
    ASSERT_LT (dsp.grDb, 0.0);

    dsp.prepare (44100.0, 2);
    for (auto* s : allSections (dsp))
    {
        EXPECT_EQ (s->x1, 0.0);
        EXPECT_EQ (s->y1, 0.0);
    }
    // Emphasis back to identity until the next setControls.
    EXPECT_EQ (dsp.emphasisShelf[0].b0, 1.0);
    EXPECT_EQ (dsp.emphasisReturn[1].a1, 0.0);
    EXPECT_EQ (dsp.env, 0.0);
    // -1 marks each smoothed control as unset. The Smoothing test shows that the first frame then
    // takes the targets directly.
    EXPECT_EQ (dsp.smPeakReduction, -1.0);
    EXPECT_EQ (dsp.smGain, -1.0);
    EXPECT_EQ (dsp.smMix, -1.0);
    // -1 differs from any emphasis a record can hold, so the next setControls always recomputes
    // it, as the test at 830 relies on.
    EXPECT_EQ (dsp.lastEmphasis, -1.0);
    EXPECT_EQ (dsp.grDb, 0.0);
    // A prepared cell starts at countdown 0, unlike a merely constructed one.
    EXPECT_EQ (dsp.cell.countdown, 0);
    for (double s : dsp.cell.stage)
        EXPECT_EQ (s, 0.0);

    // prepare leaves the control record alone even though it resets the emphasis coefficients.
    EXPECT_EQ (dsp.controls.peakReduction, 0.9);
    EXPECT_EQ (dsp.controls.hfEmphasis, 0.4);
    EXPECT_EQ (dsp.controls.mix, 0.7);
}

TEST (Prepare, PrewarpClampKeepsLowRatesFinite)
{
    RealtimeDSP dsp;
    dsp.prepare (8000.0, 2);
    RealtimeControls c;
    c.hfEmphasis = 0.9; // shelf corner 4927.71 Hz, above 0.49444 * 8000
    dsp.setControls (c);
    for (auto* s : allSections (dsp))
        for (double v : { s->b0, s->b1, s->a1 })
            EXPECT_TRUE (std::isfinite (v));
    // (1 + a1) / (1 - a1) maps the shelf's pole back through the bilinear transform, normalised by
    // 2 * fs. The clamp holds it near 57.29 instead of letting it diverge.
    const double wa = (1.0 + dsp.emphasisShelf[0].a1) / (1.0 - dsp.emphasisShelf[0].a1);
    EXPECT_NEAR (wa, 57.29, 0.01);
}

class SetControls : public ::testing::Test
{
protected:
    // Each test starts from a model prepared at 48 kHz stereo.
    void SetUp() override { dsp.prepare (48000.0, 2); }

    RealtimeControls withEmphasis (double h, double p = 0.5)
    {
        RealtimeControls c = withPeakReduction (p);
        c.hfEmphasis = h;
        return c;
    }

    RealtimeDSP dsp;
};

TEST_F (SetControls, RecomputesEmphasisOnlyWhenItChanges)
{
    dsp.setControls (withEmphasis (0.5));
    EXPECT_EQ (dsp.lastEmphasis, 0.5);
    EXPECT_NE (dsp.emphasisShelf[0].b0, 1.0);

    // A marker in the coefficients survives a block with the same emphasis, while the record is copied.
    dsp.emphasisShelf[0].b0 = 123.0;
    dsp.emphasisReturn[1].a1 = -0.5;
    // Every field except hfEmphasis differs, to show that the rest of the record is copied even
    // when the coefficients are kept.
    auto same = withEmphasis (0.5, 0.9);
    same.limit = true;
    same.mix = 0.25;
    same.gain = 0.75;
    same.bypass = true;
    dsp.setControls (same);
    EXPECT_EQ (dsp.emphasisShelf[0].b0, 123.0);
    EXPECT_EQ (dsp.emphasisReturn[1].a1, -0.5);
    EXPECT_EQ (dsp.controls.peakReduction, 0.9);
    EXPECT_TRUE (dsp.controls.limit);
    EXPECT_EQ (dsp.controls.mix, 0.25);
    EXPECT_EQ (dsp.controls.gain, 0.75);
    EXPECT_TRUE (dsp.controls.bypass);

    dsp.setControls (withEmphasis (0.6));
    EXPECT_NE (dsp.emphasisShelf[0].b0, 123.0);
    // A recompute writes both channels alike, so channel 1 matching channel 0 shows the marker was
    // replaced by computed values.
    EXPECT_EQ (dsp.emphasisShelf[0].b0, dsp.emphasisShelf[1].b0);

    // After prepare the emphasis is computed again, whatever the value.
    dsp.emphasisShelf[0].b0 = 123.0;
    // prepare resets lastEmphasis, so the unchanged 0.6 is treated as new.
    dsp.prepare (48000.0, 2);
    dsp.setControls (withEmphasis (0.6));
    EXPECT_NE (dsp.emphasisShelf[0].b0, 123.0);
}

TEST_F (SetControls, NoEmphasisMeansIdentityAndKeepsTheSectionStates)
{
    dsp.setControls (withEmphasis (0.3));
    const auto signal = testsignal::program (48000.0, 0.05, 2);
    run (dsp, signal, 0, int (signal.size() / 2));
    // One state from each pair, on different channels, is captured to show that switching to
    // identity does not clear them.
    const double x1 = dsp.emphasisShelf[1].x1, y1 = dsp.emphasisReturn[0].y1;
    ASSERT_NE (x1, 0.0);

    // h = 1 means no emphasis: both pairs become b0 = 1, b1 = 0, a1 = 0.
    dsp.setControls (withEmphasis (1.0));
    for (auto* pair : { dsp.emphasisShelf, dsp.emphasisReturn })
        for (int ch = 0; ch < 2; ++ch)
        {
            EXPECT_EQ (pair[ch].b0, 1.0);
            EXPECT_EQ (pair[ch].b1, 0.0);
            EXPECT_EQ (pair[ch].a1, 0.0);
        }
    EXPECT_EQ (dsp.emphasisShelf[1].x1, x1);
    EXPECT_EQ (dsp.emphasisReturn[0].y1, y1);
}

// Out of range, depth and return pole are those of the nearest end, but the shelf corner follows the raw value.
TEST_F (SetControls, OutOfRangeEmphasisClampsTheMappingNotTheCorner)
{
    RealtimeDSP atZero;
    atZero.prepare (48000.0, 2);
    atZero.setControls (withEmphasis (0.0));
    dsp.setControls (withEmphasis (-0.5));

    // At h = -0.5 the return section equals the h = 0 one because the mapping clamps. The shelf's
    // a1 differs because its corner is computed from the raw -0.5.
    EXPECT_EQ (dsp.emphasisReturn[0].b0, atZero.emphasisReturn[0].b0);
    EXPECT_EQ (dsp.emphasisReturn[0].a1, atZero.emphasisReturn[0].a1);
    EXPECT_NE (dsp.emphasisShelf[0].a1, atZero.emphasisShelf[0].a1);

    // Above 1, both sections are identity, just as at h = 1.
    dsp.setControls (withEmphasis (1.5));
    EXPECT_EQ (dsp.emphasisShelf[0].b0, 1.0);
    EXPECT_EQ (dsp.emphasisReturn[0].b0, 1.0);
}

// Static curves, measured: a DC input settles the detector and the cell, so grDb shows the drive itself.
double settledGainReduction (bool limit, double p, double levelAboveThresholdDb, double thresholdDb)
{
    // Sixty seconds at 8 kHz is 480000 frames of constant input.
    const double fs = 8000.0;
    RealtimeDSP dsp;
    // Mono, so a single double can serve as the whole input frame.
    dsp.prepare (fs, 1);
    dsp.setControls (withPeakReduction (p, limit));

    // The detector's gain at 0 Hz is that of its three fixed shelves; L = 20 log10 (pi/2 * x) + 0.665.
    const double dcGain = 0.7079457843841379 * 0.9262964507772893 * 2.51188643150958;
    const double levelDb = thresholdDb + levelAboveThresholdDb;
    // Inverts the level formula. For example, thresholdDb = -21.48 at 0 dB above gives 10^((-21.48
    // - 0.665) / 20) = 0.0781, divided by pi/2 gives 0.0497, divided by the DC gain of about 1.647
    // gives an amplitude of about 0.0302.
    const double amplitude = std::pow (10.0, (levelDb - 0.665) / 20.0) / 1.5707963267948966 / dcGain;

    double out[2];
    for (int n = 0; n < int (60.0 * fs); ++n)
        dsp.processSample (&amplitude, out);
    return dsp.grDb;
}

struct CurveCase
{
    // gainAtThresholdDb is the settled grDb exactly at the threshold, and ratio is the expected
    // input-to-output slope far above it.
    bool limit;
    double p;
    double thresholdDb;
    double gainAtThresholdDb;
    double ratio;
};

class StaticCurve : public ::testing::TestWithParam<CurveCase>
{
};

TEST_P (StaticCurve, KneeAndRatio)
{
    const auto& c = GetParam();
    EXPECT_NEAR (settledGainReduction (c.limit, c.p, 0.0, c.thresholdDb), c.gainAtThresholdDb, 0.01);

    // Far above the threshold, where the knee has faded, the output rises by 1/ratio dB per dB.
    const double at100 = settledGainReduction (c.limit, c.p, 100.0, c.thresholdDb);
    const double at200 = settledGainReduction (c.limit, c.p, 200.0, c.thresholdDb);
    // The input rises 100 dB between the two runs, so the output rises 100 plus the change in gain
    // reduction. For example, a ratio of 4.4716 means the output rises 22.36 dB, so grDb must fall
    // by 77.64 dB.
    const double outputSlope = (100.0 + (at200 - at100)) / 100.0;
    EXPECT_NEAR (1.0 / outputSlope, c.ratio, 0.01 * c.ratio);

    // At peakReduction 0.3 there is no reduction at all, even 40 dB above this case's threshold.
    EXPECT_EQ (settledGainReduction (c.limit, 0.3, 40.0, c.thresholdDb), 0.0);
}

// Compression keeps -0.914 dB at the threshold and a ratio of 4.4716 at every setting. Limiting's
// ratio and threshold gain change with p.
INSTANTIATE_TEST_SUITE_P (
    CompAndLimit,
    StaticCurve,
    ::testing::Values (CurveCase { false, 0.5, -21.48, -0.914, 4.4716 },
                       CurveCase { false, 0.75, -35.51, -0.914, 4.4716 },
                       CurveCase { false, 1.0, -42.24, -0.914, 4.4716 },
                       CurveCase { true, 0.5, -20.88, -2.9727 * 0.5 * (1.0 - 0.180755), 5.53 },
                       CurveCase { true, 0.75, -34.87, -2.9727 * 0.5 * (1.0 - 0.1120025), 8.93 },
                       CurveCase { true, 1.0, -40.35, -2.9727 * 0.5 * (1.0 - 0.04325), 23.1 }),
    [] (const auto& info) { return (info.param.limit ? "limit" : "comp") + testnames::number (info.param.p); });

// The first processed frame copies the targets into the smoothed values. After that they follow a
// one-pole curve with a 20 ms time constant.
TEST (Smoothing, FirstFrameTakesTheTargetsThenTwentyMilliseconds)
{
    const double fs = 48000.0;
    RealtimeDSP dsp;
    dsp.prepare (fs, 2);
    auto c = withPeakReduction (0.8);
    c.mix = 0.6;
    dsp.setControls (c);

    const double frame[2] = { 0.1, -0.1 };
    double out[2];
    dsp.processSample (frame, out);
    EXPECT_EQ (dsp.smPeakReduction, 0.8);
    EXPECT_EQ (dsp.smMix, 0.6);
    // smGain is a linear factor; the default gain maps to about 1.5779 dB of make-up.
    EXPECT_NEAR (20.0 * std::log10 (dsp.smGain), 1.5779, 1e-4); // the default make-up

    c.peakReduction = 0.4;
    c.mix = 1.0;
    c.gain = 0.0;
    dsp.setControls (c);
    int n = 0;
    // Counts frames until smPeakReduction has covered 1 - 1/e of the way from 0.8 to 0.4, that is,
    // below about 0.547. At 48 kHz, 20 ms is 960 frames.
    while (dsp.smPeakReduction > 0.4 + 0.4 / std::exp (1.0))
    {
        dsp.processSample (frame, out);
        ++n;
    }
    EXPECT_NEAR (n / fs, 0.02, 1.5 / fs);
    // Mix moved from 0.6 to 1.0 over the same frames and has 1/e of its 0.4 step left, so it
    // shares the 20 ms time constant.
    EXPECT_NEAR ((1.0 - dsp.smMix) / 0.4, 1.0 / std::exp (1.0), 1e-3);
}

// Before any prepare or setControls the model runs on its constructed defaults.
TEST (MakeUp, ConstructedModelUsesTheDefaultRecord)
{
    // No prepare and no setControls: the model must still run on its member initialisers and give
    // a finite, non-silent output.
    RealtimeDSP dsp;
    const double frame[2] = { 0.25, -0.25 };
    double out[2];
    dsp.processSample (frame, out);
    EXPECT_NEAR (20.0 * std::log10 (dsp.smGain), 1.5779, 1e-4);
    EXPECT_TRUE (std::isfinite (out[0]) && std::isfinite (out[1]));
    EXPECT_NE (out[0], 0.0);
}

TEST (MakeUp, ZeroIsSilenceAndAnythingAboveIsAtLeastTheFloor)
{
    RealtimeDSP dsp;
    dsp.prepare (48000.0, 2);
    auto c = withPeakReduction (0.7);
    c.gain = 0.0;
    dsp.setControls (c);
    const auto signal = testsignal::program (48000.0, 0.5, 3);
    std::vector<double> out;
    // With gain 0 the output is exactly 0 on every sample, whatever the program.
    run (dsp, signal, 0, int (signal.size() / 2), &out);
    for (double s : out)
        ASSERT_EQ (s, 0.0);

    // Re-preparing makes smGain unset, so after one frame it holds the mapped target itself: about
    // -22.66 dB for any gain just above 0 and about 26.19 dB for gain 1.
    dsp.prepare (48000.0, 2);
    c.gain = 1e-12;
    dsp.setControls (c);
    run (dsp, signal, 0, 1);
    EXPECT_NEAR (20.0 * std::log10 (dsp.smGain), -22.6551, 1e-6);

    dsp.prepare (48000.0, 2);
    c.gain = 1.0;
    dsp.setControls (c);
    run (dsp, signal, 0, 1);
    EXPECT_NEAR (20.0 * std::log10 (dsp.smGain), 26.1865, 1e-6);
}

struct MixCase
{
    double mix;
    // A NaN in sameAs cannot come from a render, so it is used as the marker for comparing against
    // the dry input.
    double sameAs; // a mix that must give the same bits; NaN: the input itself
};

class Mix : public ::testing::TestWithParam<MixCase>
{
};

TEST_P (Mix, HeldToZeroOne)
{
    const auto& m = GetParam();
    const auto signal = testsignal::program (48000.0, 1.0, 4);
    const int frames = int (signal.size() / 2);

    // Each render uses a fresh model with full limiting and full gain, so any wet contribution
    // would change the bits.
    auto render = [&] (double mix)
    {
        RealtimeDSP dsp;
        dsp.prepare (48000.0, 2);
        auto c = withPeakReduction (1.0, true);
        c.gain = 1.0;
        c.mix = mix;
        dsp.setControls (c);
        std::vector<double> out;
        run (dsp, signal, 0, frames, &out);
        return out;
    };

    const auto got = render (m.mix);
    const auto want = std::isnan (m.sameAs) ? signal : render (m.sameAs);
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ (bitsOf (got[i]), bitsOf (want[i])) << "sample " << i;
}

// Mix 0 and -0.4 must both reproduce the dry input, and 1.7 must equal mix 1.0.
INSTANTIATE_TEST_SUITE_P (Blend,
                          Mix,
                          ::testing::Values (MixCase { 0.0, std::numeric_limits<double>::quiet_NaN() },
                                             MixCase { -0.4, std::numeric_limits<double>::quiet_NaN() },
                                             MixCase { 1.7, 1.0 }),
                          [] (const auto& info) { return "mix" + testnames::number (info.param.mix); });

// At 0.3 and below there is no drive and the wet high pass is held at rest; just above, reduction starts on
// the first loud frame.
TEST (Boundary, PeakReductionAtAndJustAboveZeroPointThree)
{
    const auto signal = testsignal::program (48000.0, 0.5, 5);
    const int frames = int (signal.size() / 2);

    RealtimeDSP at;
    at.prepare (48000.0, 2);
    at.setControls (withPeakReduction (0.3));
    for (int i = 0; i < frames; ++i)
    {
        // Frames are processed one at a time so that the meter and the high-pass state can be
        // checked after each one.
        run (at, signal, i, i + 1);
        ASSERT_EQ (at.grDb, 0.0);
        ASSERT_EQ (at.wetHighPass[0].x1, 0.0);
        ASSERT_EQ (at.wetHighPass[1].y1, 0.0);
    }

    RealtimeDSP above;
    above.prepare (48000.0, 2);
    // nextafter gives the smallest double above 0.3, so the threshold is exclusive.
    above.setControls (withPeakReduction (std::nextafter (0.3, 1.0)));
    const double loud[2] = { 0.9, -0.9 };
    double out[2];
    above.processSample (loud, out);
    EXPECT_LT (above.grDb, 0.0);
    EXPECT_NE (above.wetHighPass[0].y1, 0.0);
}

TEST (Boundary, HighPassRestartsFromRestWhenPeakReductionRisesAgain)
{
    const auto signal = testsignal::program (48000.0, 1.5, 6);
    RealtimeDSP dsp;
    dsp.prepare (48000.0, 2);
    dsp.setControls (withPeakReduction (0.6));
    // 10000 frames at 0.6 give the high pass a non-zero state before the drop.
    run (dsp, signal, 0, 10000);
    ASSERT_NE (dsp.wetHighPass[0].y1, 0.0);

    // The smoothed value sinks through 0.3; from then on the high pass is reset on every frame.
    dsp.setControls (withPeakReduction (0.0));
    int i = 10000;
    // Smoothing brings the value down gradually, so frames are fed one at a time until it reaches
    // 0.3 or below.
    while (dsp.smPeakReduction > 0.3)
        run (dsp, signal, i, i + 1), ++i;
    EXPECT_EQ (dsp.wetHighPass[0].x1, 0.0);
    EXPECT_EQ (dsp.wetHighPass[1].y1, 0.0);
    run (dsp, signal, i, i + 2000);
    i += 2000;

    // On the first frame above 0.3 again the high pass answers like a section at rest: y = b0 * x.
    dsp.setControls (withPeakReduction (0.9));
    // The loop stops on the first frame whose smoothed value exceeds 0.3, the frame the high pass
    // resumes on.
    while (dsp.smPeakReduction <= 0.3)
        run (dsp, signal, i, i + 1), ++i;
    // A section computes (b0 * x + b1 * x1) - a1 * y1, so y equals b0 * x only if both of its
    // previous states were 0.
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ (dsp.wetHighPass[ch].y1, dsp.wetHighPass[ch].b0 * dsp.wetHighPass[ch].x1);
}

// Bypass passes the frame and freezes everything: afterwards the model continues as if the bypassed frames
// had never been there.
TEST (Bypass, PassesFramesAndFreezesAllState)
{
    const auto signal = testsignal::program (48000.0, 2.0, 7);
    const int frames = int (signal.size() / 2);
    // Frames 30000 up to 60000 are bypassed.
    const int from = 30000, to = 60000;
    auto c = withPeakReduction (0.85);
    c.hfEmphasis = 0.4;
    c.mix = 0.8;

    // Two identical models process the same first 30000 frames, so their states are equal bit for
    // bit.
    RealtimeDSP withBypass, without;
    for (auto* d : { &withBypass, &without })
    {
        d->prepare (48000.0, 2);
        d->setControls (c);
        run (*d, signal, 0, from);
    }

    // Snapshot of state from the detector, the cell, a fixed shelf and the smoothed gain, to
    // compare after the bypassed run.
    const double envBefore = withBypass.env, stage6Before = withBypass.cell.stage[5];
    const double shelfBefore = withBypass.shelf3[1].y1, smGainBefore = withBypass.smGain;
    const int countdownBefore = withBypass.cell.countdown;

    auto bypassed = c;
    bypassed.bypass = true;
    withBypass.setControls (bypassed);
    bypassed.peakReduction = 0.2; // a bypassed block does not smooth toward its controls
    withBypass.setControls (bypassed);
    for (int i = from; i < to; ++i)
    {
        // The output is pre-filled with 5.0 so that a bypass that skipped writing the output would
        // fail the bit checks.
        double out[2] = { 5.0, 5.0 };
        withBypass.processSample (&signal[2 * std::size_t (i)], out);
        ASSERT_EQ (bitsOf (out[0]), bitsOf (signal[2 * std::size_t (i)]));
        ASSERT_EQ (bitsOf (out[1]), bitsOf (signal[2 * std::size_t (i) + 1]));
        ASSERT_EQ (withBypass.grDb, 0.0);
    }
    EXPECT_EQ (withBypass.env, envBefore);
    EXPECT_EQ (withBypass.cell.stage[5], stage6Before);
    EXPECT_EQ (withBypass.shelf3[1].y1, shelfBefore);
    EXPECT_EQ (withBypass.smGain, smGainBefore);
    EXPECT_EQ (withBypass.cell.countdown, countdownBefore);

    // Bypass is lifted with the original controls, the same ones `without` has been running on.
    withBypass.setControls (c);
    std::vector<double> got, want, gotGr, wantGr;
    run (withBypass, signal, to, frames, &got, &gotGr);
    // `without` never saw the bypassed frames, so it is fed the remainder from frame `to` onward.
    // Both streams must then agree bit for bit, audio and meter.
    std::vector<double> shifted (signal.begin() + 2 * to, signal.end());
    run (without, shifted, 0, frames - to, &want, &wantGr);
    ASSERT_EQ (got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ (bitsOf (got[i]), bitsOf (want[i])) << "sample " << i;
    for (std::size_t i = 0; i < gotGr.size(); ++i)
        ASSERT_EQ (bitsOf (gotGr[i]), bitsOf (wantGr[i])) << "frame " << i;
}

// One channel: slot 1 is neither read nor written, and the second section of every pair stays untouched.
TEST (Channels, MonoNeverTouchesTheSecondSlots)
{
    const auto signal = testsignal::program (48000.0, 1.0, 8);
    const int frames = int (signal.size() / 2);

    // Renders mono with input slot 1 either 0 or a constant 0.9. If slot 1 were read, the two
    // renders would differ.
    auto render = [&] (bool secondInputSilent, std::vector<double>& gr)
    {
        RealtimeDSP dsp;
        dsp.prepare (48000.0, 1);
        auto c = withPeakReduction (0.8);
        c.hfEmphasis = 0.2;
        dsp.setControls (c);
        std::vector<double> out;
        for (int i = 0; i < frames; ++i)
        {
            const double in[2] = { signal[2 * std::size_t (i)], secondInputSilent ? 0.0 : 0.9 };
            // -7 in output slot 1 is a sentinel that must survive every frame, showing that slot
            // is never written.
            double o[2] = { 0.0, -7.0 };
            dsp.processSample (in, o);
            EXPECT_EQ (o[1], -7.0);
            out.push_back (o[0]);
            gr.push_back (dsp.grDb);
        }
        // The channel-1 section of every pair must still be at rest after the whole run.
        for (auto* pair : { dsp.emphasisShelf, dsp.emphasisReturn, dsp.shelf317, dsp.shelf2739, dsp.shelf3, dsp.wetHighPass })
        {
            EXPECT_EQ (pair[1].x1, 0.0);
            EXPECT_EQ (pair[1].y1, 0.0);
        }
        return out;
    };

    std::vector<double> grA, grB;
    const auto a = render (true, grA);
    const auto b = render (false, grB);
    // Identical outputs and meters with slot 1 at 0 or 0.9 show that slot 1 is never read.
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        ASSERT_EQ (bitsOf (a[i]), bitsOf (b[i]));
        ASSERT_EQ (bitsOf (grA[i]), bitsOf (grB[i]));
    }
}

// Stereo is linked: the louder detector channel sets the one gain, here as if it were alone.
TEST (Channels, LouderChannelDrivesBoth)
{
    const auto signal = testsignal::program (48000.0, 1.0, 9);
    const int frames = int (signal.size() / 2);

    for (int loud = 0; loud < 2; ++loud)
    {
        RealtimeDSP stereo, mono;
        stereo.prepare (48000.0, 2);
        mono.prepare (48000.0, 1);
        for (auto* d : { &stereo, &mono })
            d->setControls (withPeakReduction (0.8));

        for (int i = 0; i < frames; ++i)
        {
            const double x = signal[2 * std::size_t (i)];
            // The loud channel gets x and the other 0.25 * x, about 12 dB lower, with the roles
            // swapped on the second pass.
            const double in[2] = { loud == 0 ? x : 0.25 * x, loud == 0 ? 0.25 * x : x };
            double so[2], mo[2];
            stereo.processSample (in, so);
            // The mono model is fed the loud channel alone.
            mono.processSample (&x, mo);
            // Equal grDb on every frame shows the quieter channel adds nothing to the shared gain
            // in this case.
            ASSERT_EQ (bitsOf (stereo.grDb), bitsOf (mono.grDb)) << "frame " << i;
            // The loud channel's output must equal the mono output exactly, so the link applies
            // the same gain the channel would get on its own.
            ASSERT_EQ (bitsOf (so[loud]), bitsOf (mo[0])) << "frame " << i;
        }
    }
}

} // namespace
