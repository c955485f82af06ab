#pragma once

#include "dsp/RealtimeControls.h"

namespace reference
{

/** A plain, unoptimised transcription of the leveler's formulas, kept apart from the product code so that the
    product's shortcuts can be checked against it sample for sample. It takes its controls as given. */
class ReferenceLeveler
{
public:
    void prepare (double sampleRate, int channels);
    void setControls (const ostrel::RealtimeControls& c);
    void processSample (const double* in, double* out);

    double grDb = 0.0;

private:
    struct Section
    {
        double b0 = 1.0, b1 = 0.0, a1 = 0.0, x1 = 0.0, y1 = 0.0;
    };

    static double run (Section& s, double x);
    void lowShelf (Section& s, double omega, double g) const;
    void highPass (Section& s, double omega) const;
    double coefficient (double seconds) const;
    double cell (double drive);

    double fs = 48000.0;
    int numChannels = 2;
    Section detector[2][5];
    Section highPassWet[2];
    ostrel::RealtimeControls controls;
    double lastEmphasis = -1.0;
    double env = 0.0, releaseCoef = 0.0, smoothCoef = 0.0;
    double smP = -1.0, smG = -1.0, smM = -1.0;

    double stages[6] = {};
    double down[6] = {};
    double up[6] = {};
    int selector[6] = {};
    double lastGain = 0.0;
    int countdown = 1;
};

} // namespace reference
