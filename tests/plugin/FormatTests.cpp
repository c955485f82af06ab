// What the processor tells each format's wrapper. JUCE 7's LV2 wrapper writes
// its lv2:enabled port into a bypass parameter on every block and never
// answers a host that asks for the values; the other wrappers keep Master
// Bypass as the host's bypass and read values themselves.
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
using Wrapper = juce::AudioProcessor::WrapperType;

std::unique_ptr<OstrelVornAudioProcessor> makeProcessorFor (Wrapper type)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    auto processor = std::make_unique<OstrelVornAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

struct ParameterChanges : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        values.emplace (index, value);
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::multimap<int, float> values;
};

std::multimap<int, float> currentValues (juce::AudioProcessor& processor)
{
    std::multimap<int, float> values;

    for (auto* p : processor.getParameters())
        values.emplace (p->getParameterIndex(), p->getValue());

    return values;
}

const std::pair<Wrapper, bool> wrappers[] = {
    {juce::AudioProcessor::wrapperType_Undefined, false}, {juce::AudioProcessor::wrapperType_VST3, false},
    {juce::AudioProcessor::wrapperType_AudioUnit, false}, {juce::AudioProcessor::wrapperType_Standalone, false},
    {juce::AudioProcessor::wrapperType_LV2, true},
};

TEST (Formats, OnlyLv2GetsNoBypassParameter)
{
    for (const auto& [type, lv2] : wrappers)
    {
        auto processor = makeProcessorFor (type);
        ASSERT_EQ (processor->wrapperType, type);
        EXPECT_EQ (processor->getBypassParameter(), lv2 ? nullptr : processor->apvts.getParameter ("bypass"))
            << juce::AudioProcessor::getWrapperTypeDescription (type);
    }
}

// Once after the wrapper has started listening (it prepares right after) and
// once after a restore: each parameter with its current value.
TEST (Formats, OnlyLv2AnnouncesItsValuesAfterPreparingAndRestoring)
{
    for (const auto& [type, lv2] : wrappers)
    {
        const auto* name = juce::AudioProcessor::getWrapperTypeDescription (type);
        auto processor = makeProcessorFor (type);
        processor->apvts.getParameter ("meter")->setValueNotifyingHost (1.0f);
        processor->apvts.getParameter ("mix")->setValueNotifyingHost (0.25f);

        const auto expected = lv2 ? currentValues (*processor) : std::multimap<int, float>();
        ParameterChanges changes;
        processor->addListener (&changes);
        processor->prepareToPlay (48000.0, 512);
        EXPECT_EQ (changes.values, expected) << name;

        juce::MemoryBlock state;
        processor->getStateInformation (state);
        changes.values.clear();
        processor->setStateInformation (state.getData(), (int) state.getSize());
        EXPECT_EQ (changes.values, expected) << name;

        processor->removeListener (&changes);
    }
}

// Outside Ardour every wrapper keeps mono to mono and stereo to stereo.
TEST (Formats, MonoAndStereoOutsideArdour)
{
    for (const auto& [type, lv2] : wrappers)
    {
        auto processor = makeProcessorFor (type);

        for (const auto& set : {juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo()})
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (set);
            layout.outputBuses.add (set);
            EXPECT_TRUE (processor->checkBusesLayoutSupported (layout))
                << juce::AudioProcessor::getWrapperTypeDescription (type) << " " << set.getDescription();
        }
    }
}
} // namespace
