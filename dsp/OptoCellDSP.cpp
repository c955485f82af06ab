#include "dsp/OptoCellDSP.h"

namespace ostrel
{

void OptoCellDSP::prepare (double sampleRate) { fs = sampleRate; }
double OptoCellDSP::process (double drive) { return drive; }

} // namespace ostrel
