/*
 * Builds deterministic stereo test material from a seeded xorshift generator. Each frame sums
 * low-passed noise under a slow swell, a decaying 48 Hz thump every 0.45 s, a gated tone burst
 * and, now and then, a short click, mixed in different amounts per channel. The whole buffer is
 * then scaled so its largest magnitude equals peakLevel. The gap is zeroed after scaling, so the
 * peak is measured over the complete material.
 */
#include "TestSignal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace testsignal
{

std::vector<double> program (double sampleRate, double seconds, unsigned seed, double peakLevel, double gapSeconds)
{
    const int frames = int (sampleRate * seconds);
    std::vector<double> out (2 * std::size_t (frames));
    std::uint64_t state = 0x2545f4914f6cdd1dull ^ (std::uint64_t (seed) * 0x9e3779b97f4a7c15ull);
    auto noise = [&state]
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // Three xorshift steps, after which the top 53 bits are scaled into [-1, 1).
        return double (state >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    };

    const double twoPi = 6.283185307179586;
    // The tone's pitch depends on the seed: 330 Hz plus 40 Hz times (seed mod 7).
    const double toneHz = 330.0 + 40.0 * (seed % 7);
    double lowL = 0.0, lowR = 0.0;

    for (int i = 0; i < frames; ++i)
    {
        const double t = i / sampleRate;
        const double swell = 0.3 + 0.25 * std::sin (twoPi * 0.31 * t) + 0.2 * std::sin (twoPi * 2.3 * t + seed);

        // A one-pole low-pass on fresh noise, with a different coefficient per channel so the
        // channels differ.
        lowL += (noise() - lowL) * 0.3;
        lowR += (noise() - lowR) * 0.22;

        const double beat = std::fmod (t, 0.45);
        const double thump = std::exp (-beat * 15.0) * std::sin (twoPi * 48.0 * beat);

        const double burstPhase = std::fmod (t + 0.1 * seed, 0.8);
        const double gate = burstPhase < 0.3 ? std::sin (3.14159 * burstPhase / 0.3) : 0.0;
        const double tone = gate * (std::sin (twoPi * toneHz * t) + 0.3 * std::sin (twoPi * 3.0 * toneHz * t));

        // Clicks fill the first 8 frames of every 9973 and enter the right channel inverted and
        // scaled by 0.7.
        const double click = (i % 9973) < 8 ? 1.5 * noise() : 0.0;

        out[2 * std::size_t (i)] = swell * lowL + 0.5 * thump + 0.35 * tone + click;
        out[2 * std::size_t (i) + 1] = 0.8 * swell * lowR + 0.45 * thump + 0.15 * tone - 0.7 * click;
    }

    double peak = 0.0;
    for (double s : out)
        peak = std::max (peak, std::abs (s));
    for (double& s : out)
        s *= peakLevel / peak;

    // The gap starts at the middle frame and is cut off at the end of the buffer. Each frame spans
    // two interleaved samples, hence the doubled offsets.
    const auto gapStart = std::size_t (frames / 2);
    const auto gapEnd = std::min (std::size_t (frames), gapStart + std::size_t (gapSeconds * sampleRate));
    std::fill (out.begin() + std::ptrdiff_t (2 * gapStart), out.begin() + std::ptrdiff_t (2 * gapEnd), 0.0);

    return out;
}

} // namespace testsignal
