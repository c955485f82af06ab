#include "cardui/Slot.h"

namespace cardui
{
Slot::Slot (juce::AudioProcessor&, const SlotSpec& s, const Theme& t)
    : spec (s), theme (t)
{
}

Slot::~Slot() = default;

void Slot::mouseUp (const juce::MouseEvent&) {}
void Slot::paint (juce::Graphics&) {}
} // namespace cardui
