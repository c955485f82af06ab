/*
 * Maps the normalised HF Emphasis setting to two detector parameters: the emphasis depth in dB and
 * the return shelf's pole in Hz. Each mapping interpolates linearly between nine evenly spaced
 * nodes from 0 to 1.
 */
#include "dsp/EmphasisMapping.h"

namespace ostrel
{
namespace
{
double interpolate (const double (&nodes)[9], const double (&values)[9], double h)
{
    // Clamped to [0, 1]. Example: 0.8 falls in the 0.75 to 0.875 segment, giving depth -15.86 +
    // 4.88 × 0.4 ≈ -13.91 dB.
    const double m = h < 0.0 ? 0.0 : (h > 1.0 ? 1.0 : h);

    // A value exactly on a node uses the segment that ends there.
    for (int i = 1; i <= 8; ++i)
        if (nodes[i] >= m)
            return (values[i] - values[i - 1]) * ((m - nodes[i - 1]) / (nodes[i] - nodes[i - 1])) + values[i - 1];

    return values[8]; // only for a NaN
}
} // namespace

double emphasisLowShelfDepthDb (double hfEmphasis)
{
    static const double kNodeV[9] = { 0.0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0 };
    static const double kNodeDepth[9] = { -18.01, -17.88, -17.81, -17.92, -17.95, -17.55, -15.86, -10.98, 0.0 };
    return interpolate (kNodeV, kNodeDepth, hfEmphasis);
}

double emphasisReturnPoleHz (double hfEmphasis)
{
    static const double kNodeV[9] = { 0.0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0 };
    static const double kNodePole[9] = { 21.77, 23.9, 26.73, 32.07, 39.33, 50.27, 72.3, 124.73, 1000.0 };
    return interpolate (kNodeV, kNodePole, hfEmphasis);
}

} // namespace ostrel
