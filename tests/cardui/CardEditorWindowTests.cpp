// The window on a real display, driven by pointer events that enter through
// its peer as the platform delivers them. CTest runs these under xvfb-run.
#include "CardTestSupport.h"
#include "OnScreen.h"

#include "cardui/CardEditor.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
// Puts a real editor window on the display and moves the pointer through its peer. Hover state is
// then checked the way a host would drive it.
class CardEditorWindow : public ::testing::Test
{
protected:
    // Without a display the test is skipped before screen is built. ASSERT_NE then requires the
    // window to have a peer, since pointer events enter through it.
    void SetUp() override
    {
        if (! cardtest::OnScreen::available())
            GTEST_SKIP() << "needs a display";

        screen.emplace (editor);
        ASSERT_NE (editor.getPeer(), nullptr);
    }

    void pointerTo (juce::Point<float> p) { screen->pointerTo (p); }

    juce::Component* under (juce::Point<float> p) { return editor.getComponentAt (p); }

    cardtest::TestProcessor processor;
    cardui::CardEditor editor { processor, cardtest::fullCard(), nullptr };
    // The editor's first child is taken as the card surface; the dynamic_cast to a reference
    // throws if it is something else.
    cardui::CardSurface& surface = dynamic_cast<cardui::CardSurface&> (*editor.getChildComponent (0));
    std::optional<cardtest::OnScreen> screen;

    // The card's face, a row, a pill, the meter, JUCE's resize corner and points past the window's edges.
    const juce::Point<float> face { 100.0f, 200.0f }, row { 200.0f, 430.0f }, pill { 220.0f, 561.0f };
    const juce::Point<float> meter { 200.0f, 150.0f }, corner { 437.0f, 611.0f };
    // Points past the right, bottom, top and left edges of the 440 by 614 window.
    const juce::Point<float> outside { 460.0f, 611.0f }, below { 437.0f, 630.0f }, above { 200.0f, -10.0f };
    const juce::Point<float> left { -10.0f, 150.0f };
};

TEST_F (CardEditorWindow, PointerOverAnyChildMovesTheLightAndLeavingPutsItBackToRest)
{
    // Confirms that each named point really lands on the intended child, so the paths below do
    // cross those children.
    ASSERT_NE (dynamic_cast<juce::ResizableCornerComponent*> (under (corner)), nullptr);
    ASSERT_NE (dynamic_cast<cardui::ParamRow*> (under (row)), nullptr);
    ASSERT_NE (dynamic_cast<cardui::Slot*> (under (pill)), nullptr);
    ASSERT_NE (dynamic_cast<cardui::VuView*> (under (meter)), nullptr);

    struct Case
    {
        const char* what;
        std::vector<juce::Point<float>> path;
    };

    const Case cases[] = {
        { "from the face, right", { face, outside } },
        { "from a row, down", { face, row, below } },
        { "over a row, a pill and the meter, out the top", { row, pill, meter, above } },
        { "from the meter, left", { meter, left } },
        { "through the resize corner, right", { face, corner, outside } },
        { "through the resize corner, down", { row, corner, below } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        for (const auto p : c.path)
        {
            pointerTo (p);
            // The light must be on exactly while the pointer is inside the window, whichever child
            // is under it.
            const auto inWindow = editor.getLocalBounds().toFloat().contains (p);
            EXPECT_EQ (surface.hovering, inWindow) << p.toString();

            if (inWindow)
            {
                // At 1x the surface has no scale, so the light position equals the window point.
                EXPECT_EQ (surface.mouse.toString(), p.toString()) << "card units are window units at 1x";
            }
        }

        // Every path ends outside the window, which must reset the position to (0, 0).
        EXPECT_EQ (surface.mouse.toString(), juce::Point<float>().toString()) << "back at rest";
    }
}

// Moving from the resize corner back onto a row must keep the light on and follow the row point.
TEST_F (CardEditorWindow, PointerPassingFromTheCornerBackOntoTheCardKeepsTheLight)
{
    pointerTo (face);
    pointerTo (corner);
    pointerTo (row);
    EXPECT_TRUE (surface.hovering);
    EXPECT_EQ (surface.mouse.toString(), row.toString());
}
} // namespace
