/*
 * Checks cardui::VuFeed, a needle model that each block call advances by a sample count. Its state
 * is published through the atomics needleOut, grDbOut, mode and active. The tests drive it with a
 * mode, a power flag, a gain-reduction figure in dB and a level. They then compare the plain pos
 * and vel fields against settled targets, rise time, overshoot and the stops at -0.035 and 1.07.
 * Mode 1 follows the gain reduction, while mode 0 and power-off rest at zero. The other tested
 * modes scale the level against a per-mode reference, and every case builds a fresh feed so no
 * state carries over.
 */
#include "cardui/VuFeed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Needle position for 0 dB: mode 1 maps grDb to 10^(grDb/20) / 1.4125, so 0 dB lands here, about
// 0.708 as checked below.
constexpr double zeroDbPosition = 1.0 / 1.4125;

// Drives a feed with the same arguments for a while, blocks of 512 at 48 kHz.
void settle (cardui::VuFeed& feed, int mode, bool power, double grDb, double level, double seconds = 3.0)
{
    // Time advances by 512 / sampleRate per block, so the default three seconds at 48 kHz take 282
    // blocks, long enough to settle within 1e-9.
    for (auto t = 0.0; t < seconds; t += 512.0 / feed.sampleRate)
        feed.block (mode, power, grDb, level, 512);
}

TEST (VuFeed, StartsAtTheDeclaredDefaults)
{
    cardui::VuFeed feed;
    EXPECT_EQ (feed.pos, 0.0);
    EXPECT_EQ (feed.vel, 0.0);
    EXPECT_EQ (feed.needleOut.load(), 0.0f);
    EXPECT_EQ (feed.grDbOut.load(), 0.0f);
    EXPECT_EQ (feed.mode.load(), 1);
    EXPECT_TRUE (feed.active.load());
    EXPECT_EQ (feed.sampleRate, 48000.0);
}

struct TargetCase
{
    int mode;
    bool power;
    double grDb;
    double level;
    double settledPosition;
};

TEST (VuFeed, EachModeSettlesOnItsTarget)
{
    // A sine whose RMS value equals the mode's reference reads 0 dB.
    const auto sineMeanAbs = [] (double rms) { return rms / 1.1107207345; };

    // Mode 0 stays at zero whatever it is fed, and mode 1 reads only grDb: -6 dB gives 0.501 /
    // 1.4125, about 0.355. Modes 2 to 6 read 0 dB when the sine's RMS equals their reference, and
    // without power every mode returns to zero.
    const TargetCase cases[] = {
        { 0, true, -6.0, 0.5, 0.0 },
        { 1, true, 0.0, 0.5, zeroDbPosition },
        { 1, true, -6.0, 0.0, std::pow (10.0, -6.0 / 20.0) / 1.4125 },
        { 2, true, 0.0, sineMeanAbs (0.12589254117941673), zeroDbPosition },
        { 3, true, 0.0, sineMeanAbs (0.251188643150958), zeroDbPosition },
        { 4, true, 0.0, sineMeanAbs (0.12589254117941673), zeroDbPosition },
        { 5, true, 0.0, sineMeanAbs (0.19952623149688797), zeroDbPosition },
        { 6, true, 0.0, sineMeanAbs (0.12589254117941673), zeroDbPosition },
        { 1, false, -6.0, 0.0, 0.0 },
        { 4, false, 0.0, 0.1, 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "mode " << c.mode << " power " << c.power);
        cardui::VuFeed feed;
        settle (feed, c.mode, c.power, c.grDb, c.level);
        EXPECT_NEAR (feed.pos, c.settledPosition, 1e-9);
        // needleOut carries pos rounded to float, so the comparison is exact.
        EXPECT_EQ (feed.needleOut.load(), (float) feed.pos);
    }

    EXPECT_NEAR (std::pow (10.0, -6.0 / 20.0) / 1.4125, 0.355, 0.0005);
    EXPECT_NEAR (zeroDbPosition, 0.708, 0.0005);
}

TEST (VuFeed, OutputModesDifferOnlyInTheirReference)
{
    const auto settledAt = [] (int mode)
    {
        cardui::VuFeed feed;
        settle (feed, mode, true, 0.0, 0.05);
        return feed.pos;
    };

    EXPECT_EQ (settledAt (2), settledAt (4));
    EXPECT_EQ (settledAt (6), settledAt (4));
    // Modes 2 and 6 and an unlisted number such as 42 all read like mode 4, so they share its
    // reference.
    EXPECT_EQ (settledAt (42), settledAt (4));
    // A -6 dB reading means mode 3's reference is 6 dB above mode 4's, and mode 5's sits 4 dB
    // above it.
    EXPECT_NEAR (20.0 * std::log10 (settledAt (3) / settledAt (4)), -6.0, 0.001);
    EXPECT_NEAR (20.0 * std::log10 (settledAt (5) / settledAt (4)), -4.0, 0.001);
}

TEST (VuFeed, PublishesModeFlagAndGainReduction)
{
    struct Case
    {
        int mode;
        bool power;
        float grDbOut;
        bool active;
    };

    const Case cases[] = {
        { 0, true, -4.5f, false },
        { 1, true, -4.5f, true },
        { 4, true, -4.5f, true },
        { 1, false, 0.0f, false },
        { 0, false, 0.0f, false },
    };

    for (const auto& c : cases)
    {
        cardui::VuFeed feed;
        feed.block (c.mode, c.power, -4.5, 0.1, 512);
        EXPECT_EQ (feed.mode.load(), c.mode);
        // active is false in mode 0 or without power, and grDbOut is zero without power but copies
        // the argument when powered, even in mode 0.
        EXPECT_EQ (feed.active.load(), c.active) << c.mode << " " << c.power;
        EXPECT_EQ (feed.grDbOut.load(), c.grDbOut) << c.mode << " " << c.power;
    }
}

TEST (VuFeed, EmptyBlockPublishesWithoutMovingTheNeedle)
{
    cardui::VuFeed feed;
    feed.pos = 0.4;
    feed.vel = 1.5;
    // Zero samples skip the motion but still publish: needleOut copies the current pos, and power
    // off gives grDb 0 and inactive.
    feed.block (0, false, -3.0, 0.0, 0);

    EXPECT_EQ (feed.pos, 0.4);
    EXPECT_EQ (feed.vel, 1.5);
    EXPECT_EQ (feed.needleOut.load(), 0.4f);
    EXPECT_EQ (feed.grDbOut.load(), 0.0f);
    EXPECT_EQ (feed.mode.load(), 0);
    EXPECT_FALSE (feed.active.load());
}

TEST (VuFeed, NonFiniteTargetLeavesTheNeedleWhereItIs)
{
    struct Case
    {
        int mode;
        double grDb, level;
    };

    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        { 4, 0.0, nan }, { 4, 0.0, inf }, { 3, 0.0, -inf }, { 1, nan, 0.0 }, { 1, inf, 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "mode " << c.mode << " grDb " << c.grDb << " level " << c.level);
        cardui::VuFeed feed;
        feed.pos = 0.4;
        feed.vel = 1.5;
        feed.block (c.mode, true, c.grDb, c.level, 512);

        // A NaN or infinite target leaves pos and vel untouched for the whole block, while mode
        // and active are still published.
        EXPECT_EQ (feed.pos, 0.4);
        EXPECT_EQ (feed.vel, 1.5);
        EXPECT_EQ (feed.needleOut.load(), 0.4f);
        EXPECT_EQ (feed.mode.load(), c.mode);
        EXPECT_TRUE (feed.active.load());
    }

    // Gain-reduction mode does not read the level, so a non-finite one changes nothing.
    cardui::VuFeed ignored, plain;
    ignored.block (1, true, -6.0, nan, 512);
    plain.block (1, true, -6.0, 0.0, 512);
    EXPECT_EQ (ignored.pos, plain.pos);
}

TEST (VuFeed, UnshowableGainReductionKeepsTheLastFigure)
{
    struct Case
    {
        double grDb;
        bool power;
        float published;
    };

    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        { nan, true, -3.0f },
        { -inf, true, -3.0f },
        { inf, true, -3.0f },
        { -1.0e300, true, -3.0f }, // finite, but no float holds it
        { -7.5, true, -7.5f },
        { nan, false, 0.0f },
    };

    for (const auto& c : cases)
    {
        cardui::VuFeed feed;
        feed.block (1, true, -3.0, 0.0, 512);
        // The first block publishes -3, giving a rejected figure something to keep; unpowered,
        // zero is published regardless.
        feed.block (1, c.power, c.grDb, 0.0, 512);
        EXPECT_EQ (feed.grDbOut.load(), c.published) << c.grDb << " power " << c.power;
    }
}

TEST (VuFeed, StepFromRestReaches99PercentInAbout300msWithSmallOvershoot)
{
    cardui::VuFeed feed;
    const auto target = 0.5;
    auto peak = 0.0;
    auto time99 = -1.0;

    for (int b = 1; b <= 300; ++b)
    {
        // Choosing grDb as 20 log10(target * 1.4125) makes mode 1's target exactly 0.5, since
        // 10^(grDb/20) / 1.4125 undoes it.
        feed.block (1, true, 20.0 * std::log10 (target * 1.4125), 0.0, 512);
        peak = std::max (peak, feed.pos);

        // Block b ends at b * 512 / 48000 s, so the crossing time is known to about 10.7 ms.
        if (time99 < 0.0 && feed.pos >= 0.99 * target)
            time99 = b * 512.0 / 48000.0;
    }

    EXPECT_NEAR (time99, 0.3, 0.02);
    EXPECT_NEAR (peak / target - 1.0, 0.012, 0.001);
    EXPECT_NEAR (feed.pos, target, 1e-9);
}

TEST (VuFeed, PowerOffLetsTheNeedleFallBackInsteadOfJumping)
{
    cardui::VuFeed feed;
    settle (feed, 1, true, 0.0, 0.0);
    // 64 samples, about 1.3 ms, move the needle only part way down from 0.708, so power-off
    // changes the target and not the position.
    feed.block (1, false, 0.0, 0.0, 64);

    EXPECT_GT (feed.pos, 0.6);
    EXPECT_LT (feed.pos, zeroDbPosition);

    settle (feed, 1, false, 0.0, 0.0);
    EXPECT_NEAR (feed.pos, 0.0, 1e-9);
}

TEST (VuFeed, SubstepsAreAtMostHalfAMillisecond)
{
    // 480 samples at 48 kHz are 20 substeps of exactly 0.5 ms, the same
    // arithmetic as twenty blocks of 24 samples.
    cardui::VuFeed whole, pieces;
    whole.block (4, true, 0.0, 0.2, 480);

    for (int i = 0; i < 20; ++i)
        pieces.block (4, true, 0.0, 0.2, 24);

    // Equal results need equal substeps: blocks are cut into steps of at most 0.5 ms, 24 samples
    // at 48 kHz, plus a shorter remainder step.
    EXPECT_EQ (whole.pos, pieces.pos);
    EXPECT_EQ (whole.vel, pieces.vel);

    // One more sample needs a 21st, shorter substep.
    cardui::VuFeed longer;
    longer.block (4, true, 0.0, 0.2, 481);
    EXPECT_NE (longer.pos, whole.pos);
}

TEST (VuFeed, SampleRateSetsTheBlockDuration)
{
    cardui::VuFeed at48, at96;
    at96.sampleRate = 96000.0;
    at48.block (4, true, 0.0, 0.2, 480);
    // Both blocks last 10 ms, so doubling the rate and the samples yields the same substeps and
    // bitwise-equal state.
    at96.block (4, true, 0.0, 0.2, 960);

    EXPECT_EQ (at48.pos, at96.pos);
    EXPECT_EQ (at48.vel, at96.vel);
}

TEST (VuFeed, UpperStopPinsTheNeedleAndBouncesItBack)
{
    cardui::VuFeed feed;
    auto highest = 0.0;

    for (int b = 0; b < 300; ++b)
    {
        feed.block (4, true, 0.0, 1.0, 512); // about +18 dB over the reference
        highest = std::max (highest, feed.pos);
    }

    EXPECT_EQ (highest, 1.07);
    EXPECT_EQ (feed.pos, 1.07);

    // One substep from just below the stop: the velocity reverses with 0.15 of its speed.
    feed.pos = 1.0;
    feed.vel = 200.0;
    // From 1.0 at 200 per second, a 0.5 ms substep would reach 1.1, past 1.07, so pos is clamped
    // and vel reversed at 0.15 of its speed, within 2 percent.
    feed.block (4, true, 0.0, 1.0, 24);
    EXPECT_EQ (feed.pos, 1.07);
    EXPECT_LT (feed.vel, 0.0);
    EXPECT_NEAR (feed.vel, -0.15 * 200.0, 0.15 * 200.0 * 0.02);
}

TEST (VuFeed, LowerStopHoldsTheNeedleAboveMinus0035)
{
    cardui::VuFeed feed;
    feed.pos = 0.0;
    feed.vel = -200.0;
    // From 0 at -200 per second a substep would reach -0.1, so pos is clamped to -0.035 and 0.15
    // of the speed is returned upward.
    feed.block (0, true, 0.0, 0.0, 24);

    EXPECT_EQ (feed.pos, -0.035);
    EXPECT_GT (feed.vel, 0.0);
    EXPECT_NEAR (feed.vel, 0.15 * 200.0, 0.15 * 200.0 * 0.02);

    auto lowest = 0.0;

    for (int b = 0; b < 300; ++b)
    {
        // 100 blocks pinned at the top, then 200 in mode 0, so the fall from 1.07 checks that no
        // rebound passes the lower stop.
        feed.block (b < 100 ? 4 : 0, true, 0.0, b < 100 ? 1.0 : 0.0, 512);
        lowest = std::min (lowest, feed.pos);
    }

    EXPECT_GE (lowest, -0.035);
}
} // namespace
