#include "plugin/PluginProcessor.h"

OstrelVornAudioProcessor::OstrelVornAudioProcessor()
    : AudioProcessor (BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                       .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, juce::Identifier ("OstrelVornState"), createParameterLayout())
{
}

OstrelVornAudioProcessor::~OstrelVornAudioProcessor() = default;

juce::AudioProcessorValueTreeState::ParameterLayout OstrelVornAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { ParameterIDs::bypass, 1 }, "Master Bypass", false));
    return layout;
}

void cardui::VuFeed::block (int, bool, double, double, int) {}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new OstrelVornAudioProcessor();
}
