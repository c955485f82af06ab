#pragma once

#include <vector>

namespace testsignal
{

/** Interleaved stereo program material: noise under a slow swell, tone bursts, low thumps and a few hard
    transients, scaled so the loudest sample sits at peakLevel. The two channels differ. gapSeconds of digital silence start
    half-way through. */
std::vector<double> program (double sampleRate, double seconds, unsigned seed, double peakLevel = 0.891,
                             double gapSeconds = 0.0);

} // namespace testsignal
