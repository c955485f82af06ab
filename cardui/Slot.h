#pragma once

#include "cardui/CardSpec.h"
#include "cardui/Theme.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace cardui
{
// One pill of the card's bottom strip: a caption and a pill showing the
// current choice; a click steps to the next choice.
class Slot : public juce::Component
{
public:
    Slot (juce::AudioProcessor& processor, const SlotSpec& spec, const Theme& theme);
    ~Slot() override;

    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    SlotSpec spec;
    const Theme& theme;
    juce::RangedAudioParameter* param = nullptr;
    std::unique_ptr<juce::ParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Slot)
};
} // namespace cardui
