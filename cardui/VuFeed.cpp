#include "cardui/VuFeed.h"

#include <cmath>

namespace cardui
{
void VuFeed::block (int meterMode, bool power, double grDb, double level, int numSamples)
{
    auto target = 0.0;

    if (power && meterMode == 1)
    {
        target = std::pow (10.0, grDb / 20.0);
    }
    else if (power && meterMode >= 2)
    {
        const auto ref =
            meterMode == 3 ? 0.251188643150958 : (meterMode == 5 ? 0.19952623149688797 : 0.12589254117941673);
        target = level * 1.1107207345 / ref;
    }

    const auto dt = numSamples / sampleRate;
    const auto steps = dt > 0.0 ? (int) std::ceil (dt / 0.0005) : 0;
    const auto h = steps != 0 ? dt / steps : 0.0;

    // A NaN or infinite target (a non-finite level in an output mode) would
    // leave the needle NaN for good; such a block does not move it.
    if (steps > 0 && std::isfinite (target))
    {
        // A damped spring: 2.157 Hz, damping ratio 0.813, 0.15 bounce off the stops.
        const auto rest = target / 1.4125;
        auto p = pos;
        auto v = vel;

        for (auto k = 0; k < steps; ++k)
        {
            const auto a = (rest - p) * 183.60250000000002 + v * (-22.0323);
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

        pos = p;
        vel = v;
    }

    needleOut.store ((float) pos);

    // The header's smoothing never recovers from a non-finite figure, so such
    // a reading keeps the last one shown, as the needle does.
    if (const auto figure = power ? (float) grDb : 0.0f; std::isfinite (figure))
        grDbOut.store (figure);

    mode.store (meterMode);
    active.store (meterMode != 0 && power);
}
} // namespace cardui
