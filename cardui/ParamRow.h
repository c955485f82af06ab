#pragma once

#include "cardui/CardSpec.h"
#include "cardui/Theme.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace cardui
{
// One parameter row of the card: label, hint and value text; changes its
// parameter by drag, click, popup menu, wheel or typed text, always inside a
// host gesture.
class ParamRow : public juce::Component,
                 private juce::TextEditor::Listener
{
public:
    ParamRow (juce::AudioProcessor& processor, const RowSpec& spec, const Theme& theme);
    ~ParamRow() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;

    juce::String valueText() const;
    void closeEditor (bool commit);
    void applyTyped (const juce::String& text);

private:
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    RowSpec spec;
    const Theme& theme;
    // Both null when the identifier names no parameter: the row is then inert.
    juce::RangedAudioParameter* param = nullptr;
    std::unique_ptr<juce::ParameterAttachment> attachment;
    std::unique_ptr<juce::ParameterAttachment> linkedAttachment;
    std::unique_ptr<juce::TextEditor> editor;
    float dragStart = 0.0f;
    float wheelAccum = 0.0f;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamRow)
};
} // namespace cardui
