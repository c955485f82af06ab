#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Components, fonts and parameter attachments need JUCE's message thread
// machinery; no display is needed.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
