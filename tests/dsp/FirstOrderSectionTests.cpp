#include "dsp/RealtimeDSP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace
{
constexpr double kPi = 3.141592653589793;

// |H| of the section at f Hz, from its own coefficients.
double magnitudeAt (const ostrel::FirstOrderSection& s, double hz)
{
    const std::complex<double> zInv = std::polar (1.0, -2.0 * kPi * hz / s.fs);
    return std::abs ((s.b0 + s.b1 * zInv) / (1.0 + s.a1 * zInv));
}

struct FixedCorner
{
    const char* name;
    ostrel::FirstOrderSection (ostrel::RealtimeDSP::*pair)[2];
    double cornerHz;
    double dcGain; // 0 for the high pass
};

const ostrel::FirstOrderSection& element (const ostrel::RealtimeDSP& dsp, const FixedCorner& c, int ch)
{
    return (dsp.*(c.pair))[ch];
}

class FixedCorners : public ::testing::TestWithParam<std::tuple<FixedCorner, double>>
{
};

// The bilinear sections keep their analogue gains at 0 Hz and at the top, and the prewarp puts the corner
// exactly where it is asked for: sqrt((1 + g^2) / 2) there for a shelf, 1/sqrt(2) for the high pass.
TEST_P (FixedCorners, ResponseAtZeroCornerAndNyquist)
{
    const auto& [corner, rate] = GetParam();
    ostrel::RealtimeDSP dsp;
    dsp.prepare (rate, 2);

    const auto& s = element (dsp, corner, 0);
    EXPECT_EQ (s.fs, rate);
    EXPECT_NEAR (magnitudeAt (s, 0.0), corner.dcGain, 1e-12);
    EXPECT_NEAR (magnitudeAt (s, rate / 2.0), 1.0, 1e-12);

    const double g = corner.dcGain;
    EXPECT_NEAR (magnitudeAt (s, corner.cornerHz), std::sqrt ((1.0 + g * g) / 2.0), 1e-9);

    const auto& right = element (dsp, corner, 1);
    EXPECT_EQ (right.b0, s.b0);
    EXPECT_EQ (right.b1, s.b1);
    EXPECT_EQ (right.a1, s.a1);
}

INSTANTIATE_TEST_SUITE_P (
    Detector,
    FixedCorners,
    ::testing::Combine (::testing::Values (FixedCorner { "shelf317", &ostrel::RealtimeDSP::shelf317, 317.0, 0.7079457843841379 },
                                           FixedCorner { "shelf2739", &ostrel::RealtimeDSP::shelf2739, 2739.2, 0.9262964507772893 },
                                           FixedCorner { "shelf3", &ostrel::RealtimeDSP::shelf3, 3.0, 2.51188643150958 },
                                           FixedCorner { "wetHighPass", &ostrel::RealtimeDSP::wetHighPass, 6.68, 0.0 }),
                        ::testing::Values (44100.0, 48000.0, 96000.0)),
    [] (const auto& info)
    { return std::string (std::get<0> (info.param).name) + "_" + std::to_string (int (std::get<1> (info.param))); });

// (b0*x + b1*x1) - a1*y1 in that order: with these values any other order gives 1 instead of 0.
TEST (FirstOrderSection, EvaluatesFeedForwardFirstThenFeedback)
{
    ostrel::FirstOrderSection s;
    s.b0 = 1.0;
    s.b1 = 1.0;
    s.a1 = 1.0;
    s.x1 = 1.0;
    s.y1 = 1e16;
    EXPECT_EQ (s.process (1e16), 0.0);
    EXPECT_EQ (s.x1, 1e16);
    EXPECT_EQ (s.y1, 0.0);
}

TEST (FirstOrderSection, IdentityKeepsStateResetClearsIt)
{
    ostrel::FirstOrderSection s;
    s.setLowShelf (2000.0, 0.5);
    s.process (0.25);
    s.process (-0.5);
    const double x1 = s.x1, y1 = s.y1;

    s.setIdentity();
    EXPECT_EQ (s.b0, 1.0);
    EXPECT_EQ (s.b1, 0.0);
    EXPECT_EQ (s.a1, 0.0);
    EXPECT_EQ (s.x1, x1);
    EXPECT_EQ (s.y1, y1);
    EXPECT_EQ (s.process (0.3), 0.3);

    s.reset();
    EXPECT_EQ (s.x1, 0.0);
    EXPECT_EQ (s.y1, 0.0);
}

struct PrewarpCase
{
    const char* name;
    bool highPass;
    double fs;
    double omega;
    double sameAsOmega; // a corner that lands on the same clamp
};

class Prewarp : public ::testing::TestWithParam<PrewarpCase>
{
};

// Corners beyond the clamps give the clamped coefficients: finite, and the same as any other corner beyond.
TEST_P (Prewarp, ClampsTheCorner)
{
    const auto& c = GetParam();
    ostrel::FirstOrderSection a, b;
    a.fs = b.fs = c.fs;
    if (c.highPass)
    {
        a.setHighPass (c.omega);
        b.setHighPass (c.sameAsOmega);
    }
    else
    {
        a.setLowShelf (c.omega, 0.125);
        b.setLowShelf (c.sameAsOmega, 0.125);
    }

    for (double v : { a.b0, a.b1, a.a1 })
        EXPECT_TRUE (std::isfinite (v));
    EXPECT_EQ (a.b0, b.b0);
    EXPECT_EQ (a.b1, b.b1);
    EXPECT_EQ (a.a1, b.a1);
}

INSTANTIATE_TEST_SUITE_P (
    Sections,
    Prewarp,
    ::testing::Values (
        // 4927.71 Hz at 8 kHz lies above 0.49444 * fs.
        PrewarpCase { "shelfAboveNyquist", false, 8000.0, 4927.71 * 2.0 * kPi, 1.0e9 },
        PrewarpCase { "highPassAboveNyquist", true, 8000.0, 6000.0 * 2.0 * kPi, 1.0e9 },
        PrewarpCase { "shelfBelowFloor", false, 48000.0, 0.0, 1e-6 * 96000.0 },
        PrewarpCase { "shelfNegative", false, 48000.0, -5.0, 1e-6 * 96000.0 },
        PrewarpCase { "highPassBelowFloor", true, 48000.0, 0.0, 1e-9 * 96000.0 }),
    [] (const auto& info) { return std::string (info.param.name); });

// Above the clamp the shelf's pole and zero sit where tan (1.553343) = 57.29 puts them.
TEST (FirstOrderSection, ClampedPrewarpUsesTheCeilingTangent)
{
    ostrel::FirstOrderSection s;
    s.fs = 8000.0;
    s.setLowShelf (4927.71 * 2.0 * kPi, 0.5);
    const double K = 16000.0;
    const double wa = K * (1.0 + s.a1) / (1.0 - s.a1); // the pole -a1 mapped back
    EXPECT_NEAR (wa / K, 57.29, 0.01);
}

} // namespace
