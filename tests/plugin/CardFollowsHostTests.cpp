// The card follows its parameters when they change from outside the editor: the host's own control, its
// automation on a thread of its own, a restored state. The window must come to show the row or the pill as
// a fresh paint of the card in the new state does. CTest runs these under xvfb-run.
#include "ProductWindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>

namespace
{
struct Control
{
    const char* name;
    bool isRow;
    int index;
    const char* paramId;
    // A normalised value whose text or colour differs from the default's.
    float value;
};

struct Change
{
    const char* name;
    void (*apply) (OstrelVornAudioProcessor& processor, const char* paramId, float value);
};

void PrintTo (const Control& c, std::ostream* os)
{
    *os << c.name;
}

void PrintTo (const Change& c, std::ostream* os)
{
    *os << c.name;
}

void onTheMessageThread (OstrelVornAudioProcessor& processor, const char* paramId, float value)
{
    processor.apvts.getParameter (paramId)->setValueNotifyingHost (value);
}

void onAHostThread (OstrelVornAudioProcessor& processor, const char* paramId, float value)
{
    std::thread host ([&] { processor.apvts.getParameter (paramId)->setValueNotifyingHost (value); });
    host.join();
}

void byRestoringAState (OstrelVornAudioProcessor& processor, const char* paramId, float value)
{
    OstrelVornAudioProcessor saved;
    saved.apvts.getParameter (paramId)->setValueNotifyingHost (value);
    juce::MemoryBlock state;
    saved.getStateInformation (state);
    processor.setStateInformation (state.getData(), (int) state.getSize());
}

using Case = std::tuple<Control, Change>;

class CardFollowsHost : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        if (! cardtest::OnScreen::available())
            GTEST_SKIP() << "needs a display";

        window.emplace (1);
        ASSERT_TRUE (window->showsTheCardAsPaintedNow (name() + "-opened"));
    }

    juce::String name() const
    {
        const auto& [control, change] = GetParam();
        return juce::String (control.name) + "-" + change.name;
    }

    std::optional<producttest::ProductWindow> window;
};

TEST_P (CardFollowsHost, WindowShowsTheNewValue)
{
    const auto& [control, change] = GetParam();
    auto& surface = window->surface;
    auto& shown =
        control.isRow ? static_cast<juce::Component&> (*surface.rows[control.index]) : *surface.slots[control.index];
    const auto area = window->pixels (shown.getBounds());
    const auto before = window->screen->shown (area);

    change.apply (window->processor, control.paramId, control.value);
    ASSERT_NEAR (window->processor.apvts.getParameter (control.paramId)->getValue(), control.value, 1.0e-6f);

    const auto now = cardtest::renderArea (*window->editor, area);
    ASSERT_FALSE (cardtest::samePixels (now, before)) << "the new value looks like the old one";
    EXPECT_TRUE (window->screen->comesToShow (now, area, name()));
}

// The card's Comp / Limit row is its first, Gain its third; the pills are power (on), bypass (off) and meter
// (at Gain Reduction).
INSTANTIATE_TEST_SUITE_P (
    ControlsAndPaths, CardFollowsHost,
    ::testing::Combine (::testing::Values (Control { "compLimitRow", true, 0, "compLimit", 1.0f },
                                           Control { "gainRow", true, 2, "gain", 0.8f },
                                           Control { "powerPill", false, 0, "power", 0.0f },
                                           Control { "bypassPill", false, 1, "bypass", 1.0f },
                                           Control { "meterPill", false, 2, "meter", 1.0f }),
                        ::testing::Values (Change { "hostControl", onTheMessageThread },
                                           Change { "automationOnAHostThread", onAHostThread },
                                           Change { "stateRestore", byRestoringAState })),
    [] (const auto& test)
    {
        return std::string (std::get<0> (test.param).name) + "_" + std::get<1> (test.param).name;
    });
} // namespace
