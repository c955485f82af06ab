#include "dsp/FirstOrderSection.h"

namespace ostrel
{

void FirstOrderSection::setLowShelf (double, double) noexcept {}
void FirstOrderSection::setHighPass (double) noexcept {}

} // namespace ostrel
