#pragma once

namespace ostrel
{

/** The optical gain cell: six one-pole stages following the drive (dB), mixed into the applied gain (dB). */
struct OptoCellDSP
{
    double fs = 48000.0;
    double stage[6] = {};
    double coefDown[6] = {};
    double coefUp[6] = {};
    int upSelector[6] = {};
    double lastGainDb = 0.0;
    int countdown = 1;

    /** Sets the sample rate, the fixed speeds and selectors, and clears the stages. */
    void prepare (double sampleRate);

    /** Drive in dB (0 or below); returns the gain in dB. */
    double process (double drive);

private:
    double coefficient (double seconds) const;

    // The two upward coefficients depend on the drive depth alone; they are kept for the depth they were last
    // worked out for. A negative depth means none.
    double upDepth = -1.0;
    double upCoef[2] = {};
};

} // namespace ostrel
