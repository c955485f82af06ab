#include "dsp/RealtimeDSP.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{
namespace
{
constexpr double kTwoPi = 6.283185307179586;

double follow (double state, double target, double coef) noexcept
{
    return (target - state) * coef + state;
}

double followOrTake (double state, double target, double coef) noexcept
{
    return state < 0.0 ? target : follow (state, target, coef);
}

double finiteOr (double value, double fallback) noexcept
{
    return std::isfinite (value) ? value : fallback;
}
} // namespace

void RealtimeDSP::prepare (double sampleRate, int n)
{
    fs = sampleRate > 0.0 ? sampleRate : 48000.0;
    numChannels = n >= 2 ? 2 : 1;

    for (auto* pair : { emphasisShelf, emphasisReturn, shelf317, shelf2739, shelf3, wetHighPass })
        for (int ch = 0; ch < 2; ++ch)
            pair[ch].fs = fs;

    for (int ch = 0; ch < 2; ++ch)
    {
        emphasisShelf[ch].setIdentity();
        emphasisReturn[ch].setIdentity();
        shelf317[ch].setLowShelf (1991.769742375929, 0.7079457843841379);
        shelf2739[ch].setLowShelf (17210.90119342632, 0.9262964507772893);
        shelf3[ch].setLowShelf (18.84955592153876, 2.51188643150958);
        wetHighPass[ch].setHighPass (41.97167785195963);
    }

    cell.prepare (fs);

    envReleaseCoef = 1.0 - std::exp (-1.0 / (0.0002 * fs));
    smoothCoef = 1.0 - std::exp (-1.0 / (0.02 * fs));

    for (auto* pair : { emphasisShelf, emphasisReturn, shelf317, shelf2739, shelf3, wetHighPass })
        for (int ch = 0; ch < 2; ++ch)
            pair[ch].reset();

    env = 0.0;
    smPeakReduction = -1.0;
    smGain = -1.0;
    smMix = -1.0;
    lastEmphasis = -1.0;
    grDb = 0.0;
    emphasisActive = false;
}

void RealtimeDSP::setControls (const RealtimeControls& c)
{
    // A non-finite control would settle in the smoothers and filters for good; it counts as its default.
    const RealtimeControls defaults;
    controls = c;
    controls.peakReduction = finiteOr (c.peakReduction, defaults.peakReduction);
    controls.gain = finiteOr (c.gain, defaults.gain);
    controls.hfEmphasis = finiteOr (c.hfEmphasis, defaults.hfEmphasis);
    controls.mix = finiteOr (c.mix, defaults.mix);

    const double h = controls.hfEmphasis;
    if (h == lastEmphasis)
        return;

    lastEmphasis = h;
    const double r = emphasisLowShelfDepthDb (h);

    emphasisActive = std::abs (r) > 1e-9;

    if (! emphasisActive)
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            emphasisShelf[ch].setIdentity();
            emphasisReturn[ch].setIdentity();
        }
        return;
    }

    const double u = std::pow (10.0, r / 20.0);
    const double fc = std::exp (0.1691 * h + 8.35044);
    const double H = std::pow (10.0, r / -20.0);
    const double fp = emphasisReturnPoleHz (h);

    for (int ch = 0; ch < 2; ++ch)
    {
        emphasisShelf[ch].setLowShelf (fc * kTwoPi, u);
        emphasisReturn[ch].setLowShelf (fp * kTwoPi, H);
    }
}

// Only a new gain control costs a power of ten.
double RealtimeDSP::makeUpTargetFor (double g)
{
    if (! (g == makeUpControl))
    {
        makeUpControl = g;
        makeUpTarget = g <= 0.0 ? 0.0 : std::pow (10.0, (48.8416 * g - 22.6551) / 20.0);
    }
    return makeUpTarget;
}

// A repeated grDb, as at rest below the threshold, costs no power of ten.
double RealtimeDSP::wetGainFor (double gainDb)
{
    if (! (gainDb == wetGainDb))
    {
        wetGainDb = gainDb;
        wetGain = std::pow (10.0, gainDb / 20.0);
    }
    return wetGain;
}

double RealtimeDSP::detectorInput (int ch, double x)
{
    double y = shelf3[ch].process (shelf2739[ch].process (shelf317[ch].process (x)));

    if (emphasisActive)
        return emphasisReturn[ch].process (emphasisShelf[ch].process (y));

    // Identity sections give y back, or a zero of the other sign, which the detector cannot see: it takes
    // magnitudes, and sums and products of values that differ only in the sign of a zero differ the same
    // way. Their states still follow, for when the emphasis comes back.
    emphasisShelf[ch].x1 = y;
    emphasisShelf[ch].y1 = y;
    emphasisReturn[ch].x1 = y;
    emphasisReturn[ch].y1 = y;
    return y;
}

void RealtimeDSP::processSample (const double* in, double* out)
{
    const int n = numChannels;

    if (controls.bypass)
    {
        for (int ch = 0; ch < n; ++ch)
            out[ch] = in[ch];
        grDb = 0.0;
        return;
    }

    // A non-finite sample from upstream would stay in every state for good; it counts as silence.
    double x[2] = { finiteOr (in[0], 0.0), 0.0 };
    if (n > 1)
        x[1] = finiteOr (in[1], 0.0);

    smPeakReduction = followOrTake (smPeakReduction, controls.peakReduction, smoothCoef);
    smMix = followOrTake (smMix, controls.mix, smoothCoef);
    smGain = followOrTake (smGain, makeUpTargetFor (controls.gain), smoothCoef);
    const double P = smPeakReduction;

    double detector = 0.0;
    for (int ch = 0; ch < n; ++ch)
        detector = std::max (detector, std::abs (detectorInput (ch, x[ch])));

    if (env <= 1e-12)
    {
        env = detector;
    }
    else if (detector > env)
    {
        const double D = 20.0 * std::log10 (detector / env);
        const double T = 0.003 / (std::pow (D * 0.5, 3.0) + 1.0);
        env = follow (env, detector, 1.0 - std::exp (-1.0 / (T * fs)));
    }
    else
    {
        env = follow (env, detector, envReleaseCoef);
    }

    const bool active = P > 0.3;
    double drive = 0.0;

    // The level is read only above the 0.3 boundary, so its log10 is skipped below it.
    if (active)
    {
        const double l = std::log10 (std::max (env * 1.5707963267948966, 1e-10));
        const double L = 20.0 * l + 0.665;

        if (controls.limit)
        {
            const double t = (68.044 * P) * P - 141.0137 * P + 32.6171;
            const double u = -0.27501 * P + 0.31826;
            const double f = u < 0.01 ? -0.495 : -0.5 * (1.0 - std::min (u, 1.0));
            const double o = L - t;
            drive = (std::sqrt (o * o + 8.836945290000001) + o) * f;
        }
        else
        {
            const double t = (58.4532 * P) * P - 129.1978 * P + 28.506;
            const double o = L - t;
            drive = (std::sqrt (o * o + 5.542728489999999) + o) * -0.38818320064406475;
        }
    }

    grDb = cell.process (drive);
    const double v = wetGainFor (grDb);
    const double k = std::min (std::max (smMix, 0.0), 1.0);

    for (int ch = 0; ch < n; ++ch)
    {
        double w = v * x[ch];

        if (active)
            w = wetHighPass[ch].process (w);
        else
            wetHighPass[ch].reset();

        out[ch] = (1.0 - k) * x[ch] + k * (w * smGain);
    }
}

} // namespace ostrel
