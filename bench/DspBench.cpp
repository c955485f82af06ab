/*
 * Benchmarks the realtime leveler's per-sample path on ten seconds of generated stereo material,
 * under several control settings. makeProgram builds the interleaved frames, and program() caches
 * them so generation happens once, before any timed loop. runLeveler prepares a RealtimeDSP and
 * re-sends the controls at the start of every 512-frame block. It then passes each frame through
 * processSample and reports the time per frame. Each registered case changes only the controls or
 * the channel count.
 */
#include "dsp/RealtimeDSP.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kFrames = 480000; // ten seconds
constexpr int kBlock = 512;

/** Ten seconds of stereo program material: enveloped noise, tone bursts and low thumps, peaking near -1 dBFS,
    with the two channels mixed differently. Interleaved left, right. */
std::vector<double> makeProgram()
{
    std::vector<double> frames (2 * kFrames);
    // A fixed seed makes the xorshift noise, and so the whole program, identical on every run.
    std::uint64_t seed = 0x9e3779b97f4a7c15ull;
    auto noise = [&seed]
    {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        // Keeps the top 53 bits of the state and scales them into [-1, 1).
        return double (seed >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    };

    const double twoPi = 6.283185307179586;
    double lowL = 0.0, lowR = 0.0;

    for (int i = 0; i < kFrames; ++i)
    {
        const double t = i / kRate;
        // A slow level envelope built from sines at 0.23 Hz and 1.7 Hz, so the leveler sees rising
        // and falling levels.
        const double swell = 0.35 + 0.3 * std::sin (twoPi * 0.23 * t) + 0.2 * std::sin (twoPi * 1.7 * t + 1.0);

        // One-pole low-passed noise, with a different coefficient per channel so that left and
        // right differ.
        lowL += (noise() - lowL) * 0.2;
        lowR += (noise() - lowR) * 0.25;

        const double beat = std::fmod (t, 0.5);
        // A thump every half second: an exponential decay times a sine near 52 Hz whose pitch
        // falls through the beat.
        const double thump = std::exp (-beat * 18.0) * std::sin (twoPi * 52.0 * beat * (1.0 - 0.4 * beat));

        const double burstPhase = std::fmod (t, 0.7);
        // Half-sine gate open for the first 0.25 s of every 0.7 s; the tone is 440 Hz plus 1320
        // Hz.
        const double burstGate = burstPhase < 0.25 ? std::sin (3.14159 * burstPhase / 0.25) : 0.0;
        const double tone = burstGate * (std::sin (twoPi * 440.0 * t) + 0.4 * std::sin (twoPi * 1320.0 * t));

        frames[2 * i] = swell * lowL + 0.55 * thump + 0.30 * tone;
        frames[2 * i + 1] = swell * lowR + 0.50 * thump + 0.18 * tone;
    }

    // The peak is taken over both channels together, so scaling keeps their balance.
    double peak = 0.0;
    for (double s : frames)
        peak = std::max (peak, std::abs (s));
    for (double& s : frames)
        s *= 0.891 / peak; // -1 dBFS

    return frames;
}

const std::vector<double>& program()
{
    // Built on the first call, which runLeveler makes before its timed loop; every case shares the
    // same frames.
    static const std::vector<double> frames = makeProgram();
    return frames;
}

void runLeveler (benchmark::State& state, ostrel::RealtimeControls controls, int channels)
{
    const auto& frames = program();
    ostrel::RealtimeDSP dsp;
    dsp.prepare (kRate, channels);
    // Two slots whether the DSP runs one channel or two.
    double out[2] = {};

    for (auto _ : state)
    {
        for (int start = 0; start < kFrames; start += kBlock)
        {
            // Controls are set at each block start, as a host block would, so that cost is part of
            // the timing.
            dsp.setControls (controls);
            // 480000 is not a multiple of 512: the last block runs from 479744 and holds 256
            // frames.
            const int end = std::min (start + kBlock, kFrames);
            for (int i = start; i < end; ++i)
            {
                dsp.processSample (&frames[2 * i], out);
                // Keeps the compiler from dropping the per-sample work whose output is otherwise
                // unused.
                benchmark::DoNotOptimize (out);
            }
        }
        benchmark::DoNotOptimize (dsp.grDb);
    }

    // The value kFrames is multiplied by the iteration count, divided by elapsed time and then
    // inverted, giving the time per frame.
    state.counters["ns_per_frame"] =
        benchmark::Counter (double (kFrames),
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

ostrel::RealtimeControls withPeakReduction (double p, bool limit)
{
    ostrel::RealtimeControls c;
    c.peakReduction = p;
    c.limit = limit;
    return c;
}

// Empty braces give the default RealtimeControls.
void defaults (benchmark::State& state) { runLeveler (state, {}, 2); }
void comp08 (benchmark::State& state) { runLeveler (state, withPeakReduction (0.8, false), 2); }
void limit08 (benchmark::State& state) { runLeveler (state, withPeakReduction (0.8, true), 2); }
void comp08Emphasis (benchmark::State& state)
{
    auto c = withPeakReduction (0.8, false);
    c.hfEmphasis = 0.4;
    runLeveler (state, c, 2);
}
void bypass (benchmark::State& state)
{
    ostrel::RealtimeControls c;
    c.bypass = true;
    runLeveler (state, c, 2);
}
void monoComp08 (benchmark::State& state) { runLeveler (state, withPeakReduction (0.8, false), 1); }
} // namespace

BENCHMARK (defaults)->Name ("Leveler/defaults")->Unit (benchmark::kMillisecond);
BENCHMARK (comp08)->Name ("Leveler/comp_PR0.8")->Unit (benchmark::kMillisecond);
BENCHMARK (limit08)->Name ("Leveler/limit_PR0.8")->Unit (benchmark::kMillisecond);
BENCHMARK (comp08Emphasis)->Name ("Leveler/comp_PR0.8_emphasis0.4")->Unit (benchmark::kMillisecond);
BENCHMARK (bypass)->Name ("Leveler/bypass")->Unit (benchmark::kMillisecond);
BENCHMARK (monoComp08)->Name ("Leveler/mono_comp_PR0.8")->Unit (benchmark::kMillisecond);
