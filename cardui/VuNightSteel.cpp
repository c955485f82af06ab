#include "cardui/VuView.h"

namespace cardui
{
void VuView::paintNight (juce::Graphics&, const Geo&) const {}
void VuView::paintSteel (juce::Graphics&, const Geo&) const {}
juce::Path moonPath (juce::Point<float>, float, juce::Point<float>, float) { return {}; }
void VuView::bubble (juce::Graphics&, juce::Point<float>, float, float) const {}
void VuView::flower (juce::Graphics&, juce::Point<float>, float, juce::Colour, float) const {}
void VuView::heart (juce::Graphics&, juce::Point<float>, float, juce::Colour, float) const {}
} // namespace cardui
