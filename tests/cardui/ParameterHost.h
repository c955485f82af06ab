/*
 * Gives card controls a real juce::AudioProcessor whose value tree state owns the parameters of a
 * given layout, so a test can look parameters up by ID and bind controls to them. Every audio,
 * program and state method does nothing.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace cardtest
{
// A processor that only holds parameters, for binding card controls to.
class ParameterHost : public juce::AudioProcessor
{
public:
    // The tree state takes ownership of the layout's parameters, gets no undo manager, and tags
    // its state with the given type.
    ParameterHost (const juce::Identifier& stateType, juce::AudioProcessorValueTreeState::ParameterLayout layout)
        : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
          apvts (*this, nullptr, stateType, std::move (layout))
    {
    }

    // The ID must name a parameter of the layout, since the lookup's result is dereferenced as is.
    juce::RangedAudioParameter& param (const juce::String& id) { return *apvts.getParameter (id); }

    const juce::String getName() const override { return "Test"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioProcessorValueTreeState apvts;
};
} // namespace cardtest
