/*
 * Declares the processor, which owns the parameter tree, the leveler and the meter feed the editor
 * reads. The constructor builds apvts from createParameterLayout and then caches one atomic
 * pointer per parameter. processBlock loads those pointers once per block into the leveler's
 * controls, runs the leveler frame by frame and passes meter data to feed.
 */
#pragma once

#include "cardui/VuFeed.h"
#include "dsp/RealtimeDSP.h"
#include "plugin/ParameterIDs.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

class OstrelVornAudioProcessor : public juce::AudioProcessor
{
public:
    OstrelVornAudioProcessor();
    ~OstrelVornAudioProcessor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorParameter* getBypassParameter() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /* Written at the end of each processBlock and reset by prepareToPlay; the editor is given its
       address. */
    cardui::VuFeed feed;
    juce::AudioProcessorValueTreeState apvts;
    /* Null until the constructor body runs; afterwards they point at values held by apvts and are
       read by atomic load on the audio thread. */
    std::atomic<float>* peakReductionRaw = nullptr;
    std::atomic<float>* gainRaw = nullptr;
    std::atomic<float>* compLimitRaw = nullptr;
    std::atomic<float>* meterRaw = nullptr;
    std::atomic<float>* hfEmphasisRaw = nullptr;
    std::atomic<float>* mixRaw = nullptr;
    std::atomic<float>* powerRaw = nullptr;
    std::atomic<float>* bypassRaw = nullptr;
    ostrel::RealtimeDSP dsp;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OstrelVornAudioProcessor)
};
