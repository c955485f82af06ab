/*
 * Pins down the processor's parameters as hosts and saved projects see them: ids, order, names,
 * defaults, ranges, the raw atomic handles, value texts and how typed text is read back. A fresh
 * fixture processor backs each test. The helper `param` looks a parameter up by id through apvts,
 * and `text` converts an in-range value to normalised before asking for its text, so the tables
 * can be written in in-range units. The text tables cover float rounding boundaries, where the
 * float product or difference decides the last digit.
 */
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// defaultValue is compared as it stands with the raw value and, after convertTo0to1, with the
// normalised default.
struct ParameterRow
{
    const char* id;
    const char* name;
    float defaultValue; // in range: also the raw value
    const char* defaultText;
};

// Saved projects and host automation refer to these ids, in this order.
const ParameterRow parameterTable[] = {
    { "peakReduction", "Peak Reduction", 0.36f, "3.6" },
    { "gain", "Gain", 0.49615478515625f, "5.0" },
    { "compLimit", "Comp/Limit", 0.0f, "Comp" },
    { "meter", "Meter", 1.0f, "Gain Reduction" },
    { "hfEmphasis", "HF Emphasis", 1.0f, "0" },
    { "mix", "Mix", 1.0f, "100 %" },
    { "power", "Power", 1.0f, "On" },
    { "bypass", "Master Bypass", 0.0f, "Off" },
};

class Parameters : public ::testing::Test
{
protected:
    // The id must name an existing parameter; the result of getParameter is dereferenced without a
    // check.
    juce::RangedAudioParameter& param (const char* id) { return *processor.apvts.getParameter (id); }

    juce::String text (const char* id, float value, int maximumLength = 0)
    {
        // For the four unit-range floats convertTo0to1 leaves the value as it is (see
        // FloatsShareTheUnitRangeWithoutSnapping).
        return param (id).getText (param (id).convertTo0to1 (value), maximumLength);
    }

    OstrelVornAudioProcessor processor;
};

TEST_F (Parameters, ListIsTheEightIdsInOrderWithNamesDefaultsAndVersionHint)
{
    const auto& params = processor.getParameters();
    // This stops the test before the loop if the counts differ, so parameterTable[i] is never read
    // past its end.
    ASSERT_EQ (params.size(), (int) std::size (parameterTable));

    for (int i = 0; i < params.size(); ++i)
    {
        const auto& row = parameterTable[i];
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr) << row.id;
        SCOPED_TRACE (row.id);

        EXPECT_EQ (p->paramID, row.id);
        EXPECT_EQ (p->getName (100), row.name);
        EXPECT_EQ (p->getVersionHint(), 1);
        EXPECT_EQ (p->getLabel(), "");
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_FALSE (p->isMetaParameter());
        EXPECT_FALSE (p->isOrientationInverted());
        EXPECT_EQ (p->getCategory(), juce::AudioProcessorParameter::genericParameter);
        // Compared normalised: meter's raw default, index 1 of three choices, becomes 0.5.
        EXPECT_EQ (p->getDefaultValue(), p->convertTo0to1 (row.defaultValue));
        // For choices the raw value is the choice index and for switches 0 or 1, so the in-range
        // default is compared as it stands.
        EXPECT_EQ (processor.apvts.getRawParameterValue (row.id)->load(), row.defaultValue);
        EXPECT_EQ (p->getCurrentValueAsText(), row.defaultText);
    }

    // Recursive search: the parameter tree must be flat, with no groups at any depth.
    EXPECT_TRUE (processor.getParameterTree().getSubgroups (true).isEmpty());
}

TEST_F (Parameters, DefaultsAreTheExactSinglePrecisionValues)
{
    // 0.36f is not exactly 0.36; this is the nearest float, widened to double.
    EXPECT_EQ ((double) processor.peakReductionRaw->load(), 0.36000001430511474609375);
    EXPECT_EQ ((double) processor.gainRaw->load(), 8129.0 / 16384.0);
}

TEST_F (Parameters, RawHandlesPointAtTheirOwnParameters)
{
    // Pointer equality: each raw member must be the very atomic apvts hands out for that id.
    const std::pair<std::atomic<float>*, const char*> handles[] = {
        { processor.peakReductionRaw, "peakReduction" }, { processor.gainRaw, "gain" },
        { processor.compLimitRaw, "compLimit" },         { processor.meterRaw, "meter" },
        { processor.hfEmphasisRaw, "hfEmphasis" },       { processor.mixRaw, "mix" },
        { processor.powerRaw, "power" },                 { processor.bypassRaw, "bypass" },
    };

    for (const auto& [raw, id] : handles)
        EXPECT_EQ (raw, processor.apvts.getRawParameterValue (id)) << id;
}

TEST_F (Parameters, FloatsShareTheUnitRangeWithoutSnapping)
{
    for (auto* id : { "peakReduction", "gain", "hfEmphasis", "mix" })
    {
        SCOPED_TRACE (id);
        auto* p = dynamic_cast<juce::AudioParameterFloat*> (&param (id));
        ASSERT_NE (p, nullptr);
        const auto& range = p->getNormalisableRange();
        EXPECT_EQ (range.start, 0.0f);
        EXPECT_EQ (range.end, 1.0f);
        EXPECT_EQ (range.interval, 0.0f);
        EXPECT_EQ (range.skew, 1.0f);
        EXPECT_FALSE (range.symmetricSkew);

        // Normalised and in-range values are the same number, with no snapping.
        const auto odd = std::nextafter (0.3f, 1.0f);
        // odd is the float just above 0.3f; any snapping interval or skew would move it.
        p->setValueNotifyingHost (odd);
        EXPECT_EQ (p->get(), odd);
        EXPECT_EQ (processor.apvts.getRawParameterValue (id)->load(), odd);
    }
}

TEST_F (Parameters, ChoicesAndSwitchesPublishIndexAndFlagAsRawValues)
{
    // A reference dynamic_cast throws std::bad_cast if the type differs, which fails the test.
    auto& compLimit = dynamic_cast<juce::AudioParameterChoice&> (param ("compLimit"));
    auto& meter = dynamic_cast<juce::AudioParameterChoice&> (param ("meter"));
    EXPECT_EQ (compLimit.choices, juce::StringArray ({ "Comp", "Limit" }));
    EXPECT_EQ (meter.choices, juce::StringArray ({ "Off", "Gain Reduction", "Output" }));
    EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (&param ("power")), nullptr);
    EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (&param ("bypass")), nullptr);

    // Normalised 1.0 picks the last choice: index 2 of meter's three, index 1 of compLimit's two.
    meter.setValueNotifyingHost (1.0f);
    compLimit.setValueNotifyingHost (1.0f);
    param ("bypass").setValueNotifyingHost (1.0f);
    param ("power").setValueNotifyingHost (0.0f);

    // The raw value is the choice index, not the normalised 1.0 that was set.
    EXPECT_EQ (processor.meterRaw->load(), 2.0f);
    EXPECT_EQ (meter.getCurrentValueAsText(), "Output");
    EXPECT_EQ (processor.compLimitRaw->load(), 1.0f);
    EXPECT_EQ (compLimit.getCurrentValueAsText(), "Limit");
    EXPECT_EQ (processor.bypassRaw->load(), 1.0f);
    EXPECT_EQ (processor.powerRaw->load(), 0.0f);
}

struct TextRow
{
    float value;
    // The row's value shown by peakReduction and gain (times ten, one decimal), by hfEmphasis (100
    // minus a hundred times the value, rounded) and by mix (a hundred times the value, rounded,
    // then " %").
    const char* scale10;
    const char* emphasis;
    const char* mix;
};

// Worked ties: 0.375 * 10 is exactly 3.75 in float and goes to the even 3.8, while 0.125 gives
// 1.25 and goes to 1.2. Exactly 1.0 reads "10", but 0.999 reads "10.0".
const TextRow textTable[] = {
    { 0.0f, "0.0", "100", "0 %" },
    { 0.005f, "0.0", "100", "0 %" },
    { 0.01f, "0.1", "99", "1 %" },
    { 0.125f, "1.2", "88", "12 %" },
    { 0.36f, "3.6", "64", "36 %" },
    { 0.375f, "3.8", "62", "38 %" },
    { 0.49615478515625f, "5.0", "50", "50 %" },
    { 0.5f, "5.0", "50", "50 %" },
    { 0.625f, "6.2", "38", "62 %" },
    { 0.875f, "8.8", "12", "88 %" },
    { 0.995f, "9.9", "0", "100 %" },
    { 0.999f, "10.0", "0", "100 %" },
    { 1.0f, "10", "0", "100 %" },
    // Where float arithmetic and double arithmetic give different texts; the
    // texts are the float's. A product or difference that lands on an exact
    // half in float goes to the even neighbour.
    { 0.015f, "0.1", "98", "2 %" },
    { 0.025f, "0.2", "98", "2 %" },
    { 0.045f, "0.5", "96", "4 %" },
    { 0.055f, "0.6", "94", "6 %" },
    { 0.425f, "4.2", "58", "42 %" },
    { 0.745f, "7.4", "26", "74 %" },
    { 0.755f, "7.6", "24", "76 %" },
    { 0.885f, "8.9", "12", "88 %" },
    { 0.895f, "8.9", "11", "90 %" },
};

TEST_F (Parameters, ValueTextsFollowTheTable)
{
    for (const auto& row : textTable)
    {
        SCOPED_TRACE (row.value);
        EXPECT_EQ (text ("peakReduction", row.value), row.scale10);
        // gain and peakReduction share the same column of texts.
        EXPECT_EQ (text ("gain", row.value), row.scale10);
        EXPECT_EQ (text ("hfEmphasis", row.value), row.emphasis);
        EXPECT_EQ (text ("mix", row.value), row.mix);
    }
}

TEST_F (Parameters, ValueTextsIgnoreTheMaximumLength)
{
    // Even a limit of 1 or 2 leaves the five-character "100 %" whole.
    for (auto length : { 0, 1, 2 })
    {
        EXPECT_EQ (text ("peakReduction", 0.36f, length), "3.6");
        EXPECT_EQ (text ("hfEmphasis", 0.0f, length), "100");
        EXPECT_EQ (text ("mix", 1.0f, length), "100 %");
    }
}

struct BoundaryRow
{
    const char* id;
    float value;
    const char* expected;
};

TEST_F (Parameters, ValueTextsAtFloatBoundaries)
{
    // nextafter toward 2 gives the next float up, toward -1 the next float down.
    const auto above = [] (float v) { return std::nextafter (v, 2.0f); };
    const auto below = [] (float v) { return std::nextafter (v, -1.0f); };

    const BoundaryRow rows[] = {
        // Tenfold 9.94999980926513671875 rounds down; the next float up is 9.950000762939453125.
        { "peakReduction", 0.995f, "9.9" },
        { "peakReduction", above (0.995f), "10.0" },
        { "peakReduction", below (1.0f), "10.0" },
        { "peakReduction", 1.0f, "10" },
        // Exact ties of the one-decimal text go to the even digit.
        { "gain", 0.125f, "1.2" },
        { "gain", 0.375f, "3.8" },
        // t = 0.5 and 99.5 exactly: roundToInt ties to even.
        { "mix", 0.005f, "0 %" },
        { "mix", above (0.005f), "1 %" },
        { "hfEmphasis", 0.005f, "100" },
        { "mix", 0.625f, "62 %" },
        { "mix", 0.875f, "88 %" },
    };

    for (const auto& row : rows)
        EXPECT_EQ (text (row.id, row.value), row.expected) << row.id << " at " << row.value;

    // 0.995f lies a little above 0.995, yet ten times it in float rounds to
    // 9.94999980926513671875, below the 9.95 tie, hence "9.9".
    EXPECT_EQ ((double) 0.995f, 0.99500000476837158203125);
    EXPECT_EQ ((double) (above (0.995f) * 10.0f), 9.950000762939453125);
}

struct TypedRow
{
    const char* id;
    const char* typed;
    const char* text; // what the parameter then shows; null: it keeps its value
};

TEST_F (Parameters, TypedTextsReadAsTheirOwnValueTextsShowThem)
{
    // Accepted forms: surrounding spaces, a single leading plus, numbers outside the range clamped
    // to the nearest end, and an optional "%" only for mix. Every other text is rejected.
    const TypedRow rows[] = {
        { "gain", "5.0", "5.0" },
        { "gain", " 2.5 ", "2.5" },
        { "gain", "10", "10" },
        { "gain", "10.0", "10.0" },
        { "gain", "12", "10" },
        { "gain", "-3", "0.0" },
        { "gain", "+5", "5.0" },
        { "gain", " +2.5", "2.5" },
        { "peakReduction", "3.6", "3.6" },
        { "peakReduction", "0", "0.0" },
        { "peakReduction", "7.24", "7.2" },
        { "hfEmphasis", "64", "64" },
        { "hfEmphasis", "0", "0" },
        { "hfEmphasis", "100", "100" },
        { "hfEmphasis", "150", "100" },
        { "hfEmphasis", "-5", "0" },
        { "mix", "50 %", "50 %" },
        { "mix", "50%", "50 %" },
        { "mix", "50", "50 %" },
        { "mix", " 7 % ", "7 %" },
        { "mix", "250 %", "100 %" },
        { "mix", "-1 %", "0 %" },
        { "mix", "+50 %", "50 %" },
        // Not a number: the card's own words and units stay the card's.
        { "gain", "", nullptr },
        { "gain", "abc", nullptr },
        { "gain", "max", nullptr },
        { "gain", "5 dB", nullptr },
        { "gain", "5,0", nullptr },
        { "gain", "nan", nullptr },
        { "gain", "inf", nullptr },
        { "gain", "1e999", nullptr },
        { "gain", "+-5", nullptr },
        { "gain", "++5", nullptr },
        { "gain", "+", nullptr },
        { "peakReduction", "min", nullptr },
        { "hfEmphasis", "64 %", nullptr },
        { "mix", "%", nullptr },
        { "mix", "50 %%", nullptr },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << row.id << " <- \"" << row.typed << "\"");
        auto& p = param (row.id);
        // A known value set first, so that a rejected text can be shown to return exactly this
        // value.
        p.setValueNotifyingHost (0.3f);
        const auto current = p.getValue();
        const auto value = p.getValueForText (row.typed);

        if (row.text == nullptr)
            EXPECT_EQ (value, current);
        else
            EXPECT_EQ (p.getText (value, 0).toStdString(), row.text);

        // Clamped, accepted and rejected results alike stay inside the normalised range.
        EXPECT_TRUE (value >= 0.0f && value <= 1.0f) << value;
    }
}

TEST_F (Parameters, EveryValueTextReadsBackAsItself)
{
    const auto above = [] (float v) { return std::nextafter (v, 2.0f); };
    const auto below = [] (float v) { return std::nextafter (v, -1.0f); };
    // Floats right at the rounding steps of the texts, plus the smallest positive float.
    std::vector<float> values { above (0.005f), above (0.995f), below (1.0f), above (0.0f) };

    // 4001 normalised values from 0 to 1 in steps of 0.00025.
    for (int i = 0; i <= 4000; ++i)
        values.push_back ((float) i / 4000.0f);

    // Every parameter, choices and switches included.
    for (auto* p : processor.getParameters())
        for (const auto v : values)
        {
            const auto text = p->getText (v, 0);
            // The round trip is checked on the text: the parsed value must show the same text
            // again.
            ASSERT_EQ (p->getText (p->getValueForText (text), 0), text) << p->getName (100) << " at " << v;
        }
}
} // namespace
