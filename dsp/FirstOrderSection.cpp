#include "dsp/FirstOrderSection.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{
namespace
{
// Keeps the prewarped corner below the Nyquist frequency (0.49444 * pi rad), so tan stays finite.
constexpr double maxPrewarp = 1.553343;
} // namespace

void FirstOrderSection::setLowShelf (double omega, double gainAtDc) noexcept
{
    const double K = 2.0 * fs;
    double t = omega / K;
    t = t < 1e-6 ? 1e-6 : std::min (t, maxPrewarp);
    const double wa = K * std::tan (t);

    b0 = (gainAtDc * wa + K) / (K + wa);
    b1 = (gainAtDc * wa - K) / (K + wa);
    a1 = (wa - K) / (K + wa);
}

void FirstOrderSection::setHighPass (double omega) noexcept
{
    const double K = 2.0 * fs;
    double t = omega / K;
    t = t < 1e-9 ? 1e-9 : std::min (t, maxPrewarp);
    const double wa = K * std::tan (t);

    b0 = K / (K + wa);
    b1 = -K / (K + wa);
    a1 = (wa - K) / (K + wa);
}

} // namespace ostrel
