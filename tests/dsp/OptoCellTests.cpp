#include "dsp/OptoCellDSP.h"
#include "tests/TestNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
ostrel::OptoCellDSP preparedCell (double fs)
{
    ostrel::OptoCellDSP cell;
    cell.prepare (fs);
    return cell;
}

// Calls (counting from 1) on which the downward speeds of stages 5 and 6 changed, under a drive that keeps
// the gain moving.
std::vector<int> refreshCalls (ostrel::OptoCellDSP& cell, int calls)
{
    std::vector<int> changed;
    for (int call = 1; call <= calls; ++call)
    {
        const double before5 = cell.coefDown[4], before6 = cell.coefDown[5];
        cell.process (-30.0 * std::sin (call * 0.01));
        if (cell.coefDown[4] != before5 || cell.coefDown[5] != before6)
            changed.push_back (call);
    }
    return changed;
}

class CellRefresh : public ::testing::TestWithParam<double>
{
};

TEST_P (CellRefresh, EveryThirtySecondCallAtEveryRate)
{
    auto cell = preparedCell (GetParam());
    // The first call refreshes from 0 dB, which gives the prepared speeds again, so it shows no change.
    EXPECT_EQ (refreshCalls (cell, 130), (std::vector<int> { 33, 65, 97, 129 }));
}

INSTANTIATE_TEST_SUITE_P (Rates, CellRefresh, ::testing::Values (44100.0, 48000.0, 96000.0),
                          [] (const auto& info) { return testnames::number (info.param) + "Hz"; });

TEST (CellRefresh, FirstCallAfterPrepareRefreshesFromZeroDb)
{
    auto cell = preparedCell (48000.0);
    EXPECT_EQ (cell.countdown, 0);
    const double prepared5 = cell.coefDown[4], prepared6 = cell.coefDown[5];

    cell.lastGainDb = -20.0; // the refresh reads the gain of the previous call
    cell.process (-20.0);
    EXPECT_EQ (cell.countdown, 32);
    EXPECT_NE (cell.coefDown[4], prepared5);
    EXPECT_NE (cell.coefDown[5], prepared6);

    auto fresh = preparedCell (48000.0);
    fresh.process (-20.0);
    EXPECT_EQ (fresh.coefDown[4], prepared5); // 60.11 ms
    EXPECT_EQ (fresh.coefDown[5], prepared6); // 5.3567 s
}

TEST (CellRefresh, ConstructedCellRefreshesOnItsFirstCall)
{
    ostrel::OptoCellDSP cell;
    EXPECT_EQ (cell.countdown, 1);
    cell.process (0.0);
    EXPECT_EQ (cell.countdown, 32);
    EXPECT_GT (cell.coefDown[4], 0.0);
}

// Samples until the stage has covered 1 - 1/e of the way from start to the drive.
double timeConstantSeconds (double fs, int stageIndex, double start, double drive, double startAllAt)
{
    auto cell = preparedCell (fs);
    for (double& s : cell.stage)
        s = startAllAt;
    cell.stage[stageIndex] = start;
    const double target = drive + (start - drive) / std::exp (1.0);

    for (int n = 1; n < int (20.0 * fs); ++n)
    {
        cell.process (drive);
        if ((start - target) * (cell.stage[stageIndex] - target) <= 0.0)
            return n / fs;
    }
    return -1.0;
}

struct SpeedCase
{
    int stage; // index 0..5
    double start;
    double drive;
    double seconds;
};

class CellSpeeds : public ::testing::TestWithParam<SpeedCase>
{
};

std::string speedName (const ::testing::TestParamInfo<SpeedCase>& info)
{
    return "stage" + std::to_string (info.param.stage + 1) + "_" + testnames::number (info.param.drive) + "dB";
}

// Measured from the stage's own trajectory, to within one sample.
TEST_P (CellSpeeds, StageTimeConstant)
{
    const auto& c = GetParam();
    const double fs = 48000.0;
    // The other stages start at the drive, so that the gain, and with it the refreshed speeds, stay put.
    EXPECT_NEAR (timeConstantSeconds (fs, c.stage, c.start, c.drive, c.drive), c.seconds, 1.0 / fs + 1e-3 * c.seconds)
        << "stage " << c.stage + 1;
}

INSTANTIATE_TEST_SUITE_P (
    ReleaseWithoutDrive,
    CellSpeeds,
    ::testing::Values (SpeedCase { 0, -10.0, 0.0, 0.000113 },
                       SpeedCase { 1, -10.0, 0.0, 0.00363 },
                       SpeedCase { 2, -10.0, 0.0, 0.1419 },
                       SpeedCase { 3, -10.0, 0.0, 0.1419 },
                       SpeedCase { 4, -10.0, 0.0, 0.5 },
                       SpeedCase { 5, -10.0, 0.0, 0.5 }),
    speedName);

// The deeper the drive, the faster stages 3 to 6 release: e = 0.5 at 9.2 dB, 0.408 at 20 dB, 0.331 at 40 dB.
INSTANTIATE_TEST_SUITE_P (
    ReleaseScale,
    CellSpeeds,
    ::testing::Values (SpeedCase { 2, -60.0, -9.2, 0.07095 },
                       SpeedCase { 4, -60.0, -9.2, 0.25 },
                       SpeedCase { 3, -80.0, -20.0, 0.1419 * 0.40788 },
                       SpeedCase { 5, -80.0, -20.0, 0.5 * 0.40788 },
                       SpeedCase { 2, -90.0, -40.0, 0.1419 * 0.33061 },
                       SpeedCase { 1, -60.0, -9.2, 0.00363 }), // fixed, whatever the depth
    speedName);

INSTANTIATE_TEST_SUITE_P (
    Downward,
    CellSpeeds,
    ::testing::Values (SpeedCase { 0, 0.0, -10.0, 0.000113 },
                       SpeedCase { 1, 0.0, -10.0, 0.000113 },
                       SpeedCase { 2, 0.0, -10.0, 0.000113 },
                       SpeedCase { 3, 0.0, -10.0, 0.000954 }),
    speedName);

TEST (CellStep, FromZeroToMinusTenDb)
{
    const double fs = 48000.0;
    auto cell = preparedCell (fs);
    auto gainAfter = [&] (double seconds)
    {
        double g = 0.0;
        while (seconds > 0.5 / fs)
        {
            g = cell.process (-10.0);
            seconds -= 1.0 / fs;
        }
        return g;
    };

    // Stages 1 to 3 (58 %) arrive within half a millisecond, stage 4 (30 %) within a few.
    const double halfMs = gainAfter (0.0005);
    EXPECT_LT (halfMs, -0.58 * 10.0 * 0.98);
    EXPECT_GT (halfMs, -0.88 * 10.0);
    EXPECT_NEAR (cell.stage[0], -10.0, 0.2);
    EXPECT_NEAR (cell.stage[2], -10.0, 0.2);

    const double fiveMs = gainAfter (0.0045);
    EXPECT_LT (fiveMs, -0.88 * 10.0 * 0.99);
    EXPECT_GT (fiveMs, -0.97 * 10.0);

    // Stage 6 is the slow one: near -10 dB its downward time constant is about 1.46 s.
    gainAfter (0.5);
    EXPECT_GT (cell.stage[5], -10.0 * 0.5);
    const double stage6Seconds = -1.0 / (fs * std::log (1.0 - cell.coefDown[5]));
    EXPECT_GT (stage6Seconds, 1.40);
    EXPECT_LT (stage6Seconds, 1.60);

    EXPECT_NEAR (gainAfter (60.0), -10.0, 1e-9);
}

TEST (CellStep, PositiveDriveLiftsTheStages)
{
    auto cell = preparedCell (48000.0);
    double g = 0.0;
    for (int n = 0; n < 48000 * 20; ++n)
        g = cell.process (3.0);
    EXPECT_NEAR (g, 3.0, 1e-9);
}

} // namespace
