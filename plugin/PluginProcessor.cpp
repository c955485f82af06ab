#include "plugin/PluginProcessor.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace
{
// The value texts are computed in float on purpose: hosts and the card show
// exactly what the float parameter holds, boundaries included.
juce::String formatScale10 (float value, int)
{
    const auto v = value * 10.0f;
    auto text = juce::String (v, 1, false);

    if (v >= 10.0f && text.endsWith (".0"))
        text = text.dropLastCharacters (2);

    return text;
}

juce::String formatEmphasis (float value, int)
{
    const auto t = (1.0f - value) * 100.0f;
    return juce::String (juce::roundToInt (t));
}

juce::String formatMix (float value, int)
{
    const auto t = value * 100.0f;
    return juce::String (juce::roundToInt (t)) + " %";
}

// The number a whole text spells in plain decimal notation, with or without a
// sign; nothing for any other text, "nan" and "inf" included. Typed values and
// saved state are both read with it.
std::optional<double> readNumber (const juce::String& text)
{
    auto trimmed = text.trim();

    // from_chars knows no '+'.
    if (trimmed.startsWithChar ('+') && ! trimmed.substring (1).startsWithChar ('-'))
        trimmed = trimmed.substring (1);

    const auto* begin = trimmed.toRawUTF8();
    const auto* end = begin + trimmed.getNumBytesAsUTF8();
    auto number = 0.0;
    const auto [stop, error] = std::from_chars (begin, end, number);

    if (error != std::errc() || stop != end || ! std::isfinite (number))
        return {};

    return number;
}

// Each reading is the inverse of its value text above: what a host shows, typed
// back, gives a value that shows the same.
std::optional<float> readScale10 (const juce::String& text)
{
    const auto number = readNumber (text);

    if (! number.has_value())
        return {};

    // Only the top itself reads "10"; "10.0" is what the values just below it show.
    if (*number == 10.0 && text.containsChar ('.'))
        return std::nextafter (1.0f, 0.0f);

    return juce::jlimit (0.0f, 1.0f, (float) (*number / 10.0));
}

std::optional<float> readEmphasis (const juce::String& text)
{
    if (const auto number = readNumber (text))
        return juce::jlimit (0.0f, 1.0f, (float) (1.0 - *number / 100.0));

    return {};
}

std::optional<float> readMix (const juce::String& text)
{
    const auto trimmed = text.trim();

    if (const auto number = readNumber (trimmed.endsWithChar ('%') ? trimmed.dropLastCharacters (1) : trimmed))
        return juce::jlimit (0.0f, 1.0f, (float) (*number / 100.0));

    return {};
}

// A 0..1 float parameter that reads typed text as the inverse of its value
// text; text that is not a number keeps the current value.
class UnitFloatParameter : public juce::AudioParameterFloat
{
public:
    using Format = juce::String (*) (float, int);
    using Read = std::optional<float> (*) (const juce::String&);

    UnitFloatParameter (const juce::String& id, const juce::String& displayName, float defaultValue, Format format,
                        Read reader)
        : juce::AudioParameterFloat (juce::ParameterID { id, 1 }, displayName,
                                     juce::NormalisableRange<float> (0.0f, 1.0f, 0.0f, 1.0f, false), defaultValue,
                                     juce::AudioParameterFloatAttributes().withStringFromValueFunction (format)),
          read (reader)
    {
    }

private:
    float getValueForText (const juce::String& text) const override { return read (text).value_or (get()); }

    Read read;
};

// A non-finite value would reach the leveler's smoothers, which never recover
// from NaN. Such a parameter keeps its current value instead; a PARAM child
// cannot simply be removed, as JUCE would then reset the parameter to its default.
void keepCurrentValueOfNonFiniteParams (juce::ValueTree& state, const juce::AudioProcessorValueTreeState& apvts)
{
    static const juce::Identifier paramType ("PARAM"), idProperty ("id"), valueProperty ("value");

    for (auto child : state)
    {
        if (! child.hasType (paramType) || ! child.hasProperty (valueProperty))
            continue;

        if (readNumber (child.getProperty (valueProperty).toString()))
            continue;

        if (auto* raw = apvts.getRawParameterValue (child.getProperty (idProperty).toString()))
            child.setProperty (valueProperty, raw->load(), nullptr);
    }
}

// JUCE 7's LV2 wrapper never answers a host's patch:Get, so hosts would show
// every parameter at 0 until it changes. The wrapper sends the host each value
// its listeners hear of on its next block.
void announceValuesToLv2Host (juce::AudioProcessor& processor)
{
    if (processor.wrapperType != juce::AudioProcessor::wrapperType_LV2)
        return;

    for (auto* parameter : processor.getParameters())
        parameter->sendValueChangedMessageToListeners (parameter->getValue());
}
} // namespace

OstrelVornAudioProcessor::OstrelVornAudioProcessor() :
    AudioProcessor (BusesProperties()
                        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                        .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
    apvts (*this, nullptr, juce::Identifier ("OstrelVornState"), createParameterLayout())
{
    peakReductionRaw = apvts.getRawParameterValue (ParameterIDs::peakReduction);
    gainRaw = apvts.getRawParameterValue (ParameterIDs::gain);
    compLimitRaw = apvts.getRawParameterValue (ParameterIDs::compLimit);
    meterRaw = apvts.getRawParameterValue (ParameterIDs::meter);
    hfEmphasisRaw = apvts.getRawParameterValue (ParameterIDs::hfEmphasis);
    mixRaw = apvts.getRawParameterValue (ParameterIDs::mix);
    powerRaw = apvts.getRawParameterValue (ParameterIDs::power);
    bypassRaw = apvts.getRawParameterValue (ParameterIDs::bypass);
}

OstrelVornAudioProcessor::~OstrelVornAudioProcessor() = default;

juce::AudioProcessorValueTreeState::ParameterLayout OstrelVornAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    layout.add (std::make_unique<UnitFloatParameter> (ParameterIDs::peakReduction, "Peak Reduction", 0.36f,
                                                      formatScale10, readScale10));
    layout.add (std::make_unique<UnitFloatParameter> (ParameterIDs::gain, "Gain", 8129.0f / 16384.0f, formatScale10,
                                                      readScale10));
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { ParameterIDs::compLimit, 1 },
                                                              "Comp/Limit", juce::StringArray { "Comp", "Limit" }, 0));
    layout.add (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { ParameterIDs::meter, 1 }, "Meter",
        juce::StringArray { "Off", "Gain Reduction", "Output" }, 1));
    layout.add (std::make_unique<UnitFloatParameter> (ParameterIDs::hfEmphasis, "HF Emphasis", 1.0f, formatEmphasis,
                                                      readEmphasis));
    layout.add (std::make_unique<UnitFloatParameter> (ParameterIDs::mix, "Mix", 1.0f, formatMix, readMix));
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { ParameterIDs::power, 1 }, "Power", true));
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { ParameterIDs::bypass, 1 },
                                                            "Master Bypass", false));

    return layout;
}

const juce::String OstrelVornAudioProcessor::getName() const
{
    return "Ostrel";
}

void OstrelVornAudioProcessor::prepareToPlay (double sampleRate, int)
{
    dsp.prepare (sampleRate, getTotalNumInputChannels());
    setLatencySamples (0);

    feed.sampleRate = sampleRate > 0.0 ? sampleRate : 48000.0;
    feed.pos = 0.0;
    feed.vel = 0.0;
    feed.needleOut.store (0.0f);

    // The LV2 wrapper prepares once, right after it has started listening.
    announceValuesToLv2Host (*this);
}

void OstrelVornAudioProcessor::releaseResources()
{
}

void OstrelVornAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numChannels = buffer.getNumChannels();
    const auto used = juce::jmin (numChannels, 2);
    const auto n = buffer.getNumSamples();

    for (auto ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, n);

    ostrel::RealtimeControls controls;
    controls.peakReduction = (double) peakReductionRaw->load();
    controls.gain = (double) gainRaw->load();
    controls.hfEmphasis = (double) hfEmphasisRaw->load();
    controls.mix = (double) mixRaw->load();
    controls.limit = compLimitRaw->load() > 0.5f;

    const auto powerOn = powerRaw->load() > 0.5f;
    controls.bypass = ! powerOn || bypassRaw->load() > 0.5f;
    dsp.setControls (controls);

    double in[2] = { 0.0, 0.0 };
    double out[2] = { 0.0, 0.0 };
    auto* const* channels = buffer.getArrayOfWritePointers();

    for (auto i = 0; i < n; ++i)
    {
        if (numChannels >= 1)
        {
            in[0] = (double) channels[0][i];

            if (numChannels >= 2)
                in[1] = (double) channels[1][i];
        }

        dsp.processSample (in, out);

        for (auto c = 0; c < used; ++c)
            channels[c][i] = (float) out[c];
    }

    const auto m = meterRaw->load();
    const auto mode = m < 0.5f ? 0 : (m < 1.5f ? 1 : 4);

    const auto grArg = bypassRaw->load() > 0.5f ? 0.0 : (dsp.grDb < 0.0 ? dsp.grDb : 0.0);

    auto level = 0.0;

    if (mode != 1)
    {
        auto sum = 0.0;

        for (auto c = 0; c < used; ++c)
            for (auto i = 0; i < n; ++i)
                sum += (double) std::abs (channels[c][i]);

        const auto count = (double) used * (double) n;
        level = count > 0.0 ? sum / count : 0.0;
    }

    feed.block (mode, powerOn, grArg, level, n);
}

double OstrelVornAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

bool OstrelVornAudioProcessor::acceptsMidi() const
{
    return false;
}

bool OstrelVornAudioProcessor::producesMidi() const
{
    return false;
}

bool OstrelVornAudioProcessor::isMidiEffect() const
{
    return false;
}

juce::AudioProcessorParameter* OstrelVornAudioProcessor::getBypassParameter() const
{
    // JUCE 7's LV2 wrapper would overwrite the bypass parameter from its
    // lv2:enabled port on every block. There the host's bypass is that port,
    // and Master Bypass stays a parameter of its own.
    if (wrapperType == wrapperType_LV2)
        return nullptr;

    return apvts.getParameter (ParameterIDs::bypass);
}

bool OstrelVornAudioProcessor::hasEditor() const
{
    return true;
}

int OstrelVornAudioProcessor::getNumPrograms()
{
    return 1;
}

int OstrelVornAudioProcessor::getCurrentProgram()
{
    return 0;
}

void OstrelVornAudioProcessor::setCurrentProgram (int)
{
}

const juce::String OstrelVornAudioProcessor::getProgramName (int index)
{
    // Hosts list the one program by this name; any other index names nothing.
    return index == 0 ? "Default" : juce::String();
}

void OstrelVornAudioProcessor::changeProgramName (int, const juce::String&)
{
}

void OstrelVornAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = apvts.copyState();

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void OstrelVornAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (apvts.state.getType().toString()))
        return;

    auto newState = juce::ValueTree::fromXml (*xml);
    keepCurrentValueOfNonFiniteParams (newState, apvts);
    apvts.replaceState (newState);
    announceValuesToLv2Host (*this);
}

bool OstrelVornAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();

    if (in != out)
        return false;

    // Ardour 7 hands a VST3 the buffers of the stereo buses it was first shown,
    // whatever layout it asks for (stereo in, mono out on a mono track with
    // strict I/O). JUCE's wrapper would fall back to mono, find the buffers
    // wrong and process silence; with stereo only, it keeps stereo.
    if (wrapperType == wrapperType_VST3 && juce::PluginHostType().isArdour())
        return in == juce::AudioChannelSet::stereo();

    return in == juce::AudioChannelSet::mono() || in == juce::AudioChannelSet::stereo();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new OstrelVornAudioProcessor();
}
