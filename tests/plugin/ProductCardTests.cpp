/*
 * Exercises the processor's card editor from outside. Each fixture builds a processor, asks it for
 * its editor and reaches the card surface as that editor's first child. The tests then drive
 * parameters, clicks and timer ticks directly and check what the surface shows or paints. Clicks
 * are delivered by calling the component's own mouse handlers, so no window or message loop is
 * needed, and every check runs straight after the call that should cause it. The parameterised
 * suite repeats the glyph check with the installed font families and with the platform's default
 * sans-serif alone, and some tests write PNG renders of the card.
 */
#include "plugin/PluginProcessor.h"

#include "cardui/CardEditor.h"
#include "cardui/Fonts.h"
#include "tests/cardui/CardTestSupport.h"
#include "tests/cardui/ControlFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace
{
// The card surface is expected as the editor's first child; every fixture and test that reads
// rows, slots, the meter or the header goes through this cast.
cardui::CardSurface& surfaceOf (juce::AudioProcessorEditor& editor)
{
    auto* surface = dynamic_cast<cardui::CardSurface*> (editor.getChildComponent (0));
    jassert (surface != nullptr);
    return *surface;
}

juce::RangedAudioParameter& parameter (OstrelVornAudioProcessor& processor, const juce::String& id)
{
    auto* p = processor.apvts.getParameter (id);
    jassert (p != nullptr);
    return *p;
}

// Sends a press and release at the component's centre straight to its handlers, bypassing
// hit-testing and the message loop, so the effect is visible as soon as this returns.
void click (juce::Component& c)
{
    const auto e = cardtest::mouseEventAt (c, c.getLocalBounds().getCentre().toFloat());
    c.mouseDown (e);
    c.mouseUp (e);
}

class ProductCard : public ::testing::Test
{
protected:
    // Declaration order matters: the processor is built before the editor it creates, the surface
    // reference is taken from that editor, and on teardown the editor is destroyed before the
    // processor.
    OstrelVornAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };
    cardui::CardSurface& surface = surfaceOf (*editor);
};

TEST_F (ProductCard, IsTheCardEditorOnTheProcessorsFeed)
{
    ASSERT_NE (dynamic_cast<cardui::CardEditor*> (editor.get()), nullptr);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 440, 614));
    EXPECT_EQ (surface.vu.style, 2) << "the moon card gets the night meter";

    // Writing the feed fields is enough for value() and mode() to report them, with no timer tick
    // in between.
    processor.feed.needleOut = 0.42f;
    processor.feed.mode = 4;
    EXPECT_EQ (surface.vu.value(), 0.42f);
    EXPECT_EQ (surface.vu.mode(), 4);

    // The header follows the processor's reading.
    processor.feed.grDbOut = -5.0f;
    auto& window = dynamic_cast<cardui::CardEditor&> (*editor);
    // The timer is ticked by hand and only the value after 60 ticks is checked, within 0.01 of the
    // reading, so the header may approach it over several ticks rather than in one.
    for (int i = 0; i < 60; ++i)
        window.timerCallback();
    EXPECT_NEAR (surface.grValue(), -5.0f, 0.01f);
}

TEST_F (ProductCard, EveryRowAndPillFindsItsParameter)
{
    ASSERT_EQ (surface.rows.size(), 5);
    ASSERT_EQ (surface.slots.size(), 3);

    EXPECT_EQ (surface.rows[0]->valueText(), "Comp");

    // Rows 1 to 4 follow this order; row 0 is the Comp/Limit row, and the three slots are the
    // power, bypass and meter pills in that order.
    const char* continuous[] = { "peakReduction", "gain", "hfEmphasis", "mix" };
    for (int i = 0; i < 4; ++i)
    {
        auto& p = parameter (processor, continuous[i]);
        EXPECT_EQ (surface.rows[i + 1]->valueText(), p.getText (p.getValue(), 0)) << continuous[i];

        // The text is checked again right after the change with no message loop run, so a row has
        // to follow its parameter during the notifying call itself.
        p.setValueNotifyingHost (0.8f);
        EXPECT_EQ (surface.rows[i + 1]->valueText(), p.getText (0.8f, 0)) << continuous[i];
    }

    const char* pills[] = { "power", "bypass", "meter" };
    for (int i = 0; i < 3; ++i)
    {
        auto& p = parameter (processor, pills[i]);
        // Only a change is required, not a particular value, since each pill has its own stepping
        // rule.
        const auto before = p.getValue();
        click (*surface.slots[i]);
        EXPECT_NE (p.getValue(), before) << pills[i];
    }
}

TEST_F (ProductCard, RowsShowTheFloatValueTexts)
{
    // Values whose texts differ when computed in double.
    const struct
    {
        int row;
        const char* id;
        float value;
        const char* text;
    } cases[] = {
        { 1, "peakReduction", 0.025f, "0.2" }, { 1, "peakReduction", 0.755f, "7.6" },
        { 2, "gain", 0.055f, "0.6" },          { 2, "gain", 0.885f, "8.9" },
        { 3, "hfEmphasis", 0.015f, "98" },     { 3, "hfEmphasis", 0.745f, "26" },
        { 4, "mix", 0.045f, "4 %" },           { 4, "mix", 0.895f, "90 %" },
    };

    for (const auto& c : cases)
    {
        // Each case sets a normalised value and expects the row's exact text; for example, row 2
        // must show "8.9" once gain is set to 0.885.
        parameter (processor, c.id).setValueNotifyingHost (c.value);
        EXPECT_EQ (surface.rows[c.row]->valueText(), c.text) << c.id << " at " << c.value;
    }
}

TEST_F (ProductCard, ClosingTheWindowMidDragEndsTheGesture)
{
    auto& gain = parameter (processor, "gain");
    // The log is expected to read "<v" after a press and one move, and to gain ">" only when the
    // editor is destroyed, so tearing down the editor mid-drag has to close the gesture the press
    // opened.
    cardtest::HostLog log (gain);
    cardtest::Pointer drag { *surface.rows[2] };

    drag.press();
    drag.moveTo (25, 0);
    EXPECT_EQ (log.events, "<v");

    editor.reset();
    EXPECT_EQ (log.events, "<v>");
    // The value the 25-pixel move set stays on the parameter after the editor is gone.
    EXPECT_NEAR (gain.getValue(), 8129.0f / 16384.0f + 0.1f, 1.0e-6f);
}

TEST_F (ProductCard, BannerReadsTheLatency)
{
    ASSERT_TRUE (surface.spec.banner);
    // The banner is a function called on each read, not fixed text: a later setLatencySamples call
    // shows in it at once, while prepareToPlay at 48 kHz with 512-sample blocks leaves it at 0.
    EXPECT_EQ (surface.spec.banner(), "Solid-State Opto Leveler    Latency 0 smp");

    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (surface.spec.banner(), "Solid-State Opto Leveler    Latency 0 smp");

    // Plain digits, no grouping, whatever the processor reports.
    processor.setLatencySamples (12345);
    EXPECT_EQ (surface.spec.banner(), "Solid-State Opto Leveler    Latency 12345 smp");
}

TEST_F (ProductCard, CompLimitRowTogglesBetweenItsTwoChoices)
{
    auto& row = *surface.rows[0];
    auto& p = parameter (processor, "compLimit");

    // Each click flips the two-choice parameter between normalised 0 and 1, and the row text
    // follows: 0 reads "Comp", 1 reads "Limit".
    click (row);
    EXPECT_EQ (p.getValue(), 1.0f);
    EXPECT_EQ (row.valueText(), "Limit");

    click (row);
    EXPECT_EQ (p.getValue(), 0.0f);
    EXPECT_EQ (row.valueText(), "Comp");
}

// The fill of a pill, probed left of its text.
juce::Colour pillFill (juce::Component& slot)
{
    return slot.createComponentSnapshot (slot.getLocalBounds()).getPixelAt (66, 12);
}

TEST_F (ProductCard, MeterPillStepsThroughItsModesAndIsNeverLit)
{
    auto& pill = *surface.slots[2];
    auto& meter = dynamic_cast<juce::AudioParameterChoice&> (parameter (processor, "meter"));
    // Normalised 0 is the choice before "Gain Reduction", so the clicks walk to Gain Reduction,
    // Output, Off and back to Gain Reduction, wrapping after the last choice; the fill must stay
    // the unlit colour at every step.
    meter.setValueNotifyingHost (0.0f);
    const juce::Colour unlit (0xff1d1c24u);

    for (const auto* expected : { "Gain Reduction", "Output", "Off", "Gain Reduction" })
    {
        click (pill);
        EXPECT_EQ (meter.getCurrentChoiceName(), expected);
        EXPECT_EQ (pillFill (pill), unlit) << expected;
    }
}

TEST_F (ProductCard, PowerAndBypassPillsAreLitWhileOn)
{
    const juce::Colour lit (0xfff3c534u);
    const juce::Colour unlit (0xff1d1c24u);
    auto& power = parameter (processor, "power");
    auto& bypass = parameter (processor, "bypass");

    // With defaults the power pill is lit and the bypass pill unlit; after both parameters are
    // swapped the colours must swap with them, each snapshot painting the current state.
    EXPECT_EQ (pillFill (*surface.slots[0]), lit);
    EXPECT_EQ (pillFill (*surface.slots[1]), unlit);

    power.setValueNotifyingHost (0.0f);
    bypass.setValueNotifyingHost (1.0f);
    EXPECT_EQ (pillFill (*surface.slots[0]), unlit);
    EXPECT_EQ (pillFill (*surface.slots[1]), lit);
}

TEST_F (ProductCard, OpeningTheWindowTwiceGivesTheSameCard)
{
    // Rendering must be repeatable: a second editor on the same processor and an editor on a
    // separate processor must both match this first image.
    const auto first = cardtest::render (*editor);
    cardtest::writePng (first, "ostrel-card@1x.png");

    std::unique_ptr<juce::AudioProcessorEditor> second (processor.createEditor());
    EXPECT_TRUE (cardtest::sameImage (first, cardtest::render (*second)));

    OstrelVornAudioProcessor otherProcessor;
    std::unique_ptr<juce::AudioProcessorEditor> other (otherProcessor.createEditor());
    EXPECT_TRUE (cardtest::sameImage (first, cardtest::render (*other)));

    // Each editor holds its own copy of the definition.
    editor.reset();
    EXPECT_EQ (surfaceOf (*second).spec.title, "Ostrel");
    EXPECT_EQ (surfaceOf (*second).rows.size(), 5);

    // 880 by 1228 is twice the card's 440 by 614, giving the 2x render from the surviving editor.
    second->setSize (880, 1228);
    cardtest::writePng (cardtest::render (*second), "ostrel-card@2x.png");
}

// The families the card asks for as installed here, or the platform's default sans-serif alone, as on a
// machine without the font packages.
class ProductCardText : public ::testing::TestWithParam<bool>
{
protected:
    ProductCardText()
    {
        // The faces are set in the constructor body, after the processor and editor exist, and
        // apply to the paints the test makes later; declared first, they are destroyed after the
        // editor.
        if (GetParam())
            faces.emplace (juce::StringArray(), juce::StringArray());
    }

    std::optional<cardtest::ScopedFaces> faces;
    OstrelVornAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };
    cardui::CardSurface& surface = surfaceOf (*editor);
};

TEST_P (ProductCardText, EveryGlyphTheCardDrawsIsARealOne)
{
    // The characters the card's faces lack come from DejaVu Sans.
    if (const auto why = cardtest::missingFaces ({ cardtest::dejaVuSans }); why.isNotEmpty())
        GTEST_SKIP() << why;

    // Only the default-sans run writes its renders, and the size is put back to 440 by 614 so the
    // glyph pass below paints at 1x.
    if (GetParam())
    {
        cardtest::writePng (cardtest::render (*editor), "ostrel-card-default-sans@1x.png");
        editor->setSize (880, 1228);
        cardtest::writePng (cardtest::render (*editor), "ostrel-card-default-sans@2x.png");
        editor->setSize (440, 614);
    }

    // Painting through a recorder collects every font and glyph the card draws, rather than
    // pixels.
    juce::Image image (juce::Image::ARGB, 440, 614, true, juce::SoftwareImageType());
    cardtest::GlyphRecorder recorder (image);
    juce::Graphics g (recorder);

    // Every control and the header through their range of values.
    for (int step = 0; step <= 20; ++step)
    {
        // Twenty-one steps set every parameter to step/20, from 0 to 1 in 0.05 increments, while
        // the header reading runs from 0 at step 0 to -14 at step 20, so each value text and
        // header number along the way is drawn.
        for (auto* p : processor.getParameters())
            p->setValueNotifyingHost ((float) step / 20.0f);

        surface.grValue = [step] { return -0.7f * (float) step; };
        editor->paintEntireComponent (g, true);
    }

    // The inline editor, and the meter's face in every mode.
    auto& row = *surface.rows[1];
    // A double-click inside row 1 opens its inline editor, so the following paint also records the
    // text field's glyphs.
    row.mouseDoubleClick (cardtest::mouseEventAt (row, { 300.0f, 20.0f }));
    editor->paintEntireComponent (g, true);

    // The meter's static face is painted for each mode from 0 to 5, whatever mode the feed holds.
    for (int mode = 0; mode <= 5; ++mode)
        surface.vu.paintStatic (g, true, mode);

    juce::StringArray missing;

    // Duplicates are dropped, so each font and glyph without a real shape is reported once.
    for (const auto& [font, glyph] : recorder.glyphs)
        if (cardtest::isMissingGlyph (font, glyph))
            missing.addIfNotAlreadyThere (font.getTypefaceName() + " " + font.getTypefaceStyle() + " " +
                                          juce::String (font.getHeight()) + ": glyph " + juce::String (glyph));

    EXPECT_TRUE (missing.isEmpty()) << missing.joinIntoString ("\n");

    // The set number's diamond is one of them.
    const auto setNumberFont = cardui::gill (9.5f, "Regular");
    juce::Array<int> diamond;
    juce::Array<float> offsets;
    // The diamond's glyph index in the set-number font must appear among the recorded font and
    // glyph pairs.
    setNumberFont.getGlyphPositions (juce::String::charToString (0x25c6), diamond, offsets);
    EXPECT_NE (std::find (recorder.glyphs.begin(), recorder.glyphs.end(), std::pair (setNumberFont, diamond[0])),
               recorder.glyphs.end());
}

// The false run is named "installed" and the true run "defaultSans".
INSTANTIATE_TEST_SUITE_P (Families, ProductCardText, ::testing::Values (false, true),
                          [] (const auto& p) { return p.param ? "defaultSans" : "installed"; });
} // namespace
