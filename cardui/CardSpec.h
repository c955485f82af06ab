#pragma once

#include "cardui/Energy.h"
#include "cardui/Theme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace cardui
{
// A (label, normalised value) pair of a row or a pill.
using Choice = std::pair<juce::String, float>;

// One parameter row. Empty functions select the kit's default.
struct RowSpec
{
    juce::String paramId;
    juce::String label;
    juce::String hint;
    juce::String suffix;
    std::vector<Energy> cost;
    bool ability = false;
    std::vector<Choice> choices;
    std::function<juce::String (float)> format;
    std::function<float (const juce::String&)> parse;
    std::function<juce::String()> labelFn;
    std::function<juce::String()> hintFn;
    juce::String linkedParamId;
};

// One pill of the bottom strip.
struct SlotSpec
{
    juce::String label;
    juce::String paramId;
    std::vector<Choice> choices;
    std::function<void (float)> onChange;
};

// A whole card: one product is one of these.
struct CardSpec
{
    Theme theme;
    Energy energy = Energy::star;
    bool textured = false;
    juce::String kind;
    juce::String title;
    juce::String number;
    juce::String flavour;
    juce::String credit;
    juce::String setNumber;
    std::function<juce::String()> banner;
    std::vector<RowSpec> rows;
    std::vector<SlotSpec> slots;
    std::function<std::unique_ptr<juce::Component>()> meterFactory;
    std::function<std::pair<juce::String, juce::String>()> headerValue;
};
} // namespace cardui
