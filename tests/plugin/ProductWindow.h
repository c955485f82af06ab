#pragma once

#include "plugin/PluginProcessor.h"

#include "cardui/CardEditor.h"
#include "tests/cardui/CardTestSupport.h"
#include "tests/cardui/OnScreen.h"

#include <memory>

namespace producttest
{
// The product's card in its window on the display, as a host opens it, at a whole-number scale.
struct ProductWindow
{
    explicit ProductWindow (int cardScale) : scale (cardScale)
    {
        editor->setSize (440 * scale, 614 * scale);
        screen = std::make_unique<cardtest::OnScreen> (*editor);
    }

    // Window pixels of an area in card units.
    juce::Rectangle<int> pixels (juce::Rectangle<int> cardArea) const { return cardArea * scale; }

    juce::Rectangle<int> whole() const { return editor->getLocalBounds(); }

    // The window shows everything as a fresh paint of the card does now.
    ::testing::AssertionResult showsTheCardAsPaintedNow (const juce::String& name)
    {
        return screen->comesToShow (cardtest::render (*editor), whole(), name);
    }

    const int scale;
    OstrelVornAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };
    cardui::CardSurface& surface = dynamic_cast<cardui::CardSurface&> (*editor->getChildComponent (0));
    std::unique_ptr<cardtest::OnScreen> screen;
};
} // namespace producttest
