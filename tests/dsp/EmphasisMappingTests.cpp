/*
 * Checks the two emphasis mappings, low-shelf depth in dB and return-pole frequency in Hz, as
 * functions of the emphasis amount h. Nine table nodes sit at h = k/8, and points between them
 * must follow the straight line joining their neighbours. Inputs below 0 take the h = 0 row, while
 * inputs above 1, +infinity and NaN take the h = 1 row. A final test checks that neither curve
 * jumps at an interior node.
 */
#include "dsp/EmphasisMapping.h"
#include "tests/TestNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// One table row: the input h and the depth and pole both functions must return for it.
struct MappingCase
{
    double h;
    double depthDb;
    double poleHz;
};

class EmphasisMapping : public ::testing::TestWithParam<MappingCase>
{
};

// Names each instance after its h, so a failing row can be found by its input.
std::string caseName (const ::testing::TestParamInfo<MappingCase>& info)
{
    return "h" + testnames::number (info.param.h);
}

// Both mappings are checked against the same row, to an absolute tolerance of 1e-9.
TEST_P (EmphasisMapping, DepthAndReturnPole)
{
    const auto& c = GetParam();
    EXPECT_NEAR (ostrel::emphasisLowShelfDepthDb (c.h), c.depthDb, 1e-9) << "h = " << c.h;
    EXPECT_NEAR (ostrel::emphasisReturnPoleHz (c.h), c.poleHz, 1e-9) << "h = " << c.h;
}

INSTANTIATE_TEST_SUITE_P (
    Nodes,
    EmphasisMapping,
    ::testing::Values (MappingCase { 0.0, -18.01, 21.77 },
                       MappingCase { 0.125, -17.88, 23.9 },
                       MappingCase { 0.25, -17.81, 26.73 },
                       MappingCase { 0.375, -17.92, 32.07 },
                       MappingCase { 0.5, -17.95, 39.33 },
                       MappingCase { 0.625, -17.55, 50.27 },
                       MappingCase { 0.75, -15.86, 72.3 },
                       MappingCase { 0.875, -10.98, 124.73 },
                       MappingCase { 1.0, 0.0, 1000.0 }),
    caseName);

INSTANTIATE_TEST_SUITE_P (
    BetweenNodes,
    EmphasisMapping,
    ::testing::Values (MappingCase { 0.0625, -17.945, 22.835 },
                       MappingCase { 0.3125, -17.865, 29.4 },
                       MappingCase { 0.6875, -16.705, 61.285 },
                       MappingCase { 0.9, -8.784, 299.784 },
                       MappingCase { 0.96875, -2.745, 781.1825 }),
    caseName);

// Clamping is asymmetric for NaN: it lands on the h = 1 end (0 dB, 1000 Hz), not the h = 0 end.
INSTANTIATE_TEST_SUITE_P (
    OutOfRange,
    EmphasisMapping,
    ::testing::Values (MappingCase { -0.25, -18.01, 21.77 },
                       MappingCase { -1e300, -18.01, 21.77 },
                       MappingCase { 1.0000001, 0.0, 1000.0 },
                       MappingCase { 7.0, 0.0, 1000.0 },
                       MappingCase { std::numeric_limits<double>::infinity(), 0.0, 1000.0 },
                       MappingCase { std::numeric_limits<double>::quiet_NaN(), 0.0, 1000.0 }),
    caseName);

// The curves are continuous: a node is reached from both of its segments.
TEST (EmphasisMappingCurve, ContinuousAcrossNodes)
{
    // Only the seven interior nodes 0.125 to 0.875 are tested, since the ends have a segment on
    // one side only.
    for (int i = 1; i < 8; ++i)
    {
        const double node = i * 0.125;
        // Takes the address of each mapping so that one loop body checks both curves.
        for (auto* f : { &ostrel::emphasisLowShelfDepthDb, &ostrel::emphasisReturnPoleHz })
        {
            // nextafter toward 0.0 and toward 1.0 gives the nearest doubles on either side of the
            // node, one in each adjacent segment.
            const double below = f (std::nextafter (node, 0.0));
            const double above = f (std::nextafter (node, 1.0));
            EXPECT_NEAR (below, f (node), 1e-9);
            EXPECT_NEAR (above, f (node), 1e-9);
        }
    }
}

} // namespace
