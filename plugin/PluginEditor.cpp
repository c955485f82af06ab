/*
 * Builds the plugin's card-style editor. createEditor fills one CardSpec with colours, texts, a
 * banner, a row per control and a pill per switch. It then hands the spec, the processor and the
 * address of its meter feed to a CardEditor. The three helpers here only copy their arguments into
 * row and slot specs.
 */
#include "plugin/PluginProcessor.h"

#include "cardui/CardEditor.h"
#include "cardui/CardSpec.h"

namespace
{
cardui::RowSpec row (const juce::String& paramId, const juce::String& label, const juce::String& hint,
                     std::vector<cardui::Energy> cost)
{
    cardui::RowSpec spec;
    spec.paramId = paramId;
    spec.label = label;
    spec.hint = hint;
    spec.cost = std::move (cost);
    return spec;
}

// An ability row is a plain row with no cost that offers discrete choices instead.
cardui::RowSpec abilityRow (const juce::String& paramId, const juce::String& label, const juce::String& hint,
                            std::vector<cardui::Choice> choices)
{
    auto spec = row (paramId, label, hint, {});
    spec.ability = true;
    spec.choices = std::move (choices);
    return spec;
}

cardui::SlotSpec pill (const juce::String& label, const juce::String& paramId, std::vector<cardui::Choice> choices)
{
    cardui::SlotSpec spec;
    spec.label = label;
    spec.paramId = paramId;
    spec.choices = std::move (choices);
    return spec;
}
} // namespace

juce::AudioProcessorEditor* OstrelVornAudioProcessor::createEditor()
{
    using cardui::Energy;

    cardui::CardSpec card;
    card.energy = Energy::moon;

    auto& theme = card.theme;
    theme.panelTop = juce::Colour (0xff1c1a24u);
    theme.panelBottom = juce::Colour (0xff060508u);
    theme.text = juce::Colour (0xfff2eee6u);
    theme.textDim = juce::Colour (0xffb9b3c4u);
    theme.rule = juce::Colour (0x30ffffffu);
    theme.hover = juce::Colour (0x1effffffu);
    theme.bannerLeft = juce::Colour (0xff3d3a48u);
    theme.bannerRight = juce::Colour (0xff111016u);
    theme.bannerText = juce::Colour (0xfff2eee6u);
    theme.pillOff = juce::Colour (0xff1d1c24u);
    theme.pillOffText = juce::Colour (0xfff2eee6u);
    theme.pillOn = juce::Colour (0xfff3c534u);
    theme.pillOnText = juce::Colour (0xff1b1f25u);
    theme.accent = juce::Colour (0xffd8203cu);
    theme.accentText = juce::Colour (0xffff7a7au);

    card.kind = "BASIC";
    card.title = "Ostrel";
    card.number = "NO. 003";
    // The banner is a function, so the latency is read each time the card calls it rather than
    // fixed here; prepareToPlay sets it to 0.
    card.banner = [processor = this]
    {
        return "Solid-State Opto Leveler    Latency " + juce::String (processor->getLatencySamples()) + " smp";
    };
    card.credit = "Illus. Velmora";
    card.setNumber = "003/008";
    card.flavour = "The Quillon's younger sibling traded its tubes for transistors. "
                   "Its light cell answers faster, and it keeps the punch.";

    // The hints speak in displayed units. Peak reduction shows ten times its 0..1 value, so "3" is
    // 0.3, and the leveler acts only above 0.3. A gain of 0 makes the make-up target 0. HF
    // Emphasis shows (1 - value) × 100, so its 0 is the value 1. A mix of 100 is the value 1, all
    // wet.
    card.rows = {
        abilityRow (ParameterIDs::compLimit, "Comp / Limit", "Gentle compression, or a harder ceiling on the peaks.",
                    { { "Comp", 0.0f }, { "Limit", 1.0f } }),
        row (ParameterIDs::peakReduction, "Peak Reduction", "More light into the cell. Below 3 it does nothing.",
             { Energy::moon, Energy::moon }),
        row (ParameterIDs::gain, "Gain", "Make up the level after the cell. 0 is silence.", { Energy::moon, Energy::star }),
        row (ParameterIDs::hfEmphasis, "HF Emphasis", "Bright sounds pull the detector harder. 0 is off.", { Energy::star }),
        row (ParameterIDs::mix, "Mix", "Blend the dry signal back in. 100 is fully compressed.", { Energy::star, Energy::star }),
    };

    card.slots = {
        pill ("power", ParameterIDs::power, { { "Off", 0.0f }, { "On", 1.0f } }),
        pill ("bypass", ParameterIDs::bypass, { { "Off", 0.0f }, { "On", 1.0f } }),
        pill ("meter", ParameterIDs::meter, { { "Off", 0.0f }, { "GR", 0.5f }, { "Out", 1.0f } }),
    };

    return new cardui::CardEditor (*this, std::move (card), &feed);
}
