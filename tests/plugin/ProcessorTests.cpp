/*
 * Tests the plugin processor against the bare leveler (ostrel::RealtimeDSP) and the meter feed
 * (cardui::VuFeed). Each test drives processBlock either through the parameter tree, with
 * normalised values, or by storing straight into the raw atomics the processor reads. It then
 * checks the buffer sample by sample against a reference leveler fed the same input and the same
 * control record, or checks feed.pos against a VuFeed stepped by hand with the expected level. A
 * reference must get setControls only after the processor's block, because the control record is
 * filled during processBlock. The non-finite, silence, mono and bus tests build their own
 * processors, so each must call prepareToPlay itself.
 */
#include "ProgrammeMaterial.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
using plugintest::fillSignal;

// Each test gets a fresh processor, prepared at 48 kHz with blocks of up to 512 samples before the
// test body runs.
class Processor : public ::testing::Test
{
protected:
    void SetUp() override { processor.prepareToPlay (48000.0, 512); }

    // Passes an empty MIDI buffer; the processor neither accepts nor produces MIDI, as the
    // host-facts test checks.
    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    // Goes through the parameter's normalised range and notifies the host, unlike the raw stores
    // some tests use to set exact values.
    void setParam (const char* id, float normalised)
    {
        processor.apvts.getParameter (id)->setValueNotifyingHost (normalised);
    }

    OstrelVornAudioProcessor processor;
};

// Exact float equality means the processor adds nothing to the leveler's double output but the
// cast to float. The blocks continue one signal, offset by b * 256, so the leveler's state carries
// across blocks as in a real run.
TEST_F (Processor, FramesRunThroughTheLevelerInPlace)
{
    setParam ("peakReduction", 0.8f);
    setParam ("compLimit", 1.0f);
    setParam ("mix", 0.7f);

    ostrel::RealtimeDSP reference;
    reference.prepare (48000.0, 2);

    for (int b = 0; b < 8; ++b)
    {
        juce::AudioBuffer<float> buffer (2, 256);
        fillSignal (buffer, b * 256);
        // Copied before processing, because processBlock overwrites the buffer in place.
        const auto input = buffer;
        process (buffer);

        // The record exists only once processBlock has run, so the reference takes it afterwards
        // and then replays the same block.
        reference.setControls (processor.dsp.controls);

        for (int i = 0; i < 256; ++i)
        {
            const double in[2] = { input.getSample (0, i), input.getSample (1, i) };
            double out[2] = {};
            reference.processSample (in, out);
            ASSERT_EQ (buffer.getSample (0, i), (float) out[0]) << "block " << b << " sample " << i;
            ASSERT_EQ (buffer.getSample (1, i), (float) out[1]) << "block " << b << " sample " << i;
        }
    }

    // After eight blocks the reduction must be under -1 dB, so the comparison is not of a leveler
    // doing nothing. The published reading is the leveler's double cast to float.
    EXPECT_LT (processor.dsp.grDb, -1.0);
    EXPECT_EQ (processor.feed.grDbOut.load(), (float) processor.dsp.grDb);
}

// Raw stores skip the parameter mapping. The record widens the float, so 0.8f is compared as
// (double) 0.8f and not as 0.8.
TEST_F (Processor, ControlRecordTakesTheRawValues)
{
    processor.peakReductionRaw->store (0.8f);
    processor.gainRaw->store (0.3f);
    processor.hfEmphasisRaw->store (0.1f);
    processor.mixRaw->store (0.6f);

    juce::AudioBuffer<float> buffer (2, 16);
    // Silence, so that only the control record matters.
    buffer.clear();
    process (buffer);

    const auto& c = processor.dsp.controls;
    EXPECT_EQ (c.peakReduction, (double) 0.8f);
    EXPECT_EQ (c.gain, (double) 0.3f);
    EXPECT_EQ (c.hfEmphasis, (double) 0.1f);
    EXPECT_EQ (c.mix, (double) 0.6f);
}

// The raw values of the three switches, then the expected limit flag, DSP bypass flag and
// meter-feed activity.
struct SwitchCase
{
    float compLimit, power, bypass;
    bool limit, dspBypass, feedActive;
};

// A switch is on only when its raw value is strictly above 0.5, so 0.5 gives Comp and 0.51 gives
// Limit. Power off sets the DSP bypass and darkens the feed. Master Bypass sets only the DSP
// bypass.
TEST_F (Processor, SwitchesCompareTheirRawValuesWithOneHalf)
{
    const SwitchCase cases[] = {
        { 0.0f, 1.0f, 0.0f, false, false, true },
        { 1.0f, 1.0f, 0.0f, true, false, true },
        { 0.5f, 1.0f, 0.0f, false, false, true },           // exactly 0.5: Comp
        { 0.51f, 1.0f, 0.0f, true, false, true },
        { 0.0f, 1.0f, 1.0f, false, true, true },            // Master Bypass: meter stays lit
        { 0.0f, 1.0f, 0.5f, false, false, true },           // exactly 0.5: not bypassed
        { 0.0f, 0.0f, 0.0f, false, true, false },           // Power off bypasses and darkens
        { 0.0f, 0.5f, 0.0f, false, true, false },           // exactly 0.5 counts as off
        { 0.0f, 0.0f, 1.0f, false, true, false },
    };

    for (const auto& c : cases)
    {
        // Prints the three raw values, so a failing row can be found.
        SCOPED_TRACE (testing::Message() << c.compLimit << " " << c.power << " " << c.bypass);
        processor.compLimitRaw->store (c.compLimit);
        processor.powerRaw->store (c.power);
        processor.bypassRaw->store (c.bypass);

        juce::AudioBuffer<float> buffer (2, 32);
        fillSignal (buffer);
        process (buffer);

        EXPECT_EQ (processor.dsp.controls.limit, c.limit);
        EXPECT_EQ (processor.dsp.controls.bypass, c.dspBypass);
        EXPECT_EQ (processor.feed.active.load(), c.feedActive);
    }
}

// The raw meter value steps at 0.5 and 1.5. For example, 1.49 publishes 1 and 1.5 publishes 4;
// mode 2 or 3 is never published.
TEST_F (Processor, MeterModeFromTheRawMeterValue)
{
    const std::pair<float, int> cases[] = {
        { 0.0f, 0 }, { 0.49f, 0 }, { 0.5f, 1 }, { 1.0f, 1 }, { 1.49f, 1 }, { 1.5f, 4 }, { 2.0f, 4 },
    };

    for (const auto& [raw, mode] : cases)
    {
        processor.meterRaw->store (raw);
        juce::AudioBuffer<float> buffer (2, 8);
        buffer.clear();
        process (buffer);
        EXPECT_EQ (processor.feed.mode.load(), mode) << raw;
    }
}

// Heavy reduction and high gain would change the signal if either switch let it through. Every
// sample must come out bit-identical, and the published reduction must be 0.
TEST_F (Processor, PowerOffAndMasterBypassPassTheInputUnchanged)
{
    setParam ("peakReduction", 1.0f);
    setParam ("gain", 0.9f);

    for (auto* id : { "power", "bypass" })
    {
        SCOPED_TRACE (id);
        setParam ("power", 1.0f);
        setParam ("bypass", 0.0f);
        // Both switches are reset first, so that only the named one is engaged: power by going to
        // 0, bypass by going to 1.
        setParam (id, juce::String (id) == "power" ? 0.0f : 1.0f);

        juce::AudioBuffer<float> buffer (2, 512);
        fillSignal (buffer);
        const auto input = buffer;
        process (buffer);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                ASSERT_EQ (buffer.getSample (ch, i), input.getSample (ch, i));

        EXPECT_EQ (processor.feed.grDbOut.load(), 0.0f);
    }
}

TEST_F (Processor, GainReductionArgumentIsNegativeOrZero)
{
    // An empty block runs no frame, so the reading is whatever the leveler last left.
    struct Case
    {
        double dspGrDb;
        float bypass;
        float published;
    };

    const Case cases[] = {
        { -5.0, 0.0f, -5.0f },
        { -5.0, 1.0f, 0.0f },
        { -5.0, 0.5f, -5.0f },
        { 0.75, 0.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        // Written directly, since an empty block runs no frame that could set it.
        processor.dsp.grDb = c.dspGrDb;
        processor.bypassRaw->store (c.bypass);
        juce::AudioBuffer<float> empty (2, 0);
        process (empty);
        EXPECT_EQ (processor.feed.grDbOut.load(), c.published) << c.dspGrDb << " " << c.bypass;
    }
}

// On a fresh processor an empty block leaves smPeakReduction at -1 and pos at 0.3, yet still
// publishes the needle from pos and the mode from the raw meter value.
TEST_F (Processor, EmptyBlockRunsNoFrameButStillFeedsTheMeter)
{
    processor.feed.pos = 0.3;
    processor.meterRaw->store (0.0f);
    juce::AudioBuffer<float> empty (2, 0);
    process (empty);

    EXPECT_EQ (processor.dsp.smPeakReduction, -1.0);
    EXPECT_EQ (processor.feed.pos, 0.3);
    EXPECT_EQ (processor.feed.needleOut.load(), 0.3f);
    EXPECT_EQ (processor.feed.mode.load(), 0);
}

// A buffer with no channels still advances the leveler by its sample count, as if fed zeros. After
// 4800 silent frames (0.1 s at 48 kHz) the reduction must have recovered, and the state must match
// a reference fed the same zeros exactly.
TEST_F (Processor, NoChannelsKeepsTheLevelerRunningOnSilence)
{
    setParam ("peakReduction", 0.9f);
    setParam ("meter", 1.0f);

    ostrel::RealtimeDSP reference;
    reference.prepare (48000.0, 2);

    juce::AudioBuffer<float> loud (2, 512);
    fillSignal (loud);
    const auto input = loud;
    process (loud);
    reference.setControls (processor.dsp.controls);

    for (int i = 0; i < 512; ++i)
    {
        const double in[2] = { input.getSample (0, i), input.getSample (1, i) };
        double out[2];
        reference.processSample (in, out);
    }

    // Taken after the loud block, so the recovery during silence can be seen.
    const auto grAfterLoud = processor.dsp.grDb;
    juce::AudioBuffer<float> none (0, 4800);
    process (none);

    for (int i = 0; i < 4800; ++i)
    {
        const double in[2] = { 0.0, 0.0 };
        double out[2];
        reference.processSample (in, out);
    }

    EXPECT_GT (processor.dsp.grDb, grAfterLoud);
    EXPECT_EQ (processor.dsp.grDb, reference.grDb);
    EXPECT_EQ (processor.dsp.env, reference.env);

    // In Output mode the level of a block without channels is 0.
    cardui::VuFeed expected;
    expected.pos = processor.feed.pos;
    expected.vel = processor.feed.vel;
    expected.block (4, true, 0.0, 0.0, 4800);
    process (none);
    EXPECT_EQ (processor.feed.pos, expected.pos);
}

// A four-channel processor must match a two-channel twin on channels 0 and 1 and leave channels 2
// and 3 as they came in. Equal needle positions show that the extra channels do not enter the
// level.
TEST_F (Processor, ChannelsFromTheThirdOnPassUnchangedAndStayOutOfTheLevel)
{
    setParam ("peakReduction", 0.8f);
    setParam ("meter", 1.0f);

    OstrelVornAudioProcessor twoChannel;
    twoChannel.prepareToPlay (48000.0, 512);
    twoChannel.apvts.getParameter ("peakReduction")->setValueNotifyingHost (0.8f);
    twoChannel.apvts.getParameter ("meter")->setValueNotifyingHost (1.0f);

    for (int b = 0; b < 4; ++b)
    {
        juce::AudioBuffer<float> wide (4, 512), narrow (2, 512);
        fillSignal (wide, b * 512, 0.9f);
        fillSignal (narrow, b * 512, 0.9f);
        const auto input = wide;

        process (wide);
        juce::MidiBuffer midi;
        twoChannel.processBlock (narrow, midi);

        for (int ch = 0; ch < 4; ++ch)
            for (int i = 0; i < 512; ++i)
                ASSERT_EQ (wide.getSample (ch, i), ch < 2 ? narrow.getSample (ch, i) : input.getSample (ch, i));
    }

    EXPECT_EQ (processor.feed.pos, twoChannel.feed.pos);
}

// The level is the mean absolute value over both channels. For example, 0.125 and 0.375 give
// (0.125 + 0.375) / 2 = 0.25, while one channel alone would read 0.125 or 0.375. Alternating signs
// make the mean absolute value equal to the amplitude, while a signed mean would be 0.
TEST_F (Processor, LevelIsTheMeanAbsoluteOutputOfTheUsedChannels)
{
    // Bypassed, the output is the input, so the level is known exactly.
    setParam ("bypass", 1.0f);
    setParam ("meter", 1.0f);

    // Each channel alternates between plus and minus its amplitude; the two
    // differ, so a level taken from one channel alone, or divided by one
    // channel's count, reads otherwise.
    struct Case
    {
        float left, right;
        double level;
    };

    const Case cases[] = {
        { 0.25f, 0.0f, 0.125 },
        { 0.0f, 0.25f, 0.125 },
        { 0.125f, 0.375f, 0.25 },
    };

    for (const auto& c : cases)
    {
        juce::AudioBuffer<float> stereo (2, 480);

        for (int i = 0; i < 480; ++i)
        {
            const auto sign = (i % 2 == 0) ? 1.0f : -1.0f;
            stereo.setSample (0, i, sign * c.left);
            stereo.setSample (1, i, sign * c.right);
        }

        // The expected step takes a reduction of 0, because the processor is bypassed, with mode
        // 4, active, and the level worked out for the case.
        cardui::VuFeed expected;
        expected.pos = processor.feed.pos;
        expected.vel = processor.feed.vel;
        expected.block (4, true, 0.0, c.level, 480);
        process (stereo);
        EXPECT_EQ (processor.feed.pos, expected.pos) << c.left << " " << c.right;
        EXPECT_EQ (processor.feed.vel, expected.vel) << c.left << " " << c.right;
    }
}

// Two processors run side by side for 300 blocks of 512 samples (3.2 s); only one gets a 4-sample
// burst in block 20. The burst one's needle must stay finite in every block and end within 1e-6 of
// the clean one. The clean needle must read above 0.1, so the two are not simply both at rest.
TEST (ProcessorNonFinite, BurstsLeaveTheNeedleFiniteAndSettlingWhereACleanRunSettles)
{
    struct Case
    {
        const char* what;
        bool bypass;
        float gain, amplitude, burst;
    };

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        // Bypassed, the host's samples reach the meter as they are.
        { "NaN in bypass", true, 0.5f, 0.05f, nan },
        { "infinity in bypass", true, 0.5f, 0.05f, inf },
        { "minus infinity in bypass", true, 0.5f, 0.05f, -inf },
        // At full gain a finite sample overflows to infinity on its way out.
        { "3e38 at full gain", false, 1.0f, 0.005f, 3.0e38f },
        { "NaN at full gain", false, 1.0f, 0.005f, nan },
        { "infinity at full gain", false, 1.0f, 0.005f, inf },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case builds a fresh pair, so one case's burst cannot carry into the next.
        OstrelVornAudioProcessor burst, clean;

        for (auto* p : { &burst, &clean })
        {
            p->prepareToPlay (48000.0, 512);
            p->apvts.getParameter ("meter")->setValueNotifyingHost (1.0f);
            p->apvts.getParameter ("bypass")->setValueNotifyingHost (c.bypass ? 1.0f : 0.0f);
            p->apvts.getParameter ("gain")->setValueNotifyingHost (c.gain);
            p->apvts.getParameter ("peakReduction")->setValueNotifyingHost (0.0f);
        }

        juce::MidiBuffer midi;

        // A burst of a few samples on both channels in block 20, then about 3 s of clean blocks.
        for (int b = 0; b < 300; ++b)
        {
            juce::AudioBuffer<float> dirty (2, 512), plain (2, 512);
            fillSignal (dirty, b * 512, c.amplitude);
            fillSignal (plain, b * 512, c.amplitude);

            if (b == 20)
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 100; i < 104; ++i)
                        dirty.setSample (ch, i, c.burst);

            burst.processBlock (dirty, midi);
            clean.processBlock (plain, midi);
            // Stops at the first non-finite needle, since every later block would fail the same
            // way.
            if (! std::isfinite (burst.feed.needleOut.load()))
            {
                ADD_FAILURE() << "needle not finite after block " << b;
                break;
            }

            if (b == 20 && c.bypass)
            {
                // Compares bytes, because NaN never compares equal to itself.
                EXPECT_EQ (std::memcmp (dirty.getReadPointer (0, 100), &c.burst, sizeof (float)), 0)
                    << "bypass passes the host's sample unchanged";
            }
        }

        EXPECT_GT (clean.feed.needleOut.load(), 0.1f);
        EXPECT_NEAR (burst.feed.needleOut.load(), clean.feed.needleOut.load(), 1.0e-6f);
    }
}

TEST (ProcessorNonFinite, BurstsReachTheOutputAndTheMeterAsSilence)
{
    struct Case
    {
        const char* what;
        int channel; // 0, 1, or 2 for both
        float burst;
        float compLimit;
    };

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        { "NaN on both channels", 2, nan, 0.0f },
        { "infinity on the left", 0, inf, 0.0f },
        { "minus infinity on the right, limiting", 1, -inf, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        OstrelVornAudioProcessor burst, zeroed;

        for (auto* p : { &burst, &zeroed })
        {
            p->prepareToPlay (48000.0, 512);
            p->apvts.getParameter ("peakReduction")->setValueNotifyingHost (0.8f);
            p->apvts.getParameter ("compLimit")->setValueNotifyingHost (c.compLimit);
            p->apvts.getParameter ("meter")->setValueNotifyingHost (1.0f);
        }

        juce::MidiBuffer midi;

        // A burst of 64 samples in block 20; the twin gets zeros in its place.
        for (int b = 0; b < 100; ++b)
        {
            juce::AudioBuffer<float> dirty (2, 512), clean (2, 512);
            fillSignal (dirty, b * 512);

            if (b == 20)
                for (int ch = 0; ch < 2; ++ch)
                    if (c.channel == 2 || c.channel == ch)
                        for (int i = 100; i < 164; ++i)
                            dirty.setSample (ch, i, c.burst);

            // The twin's buffer is a copy with each non-finite sample replaced by zero; the rest
            // of the block stays identical.
            clean.makeCopyOf (dirty);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    if (! std::isfinite (clean.getSample (ch, i)))
                        clean.setSample (ch, i, 0.0f);

            burst.processBlock (dirty, midi);
            zeroed.processBlock (clean, midi);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                {
                    ASSERT_TRUE (std::isfinite (dirty.getSample (ch, i))) << "block " << b << " sample " << i;
                    ASSERT_EQ (dirty.getSample (ch, i), clean.getSample (ch, i)) << "block " << b << " sample " << i;
                }

            ASSERT_EQ (burst.feed.pos, zeroed.feed.pos) << "block " << b;
            ASSERT_EQ (burst.feed.grDbOut.load(), zeroed.feed.grDbOut.load()) << "block " << b;
        }

        // Checked only after the last block, once the material has had time to move the needle.
        EXPECT_GT (burst.feed.pos, 0.05) << "the meter reads the material";
    }
}

// Silence after loud material is where the leveler's state decays towards
// zero; unflushed, the decay reaches the host as subnormal samples.
TEST (ProcessorSilence, TenSecondsAfterMaterialGiveNoSubnormalOutput)
{
    // Runs 1125 blocks of 512 samples: b * 512 < 576000. The first 188 of them, about 2 s, carry
    // material at 0.8, and the rest are silence.
    OstrelVornAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);

    // The same run without the flush-to-zero guard: the bare leveler, fed and
    // read as the processor feeds and reads it.
    ostrel::RealtimeDSP unguarded;
    unguarded.prepare (48000.0, 2);

    // Classifies the value after the cast to float, because that is what the host would receive.
    const auto isSubnormal = [] (float x) { return std::fpclassify (x) == FP_SUBNORMAL; };
    auto guardedSubnormals = 0, unguardedSubnormals = 0;
    juce::MidiBuffer midi;

    // Two seconds of material, then ten of silence, at the defaults.
    for (int b = 0; b * 512 < 12 * 48000; ++b)
    {
        juce::AudioBuffer<float> buffer (2, 512);

        if (b * 512 < 2 * 48000)
            fillSignal (buffer, b * 512, 0.8f);
        else
            buffer.clear();

        const auto input = buffer;
        processor.processBlock (buffer, midi);
        // The unguarded leveler gets the same control record, so it differs from the processor
        // only in the guard.
        unguarded.setControls (processor.dsp.controls);

        for (int i = 0; i < 512; ++i)
        {
            const double in[2] = { input.getSample (0, i), input.getSample (1, i) };
            double out[2] = {};
            unguarded.processSample (in, out);

            for (int ch = 0; ch < 2; ++ch)
            {
                unguardedSubnormals += isSubnormal ((float) out[ch]) ? 1 : 0;
                guardedSubnormals += isSubnormal (buffer.getSample (ch, i)) ? 1 : 0;
            }
        }
    }

    // The unguarded count must be nonzero, or a zero guarded count would prove nothing.
    EXPECT_GT (unguardedSubnormals, 0) << "the run must reach the subnormal range to show the guard at work";
    EXPECT_EQ (guardedSubnormals, 0);
}

// With a mono layout the leveler runs one channel. The reference gets 0 as its second input and
// only out[0] is compared. The meter level is the sum of absolute outputs divided by 512, the one
// channel's count.
TEST (ProcessorMono, RunsOneChannelAndAveragesItAlone)
{
    OstrelVornAudioProcessor processor;
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (processor.setBusesLayout (mono));
    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor.dsp.numChannels, 1);

    processor.apvts.getParameter ("peakReduction")->setValueNotifyingHost (0.8f);
    processor.apvts.getParameter ("meter")->setValueNotifyingHost (1.0f);

    ostrel::RealtimeDSP reference;
    reference.prepare (48000.0, 1);

    juce::AudioBuffer<float> buffer (1, 512);
    fillSignal (buffer);
    const auto input = buffer;
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    reference.setControls (processor.dsp.controls);

    auto sum = 0.0;

    for (int i = 0; i < 512; ++i)
    {
        const double in[2] = { input.getSample (0, i), 0.0 };
        double out[2] = {};
        reference.processSample (in, out);
        ASSERT_EQ (buffer.getSample (0, i), (float) out[0]) << i;
        sum += std::abs ((double) buffer.getSample (0, i));
    }

    cardui::VuFeed expected;
    // The reduction is capped at 0, as the processor publishes it, and the level is sum / 512.
    expected.block (4, true, reference.grDb < 0.0 ? reference.grDb : 0.0, sum / 512.0, 512);
    EXPECT_EQ (processor.feed.pos, expected.pos);
}

// Each rate starts from a disturbed needle state. A rate of zero, a negative rate or NaN falls
// back to 48000 in both the feed and the leveler. The needle, velocity and activity are reset, the
// published reduction is left at -3, and latency stays 0.
TEST_F (Processor, PrepareResetsTheNeedleAndKeepsThePublishedMode)
{
    const std::pair<double, double> rates[] = {
        { 44100.0, 44100.0 }, { 0.0, 48000.0 }, { -96000.0, 48000.0 }, { std::nan (""), 48000.0 },
    };

    for (const auto& [rate, expected] : rates)
    {
        processor.feed.pos = 0.5;
        processor.feed.vel = 2.0;
        processor.feed.needleOut = 0.5f;
        processor.feed.mode = 0;
        processor.feed.active = false;
        processor.feed.grDbOut = -3.0f;

        processor.prepareToPlay (rate, 512);

        EXPECT_EQ (processor.feed.sampleRate, expected) << rate;
        EXPECT_EQ (processor.feed.pos, 0.0);
        EXPECT_EQ (processor.feed.vel, 0.0);
        EXPECT_EQ (processor.feed.needleOut.load(), 0.0f);
        EXPECT_EQ (processor.feed.mode.load(), 0);
        EXPECT_FALSE (processor.feed.active.load());
        EXPECT_EQ (processor.feed.grDbOut.load(), -3.0f);
        EXPECT_EQ (processor.dsp.fs, expected);
        EXPECT_EQ (processor.getLatencySamples(), 0);
    }
}

// Passing false for withIn or withOut leaves that side with no bus at all, which differs from a
// disabled channel set.
juce::AudioProcessor::BusesLayout makeLayout (juce::AudioChannelSet in, juce::AudioChannelSet out, bool withIn = true,
                                              bool withOut = true)
{
    juce::AudioProcessor::BusesLayout layout;

    if (withIn)
        layout.inputBuses.add (in);

    if (withOut)
        layout.outputBuses.add (out);

    return layout;
}

// The default is one stereo bus each way, named Input and Output. Only mono to mono and stereo to
// stereo are accepted; missing buses, disabled sets and surround or LCR sets are rejected.
TEST (ProcessorBuses, OnlyMonoToMonoAndStereoToStereo)
{
    using Set = juce::AudioChannelSet;
    OstrelVornAudioProcessor processor;

    EXPECT_EQ (processor.getBusCount (true), 1);
    EXPECT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
    EXPECT_TRUE (processor.checkBusesLayoutSupported (makeLayout (Set::mono(), Set::mono())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (makeLayout (Set::mono(), Set::stereo())));

    const std::pair<juce::AudioProcessor::BusesLayout, bool> cases[] = {
        { makeLayout (Set::mono(), Set::mono()), true },
        { makeLayout (Set::stereo(), Set::stereo()), true },
        { makeLayout (Set::stereo(), Set::mono()), false },
        { makeLayout (Set::mono(), Set::stereo()), false },
        { makeLayout ({}, Set::stereo(), false), false },
        { makeLayout (Set::stereo(), {}, true, false), false },
        { makeLayout ({}, {}, false, false), false },
        { makeLayout (Set::disabled(), Set::disabled()), false },
        { makeLayout (Set::create5point1(), Set::create5point1()), false },
        { makeLayout (Set::createLCR(), Set::createLCR()), false },
    };

    for (const auto& [layout, supported] : cases)
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), supported)
            << layout.getMainInputChannelSet().getDescription() << " -> "
            << layout.getMainOutputChannelSet().getDescription();
}

TEST (ProcessorHostFacts, NameProgramsTailMidiAndBypassParameter)
{
    OstrelVornAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Ostrel");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getBypassParameter(), processor.apvts.getParameter ("bypass"));
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());

    // Program calls are ignored: there is one program, named Default. Switching to program 3
    // leaves program 0 current, renaming leaves the name, and any other index has an empty name.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_EQ (processor.getProgramName (1), "");
    EXPECT_EQ (processor.getProgramName (5), "");

    // The factory must return this processor class, owned by the caller.
    std::unique_ptr<juce::AudioProcessor> made (createPluginFilter());
    EXPECT_NE (dynamic_cast<OstrelVornAudioProcessor*> (made.get()), nullptr);
}
} // namespace
