#include "plugin/PluginProcessor.h"

juce::AudioProcessorEditor* OstrelVornAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}
