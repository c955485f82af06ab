/*
 * Models an optical gain cell as six one-pole stages that each track the drive level in dB. Each
 * stage has its own attack coefficient (used when the drive falls below it) and release
 * coefficient. The output is their weighted average. prepare must run first, because it sets fs
 * and every coefficient.
 */
#include "dsp/OptoCellDSP.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{
namespace
{
// The weights sum to 1, so a steady drive returns that same drive.
constexpr double kWeights[6] = { 0.12, 0.115, 0.345, 0.3, 0.09, 0.03 };
constexpr double kUpBaseSeconds[2] = { 0.1419, 0.5 };
} // namespace

double OptoCellDSP::coefficient (double seconds) const
{
    return seconds > 0.0 ? 1.0 - std::exp (-1.0 / (seconds * fs)) : 1.0;
}

void OptoCellDSP::prepare (double sampleRate)
{
    fs = sampleRate;

    const double downSeconds[6] = { 0.000113, 0.000113, 0.000113, 0.000954, 0.060110000000000004, 5.3567 };
    const double upSeconds[6] = { 0.000113, 0.00363, 0.1419, 0.1419, 0.5, 0.5 };
    const int selectors[6] = { -1, -1, 0, 0, 1, 1 };

    for (int i = 0; i < 6; ++i)
    {
        coefDown[i] = 1.0 - std::exp (-1.0 / (downSeconds[i] * fs));
        coefUp[i] = 1.0 - std::exp (-1.0 / (upSeconds[i] * fs));
        upSelector[i] = selectors[i];
        stage[i] = 0.0;
    }

    lastGainDb = 0.0;
    countdown = 0;
    upDepth = -1.0;
}

double OptoCellDSP::process (double drive)
{
    const int old = countdown;
    countdown = old - 1;

    if (old <= 1)
    {
        countdown = 32;
        const double G = lastGainDb;

        // Stage 4's down time in ms follows the last gain, clamped to 20 to 80 ms (60.11 ms at 0
        // dB, about 42.8 ms at -20 dB).
        double T5 = 0.8651 * G + 60.11;
        T5 = T5 < 20.0 ? 0.02 : std::min (T5, 80.0) * 0.001;

        // Stage 5's down time also follows the last gain: 5356.7 ms at 0 dB and about 1461 ms at
        // -10 dB, clamped to 150 to 6000 ms.
        double T6 = 5356.7 * std::exp (0.12994 * G);
        T6 = T6 < 150.0 ? 0.15 : std::min (T6, 6000.0) * 0.001;

        coefDown[4] = 1.0 - std::exp (-1.0 / (fs * T5));
        coefDown[5] = 1.0 - std::exp (-1.0 / (T6 * fs));
    }

    const double depth = drive < 0.0 ? -drive : 0.0;

    // Same depth, same release scale, same coefficients: a drive that repeats (0 below the threshold) costs
    // no pow and no exp.
    if (! (depth == upDepth))
    {
        upDepth = depth;
        // Deeper drive shortens the shared release times; at a depth of 9.2, e is 0.5, so 0.1419 s
        // becomes about 0.071 s.
        const double e = depth > 0.0 ? 1.0 / (std::pow (depth / 9.2, 0.48) + 1.0) : 1.0;
        upCoef[0] = coefficient (kUpBaseSeconds[0] * e);
        upCoef[1] = coefficient (kUpBaseSeconds[1] * e);
    }

    for (int i = 0; i < 6; ++i)
    {
        const double s = stage[i];
        const int k = upSelector[i];
        const double c = s > drive ? coefDown[i] : (k < 0 ? coefUp[i] : upCoef[k]);
        stage[i] = (drive - s) * c + s;
    }

    double gain = 0.0;
    for (int i = 0; i < 6; ++i)
        gain = gain + kWeights[i] * stage[i];

    lastGainDb = gain;
    return gain;
}

} // namespace ostrel
