#include "plugin/PluginProcessor.h"
#include <gtest/gtest.h>
TEST (Placeholder, Constructs) { OstrelVornAudioProcessor p; EXPECT_EQ (p.getName(), "Ostrel"); }
