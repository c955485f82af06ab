// Loads the built VST3 and LV2 plug-ins as a host does and checks what a host
// sees: parameters and their texts, the bypass parameter, programs, bus
// layouts, processing and state. Runs with no display.
#include <juce_audio_processors/juce_audio_processors.h>

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace
{
juce::String vst3Path, lv2Path;

// What JUCE 7's wrappers and hosts make of the plug-in differs by format.
// LV2 carries no value texts (the host shows the number) and has fixed
// stereo ports; its host adds the lv2:enabled port as its own "Bypass",
// beside the plug-in's "Master Bypass".
struct Format
{
    const char* name;
    const juce::String* path;
    bool valueTexts;
    bool offersMono;
};

std::ostream& operator<< (std::ostream& out, const Format& format)
{
    return out << format.name;
}

class HostedPlugin : public ::testing::TestWithParam<Format>
{
protected:
    void SetUp() override
    {
        formats.addDefaultFormats();
        description = findDescription();
        ASSERT_TRUE (description.has_value()) << "no plug-in found in " << *GetParam().path;
        plugin = load();
        ASSERT_NE (plugin, nullptr);
    }

    std::optional<juce::PluginDescription> findDescription()
    {
        juce::AudioPluginFormat* format = nullptr;

        for (auto* f : formats.getFormats())
            if (f->getName() == GetParam().name)
                format = f;

        if (format == nullptr)
            return {};

        const juce::File file (*GetParam().path);
        juce::StringArray candidates { file.getFullPathName() };

        // JUCE's LV2 host knows bundles only from a search of their folder.
        if (juce::String (GetParam().name) == "LV2")
            candidates = format->searchPathsForPlugins (juce::FileSearchPath (file.getParentDirectory().getFullPathName()),
                                                        false, false);

        for (const auto& candidate : candidates)
        {
            juce::OwnedArray<juce::PluginDescription> found;
            format->findAllTypesForFile (found, candidate);

            for (auto* d : found)
                if (d->name == "Ostrel")
                    return *d;
        }

        return {};
    }

    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::String error;
        auto instance = formats.createPluginInstance (*description, 48000.0, 512, error);
        EXPECT_TRUE (error.isEmpty()) << error;
        return instance;
    }

    juce::AudioProcessorParameter& param (const juce::String& name)
    {
        for (auto* p : plugin->getParameters())
            if (p->getName (100) == name)
                return *p;

        ADD_FAILURE() << "no parameter " << name;
        return *plugin->getParameters()[0];
    }

    juce::AudioPluginFormatManager formats;
    std::optional<juce::PluginDescription> description;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_P (HostedPlugin, DescribesAnAudioEffect)
{
    EXPECT_EQ (description->name, "Ostrel");
    EXPECT_EQ (description->manufacturerName, "Ostrel");
    EXPECT_FALSE (description->isInstrument);
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);
}

struct Expected
{
    const char* name;
    float defaultValue; // normalised
    const char* defaultText;
};

const Expected expectedParameters[] = {
    { "Peak Reduction", 0.36f, "3.6" }, { "Gain", 0.49615478515625f, "5.0" }, { "Comp/Limit", 0.0f, "Comp" },
    { "Meter", 0.5f, "Gain Reduction" }, { "HF Emphasis", 1.0f, "0" },          { "Mix", 1.0f, "100 %" },
    { "Power", 1.0f, "On" },            { "Master Bypass", 0.0f, "Off" },
};

TEST_P (HostedPlugin, ShowsTheEightParametersWithTheirDefaults)
{
    const auto& params = plugin->getParameters();

    if (GetParam().valueTexts)
    {
        ASSERT_EQ (params.size(), (int) std::size (expectedParameters));

        for (int i = 0; i < params.size(); ++i)
        {
            const auto& e = expectedParameters[i];
            EXPECT_EQ (params[i]->getName (100), e.name);
            EXPECT_EQ (params[i]->getCurrentValueAsText(), e.defaultText) << e.name;
            EXPECT_EQ (params[i]->getDefaultValue(), e.defaultValue) << e.name;
        }

        return;
    }

    // The LV2 host lists the parameters in its own order, plus its "Bypass".
    ASSERT_EQ (params.size(), (int) std::size (expectedParameters) + 1);

    for (const auto& e : expectedParameters)
        EXPECT_NEAR (param (e.name).getDefaultValue(), e.defaultValue, 1e-6f) << e.name;
}

TEST_P (HostedPlugin, ValueTextsAsTheHostAsksForThem)
{
    struct Case
    {
        const char* name;
        float normalised;
        const char* text;
    };

    const Case texts[] = {
        { "Peak Reduction", 0.125f, "1.2" }, { "Peak Reduction", 1.0f, "10" }, { "Gain", 0.999f, "10.0" },
        { "HF Emphasis", 0.0f, "100" },      { "HF Emphasis", 0.375f, "62" },  { "Mix", 0.005f, "0 %" },
        { "Mix", 0.875f, "88 %" },           { "Meter", 1.0f, "Output" },      { "Meter", 0.0f, "Off" },
        { "Meter", 0.5f, "Gain Reduction" },
    };

    // Choice names travel in every format.
    const Case choices[] = {
        { "Comp/Limit", 0.0f, "Comp" }, { "Comp/Limit", 1.0f, "Limit" },    { "Power", 0.0f, "Off" },
        { "Power", 1.0f, "On" },        { "Master Bypass", 1.0f, "On" },    { "Master Bypass", 0.0f, "Off" },
    };

    for (const auto& c : choices)
        EXPECT_EQ (param (c.name).getText (c.normalised, 1024), c.text) << c.name << " at " << c.normalised;

    if (GetParam().valueTexts)
        for (const auto& c : texts)
            EXPECT_EQ (param (c.name).getText (c.normalised, 1024), c.text) << c.name << " at " << c.normalised;
}

TEST_P (HostedPlugin, TypedValuesReadAsTheHostShowsThem)
{
    if (! GetParam().valueTexts)
        GTEST_SKIP() << "no value texts";

    struct Case
    {
        const char* name;
        const char* typed;
        const char* text;
    };

    const Case cases[] = {
        { "Gain", "5.0", "5.0" },        { "Peak Reduction", "3.6", "3.6" }, { "HF Emphasis", "64", "64" },
        { "HF Emphasis", "0", "0" },     { "Mix", "50 %", "50 %" },         { "Mix", "50", "50 %" },
        { "Meter", "Output", "Output" }, { "Power", "Off", "Off" },
    };

    for (const auto& c : cases)
    {
        auto& p = param (c.name);
        EXPECT_EQ (p.getText (p.getValueForText (c.typed), 1024).toStdString(), c.text) << c.name << " <- " << c.typed;
    }

    // Text that is not a number keeps the value.
    auto& gain = param ("Gain");
    EXPECT_EQ (gain.getValueForText ("loud"), gain.getValue());
}

TEST_P (HostedPlugin, HasExactlyOneBypassParameter)
{
    auto* bypass = plugin->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    auto bypassLike = 0;

    for (auto* p : plugin->getParameters())
        bypassLike += p->getName (100).containsIgnoreCase ("bypass") ? 1 : 0;

    if (GetParam().valueTexts)
    {
        EXPECT_EQ (bypass->getName (100), "Master Bypass");
        EXPECT_EQ (bypassLike, 1);
        return;
    }

    // The host's switch is the lv2:enabled port; it leaves Master Bypass as it is.
    EXPECT_EQ (bypassLike, 2);
    plugin->prepareToPlay (48000.0, 64);
    bypass->setValueNotifyingHost (1.0f);
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    plugin->processBlock (buffer, midi);
    EXPECT_EQ (param ("Master Bypass").getCurrentValueAsText(), "Off");
    plugin->releaseResources();
}

// Every program of every list, as a VST3 host reads them from the component.
std::vector<juce::String> vst3ProgramNames (juce::AudioPluginInstance& instance)
{
    struct ComponentVisitor : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }

        Steinberg::Vst::IComponent* component = nullptr;
    };

    ComponentVisitor visitor;
    instance.getExtensions (visitor);
    const Steinberg::FUnknownPtr<Steinberg::Vst::IUnitInfo> units (visitor.component);

    if (units == nullptr)
    {
        ADD_FAILURE() << "the component has no IUnitInfo";
        return {};
    }

    std::vector<juce::String> names;

    for (Steinberg::int32 list = 0; list < units->getProgramListCount(); ++list)
    {
        Steinberg::Vst::ProgramListInfo info {};
        EXPECT_EQ (units->getProgramListInfo (list, info), Steinberg::kResultOk);

        for (Steinberg::int32 program = 0; program < info.programCount; ++program)
        {
            Steinberg::Vst::String128 name {};
            EXPECT_EQ (units->getProgramName (info.id, program, name), Steinberg::kResultOk);
            names.emplace_back (
                juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (name)));
        }
    }

    return names;
}

// Hosts list the one program by its name; LV2 hosts would list a preset that
// only selects that program, which does nothing, so there is none.
TEST_P (HostedPlugin, ListsOneNamedProgramAndNoLv2Preset)
{
    if (juce::String (GetParam().name) == "LV2")
    {
        EXPECT_EQ (plugin->getNumPrograms(), 0);
        return;
    }

    // JUCE's VST3 host counts programs only through a program-change
    // parameter, which a single program does not get.
    EXPECT_EQ (vst3ProgramNames (*plugin), std::vector<juce::String> { "Default" });
}

juce::AudioProcessor::BusesLayout layout (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    juce::AudioProcessor::BusesLayout l;
    l.inputBuses.add (in);
    l.outputBuses.add (out);
    return l;
}

TEST_P (HostedPlugin, OffersMonoAndStereoOnly)
{
    using Set = juce::AudioChannelSet;
    EXPECT_EQ (plugin->getMainBusNumInputChannels(), 2);
    EXPECT_EQ (plugin->getMainBusNumOutputChannels(), 2);

    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_EQ (plugin->checkBusesLayoutSupported (layout (Set::mono(), Set::mono())), GetParam().offersMono);
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout (Set::mono(), Set::stereo())));
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout (Set::stereo(), Set::mono())));
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout (Set::create5point1(), Set::create5point1())));
}

// The tone's RMS value after the Gain default's make-up, with nothing levelled.
const double untouchedToneRms = 0.5 / std::sqrt (2.0) * std::pow (10.0, 1.5779 / 20.0);

// Half a second of a loud 440 Hz tone; returns the output's RMS value. A
// given bypass parameter is switched on after preparing (JUCE's LV2 host
// re-creates the plug-in in prepareToPlay from a state that holds the port
// values), and the output must then equal the input.
double runTone (juce::AudioPluginInstance& plugin, juce::AudioProcessorParameter* bypass = nullptr)
{
    const auto bypassed = bypass != nullptr;
    plugin.prepareToPlay (48000.0, 512);

    if (bypassed)
        bypass->setValueNotifyingHost (1.0f);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    auto sum = 0.0;
    auto count = 0;
    auto changed = 0;

    for (int b = 0; b < 47; ++b)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (ch, i, 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 440.0
                                                                 * (b * 512 + i) / 48000.0));

        const auto input = buffer;
        plugin.processBlock (buffer, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
            {
                const auto x = buffer.getSample (ch, i);
                EXPECT_TRUE (std::isfinite (x));

                changed += x != input.getSample (ch, i) ? 1 : 0;

                if (b >= 23)
                {
                    sum += (double) x * x;
                    ++count;
                }
            }
    }

    if (bypassed)
        EXPECT_EQ (changed, 0);
    else
        EXPECT_GT (changed, 0);

    plugin.releaseResources();
    return std::sqrt (sum / count);
}

TEST_P (HostedPlugin, LevelsATestSignal)
{
    param ("Peak Reduction").setValueNotifyingHost (0.0f);
    const auto untouched = runTone (*plugin);
    EXPECT_NEAR (untouched, untouchedToneRms, 0.01);

    param ("Peak Reduction").setValueNotifyingHost (0.9f);
    const auto levelled = runTone (*plugin);
    EXPECT_LT (levelled, 0.6 * untouched);

    runTone (*plugin, plugin->getBypassParameter());
}

// The card's pill and the host's parameter view set Master Bypass; no wrapper
// may take it back.
TEST_P (HostedPlugin, MasterBypassHoldsAndPassesTheInput)
{
    auto& masterBypass = param ("Master Bypass");
    runTone (*plugin, &masterBypass);
    EXPECT_EQ (masterBypass.getValue(), 1.0f);
}

struct ParameterChanges : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        values[index].push_back (value);
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::map<int, std::vector<float>> values;
};

// Hosts ask an LV2 plug-in for its values with patch:Get, which JUCE 7's
// wrapper leaves unanswered. The plug-in sends each value once after loading
// and after a restore, and nothing while nothing changes.
TEST_P (HostedPlugin, SendsItsValuesOnceAfterLoadingAndRestoring)
{
    if (juce::String (GetParam().name) != "LV2")
        GTEST_SKIP() << "VST3 hosts read the values themselves";

    plugin->prepareToPlay (48000.0, 64);
    ParameterChanges changes;
    plugin->addListener (&changes);

    const auto runBlocks = [this] (int count)
    {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;

        for (int b = 0; b < count; ++b)
        {
            buffer.clear();
            plugin->processBlock (buffer, midi);
        }
    };

    const auto expectEachValueOnce = [&] (const char* when)
    {
        EXPECT_EQ (changes.values.size(), std::size (expectedParameters)) << when;

        for (const auto& e : expectedParameters)
        {
            const auto& sent = changes.values[param (e.name).getParameterIndex()];
            ASSERT_EQ (sent.size(), 1u) << e.name << " " << when;
            EXPECT_NEAR (sent.front(), e.defaultValue, 1e-6f) << e.name << " " << when;
        }

        changes.values.clear();
    };

    runBlocks (1);
    expectEachValueOnce ("after loading");

    runBlocks (20);
    EXPECT_TRUE (changes.values.empty());

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    plugin->setStateInformation (state.getData(), (int) state.getSize());
    changes.values.clear();
    runBlocks (1);
    expectEachValueOnce ("after a restore");

    plugin->removeListener (&changes);
    plugin->releaseResources();
}

TEST_P (HostedPlugin, ProcessesMono)
{
    if (! GetParam().offersMono)
        GTEST_SKIP() << "fixed stereo ports";

    ASSERT_TRUE (plugin->setBusesLayout (layout (juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono())));
    plugin->prepareToPlay (44100.0, 256);

    juce::AudioBuffer<float> buffer (1, 256);
    juce::MidiBuffer midi;

    for (int b = 0; b < 20; ++b)
    {
        for (int i = 0; i < 256; ++i)
            buffer.setSample (0, i, 0.7f * (float) std::sin (0.05 * (b * 256 + i)));

        plugin->processBlock (buffer, midi);

        for (int i = 0; i < 256; ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (0, i)));
    }

    EXPECT_GT (buffer.getMagnitude (0, 0, 256), 0.1f);
    plugin->releaseResources();
}

TEST_P (HostedPlugin, StateTravelsBetweenInstances)
{
    const std::pair<const char*, float> settings[] = {
        { "Peak Reduction", 0.8f }, { "Gain", 0.3f }, { "Comp/Limit", 1.0f }, { "Meter", 1.0f },
        { "HF Emphasis", 0.25f },   { "Mix", 0.6f },  { "Power", 0.0f },
    };

    for (const auto& [name, value] : settings)
        param (name).setValueNotifyingHost (value);

    plugin->getBypassParameter()->setValueNotifyingHost (1.0f);
    plugin->prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> block (2, 64);
    block.clear();
    juce::MidiBuffer noMidi;
    plugin->processBlock (block, noMidi);

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    auto second = load();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (state.getData(), (int) state.getSize());

    // An LV2 plug-in reports restored values to its host from its next block.
    second->prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    second->processBlock (buffer, midi);

    const auto& mine = plugin->getParameters();
    const auto& theirs = second->getParameters();
    ASSERT_EQ (theirs.size(), mine.size());

    for (int i = 0; i < mine.size(); ++i)
    {
        EXPECT_NEAR (theirs[i]->getValue(), mine[i]->getValue(), 1e-6f) << mine[i]->getName (100);
        EXPECT_EQ (theirs[i]->getCurrentValueAsText(), mine[i]->getCurrentValueAsText()) << mine[i]->getName (100);
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedPlugin,
                          ::testing::Values (Format { "VST3", &vst3Path, true, true }, Format { "LV2", &lv2Path, false, false }),
                          [] (const auto& info) { return std::string (info.param.name); });

// JUCE takes its host for Ardour from the executable's file name: a copy of
// this program named for Ardour runs these.
class InArdour : public HostedPlugin
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (juce::PluginHostType().isArdour()) << "run from a copy of this program named for Ardour";
        HostedPlugin::SetUp();
    }
};

// Ardour hands a VST3 the buffers of the stereo buses it was first shown,
// whatever layout it asks for next (stereo in, mono out on a mono track with
// strict I/O). A plug-in that took mono there would process silence.
TEST_P (InArdour, OffersStereoOnly)
{
    using Set = juce::AudioChannelSet;
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout (Set::mono(), Set::mono())));
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout (Set::stereo(), Set::mono())));
}

TEST_P (InArdour, KeepsStereoWhenAskedForMonoAndLevelsBothChannels)
{
    using Set = juce::AudioChannelSet;
    EXPECT_FALSE (plugin->setBusesLayout (layout (Set::stereo(), Set::mono())));
    EXPECT_FALSE (plugin->setBusesLayout (layout (Set::mono(), Set::mono())));
    EXPECT_EQ (plugin->getMainBusNumInputChannels(), 2);
    EXPECT_EQ (plugin->getMainBusNumOutputChannels(), 2);

    param ("Peak Reduction").setValueNotifyingHost (0.0f);
    EXPECT_NEAR (runTone (*plugin), untouchedToneRms, 0.01);
}

INSTANTIATE_TEST_SUITE_P (Ardour, InArdour, ::testing::Values (Format { "VST3", &vst3Path, true, false }),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    if (argc != 3)
    {
        std::cerr << "usage: " << argv[0] << " <Ostrel.vst3> <Ostrel.lv2>\n";
        return 2;
    }

    vst3Path = argv[1];
    lv2Path = argv[2];

    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
