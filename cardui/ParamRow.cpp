/*
 * Binds one card row to a processor parameter through a ParameterAttachment whose callback
 * repaints on each change; an optional linked parameter also refreshes the row's title and
 * description. Rows without choices change by drag, wheel, or a text editor opened by double-click
 * whose text is parsed back to a normalised value. Rows with up to three choices cycle on click,
 * and longer choice lists open a popup menu or step by wheel. Every write goes through the
 * attachment, either inside begin and end gesture calls or as a complete gesture. While the editor
 * exists, drags are refused and the value text is not painted.
 */
#include "cardui/ParamRow.h"

#include "cardui/ControlLookup.h"
#include "cardui/Energy.h"
#include "cardui/Fonts.h"

#include <algorithm>
#include <cmath>

namespace cardui
{
namespace
{
void setTitles (juce::Component& row, const RowSpec& spec)
{
    // The function overrides the fixed strings, so accessibility text matches what paint draws.
    row.setTitle (spec.labelFn ? spec.labelFn() : spec.label);
    row.setDescription (spec.hintFn ? spec.hintFn() : spec.hint);
}

void setNormalised (juce::ParameterAttachment& attachment, const juce::RangedAudioParameter& param, float value)
{
    // The attachment takes values in the parameter's own range, so the normalised value is
    // converted first.
    attachment.setValueAsCompleteGesture (param.convertFrom0to1 (value));
}

// A control-click counts as a popup-menu click on every platform, as it does on macOS.
bool isPopupMenuClick (const juce::ModifierKeys& mods)
{
    return mods.isRightButtonDown() || mods.isCtrlDown();
}

bool hasDigit (const juce::String& text)
{
    // Text without digits would read as 0, so such text is ignored rather than taken as a number.
    return text.containsAnyOf ("0123456789");
}
} // namespace

ParamRow::ParamRow (juce::AudioProcessor& processor, const RowSpec& s, const Theme& t)
    : spec (s),
      theme (t),
      param (findParameter (processor, s.paramId))
{
    if (param != nullptr)
    {
        attachment = std::make_unique<juce::ParameterAttachment> (
            *param, [this] (float) { repaint(); }, nullptr);
        // Runs the callback once with the current value, which queues the first repaint.
        attachment->sendInitialUpdate();
        // The up-down cursor marks a draggable value, and the pointing hand marks a row that is
        // clicked through its choices.
        setMouseCursor (spec.choices.empty() ? juce::MouseCursor::UpDownResizeCursor
                                             : juce::MouseCursor::PointingHandCursor);
        setRepaintsOnMouseActivity (true);
    }

    if (spec.linkedParamId.isNotEmpty())
    {
        if (auto* linked = findParameter (processor, spec.linkedParamId))
        {
            // Whenever the linked parameter moves, the title and description are recomputed from
            // labelFn and hintFn and the row is redrawn.
            linkedAttachment = std::make_unique<juce::ParameterAttachment> (
                *linked,
                [this] (float)
                {
                    setTitles (*this, spec);
                    repaint();
                },
                nullptr);
            linkedAttachment->sendInitialUpdate();
        }
    }

    setTitles (*this, spec);
}

ParamRow::~ParamRow()
{
    // A host must not be left with a gesture that never ends, as when the
    // window closes in the middle of a drag.
    if (dragging)
        attachment->endGesture();
}

void ParamRow::mouseDown (const juce::MouseEvent& e)
{
    // Only rows without choices drag. A popup-menu click or an open editor also declines, and a
    // null parameter means there is no attachment to use.
    if (param == nullptr || editor != nullptr || ! spec.choices.empty() || isPopupMenuClick (e.mods))
        return;

    dragStart = param->getValue();
    attachment->beginGesture();
    dragging = true;
}

void ParamRow::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    // Both rightward and upward movement raise the value, since screen Y grows downward. For
    // example, 50 px right and 25 px up give 75 px, which times 0.004 is +0.3 normalised (0.03
    // with shift).
    const auto pixels = e.getDistanceFromDragStartX() - e.getDistanceFromDragStartY();
    const auto k = e.mods.isShiftDown() ? 0.0004f : 0.004f;
    // Offsets are measured from dragStart, not from the last event, so the result is clamped once
    // and never drifts.
    const auto v = juce::jlimit (0.0f, 1.0f, dragStart + (float) pixels * k);
    attachment->setValueAsPartOfGesture (param->convertFrom0to1 (v));
}

void ParamRow::mouseUp (const juce::MouseEvent& e)
{
    if (dragging)
    {
        // Ending a drag returns at once, so the release is never also taken as a choice click.
        attachment->endGesture();
        dragging = false;
        return;
    }

    const auto& choices = spec.choices;

    // mouseWasClicked is false once the mouse has moved, which keeps a wiggle from changing a
    // choice.
    if (param == nullptr || choices.empty() || ! e.mouseWasClicked())
        return;

    const auto current = nearestChoice (choices, param->getValue());

    if (choices.size() <= 3)
    {
        if (isPopupMenuClick (e.mods))
            return;

        // Wraps past the last choice: with 3 choices and current index 2, next is 3 % 3 = 0.
        const auto next = (size_t) (current + 1) % choices.size();
        setNormalised (*attachment, *param, choices[next].second);
        return;
    }

    juce::PopupMenu menu;

    for (int i = 0; i < (int) choices.size(); ++i)
        menu.addItem (i + 1, choices[(size_t) i].first, true, i == current);

    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withMinimumWidth (90),
                        [safe = juce::Component::SafePointer<ParamRow> (this)] (int result)
                        {
                            // 0: dismissed without a choice.
                            if (safe == nullptr || result == 0)
                                return;

                            setNormalised (*safe->attachment, *safe->param,
                                           safe->spec.choices[(size_t) result - 1].second);
                        });
}

void ParamRow::mouseDoubleClick (const juce::MouseEvent&)
{
    if (param == nullptr || ! spec.choices.empty())
        return;

    // A second double-click while an editor is open unhooks the old editor before replacing it, so
    // its loss of focus on deletion cannot call back.
    if (editor != nullptr)
        editor->removeListener (this);

    editor = std::make_unique<juce::TextEditor> (juce::String(), (juce::juce_wchar) 0);
    editor->setFont (gill (22.0f, "SemiBold"));
    editor->setJustification (juce::Justification::centredRight);
    editor->setColour (juce::TextEditor::backgroundColourId, theme.pillOff);
    editor->setColour (juce::TextEditor::textColourId, theme.pillOffText);
    editor->setColour (juce::TextEditor::outlineColourId, theme.text.withAlpha (0.4f));
    editor->setColour (juce::TextEditor::focusedOutlineColourId, theme.accent);

    const auto v = param->getValue();
    editor->setText (spec.format ? spec.format (v) : param->getText (v, 0), false);
    editor->selectAll();

    editor->addListener (this);
    addAndMakeVisible (*editor);

    const auto w = getWidth();
    const auto h = getHeight();
    const auto c = juce::jmin (w, 112);
    // The editor sits over the right-hand value area. For w 300 and h 48, c is 112, giving x 192,
    // y 5, width 96 and height 38; the jmax calls keep tiny rows from going negative.
    editor->setBounds (w - c + 4, 5, juce::jmax (c - 16, 0), juce::jmax (h - 10, 0));

    // Focus is needed for the return, escape and focus-lost callbacks to fire.
    editor->grabKeyboardFocus();
    repaint();
}

void ParamRow::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (param == nullptr)
        return;

    const auto& choices = spec.choices;
    const auto delta = wheel.deltaX + wheel.deltaY;

    // Long choice lists collect wheel motion until it reaches 0.1, then step one choice; positive
    // motion goes to the lower index. For example, 0.06 then 0.06 gives 0.12 and one step, clamped
    // at both ends with no wrap.
    if (choices.size() > 3)
    {
        wheelAccum += delta;

        if (std::abs (wheelAccum) < 0.1f)
            return;

        const auto direction = wheelAccum > 0.0f ? -1 : 1;
        wheelAccum = 0.0f;
        const auto target = juce::jlimit (0, (int) choices.size() - 1,
                                          nearestChoice (choices, param->getValue()) + direction);
        setNormalised (*attachment, *param, choices[(size_t) target].second);
        return;
    }

    // Rows with up to three choices ignore the wheel.
    if (! choices.empty())
        return;

    // Each wheel event is a gesture of its own. A delta of 0.2 moves 0.01 normalised (0.002 with
    // shift).
    const auto k = e.mods.isShiftDown() ? 0.01f : 0.05f;
    attachment->beginGesture();
    const auto v = juce::jlimit (0.0f, 1.0f, param->getValue() + delta * k);
    attachment->setValueAsPartOfGesture (param->convertFrom0to1 (v));
    attachment->endGesture();
}

void ParamRow::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    // V is the value column, at most 118 px, and M is the margin, at most 12 px. For W 400 they
    // are 118 and 12; for W 120 they are 118 and 2.
    const auto V = juce::jmin (W, 118.0f);
    const auto M = juce::jmin (W - V, 12.0f);

    if (param != nullptr && isMouseOverOrDragging (false))
    {
        g.setColour (theme.hover);
        g.fillRoundedRectangle (2.0f, 1.0f, juce::jmax (W - 4.0f, 0.0f), juce::jmax (H - 2.0f, 0.0f), 6.0f);
    }

    float labelX;
    juce::Colour labelColour;

    if (spec.ability)
    {
        const juce::Rectangle<float> badge (M, H / 2.0f - 9.0f, 62.0f, 18.0f);
        g.setColour (theme.accent);
        g.fillRoundedRectangle (badge, 4.0f);
        g.setColour (juce::Colours::white);
        g.setFont (gill (15.0f, "Bold Italic"));
        g.drawText ("Ability", badge, juce::Justification::centred, false);
        labelColour = theme.accentText;
        labelX = M + 71.0f;
    }
    else
    {
        // Cost badges have a radius of 8.5 and are spaced 20 px apart, centred from M + 9 px.
        for (size_t k = 0; k < spec.cost.size(); ++k)
            drawEnergy (g, { M + 9.0f + 20.0f * (float) k, H / 2.0f - 5.0f }, 8.5f, spec.cost[k]);

        labelColour = theme.text;
        labelX = M + 66.0f;
    }

    g.setColour (labelColour);
    g.setFont (gill (19.0f, "SemiBold"));
    g.drawText (spec.labelFn ? spec.labelFn() : spec.label,
                juce::Rectangle<float> (labelX, 0.0f, (W - V) - labelX, 0.62f * H),
                juce::Justification::bottomLeft, false);

    g.setColour (theme.textDim);
    g.setFont (gill (11.5f, "Regular"));
    // The hint box starts slightly above the label box's foot and runs 40 px into the value
    // column; the hint is ellipsised if too long, while the label is not.
    g.drawText (spec.hintFn ? spec.hintFn() : spec.hint,
                juce::Rectangle<float> (labelX, 0.6f * H, (W - V) - labelX + 40.0f, 0.36f * H),
                juce::Justification::topLeft, true);

    // The open editor covers the value area, so the value text is not drawn under it.
    if (param == nullptr || editor != nullptr)
        return;

    g.setColour (spec.ability ? theme.accentText : theme.text);
    g.setFont (spec.choices.empty() ? gill (26.0f, "SemiBold") : gill (22.0f, "SemiBold"));
    g.drawText (valueText(),
                juce::Rectangle<float> (W - V, 2.0f, juce::jmax (V - 14.0f, 0.0f), juce::jmax (H - 4.0f, 0.0f)),
                juce::Justification::centredRight, false);
}

juce::String ParamRow::valueText() const
{
    if (param == nullptr)
        return {};

    const auto v = param->getValue();

    if (! spec.choices.empty())
        return spec.choices[(size_t) nearestChoice (spec.choices, v)].first;

    if (spec.format)
        return spec.format (v);

    return param->getText (v, 0) + spec.suffix;
}

void ParamRow::closeEditor (bool commit)
{
    if (editor == nullptr)
        return;

    // The text is read before the editor is destroyed, and applied only after it is gone.
    const auto text = editor->getText();
    // Unhooked first, so the editor's own loss of focus on deletion cannot call back.
    editor->removeListener (this);
    editor.reset();

    if (commit)
        applyTyped (text);

    repaint();
}

void ParamRow::applyTyped (const juce::String& text)
{
    if (param == nullptr)
        return;

    if (spec.parse)
    {
        const auto a = spec.parse (text);

        // Rejects negative results and NaN alike.
        if (! (a >= 0.0f))
            return;

        setNormalised (*attachment, *param, juce::jmin (a, 1.0f));
        return;
    }

    // Strips every %, d, b and space character, so "-12 dB" becomes "-12"; "min" and "max" survive
    // the stripping.
    const auto typed = text.trim().toLowerCase().removeCharacters ("%db ");

    if (typed == "min")
    {
        setNormalised (*attachment, *param, 0.0f);
        return;
    }

    if (typed == "max")
    {
        setNormalised (*attachment, *param, 1.0f);
        return;
    }

    if (! hasDigit (typed))
        return;

    // The mean of every sample point whose own value text reads nearest to the
    // typed number, so a number shown over a stretch picks its middle.
    const auto target = typed.getDoubleValue();
    auto best = 1.0e30;
    auto sum = 0.0;
    auto count = 0;

    // 4001 samples spaced 0.00025 apart. If the value text shows "50" from t 0.49 to 0.51 and 50
    // is typed, the picked value is about 0.5.
    for (int i = 0; i <= 4000; ++i)
    {
        const auto t = (float) i / 4000.0f;
        const auto s = param->getText (t, 0);

        if (! hasDigit (s))
            continue;

        const auto d = std::abs (s.getDoubleValue() - target);

        // Distances within 1e-9 of the best one count as ties and are averaged; a strictly nearer
        // sample restarts the sum.
        if (d < best - 1.0e-9)
        {
            sum = t;
            count = 1;
            best = d;
        }
        else if (std::abs (d - best) <= 1.0e-9)
        {
            sum += t;
            ++count;
        }
    }

    // Count stays 0 when no sample's value text has a digit, and the value is then left unchanged.
    if (count > 0)
        setNormalised (*attachment, *param, juce::jlimit (0.0f, 1.0f, (float) (sum / count)));
}

void ParamRow::textEditorReturnKeyPressed (juce::TextEditor&)
{
    closeEditor (true);
}

void ParamRow::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    closeEditor (false);
}

void ParamRow::textEditorFocusLost (juce::TextEditor&)
{
    // Closed after the event that took the focus has been handled.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<ParamRow> (this)]
                                     {
                                         // The editor may already be closed by return or escape,
                                         // in which case closeEditor returns without doing
                                         // anything.
                                         if (safe != nullptr)
                                             safe->closeEditor (true);
                                     });
}
} // namespace cardui
