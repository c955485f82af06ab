#include "cardui/VuView.h"

namespace cardui
{
juce::Path wobble (const juce::Path& path, float, float) { return path; }
void crescent (juce::Graphics&, const juce::Path&, float, float, const juce::FillType&) {}
juce::ColourGradient holo (juce::Point<float>, juce::Point<float>, float, bool, float) { return {}; }
void VuView::inkP (juce::Graphics&, const juce::Path&, float, float, float) const {}
void VuView::sparkle (juce::Graphics&, juce::Point<float>, float, juce::Colour, float) const {}
void VuView::blade (juce::Graphics&, const Geo&, juce::Point<float>, float, float, float, float, float) const {}
} // namespace cardui
