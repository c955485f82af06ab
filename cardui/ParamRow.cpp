#include "cardui/ParamRow.h"

namespace cardui
{
namespace
{
juce::RangedAudioParameter* findParameter (juce::AudioProcessor& processor, const juce::String& id)
{
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            if (ranged->getParameterID() == id)
                return ranged;
    return nullptr;
}
} // namespace

ParamRow::ParamRow (juce::AudioProcessor& processor, const RowSpec& s, const Theme& t)
    : spec (s),
      theme (t),
      param (findParameter (processor, s.paramId)),
      attachment (*param, [this] (float) { repaint(); }, nullptr)
{
}

ParamRow::~ParamRow() = default;

void ParamRow::mouseDown (const juce::MouseEvent&) {}
void ParamRow::mouseDrag (const juce::MouseEvent&) {}
void ParamRow::mouseUp (const juce::MouseEvent&) {}
void ParamRow::mouseDoubleClick (const juce::MouseEvent&) {}
void ParamRow::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}
void ParamRow::paint (juce::Graphics&) {}
juce::String ParamRow::valueText() const { return {}; }
void ParamRow::closeEditor (bool) {}
void ParamRow::applyTyped (const juce::String&) {}
void ParamRow::textEditorReturnKeyPressed (juce::TextEditor&) {}
void ParamRow::textEditorEscapeKeyPressed (juce::TextEditor&) {}
void ParamRow::textEditorFocusLost (juce::TextEditor&) {}
} // namespace cardui
