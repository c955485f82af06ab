#pragma once

#include "cardui/CardSpec.h"
#include "cardui/CardSurface.h"
#include "cardui/VuFeed.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace cardui
{
// The plug-in's window: shows the card scaled to the window's width, tells it
// where the pointer is, and drives the meter, the header figure and the banner
// from one 60 Hz timer.
class CardEditor : public juce::AudioProcessorEditor,
                   private juce::Timer
{
public:
    // feed may be null: the window then runs on a feed of its own that never moves.
    CardEditor (juce::AudioProcessor& audioProcessor, CardSpec spec, VuFeed* feed);
    ~CardEditor() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void timerCallback() override;

private:
    void followPointer (const juce::MouseEvent& e);

    VuFeed ownFeed;
    VuFeed* feed;
    CardSurface surface;
    float shownGr = 0.0f;
    float drawnGr = 1.0e9f;
    int ticks = 0;
    juce::String lastHeaderText;
    juce::String lastBannerText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CardEditor)
};
} // namespace cardui
