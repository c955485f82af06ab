/*
 * Binds a component to a processor parameter looked up by id and draws a caption beside a pill
 * labelled with the choice nearest the parameter's normalised value. The attachment callback only
 * repaints, because paint reads the value afresh each time. A click steps to the next choice,
 * writes it through the attachment as one gesture, then calls the spec's onChange. With no
 * parameter the slot draws the caption and the first choice, and it ignores clicks.
 */
#include "cardui/Slot.h"

#include "cardui/ControlLookup.h"
#include "cardui/Fonts.h"

namespace cardui
{
Slot::Slot (juce::AudioProcessor& processor, const SlotSpec& s, const Theme& t)
    : spec (s), theme (t)
{
    // An empty id skips the lookup, so param stays null.
    if (spec.paramId.isNotEmpty())
        param = findParameter (processor, spec.paramId);

    if (param != nullptr)
    {
        attachment = std::make_unique<juce::ParameterAttachment> (*param, [this] (float) { repaint(); }, nullptr);
        // Fires the callback once now, so the first paint follows the current value.
        attachment->sendInitialUpdate();
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
        setRepaintsOnMouseActivity (true);
    }

    setTitle (spec.label);
}

Slot::~Slot() = default;

void Slot::mouseUp (const juce::MouseEvent& e)
{
    if (param == nullptr || ! e.mouseWasClicked() || spec.choices.empty())
        return;

    // Wraps round at the end: with three choices and the nearest at index 2, next is (2 + 1) % 3 =
    // 0.
    const auto next = (size_t) (nearestChoice (spec.choices, param->getValue()) + 1) % spec.choices.size();
    const auto value = spec.choices[next].second;
    // Choice values are normalised, so they are converted to the parameter's own range before
    // going to the attachment.
    attachment->setValueAsCompleteGesture (param->convertFrom0to1 (value));

    if (spec.onChange)
        spec.onChange (value);
}

void Slot::paint (juce::Graphics& g)
{
    const auto iw = juce::jmax (getWidth() - 8, 0);
    const auto ih = juce::jmax (getHeight() - 6, 0);
    const auto captionWidth = 0.42f * (float) iw;
    const auto restX = 4.0f + captionWidth;
    const auto restWidth = 0.58f * (float) iw;

    g.setColour (theme.textDim);
    g.setFont (gill (11.5f, "Regular"));
    g.drawText (spec.label, juce::Rectangle<float> (4.0f, 3.0f, captionWidth, (float) ih),
                juce::Justification::centredRight, false);

    if (spec.choices.empty())
        return;

    const auto& current = spec.choices[param != nullptr ? (size_t) nearestChoice (spec.choices, param->getValue()) : 0];
    // A slot labelled "meter" never lights up, whatever its value.
    const auto lit = param != nullptr && current.second > 0.5f && spec.label != "meter";

    // The 19 px pill is centred in the inner height: a height of 31 gives ih 25 and a top of 3 + 3
    // = 6. Its width is capped at 58.
    const juce::Rectangle<float> pill (restX + 6.0f, 3.0f + (float) (ih - 19) / 2.0f,
                                       juce::jmin (58.0f, restWidth - 6.0f), 19.0f);

    auto fill = lit ? theme.pillOn : theme.pillOff;

    if (isMouseOver (false))
        fill = fill.brighter (0.12f);

    g.setColour (fill);
    g.fillRoundedRectangle (pill, 9.5f);

    g.setColour (juce::Colours::black.withAlpha (0.3f));
    g.drawRoundedRectangle (pill, 9.5f, 0.8f);

    g.setColour (lit ? theme.pillOnText : theme.pillOffText);
    g.setFont (gill (14.0f, "SemiBold"));
    g.drawText (current.first, pill, juce::Justification::centred, false);
}
} // namespace cardui
