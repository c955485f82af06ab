#include "dsp/RealtimeDSP.h"
