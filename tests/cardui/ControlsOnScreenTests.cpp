// Rows and pills repaint themselves when the pointer enters and leaves them. The card alone in a window, with
// no editor around it to repaint the whole card on every move, shows whether they do. CTest runs these under
// xvfb-run.
#include "CardTestSupport.h"
#include "OnScreen.h"
#include "PictureProbe.h"

#include "cardui/CardSurface.h"
#include "cardui/VuFeed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>

namespace
{
struct Control
{
    const char* name;
    bool isRow;
    int index;
    // Where the pointer enters it, in card units; a pill's fill lies there.
    juce::Point<float> over;
    // A pill's fill at rest; the light at rest leaves the strip unlit, so the window shows it as it is.
    juce::Colour cardui::Theme::*fill;
};

void PrintTo (const Control& c, std::ostream* os)
{
    *os << c.name;
}

class ControlsOnScreen : public ::testing::TestWithParam<Control>
{
protected:
    void SetUp() override
    {
        if (! cardtest::OnScreen::available())
            GTEST_SKIP() << "needs a display";

        screen.emplace (surface);
        // Inside the rounded corners, where the window shows the card alone.
        const auto card = surface.getLocalBounds().reduced (18);
        ASSERT_TRUE (screen->comesToShow (cardtest::renderArea (surface, card), card,
                                          juce::String (GetParam().name) + "-opened"));
    }

    juce::Component& control()
    {
        const auto& c = GetParam();
        return c.isRow ? static_cast<juce::Component&> (*surface.rows[c.index]) : *surface.slots[c.index];
    }

    // The window shows the control as a fresh paint of it does now, pointer state and all.
    ::testing::AssertionResult showsItAsPaintedNow (const char* step)
    {
        const auto area = control().getBounds();
        return screen->comesToShow (cardtest::renderArea (surface, area), area,
                                    juce::String (GetParam().name) + "-" + step);
    }

    cardtest::TestProcessor processor;
    cardui::VuFeed feed;
    cardui::CardSurface surface { processor, cardtest::fullCard(), feed };
    std::optional<cardtest::OnScreen> screen;
};

TEST_P (ControlsOnScreen, RepaintsWhenThePointerEntersAndLeaves)
{
    const auto& c = GetParam();
    const auto area = control().getBounds();
    const auto atRest = screen->shown (area);

    // A pill is brighter only while the pointer is over it.
    const auto expectFill = [&] (bool over)
    {
        if (c.fill == nullptr)
            return;

        const auto fill = surface.spec.theme.*c.fill;
        const auto at = c.over.toInt();
        const auto shown = screen->shown ({ at.x, at.y, 1, 1 }).getPixelAt (0, 0);
        const auto expected = over ? fill.brighter (0.12f) : fill;
        EXPECT_TRUE (cardtest::nearColour (shown, expected))
            << (over ? "under" : "away from") << " the pointer: " << shown.toDisplayString (true) << ", expected "
            << expected.toDisplayString (true);
    };

    expectFill (false);

    screen->pointerTo (c.over);
    ASSERT_TRUE (control().isMouseOver());
    EXPECT_FALSE (cardtest::samePixels (cardtest::renderArea (surface, area), atRest)) << "no hover drawn";
    EXPECT_TRUE (showsItAsPaintedNow ("entered"));
    expectFill (true);

    // Onto the card's face, then in again and straight out of the window.
    screen->pointerTo ({ 100.0f, 200.0f });
    EXPECT_TRUE (showsItAsPaintedNow ("left-onto-the-face"));
    EXPECT_TRUE (cardtest::samePixels (screen->shown (area), atRest));
    expectFill (false);

    screen->pointerTo (c.over);
    EXPECT_TRUE (showsItAsPaintedNow ("entered-again"));
    screen->pointerTo ({ c.over.x, 700.0f });
    EXPECT_TRUE (showsItAsPaintedNow ("left-the-window"));
    EXPECT_TRUE (cardtest::samePixels (screen->shown (area), atRest));
}

// The test card: the ability row first, four level rows, then a lit power pill and an unlit bypass pill.
INSTANTIATE_TEST_SUITE_P (Controls, ControlsOnScreen,
                          ::testing::Values (Control { "ability-row", true, 0, { 300.0f, 360.0f }, nullptr },
                                             Control { "continuous-row", true, 2, { 300.0f, 440.0f }, nullptr },
                                             Control { "lit-pill", false, 0, { 88.0f, 560.0f },
                                                       &cardui::Theme::pillOn },
                                             Control { "unlit-pill", false, 1, { 220.0f, 560.0f },
                                                       &cardui::Theme::pillOff }),
                          [] (const auto& test)
                          {
                              auto name = std::string (test.param.name);
                              std::replace (name.begin(), name.end(), '-', '_');
                              return name;
                          });
} // namespace
