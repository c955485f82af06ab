#pragma once

#include <juce_graphics/juce_graphics.h>

namespace cardui
{
// The card's palette. Colours without a default are transparent and draw nothing.
struct Theme
{
    juce::Colour face { 0xffd4d7db };
    juce::Colour edge { 0xff8d9299 };
    juce::Colour panelTop;
    juce::Colour panelBottom;
    juce::Colour text;
    juce::Colour textDim;
    juce::Colour rule;
    juce::Colour hover;
    juce::Colour frameLight { 0xffe9d38a };
    juce::Colour frameDark { 0xff9c7a2c };
    juce::Colour bannerLeft;
    juce::Colour bannerRight;
    juce::Colour bannerText;
    juce::Colour pillOff;
    juce::Colour pillOffText;
    juce::Colour pillOn;
    juce::Colour pillOnText;
    juce::Colour accent { 0xffc8102e };
    juce::Colour accentText { 0xffb3242e };
};
} // namespace cardui
