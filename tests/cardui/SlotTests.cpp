/*
 * Checks a card slot: a labelled pill tied to a processor parameter by id, which steps through its
 * choices on each click and fills lit or unlit from the parameter's value. The fixture builds
 * slots against one FixtureProcessor and test theme, paints them into a 132 by 26 image and reads
 * the pill's fill at one pixel. A Pointer drives presses and releases on the pill at (90, 13), and
 * a HostLog on the parameter collects host notifications as an event string. Values are set before
 * a slot is built or repainted, since painting reads the value then.
 */
#include "ControlFixture.h"
#include "cardui/Slot.h"

#include <gtest/gtest.h>

using namespace cardtest;

namespace
{
class SlotTest : public ::testing::Test
{
protected:
    // The bounds match the image render paints into, so the pill lands where pillFill and the
    // pointer expect it.
    std::unique_ptr<cardui::Slot> makeSlot (const cardui::SlotSpec& spec)
    {
        auto slot = std::make_unique<cardui::Slot> (proc, spec, theme);
        slot->setBounds (0, 0, 132, 26);
        return slot;
    }

    static cardui::SlotSpec slotFor (const juce::String& id, std::vector<cardui::Choice> choices,
                                     const juce::String& label = "power")
    {
        cardui::SlotSpec spec;
        spec.label = label;
        spec.paramId = id;
        spec.choices = std::move (choices);
        return spec;
    }

    // The pill's fill, left of its centred text; the pill spans about (62.08, 3.5, 58, 19).
    static juce::Colour pillFill (cardui::Slot& slot)
    {
        // The pill's middle row is 3.5 + 19 / 2 = 13, and x 67 is about 5 units inside its left
        // edge at 62.08.
        return render (slot).getPixelAt (67, 13);
    }

    static juce::Image render (cardui::Slot& slot)
    {
        juce::Image image (juce::Image::ARGB, 132, 26, true);
        juce::Graphics g (image);
        slot.paint (g);
        return image;
    }

    // Uses the same notifying setter a click does; tests set values before attaching a HostLog so
    // that setup stays out of its events.
    void set (const juce::String& id, float normalised) { proc.param (id).setValueNotifyingHost (normalised); }
    float value (const juce::String& id) { return proc.param (id).getValue(); }

    FixtureProcessor proc;
    cardui::Theme theme = testTheme();

    // Each choice pairs a label with the normalised value a click sets the parameter to.
    const std::vector<cardui::Choice> offOn { { "Off", 0.0f }, { "On", 1.0f } };
    const std::vector<cardui::Choice> three { { "Off", 0.0f }, { "GR", 0.5f }, { "Out", 1.0f } };
};
} // namespace

TEST_F (SlotTest, TwoChoicesToggleAndLightAboveHalf)
{
    // Starts on the last choice, so the first click wraps round to Off and the second returns to
    // On, one notification each.
    set ("flag", 1.0f);
    auto slot = makeSlot (slotFor ("flag", offOn));
    HostLog log (proc.param ("flag"));
    Pointer p { *slot, { 90.0f, 13.0f } };

    EXPECT_EQ (pillFill (*slot), theme.pillOn);

    p.click();
    EXPECT_FLOAT_EQ (value ("flag"), 0.0f);
    EXPECT_EQ (pillFill (*slot), theme.pillOff);
    EXPECT_EQ (log.events, "<v>");

    p.click();
    EXPECT_FLOAT_EQ (value ("flag"), 1.0f);
    EXPECT_EQ (log.events, "<v><v>");
}

TEST_F (SlotTest, ThreeChoicesCycleAndOnlyTheTopOneIsLit)
{
    for (const juce::String label : { "mode", "meter" })
    {
        SCOPED_TRACE (label);
        set ("three", 0.0f);
        auto slot = makeSlot (slotFor ("three", three, label));
        Pointer p { *slot, { 90.0f, 13.0f } };
        // A slot labelled "meter" does not light even on its top choice; the other label lights
        // only at 1.0.
        const bool lightsUp = label != "meter";

        // From 0 the clicks go 0.5, 1.0, then wrap to 0.0.
        const std::pair<float, bool> steps[] = { { 0.5f, false }, { 1.0f, lightsUp }, { 0.0f, false } };

        for (const auto& [expected, lit] : steps)
        {
            p.click();
            EXPECT_FLOAT_EQ (value ("three"), expected);
            EXPECT_EQ (pillFill (*slot), lit ? theme.pillOn : theme.pillOff) << expected;
        }
    }
}

TEST_F (SlotTest, ExactlyHalfIsNotLit)
{
    set ("level", 0.5f);
    // Lighting needs a value strictly above 0.5, so a single choice at exactly 0.5 stays unlit.
    auto slot = makeSlot (slotFor ("level", { { "Half", 0.5f } }));
    EXPECT_EQ (pillFill (*slot), theme.pillOff);
}

TEST_F (SlotTest, LitPillUsesTheLitTextColour)
{
    auto inkOf = [] (const juce::Image& image, juce::Colour colour)
    {
        // Counts pixels exactly equal to colour over x 63 to 119 and y 4 to 21, inside the pill.
        auto n = 0;

        for (int y = 4; y < 22; ++y)
            for (int x = 63; x < 120; ++x)
                n += image.getPixelAt (x, y) == colour ? 1 : 0;

        return n;
    };

    set ("flag", 1.0f);
    auto slot = makeSlot (slotFor ("flag", offOn));
    const auto lit = render (*slot);
    EXPECT_GT (inkOf (lit, theme.pillOnText), 0);
    EXPECT_EQ (inkOf (lit, theme.pillOffText), 0);

    // The same slot is repainted after the change, so the text colour follows the parameter at
    // paint time.
    set ("flag", 0.0f);
    const auto unlit = render (*slot);
    EXPECT_GT (inkOf (unlit, theme.pillOffText), 0);
    EXPECT_EQ (inkOf (unlit, theme.pillOnText), 0);
}

TEST_F (SlotTest, ClicksOfEveryKindStepButDragsDoNot)
{
    struct Case
    {
        const char* what;
        float start;
        juce::ModifierKeys mods;
        bool dragged;
        float expected;
    };

    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    // 0.5 is as near Off at 0 as On at 1; the slot takes it as Off, so a click moves on to 1.0.
    // Right and control clicks step like left ones, while a press moved 15 units before release
    // leaves 0 as it was.
    const Case cases[] = {
        { "a tie goes to the earlier choice", 0.5f, left, false, 1.0f },
        { "right click", 0.0f, right, false, 1.0f },
        { "control click", 0.0f, ctrlClick, false, 1.0f },
        { "drag", 0.0f, left, true, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        set ("level", c.start);
        auto slot = makeSlot (slotFor ("level", offOn));
        Pointer p { *slot, { 90.0f, 13.0f } };
        p.press (c.mods);

        if (c.dragged)
            p.moveTo (15, 0, c.mods);

        p.release (c.dragged ? 15.0f : 0.0f, 0.0f, c.mods);
        EXPECT_FLOAT_EQ (value ("level"), c.expected);
    }
}

TEST_F (SlotTest, OnChangeGetsTheNormalisedChoiceAfterTheParameterWasSet)
{
    auto spec = slotFor ("drive", { { "Low", 0.25f } });
    std::vector<std::pair<float, float>> calls; // (argument, parameter's plain value at the call)
    // Records the plain value the parameter holds while the callback runs, so -12 shows it was set
    // before onChange.
    spec.onChange = [this, &calls] (float v) { calls.push_back ({ v, proc.param ("drive").convertFrom0to1 (value ("drive")) }); };
    auto slot = makeSlot (spec);
    HostLog log (proc.param ("drive"));
    Pointer p { *slot, { 90.0f, 13.0f } };

    p.click();
    p.click(); // already there: no change, but still called

    // onChange fires on both clicks, but the host hears only the one real change.
    ASSERT_EQ (calls.size(), 2u);
    EXPECT_FLOAT_EQ (calls[0].first, 0.25f);
    EXPECT_FLOAT_EQ (calls[0].second, -12.0f);
    EXPECT_FLOAT_EQ (calls[1].first, 0.25f);
    EXPECT_EQ (log.events, "<v>");
}

TEST_F (SlotTest, SlotWithoutAParameterIsInert)
{
    // An empty id and an id the processor lacks both give a slot that ignores clicks, never calls
    // onChange, stays unlit and keeps the normal cursor, while its title is still the label.
    for (const juce::String id : { "", "noSuchParameter" })
    {
        SCOPED_TRACE (id);
        auto spec = slotFor (id, offOn);
        auto calls = 0;
        spec.onChange = [&calls] (float) { ++calls; };
        auto slot = makeSlot (spec);

        Pointer { *slot, { 90.0f, 13.0f } }.click();
        EXPECT_EQ (calls, 0);
        EXPECT_EQ (pillFill (*slot), theme.pillOff);
        EXPECT_EQ (slot->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
        EXPECT_EQ (slot->getTitle(), "power");
    }

    auto bound = makeSlot (slotFor ("flag", offOn));
    // The pointing-hand cursor appears once the slot is bound to a parameter.
    EXPECT_EQ (bound->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    EXPECT_EQ (bound->getTitle(), "power");
}
