/*
 * Computes the leveler's output one frame at a time in its most direct form. prepare sets the
 * sample rate and channel count, builds the fixed detector and high-pass filters, and resets the
 * six gain stages. setControls stores the controls and rebuilds the two emphasis sections only
 * when hfEmphasis changes. processSample runs each channel through five first-order detector
 * sections and follows the louder result with an envelope. It turns that level into a drive,
 * smooths the drive through cell into grDb, and applies it together with gain and mix, always
 * using the controls last passed to setControls.
 */
#include "ReferenceLeveler.h"

#include <algorithm>
#include <cmath>

namespace reference
{
namespace
{
// Piecewise-linear interpolation over nine nodes spaced evenly on [0, 1], with h clamped to that
// range first. For h = 0.3 the loop stops at i = 3, the fraction is (0.3 - 0.25) / 0.125 = 0.4,
// and depthTable gives -17.81 + 0.4 * (-17.92 + 17.81) = -17.854.
double lookup (const double* table, double h)
{
    static const double nodes[9] = { 0.0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0 };
    double m = h;
    if (m < 0.0)
        m = 0.0;
    if (m > 1.0)
        m = 1.0;
    for (int i = 1; i <= 8; ++i)
        if (nodes[i] >= m)
            return (table[i] - table[i - 1]) * ((m - nodes[i - 1]) / (nodes[i] - nodes[i - 1])) + table[i - 1];
    return table[8];
}

// Node values for the emphasis depth in dB and, in poleTable, the back shelf's corner in Hz, which
// setControls multiplies by 2*pi. The depth is 0 at h = 1, which setControls turns into flat
// sections.
const double depthTable[9] = { -18.01, -17.88, -17.81, -17.92, -17.95, -17.55, -15.86, -10.98, 0.0 };
const double poleTable[9] = { 21.77, 23.9, 26.73, 32.07, 39.33, 50.27, 72.3, 124.73, 1000.0 };
} // namespace

// One first-order section in direct form I: y = b0*x + b1*x[n-1] - a1*y[n-1]. A default Section
// has b0 = 1 and the rest 0, so it passes its input through unchanged.
double ReferenceLeveler::run (Section& s, double x)
{
    double y = (s.b0 * x + s.b1 * s.x1) - s.a1 * s.y1;
    s.x1 = x;
    s.y1 = y;
    return y;
}

// Prewarped bilinear transform of a first-order shelf with gain g at DC and 1 at Nyquist. At z = 1
// the response is 2*g*wa / (2*wa) = g, and at z = -1 it is 2K / 2K = 1. omega is in radians per
// second.
void ReferenceLeveler::lowShelf (Section& s, double omega, double g) const
{
    double K = 2.0 * fs;
    double t = omega / K;
    // The clamp keeps tan finite and positive. The upper bound lies below pi/2, where tan has its
    // pole, so a corner above what the rate allows saturates instead of wrapping.
    if (t < 1e-6)
        t = 1e-6;
    else
        t = std::min (t, 1.553343);
    double wa = K * std::tan (t);
    s.b0 = (g * wa + K) / (K + wa);
    s.b1 = (g * wa - K) / (K + wa);
    s.a1 = (wa - K) / (K + wa);
}

// Same transform for a first-order high-pass: b0 + b1 = 0 gives zero gain at DC, and the gain at
// Nyquist is 1.
void ReferenceLeveler::highPass (Section& s, double omega) const
{
    double K = 2.0 * fs;
    double t = omega / K;
    if (t < 1e-9)
        t = 1e-9;
    else
        t = std::min (t, 1.553343);
    double wa = K * std::tan (t);
    s.b0 = K / (K + wa);
    s.b1 = -K / (K + wa);
    s.a1 = (wa - K) / (K + wa);
}

// One-pole smoothing coefficient for a time constant in seconds. Zero or negative times give 1,
// which jumps straight to the target. At 48 kHz, 0.02 s gives 1 - exp(-1/960), about 0.00104.
double ReferenceLeveler::coefficient (double seconds) const
{
    if (seconds <= 0.0)
        return 1.0;
    return 1.0 - std::exp (-1.0 / (seconds * fs));
}

void ReferenceLeveler::prepare (double sampleRate, int channels)
{
    // Non-positive rates fall back to 48 kHz, and channel counts clamp to 1 or 2. The filters for
    // both channels are built either way.
    fs = sampleRate > 0.0 ? sampleRate : 48000.0;
    numChannels = channels >= 2 ? 2 : 1;

    for (int ch = 0; ch < 2; ++ch)
    {
        for (auto& s : detector[ch])
            s = Section();
        lowShelf (detector[ch][0], 1991.769742375929, 0.7079457843841379);
        lowShelf (detector[ch][1], 17210.90119342632, 0.9262964507772893);
        lowShelf (detector[ch][2], 18.84955592153876, 2.51188643150958);
        highPassWet[ch] = Section();
        highPass (highPassWet[ch], 41.97167785195963);
    }

    const double downTimes[6] = { 0.000113, 0.000113, 0.000113, 0.000954, 0.060110000000000004, 5.3567 };
    const double upTimes[6] = { 0.000113, 0.00363, 0.1419, 0.1419, 0.5, 0.5 };
    // A selector of -1 makes a stage release with its fixed up coefficient. Selectors 0 and 1 pick
    // from dynamicUp in cell, so the release speed of stages 2 to 5 follows the drive.
    const int selectors[6] = { -1, -1, 0, 0, 1, 1 };
    for (int i = 0; i < 6; ++i)
    {
        down[i] = coefficient (downTimes[i]);
        up[i] = coefficient (upTimes[i]);
        selector[i] = selectors[i];
        stages[i] = 0.0;
    }
    lastGain = 0.0;
    // A countdown of 0 makes the first cell call recompute the two slow attack coefficients.
    countdown = 0;

    releaseCoef = 1.0 - std::exp (-1.0 / (0.0002 * fs));
    smoothCoef = 1.0 - std::exp (-1.0 / (0.02 * fs));
    env = 0.0;
    // -1 marks the smoothed controls as unseeded, so the first processed frame jumps to the
    // control values instead of gliding from zero.
    smP = smG = smM = lastEmphasis = -1.0;
    grDb = 0.0;
}

void ReferenceLeveler::setControls (const ostrel::RealtimeControls& c)
{
    controls = c;
    // Exact comparison: any change in hfEmphasis rebuilds sections 3 and 4. The other controls are
    // only stored and take effect in processSample.
    if (c.hfEmphasis == lastEmphasis)
        return;
    lastEmphasis = c.hfEmphasis;
    double h = c.hfEmphasis;
    double r = lookup (depthTable, h);
    for (int ch = 0; ch < 2; ++ch)
    {
        Section& shelf = detector[ch][3];
        Section& back = detector[ch][4];
        // At zero depth both sections become pass-through.
        if (std::fabs (r) <= 1e-9)
        {
            shelf.b0 = back.b0 = 1.0;
            shelf.b1 = back.b1 = 0.0;
            shelf.a1 = back.a1 = 0.0;
            continue;
        }
        // The shelf applies r dB below fc and the back shelf undoes it below fp, so the net cut
        // sits mainly between fp and fc. At h = 0, fc = exp(8.35044), about 4232 Hz, and u is
        // about 0.126. lookup clamps h but fc uses the raw h, so out-of-range emphasis still moves
        // fc.
        double u = std::pow (10.0, r / 20.0);
        double fc = std::exp (0.1691 * h + 8.35044);
        lowShelf (shelf, fc * 6.283185307179586, u);
        double H = std::pow (10.0, r / -20.0);
        double fp = lookup (poleTable, h);
        lowShelf (back, fp * 6.283185307179586, H);
    }
}

double ReferenceLeveler::cell (double drive)
{
    // The two slowest attack times are recomputed on every 32nd call, starting with the first call
    // after prepare. They come from the previous output: with lastGain 0, T5 = 60.11 ms and T6 =
    // 5356.7 ms, matching downTimes[4] and [5]. T5 is held within 20 to 80 ms and T6 within 150 to
    // 6000 ms before conversion to seconds.
    int old = countdown;
    countdown = old - 1;
    if (old <= 1)
    {
        countdown = 32;
        double G = lastGain;
        double T5 = 0.8651 * G + 60.11;
        if (T5 < 20.0)
            T5 = 0.02;
        else
            T5 = std::min (T5, 80.0) * 0.001;
        double T6 = 5356.7 * std::exp (0.12994 * G);
        if (T6 < 150.0)
            T6 = 0.15;
        else
            T6 = std::min (T6, 6000.0) * 0.001;
        down[4] = 1.0 - std::exp (-1.0 / (fs * T5));
        down[5] = 1.0 - std::exp (-1.0 / (T6 * fs));
    }

    // Only a negative drive, meaning gain reduction, shortens the release. e = 1 / ((d/9.2)^0.48 +
    // 1), so d = 9.2 dB halves the 0.1419 s and 0.5 s release times. A drive of zero or above
    // keeps them.
    double d = drive < 0.0 ? -drive : 0.0;
    double e = 1.0;
    if (d > 0.0)
        e = 1.0 / (std::pow (d / 9.2, 0.48) + 1.0);
    double dynamicUp[2] = { coefficient (0.1419 * e), coefficient (0.5 * e) };

    for (int i = 0; i < 6; ++i)
    {
        double c;
        // A stage above the drive is heading toward more reduction, so it uses its attack
        // coefficient; otherwise it releases. Each stage is a one-pole follower of the drive.
        if (stages[i] > drive)
            c = down[i];
        else if (selector[i] < 0)
            c = up[i];
        else
            c = dynamicUp[selector[i]];
        stages[i] = (drive - stages[i]) * c + stages[i];
    }

    // The weights sum to 1, so once every stage has settled on the drive the result equals the
    // drive.
    const double weights[6] = { 0.12, 0.115, 0.345, 0.3, 0.09, 0.03 };
    double gain = 0.0;
    for (int i = 0; i < 6; ++i)
        gain = gain + weights[i] * stages[i];
    lastGain = gain;
    return gain;
}

void ReferenceLeveler::processSample (const double* in, double* out)
{
    // Bypass copies the input and reports no reduction without advancing any smoother, filter or
    // stage, so they all resume where they stopped.
    if (controls.bypass)
    {
        for (int ch = 0; ch < numChannels; ++ch)
            out[ch] = in[ch];
        grDb = 0.0;
        return;
    }

    if (smP < 0.0)
        smP = controls.peakReduction;
    else
        smP = (controls.peakReduction - smP) * smoothCoef + smP;

    if (smM < 0.0)
        smM = controls.mix;
    else
        smM = (controls.mix - smM) * smoothCoef + smM;

    // Gain maps linearly to dB. For example, 0.5 gives 48.8416*0.5 - 22.6551 = 1.7657 dB, about
    // 1.225 linear. A gain of 0 or below mutes the wet path.
    double g = controls.gain;
    double a = 0.0;
    if (g > 0.0)
        a = std::pow (10.0, (48.8416 * g - 22.6551) / 20.0);
    if (smG < 0.0)
        smG = a;
    else
        smG = (a - smG) * smoothCoef + smG;

    double P = smP;

    // Detection is linked: the louder filtered channel drives both.
    double x = 0.0;
    for (int ch = 0; ch < numChannels; ++ch)
    {
        double y = in[ch];
        for (auto& s : detector[ch])
            y = run (s, y);
        x = std::max (x, std::fabs (y));
    }

    // An envelope near zero reseeds straight from the level. A rise uses an attack time that
    // shrinks with the jump in dB: 3 ms for no jump, and 0.003 / (1 + 1) = 1.5 ms for 2 dB. A fall
    // uses the fixed 0.2 ms release.
    if (env <= 1e-12)
        env = x;
    else if (x > env)
    {
        double D = 20.0 * std::log10 (x / env);
        double T = 0.003 / (std::pow (D * 0.5, 3.0) + 1.0);
        double c = 1.0 - std::exp (-1.0 / (T * fs));
        env = (x - env) * c + env;
    }
    else
        env = (x - env) * releaseCoef + env;

    // The floor keeps log10 finite on silence, so l never drops below -10.
    double l = std::log10 (std::max (env * 1.5707963267948966, 1e-10));

    double drive = 0.0;
    // At peak reduction 0.3 or below the drive stays 0, which lets the stages release toward no
    // reduction.
    if (P > 0.3)
    {
        double L = 20.0 * l + 0.665;
        if (! controls.limit)
        {
            double t = (58.4532 * P) * P + -129.1978 * P + 28.506;
            double o = L - t;
            // Soft knee: sqrt(o^2 + c) + o tends to 0 well below the threshold t and to 2*o well
            // above it, so reduction approaches about 0.776 dB per dB over. At P = 0.8, t = 37.41
            // - 103.36 + 28.51 = -37.44.
            drive = (std::sqrt (o * o + 5.542728489999999) + o) * -0.38818320064406475;
        }
        else
        {
            double t = (68.044 * P) * P + -141.0137 * P + 32.6171;
            double u = -0.27501 * P + 0.31826;
            // The slope factor follows P. At P = 0.8, u = 0.09825 and f = -0.5 * 0.90175, about
            // -0.451, so well above t the reduction nears 0.90 dB per dB.
            double f = u < 0.01 ? -0.495 : -0.5 * (1.0 - std::min (u, 1.0));
            double o = L - t;
            drive = (std::sqrt (o * o + 8.836945290000001) + o) * f;
        }
    }

    grDb = cell (drive);
    double v = std::pow (10.0, grDb / 20.0);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        double w = v * in[ch];
        // The wet high-pass runs only while reduction is active. Otherwise its state is cleared,
        // so it starts from rest when P rises above 0.3 again.
        if (P > 0.3)
            w = run (highPassWet[ch], w);
        else
            highPassWet[ch].x1 = highPassWet[ch].y1 = 0.0;
        // Mix is clamped to [0, 1] after smoothing, so out-of-range mix values still move the
        // smoother.
        double k = std::min (std::max (smM, 0.0), 1.0);
        out[ch] = (1.0 - k) * in[ch] + k * (w * smG);
    }
}

} // namespace reference
