/*
 * Tests how the processor saves and restores its parameters through getStateInformation and
 * setStateInformation. The fixture keeps one processor and a saved block. stateWith edits one
 * PARAM value in that block's XML, so a test must fill saved before calling it. The checks cover
 * the XML layout, a round trip into a fresh instance and the rejection of foreign, empty and
 * damaged data. They also cover non-numeric and non-finite values, which leave the current value
 * in place, the clamping of finite values to each range, and agreement between what a host's text
 * field accepts and what saved state accepts.
 */
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
juce::MemoryBlock saveState (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void restoreState (juce::AudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

juce::MemoryBlock toBlock (const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}

// Reads raw values in getParameters order, so two vectors compare parameter by parameter; raw
// values are in each parameter's own units, not normalised.
std::vector<float> rawValues (OstrelVornAudioProcessor& processor)
{
    std::vector<float> values;

    for (auto* p : processor.getParameters())
        values.push_back (processor.apvts.getRawParameterValue (
                                           dynamic_cast<juce::AudioProcessorParameterWithID*> (p)->paramID)
                              ->load());

    return values;
}

class State : public ::testing::Test
{
protected:
    void setParam (const char* id, float normalised)
    {
        processor.apvts.getParameter (id)->setValueNotifyingHost (normalised);
    }

    // Expects one value per parameter, in getParameters order.
    void setAll (const std::vector<float>& normalised)
    {
        auto& params = processor.getParameters();

        for (int i = 0; i < params.size(); ++i)
            params[i]->setValueNotifyingHost (normalised[(size_t) i]);
    }

    // The saved XML with one PARAM value replaced.
    juce::MemoryBlock stateWith (const char* id, const juce::String& value)
    {
        // Every PARAM child with the matching id has its value replaced; the rest of the saved XML
        // is left as it was.
        auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());

        for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
            if (child->getStringAttribute ("id") == id)
                child->setAttribute ("value", value);

        return toBlock (*xml);
    }

    OstrelVornAudioProcessor processor;
    juce::MemoryBlock saved;
};

TEST_F (State, SavesTheParameterTreeAsXml)
{
    setParam ("gain", 0.25f);
    saved = saveState (processor);

    auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("OstrelVornState"));

    juce::StringArray ids;

    for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
    {
        ids.add (child->getStringAttribute ("id"));

        // Only the entry just added is checked, so the gain value is tested once it is reached.
        if (ids.strings.getLast() == "gain")
        {
            EXPECT_EQ ((float) child->getDoubleAttribute ("value"), 0.25f);
        }
    }

    // Sorting makes the check independent of the order the PARAM children were written in; exactly
    // these eight ids must be present.
    ids.sort (false);
    EXPECT_EQ (ids, juce::StringArray ({ "bypass", "compLimit", "gain", "hfEmphasis", "meter", "mix",
                                         "peakReduction", "power" }));
}

TEST_F (State, RestoresIntoAFreshInstance)
{
    setAll ({ 0.8f, 0.123f, 1.0f, 1.0f, 0.37f, 0.55f, 0.0f, 1.0f });
    saved = saveState (processor);

    OstrelVornAudioProcessor fresh;
    restoreState (fresh, saved);

    EXPECT_EQ (rawValues (fresh), rawValues (processor));
    // The fourth normalised value, 1.0, reads back as raw 2.0, so that parameter's range ends at
    // 2; the others read back unchanged.
    EXPECT_EQ (rawValues (fresh), (std::vector<float> { 0.8f, 0.123f, 1.0f, 2.0f, 0.37f, 0.55f, 0.0f, 1.0f }));
}

TEST_F (State, ForeignEmptyOrDamagedDataChangesNothing)
{
    setParam ("peakReduction", 0.7f);
    saved = saveState (processor);

    OstrelVornAudioProcessor other;
    other.apvts.getParameter ("peakReduction")->setValueNotifyingHost (0.2f);
    const auto before = rawValues (other);

    juce::XmlElement foreign ("SomeOtherState");
    foreign.createNewChildElement ("PARAM")->setAttribute ("id", "peakReduction");
    foreign.getChildElement (0)->setAttribute ("value", 0.9);

    // Five unusable blocks: XML with a different root tag, an empty block, the saved data cut in
    // half, the saved data with its first byte altered, and plain text. After each of them, and
    // after a null pointer with size 0, every value must be as before.
    auto damaged = saved;
    damaged.setSize (saved.getSize() / 2);
    auto scrambled = saved;
    static_cast<char*> (scrambled.getData())[0] ^= 0x55;

    const juce::MemoryBlock blocks[] = { toBlock (foreign), juce::MemoryBlock(), damaged, scrambled,
                                         juce::MemoryBlock ("not a state at all", 18) };

    for (const auto& block : blocks)
    {
        restoreState (other, block);
        EXPECT_EQ (rawValues (other), before);
    }

    other.setStateInformation (nullptr, 0);
    EXPECT_EQ (rawValues (other), before);
}

TEST_F (State, NonFiniteValuesKeepTheCurrentValue)
{
    setParam ("peakReduction", 0.9f);
    setParam ("gain", 0.25f);
    saved = saveState (processor);

    // For each of these texts, peakReduction must keep the target's own 0.4 rather than the saved
    // 0.9 or a default, while gain still takes the saved 0.25.
    const char* badValues[] = { "nan", "NaN", "inf", "-inf", "1e999", "abc", "", " ", "0x10", "0.5.5", "1e", "-", "+", "+-1", "++1" };

    for (auto* bad : badValues)
    {
        SCOPED_TRACE (bad);
        OstrelVornAudioProcessor target;
        target.apvts.getParameter ("peakReduction")->setValueNotifyingHost (0.4f);
        target.apvts.getParameter ("gain")->setValueNotifyingHost (0.6f);

        restoreState (target, stateWith ("peakReduction", bad));

        EXPECT_EQ (target.peakReductionRaw->load(), 0.4f);
        EXPECT_EQ (target.gainRaw->load(), 0.25f); // the others restore as saved

        // The kept value is what the next save carries.
        OstrelVornAudioProcessor next;
        restoreState (next, saveState (target));
        EXPECT_EQ (next.peakReductionRaw->load(), 0.4f);
    }
}

TEST_F (State, NonFiniteChoiceAndSwitchValuesAreDroppedToo)
{
    saved = saveState (processor);

    // The same rule for the choice, switch and remaining continuous parameters: a "nan" value
    // leaves every raw value as it was.
    for (auto* id : { "meter", "compLimit", "power", "bypass", "mix", "hfEmphasis" })
    {
        OstrelVornAudioProcessor target;
        const auto before = rawValues (target);
        restoreState (target, stateWith (id, "nan"));
        EXPECT_EQ (rawValues (target), before) << id;
    }
}

TEST_F (State, RestoredStateNeverFeedsNaNToTheLeveler)
{
    saved = saveState (processor);
    // Here "nan" is restored into the processor itself before preparing, and every output sample
    // of the next block must be finite.
    restoreState (processor, stateWith ("mix", "nan"));
    processor.prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> buffer (2, 256);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            buffer.setSample (ch, i, 0.5f * (float) std::sin (i * 0.05));

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
}

TEST_F (State, FiniteOutOfRangeValuesAreHeldToTheRange)
{
    saved = saveState (processor);

    struct Case
    {
        const char* id;
        const char* value;
        float raw;
    };

    // Out-of-range values are clamped: meter "7" becomes 2.0 and peakReduction "5" becomes 1.0.
    // Padding spaces and a signed exponent form, as in " 0.25 " and "+2.5E-1", still read as 0.25.
    const Case cases[] = {
        { "peakReduction", "5", 1.0f }, { "gain", "-3", 0.0f },     { "meter", "7", 2.0f },
        { "compLimit", "-1", 0.0f },    { "mix", "1e30", 1.0f },    { "power", "0", 0.0f },
        { "hfEmphasis", " 0.25 ", 0.25f }, { "peakReduction", "+2.5E-1", 0.25f },
    };

    for (const auto& c : cases)
    {
        OstrelVornAudioProcessor target;
        restoreState (target, stateWith (c.id, c.value));
        EXPECT_EQ (target.apvts.getRawParameterValue (c.id)->load(), c.raw) << c.id << " = " << c.value;
    }
}
// A number a host's text field takes is a number in saved state too, and the other way round.
TEST_F (State, SavedValuesReadAsTypedValuesDo)
{
    saved = saveState (processor);

    for (auto* text : { "0.25", "+0.25", " .25 ", "2.5e-1", "+2.5E-1", "-0", "1.", "+-0.25", "0x1", "nan", "1e", "0,25" })
    {
        SCOPED_TRACE (text);
        OstrelVornAudioProcessor typed, restored;
        auto& gain = *typed.apvts.getParameter ("gain");
        gain.setValueNotifyingHost (0.6f);
        restored.apvts.getParameter ("gain")->setValueNotifyingHost (0.6f);

        // A text counts as a number when it moves gain away from 0.6. None of these texts reads as
        // 0.6, so any change means the text was accepted, whether through getValueForText or
        // through restored state.
        const auto typedIsANumber = gain.getValueForText (text) != gain.getValue();
        restoreState (restored, stateWith ("gain", text));
        const auto savedIsANumber = restored.gainRaw->load() != 0.6f;

        EXPECT_EQ (typedIsANumber, savedIsANumber);
    }
}
} // namespace
