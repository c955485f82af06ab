#pragma once

namespace ostrel
{

/** HF Emphasis (normalised, 1 = none) to the detector's emphasis depth in dB, never above 0. */
double emphasisLowShelfDepthDb (double hfEmphasis);

/** HF Emphasis (normalised) to the emphasis return shelf's pole in Hz. */
double emphasisReturnPoleHz (double hfEmphasis);

} // namespace ostrel
