#pragma once

#include "dsp/EmphasisMapping.h"
#include "dsp/FirstOrderSection.h"
#include "dsp/OptoCellDSP.h"
#include "dsp/RealtimeControls.h"

#include <limits>

namespace ostrel
{

/** The leveler: one control record per block, one frame of one or two channels per call. */
class RealtimeDSP
{
public:
    /** A sample rate that is not positive means 48000 Hz; fewer than two channels means one. */
    void prepare (double sampleRate, int numChannels);

    /** Once per block, before the block's frames. */
    void setControls (const RealtimeControls& c);

    /** in holds numChannels samples (channel 0 first); out receives numChannels samples. */
    void processSample (const double* in, double* out);

    double fs = 48000.0;
    int numChannels = 2;
    FirstOrderSection emphasisShelf[2];
    FirstOrderSection emphasisReturn[2];
    FirstOrderSection shelf317[2];
    FirstOrderSection shelf2739[2];
    FirstOrderSection shelf3[2];
    FirstOrderSection wetHighPass[2];
    OptoCellDSP cell;
    RealtimeControls controls;
    double envReleaseCoef = 0.0;
    double env = 0.0;
    double smoothCoef = 0.0;
    double smPeakReduction = -1.0;
    double smGain = -1.0;
    double smMix = -1.0;
    double lastEmphasis = -1.0;
    double grDb = 0.0;

private:
    double wetGainFor (double gainDb);
    double detectorInput (int ch, double x);
    double makeUpTargetFor (double gainControl);

    // False while both emphasis sections are identity.
    bool emphasisActive = false;
    // The make-up target depends on the gain control alone; it is kept for the control value it was last
    // computed for. NaN means none.
    double makeUpControl = std::numeric_limits<double>::quiet_NaN();
    double makeUpTarget = 0.0;
    // The wet gain is a power of ten of grDb; it is kept for the grDb it was last computed for. NaN means none.
    double wetGainDb = std::numeric_limits<double>::quiet_NaN();
    double wetGain = 1.0;
};

} // namespace ostrel
