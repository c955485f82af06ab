#pragma once

namespace ostrel
{

/** The leveler's controls for one block, filled from the raw parameter values. */
struct RealtimeControls
{
    double peakReduction = 0.36;
    double gain = 0.49615478515625;
    double hfEmphasis = 1.0;
    double mix = 1.0;
    bool limit = false;
    bool bypass = false;
};

} // namespace ostrel
