#include "cardui/VuView.h"

namespace cardui
{
void VuView::paintStorm (juce::Graphics&, const Geo&) const {}
void VuView::ghostAura (juce::Graphics&, juce::Point<float>, float, float) const {}
void VuView::ghostTail (juce::Graphics&, juce::Point<float>, float, float, float, float) const {}
void VuView::bolt (juce::Graphics&, const juce::Path&, float, float) const {}
juce::Path VuView::cartoonBolt (juce::Point<float>, juce::Point<float>, float, bool, float) { return {}; }
void VuView::stormCloud (juce::Graphics&, juce::Point<float>, float, bool, float, bool) const {}
void VuView::ghostEye (juce::Graphics&, juce::Point<float>, float, float, float, float, float) const {}
void VuView::ghostGrin (juce::Graphics&, juce::Point<float>, float, float) const {}
void VuView::impact (juce::Graphics&, juce::Point<float>, float, float) const {}
} // namespace cardui
