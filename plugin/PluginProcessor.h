#pragma once

#include "cardui/VuFeed.h"
#include "dsp/RealtimeDSP.h"
#include "plugin/ParameterIDs.h"

#include <juce_audio_processors/juce_audio_processors.h>

class OstrelVornAudioProcessor : public juce::AudioProcessor
{
public:
    OstrelVornAudioProcessor();
    ~OstrelVornAudioProcessor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    const juce::String getName() const override { return "Ostrel"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    cardui::VuFeed feed;
    juce::AudioProcessorValueTreeState apvts;
};
