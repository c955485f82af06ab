// The Standalone's audio settings list the device types of the plug-in's own
// audio devices code: JACK beside ALSA, so a running JACK (or PipeWire's JACK)
// server can be chosen.
#include <juce_audio_devices/juce_audio_devices.h>

#include <gtest/gtest.h>

namespace
{
TEST (StandaloneAudio, OffersJackBesideAlsa)
{
    juce::AudioDeviceManager manager;
    juce::OwnedArray<juce::AudioIODeviceType> types;
    manager.createAudioDeviceTypes (types);

    juce::StringArray names;

    for (auto* type : types)
        names.add (type->getTypeName());

    EXPECT_TRUE (names.contains ("ALSA")) << names.joinIntoString (", ");
    EXPECT_TRUE (names.contains ("JACK")) << names.joinIntoString (", ");
}
} // namespace
