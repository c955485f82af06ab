#include "dsp/RealtimeDSP.h"
#include <gtest/gtest.h>
TEST (Placeholder, Builds) { SUCCEED(); }
