#include "cardui/VuView.h"

namespace cardui
{
VuView::Geo VuView::Geo::compute (juce::Rectangle<int>) { return {}; }
void VuView::paint (juce::Graphics&) {}
void VuView::resized() {}
void VuView::paintStatic (juce::Graphics&, bool, int) const {}
void VuView::paintLive (juce::Graphics&) const {}
} // namespace cardui
