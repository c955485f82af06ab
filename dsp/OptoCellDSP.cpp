#include "dsp/OptoCellDSP.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{
namespace
{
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

double OptoCellDSP::upwardCoefficient (int k, double depth)
{
    if (! (depth == upDepth))
    {
        upDepth = depth;
        upScaleReady = false;
        upCoefReady[0] = upCoefReady[1] = false;
    }

    if (! upCoefReady[k])
    {
        if (! upScaleReady)
        {
            upScale = depth > 0.0 ? 1.0 / (std::pow (depth / 9.2, 0.48) + 1.0) : 1.0;
            upScaleReady = true;
        }

        upCoef[k] = coefficient (kUpBaseSeconds[k] * upScale);
        upCoefReady[k] = true;
    }

    return upCoef[k];
}

double OptoCellDSP::process (double drive)
{
    const int old = countdown;
    countdown = old - 1;

    if (old <= 1)
    {
        countdown = 32;
        const double G = lastGainDb;

        double T5 = 0.8651 * G + 60.11;
        T5 = T5 < 20.0 ? 0.02 : std::min (T5, 80.0) * 0.001;

        double T6 = 5356.7 * std::exp (0.12994 * G);
        T6 = T6 < 150.0 ? 0.15 : std::min (T6, 6000.0) * 0.001;

        coefDown[4] = 1.0 - std::exp (-1.0 / (fs * T5));
        coefDown[5] = 1.0 - std::exp (-1.0 / (T6 * fs));
    }

    const double depth = drive < 0.0 ? -drive : 0.0;

    // The upward coefficients are read only by a stage at or below the drive; they are worked out on the first
    // such read, so a call in which every stage falls costs no pow and no exp.
    for (int i = 0; i < 6; ++i)
    {
        const double s = stage[i];
        double c;

        if (s > drive)
            c = coefDown[i];
        else if (upSelector[i] < 0)
            c = coefUp[i];
        else
            c = upwardCoefficient (upSelector[i], depth);

        stage[i] = (drive - s) * c + s;
    }

    double gain = 0.0;
    for (int i = 0; i < 6; ++i)
        gain = gain + kWeights[i] * stage[i];

    lastGainDb = gain;
    return gain;
}

} // namespace ostrel
