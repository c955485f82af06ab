#include "dsp/RealtimeDSP.h"

namespace ostrel
{

void RealtimeDSP::prepare (double sampleRate, int n)
{
    fs = sampleRate > 0.0 ? sampleRate : 48000.0;
    numChannels = n >= 2 ? 2 : 1;
}

void RealtimeDSP::setControls (const RealtimeControls& c)
{
    controls = c;
}

void RealtimeDSP::processSample (const double* in, double* out)
{
    for (int ch = 0; ch < numChannels; ++ch)
        out[ch] = in[ch];
    grDb = 0.0;
}

} // namespace ostrel
