#include "dsp/EmphasisMapping.h"

namespace ostrel
{

double emphasisLowShelfDepthDb (double) { return 0.0; }
double emphasisReturnPoleHz (double) { return 1000.0; }

} // namespace ostrel
