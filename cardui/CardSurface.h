#pragma once

#include "cardui/CardSpec.h"
#include "cardui/ParamRow.h"
#include "cardui/Slot.h"
#include "cardui/VuFeed.h"
#include "cardui/VuView.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace cardui
{
// The trading card: a fixed 440 x 614 component that lays out and paints the
// whole card and owns its meter, rows and pills. The editor window scales it
// as a whole and writes the pointer state into it.
class CardSurface : public juce::Component
{
public:
    // A foil sparkle, in card units.
    struct Sparkle
    {
        float x = 0.0f;
        float y = 0.0f;
        float size = 0.0f;
    };

    CardSurface (juce::AudioProcessor& processor, CardSpec cardSpec, VuFeed& feed);
    ~CardSurface() override = default;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    void paintFoil (juce::Graphics& g, juce::Rectangle<float> area);
    void paintHeader (juce::Graphics& g);

    // Where the header's unit text stands: just left of the value text, on a box at least 27 wide.
    static juce::Rectangle<float> unitArea (const juce::String& valueText, const juce::String& unitText);

    // The meter that is shown: the custom one when the card has one, else the VU view.
    juce::Component& meter() noexcept;

    // The gain reduction in dB shown in the header when the card has no
    // header-value function; set by the editor window.
    std::function<float()> grValue;
    VuView vu;
    CardSpec spec;
    juce::OwnedArray<ParamRow> rows;
    juce::OwnedArray<Slot> slots;
    std::vector<Sparkle> sparkles;
    std::unique_ptr<juce::Component> customMeter;

    // Pointer state in card units, written by the editor window.
    juce::Point<float> mouse;
    bool hovering = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CardSurface)
};
} // namespace cardui
