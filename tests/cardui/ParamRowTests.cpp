/*
 * Drives cardui::ParamRow through a fixture processor, a test pointer and a host log, and checks
 * what the host sees for each gesture: drags, clicks, the wheel, typed text, the choice menu and
 * the inline editor. RowTest builds each row on FixtureProcessor parameters ("level", "flag",
 * "three", "four", "drive") at a fixed 400 by 40 size. Tests set a start value before creating a
 * HostLog, so only the row's own edits are recorded. The test reads the log as '<' for a gesture's
 * start, 'v' for a value change and '>' for its end; 'v' appears only when the value moved.
 * MenuTest gives the row's popup menu a host component and, if none exists, a display, so the menu
 * can open without a window. ProductRowTyping uses the real plugin processor's parameters and
 * value texts.
 */
#include "CardTestSupport.h"
#include "ControlFixture.h"
#include "cardui/ParamRow.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace cardtest;

namespace
{
// Four evenly spaced choices. With four, a click opens a menu instead of stepping to the next
// choice, and the wheel steps through them.
const std::vector<cardui::Choice> fourChoices { { "A", 0.0f }, { "B", 1.0f / 3.0f }, { "C", 2.0f / 3.0f }, { "D", 1.0f } };

// A fresh processor and theme for each test. Rows hold references to both, so every row must be
// destroyed before the fixture is.
class RowTest : public ::testing::Test
{
protected:
    std::unique_ptr<cardui::ParamRow> makeRow (const cardui::RowSpec& spec)
    {
        // The row is left without a parent. Tests that need one add it themselves.
        auto row = std::make_unique<cardui::ParamRow> (proc, spec, theme);
        // The geometry the pixel tests assume: the label column ends at x 282 and the value column
        // fills the rest.
        row->setBounds (0, 0, 400, 40);
        return row;
    }

    // The fixed "Label" and "Hint" let tests tell the spec's own title and description from linked
    // or computed ones.
    static cardui::RowSpec rowFor (const juce::String& id, std::vector<cardui::Choice> choices = {})
    {
        cardui::RowSpec spec;
        spec.paramId = id;
        spec.label = "Label";
        spec.hint = "Hint";
        spec.choices = std::move (choices);
        return spec;
    }

    // Goes through the host notification path, so a HostLog made after this call does not see it.
    void set (const juce::String& id, float normalised) { proc.param (id).setValueNotifyingHost (normalised); }
    float value (const juce::String& id) { return proc.param (id).getValue(); }

    FixtureProcessor proc;
    cardui::Theme theme = testTheme();
};

// The first TextEditor child, or null. The inline editor is the only child component the tests
// expect a row to have.
juce::TextEditor* editorOf (juce::Component& row)
{
    for (auto* child : row.getChildren())
        if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
            return editor;

    return nullptr;
}
} // namespace

//==============================================================================
TEST_F (RowTest, DragMovesByWholePixelsRightAndUpAsOneGesture)
{
    struct Case
    {
        float dx, dy;
        juce::ModifierKeys mods;
        float start, expected;
    };

    // Worked at 0.004 per pixel: 25 px right gives 0.5 + 0.1 = 0.6. Shift is ten times finer,
    // giving 0.51. Up counts as positive, so dy -25 also gives 0.6. In 10,10 the right and down
    // motions cancel. 0.98 + 0.1 clamps to 1 and 0.02 - 0.1 clamps to 0.
    const Case cases[] = {
        { 25, 0, juce::ModifierKeys::leftButtonModifier, 0.5f, 0.6f },
        { 25, 0, shiftDrag, 0.5f, 0.51f },
        { 0, -25, juce::ModifierKeys::leftButtonModifier, 0.5f, 0.6f },
        { -25, 0, juce::ModifierKeys::leftButtonModifier, 0.5f, 0.4f },
        { 10, 10, juce::ModifierKeys::leftButtonModifier, 0.5f, 0.5f },
        { 25.4f, 0, juce::ModifierKeys::leftButtonModifier, 0.5f, 0.6f }, // sub-pixel motion is dropped
        { 25, 0, juce::ModifierKeys::leftButtonModifier, 0.98f, 1.0f },
        { -25, 0, juce::ModifierKeys::leftButtonModifier, 0.02f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.dx << "," << c.dy << " from " << c.start);
        set ("level", c.start);
        auto row = makeRow (rowFor ("level"));
        HostLog log (proc.param ("level"));
        Pointer p { *row };

        // The gesture opens on the press itself, before any motion.
        p.press (c.mods);
        EXPECT_EQ (log.events, "<");
        // The value follows the distance from the press, not the sum of the moves.
        p.moveTo (c.dx / 2, c.dy / 2, c.mods);
        // The half-way move comes first so that summing the moves would overshoot: 0.05 + 0.1
        // would end at 0.65, not 0.6.
        p.moveTo (c.dx, c.dy, c.mods);
        EXPECT_NEAR (value ("level"), c.expected, 1.0e-6f);
        EXPECT_EQ (log.events.find ('>'), std::string::npos) << "gesture closed before the release";

        p.release (c.dx, c.dy, c.mods);
        EXPECT_NEAR (value ("level"), c.expected, 1.0e-6f);
        EXPECT_EQ (log.events.front(), '<');
        EXPECT_EQ (log.events.back(), '>');
        // Exactly one open and one close, however many value changes lie between them.
        EXPECT_EQ (std::count (log.events.begin(), log.events.end(), '<'), 1);
        EXPECT_EQ (std::count (log.events.begin(), log.events.end(), '>'), 1);
    }
}

TEST_F (RowTest, PressWithoutMotionStillOpensAndClosesAGesture)
{
    auto row = makeRow (rowFor ("level"));
    HostLog log (proc.param ("level"));
    // A click with no motion still logs a begin and an end, and no 'v', because the value never
    // moved.
    Pointer { *row }.click();
    EXPECT_EQ (log.events, "<>");
}

TEST_F (RowTest, DestroyedRowEndsTheGestureItLeftOpen)
{
    enum class Stage
    {
        untouched,
        pressed,
        dragged,
        released
    };

    struct Case
    {
        Stage stage;
        const char* events; // what the host saw once the row is gone
    };

    const Case cases[] = {
        { Stage::untouched, "" },
        { Stage::pressed, "<>" },
        { Stage::dragged, "<v>" },
        { Stage::released, "<v>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.stage);
        set ("level", 0.5f);
        // Each case gets a new row, so no earlier case's open gesture can leak into the log.
        auto row = makeRow (rowFor ("level"));
        HostLog log (proc.param ("level"));
        Pointer p { *row };

        if (c.stage != Stage::untouched)
            p.press();

        if (c.stage == Stage::dragged || c.stage == Stage::released)
            p.moveTo (25, 0);

        if (c.stage == Stage::released)
            p.release (25, 0);

        // Destroying the row is the only thing that can close a gesture that is still pressed. The
        // released case has already closed its gesture, so nothing more is added.
        row.reset();

        EXPECT_EQ (log.events, c.events);
        // Closing the gesture on destruction does not undo the drag. The 25 px drag from 0.5 stays
        // at 0.6.
        EXPECT_NEAR (value ("level"), c.stage == Stage::dragged || c.stage == Stage::released ? 0.6f : 0.5f, 1.0e-6f)
            << "the value the drag reached stays";
    }
}

TEST_F (RowTest, PopupMenuClicksOnAContinuousRowOpenNoGesture)
{
    // On a row without choices, both popup-menu clicks open no gesture even when dragged 30 px.
    // "level" keeps its fixture value of 0.5.
    for (auto mods : { right, ctrlClick })
    {
        auto row = makeRow (rowFor ("level"));
        HostLog log (proc.param ("level"));
        Pointer p { *row };

        p.press (mods);
        p.moveTo (30, 0, mods);
        p.release (30, 0, mods);

        EXPECT_EQ (log.events, "");
        EXPECT_FLOAT_EQ (value ("level"), 0.5f);
    }
}

//==============================================================================
TEST_F (RowTest, ChoiceClicksStepToTheNextChoiceAsOneGesture)
{
    struct Case
    {
        const char* what;
        const char* param;
        std::vector<cardui::Choice> choices;
        float start;
        juce::ModifierKeys mods;
        bool dragged;
        float expected;
        const char* events;
    };

    const std::vector<cardui::Choice> two { { "Off", 0.0f }, { "On", 1.0f } };
    const std::vector<cardui::Choice> three { { "A", 0.0f }, { "B", 0.5f }, { "C", 1.0f } };
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    // A click steps to the choice after the one nearest the current value. 0.5 ties Off and On and
    // picks Off, so the click goes to On (1.0). 0.7 is nearest B (0.2 away, against 0.3 for C), so
    // the click goes to C (1.0). From the last choice it wraps to the first. One choice simply
    // sets its value, and logs nothing if that value is already set.
    const Case cases[] = {
        { "a tie goes to the earlier choice", "level", two, 0.5f, left, false, 1.0f, "<v>" },
        { "two choices, first to second", "flag", two, 0.0f, left, false, 1.0f, "<v>" },
        { "two choices wrap around", "flag", two, 1.0f, left, false, 0.0f, "<v>" },
        { "three choices, first to second", "three", three, 0.0f, left, false, 0.5f, "<v>" },
        { "three choices wrap around", "three", three, 1.0f, left, false, 0.0f, "<v>" },
        { "the nearest choice decides", "level", three, 0.7f, left, false, 1.0f, "<v>" },
        { "a right click does nothing", "three", three, 1.0f, right, false, 1.0f, "" },
        { "a control click does nothing", "three", three, 1.0f, ctrlClick, false, 1.0f, "" },
        { "a drag does nothing", "three", three, 0.0f, left, true, 0.0f, "" },
        { "one choice sets its value", "level", { { "X", 0.7f } }, 0.3f, left, false, 0.7f, "<v>" },
        { "one choice already set changes nothing", "level", { { "X", 0.7f } }, 0.7f, left, false, 0.7f, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        set (c.param, c.start);
        auto row = makeRow (rowFor (c.param, c.choices));
        HostLog log (proc.param (c.param));
        Pointer p { *row };

        p.press (c.mods);

        // The dragged case moves 20 px before the release, which cancels the click step.
        if (c.dragged)
            p.moveTo (20, 0, c.mods);

        p.release (c.dragged ? 20.0f : 0.0f, 0.0f, c.mods);

        EXPECT_NEAR (value (c.param), c.expected, 1.0e-6f);
        EXPECT_EQ (log.events, c.events);
    }
}

TEST_F (RowTest, WheelOnAContinuousRowIsOneGesturePerEvent)
{
    struct Case
    {
        float start, deltaY, deltaX;
        juce::ModifierKeys mods;
        float expected;
        const char* events;
    };

    // Worked at 0.05 per wheel unit: 0.2 gives ±0.01, and shift is ten times finer (0.002). 0.1 on
    // each axis adds up to 0.2. 0.995 + 0.01 clamps to 1. At 1 already, the gesture still opens
    // and closes, but no 'v' is logged.
    const Case cases[] = {
        { 0.5f, 0.2f, 0.0f, {}, 0.51f, "<v>" },
        { 0.5f, 0.2f, 0.0f, juce::ModifierKeys::shiftModifier, 0.502f, "<v>" },
        { 0.5f, -0.2f, 0.0f, {}, 0.49f, "<v>" },
        { 0.5f, 0.1f, 0.1f, {}, 0.51f, "<v>" }, // both axes count
        { 0.995f, 0.2f, 0.0f, {}, 1.0f, "<v>" },
        { 1.0f, 0.2f, 0.0f, {}, 1.0f, "<>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.start << " + " << c.deltaY << "," << c.deltaX);
        set ("level", c.start);
        auto row = makeRow (rowFor ("level"));
        HostLog log (proc.param ("level"));
        // The arguments are vertical delta, modifiers, then horizontal delta.
        Pointer { *row }.wheel (c.deltaY, c.mods, c.deltaX);
        EXPECT_NEAR (value ("level"), c.expected, 1.0e-6f);
        EXPECT_EQ (log.events, c.events);
    }
}

TEST_F (RowTest, WheelEventsNeverReachTheParent)
{
    struct Parent : juce::Component
    {
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
        int wheels = 0;
    };

    const std::vector<cardui::Choice> three { { "A", 0.0f }, { "B", 0.5f }, { "C", 1.0f } };

    // Without choices, with three and with four: in every case the row consumes the wheel, so an
    // enclosing scrolling parent never moves.
    for (const auto& choices : { std::vector<cardui::Choice> {}, three, fourChoices })
    {
        Parent parent;
        auto row = makeRow (rowFor ("level", choices));
        parent.addAndMakeVisible (*row);
        Pointer { *row }.wheel (0.5f);
        EXPECT_EQ (parent.wheels, 0);
    }

    // Up to three choices, the wheel does nothing at all.
    set ("three", 0.5f);
    auto row = makeRow (rowFor ("three", three));
    HostLog log (proc.param ("three"));
    Pointer { *row }.wheel (0.5f);
    EXPECT_EQ (log.events, "");
}

TEST_F (RowTest, WheelOnFourChoicesGathersSmallStepsAndStopsAtTheEnds)
{
    set ("four", 2.0f / 3.0f);
    auto row = makeRow (rowFor ("four", fourChoices));
    HostLog log (proc.param ("four"));
    Pointer p { *row };

    // The wheel deltas on a four-choice row add up until they pass a step: 0.06 does not, while
    // 0.06 + 0.06 = 0.12 does.
    p.wheel (0.06f);
    EXPECT_EQ (log.events, "") << "0.06 alone is below the step";
    p.wheel (0.06f);
    EXPECT_NEAR (value ("four"), 1.0f / 3.0f, 1.0e-6f) << "upwards goes to the previous choice";
    EXPECT_EQ (log.events, "<v>");

    // One step per event however large; the sum starts again after each step.
    p.wheel (5.0f);
    EXPECT_NEAR (value ("four"), 0.0f, 1.0e-6f);
    log.events.clear();
    // At the first choice a further upward step is dropped rather than wrapping to the last
    // choice.
    p.wheel (5.0f);
    EXPECT_EQ (log.events, "") << "no wrap-around at the first choice";

    // A horizontal delta counts as well. -0.15 is downwards and moves 0 to 1/3.
    p.wheel (0.0f, {}, -0.15f);
    EXPECT_NEAR (value ("four"), 1.0f / 3.0f, 1.0e-6f) << "downwards goes to the next choice";
    // The value is put at the last choice directly, to test the other end.
    set ("four", 1.0f);
    log.events.clear();
    p.wheel (-1.0f);
    EXPECT_EQ (log.events, "") << "no wrap-around at the last choice";
}

//==============================================================================
// The row's menu runs headless inside a host component: JUCE puts a menu there
// when the look-and-feel names a parent, and it needs one display to place it.
class MenuTest : public RowTest
{
protected:
    // A look-and-feel that sends menus into the host component and records each item it is asked
    // to draw.
    struct HostedMenus : juce::LookAndFeel_V4
    {
        juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options&) override { return host; }

        // Records what the menu asks to be drawn.
        void drawPopupMenuItemWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area, bool highlighted,
                                           const juce::PopupMenu::Item& item,
                                           const juce::PopupMenu::Options& options) override
        {
            // Each drawn item is recorded as "id:text", with "*" when ticked and "-" when
            // disabled, so a whole menu compares as one string.
            drawn.add (juce::String (item.itemID) + ":" + item.text + (item.isTicked ? "*" : "")
                       + (item.isEnabled ? "" : "-"));
            targets.add (options.getTargetComponent());
            minimumWidth = options.getMinimumWidth();
            LookAndFeel_V4::drawPopupMenuItemWithOptions (g, area, highlighted, item, options);
        }

        juce::Component* host = nullptr;
        juce::StringArray drawn;
        juce::Array<juce::Component*> targets;
        int minimumWidth = 0;
    };

    void SetUp() override
    {
        // The display list is const in JUCE's interface. It is edited in place only when it is
        // empty, and TearDown empties it again only in that case.
        auto& displays = const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays());
        addedDisplay = displays.displays.isEmpty();

        if (addedDisplay)
        {
            juce::Displays::Display display;
            display.isMain = true;
            display.totalArea = display.userArea = { 0, 0, 1280, 1024 };
            display.scale = 1.0;
            display.dpi = 96.0;
            displays.displays.add (display);
        }

        // The host is as large as the display, so the menu's placement fits inside it.
        host.setBounds (0, 0, 1280, 1024);
        lookAndFeel.host = &host;
        // This becomes the default look-and-feel, so the menu created by the row picks it up
        // without the row knowing.
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    }

    void TearDown() override
    {
        // Open menus are dismissed and the messages this queues are run before the look-and-feel
        // they use is reset.
        juce::PopupMenu::dismissAllActiveMenus();
        pumpMessages();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);

        if (addedDisplay)
            const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays()).displays.clear();
    }

    std::unique_ptr<cardui::ParamRow> hostedRow()
    {
        // Four choices, so a click on this row opens a menu.
        auto row = makeRow (rowFor ("four", fourChoices));
        host.addAndMakeVisible (*row);
        return row;
    }

    // The modal component at index 0, which here is the open menu, or null when no menu is open.
    static juce::Component* openMenu()
    {
        return juce::ModalComponentManager::getInstance()->getModalComponent (0);
    }

    // Highlights the n-th item (from 1) and picks it, as the keyboard would.
    static void pick (juce::Component& menu, int n)
    {
        // Starting with no item highlighted, n down keys highlight item n: pick(menu, 4) lands on
        // D.
        for (int i = 0; i < n; ++i)
            menu.keyPressed (juce::KeyPress (juce::KeyPress::downKey));

        menu.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    }

    juce::Component host;
    HostedMenus lookAndFeel;
    bool addedDisplay = false;
};

TEST_F (MenuTest, AnyClickOpensTheMenuWithTheNearestChoiceTicked)
{
    for (auto mods : { juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), right })
    {
        // 2/3 is exactly the third choice, so C should carry the tick.
        set ("four", 2.0f / 3.0f);
        auto row = hostedRow();
        HostLog log (proc.param ("four"));
        Pointer { *row }.click (mods);

        auto* menu = openMenu();
        ASSERT_NE (menu, nullptr);
        EXPECT_EQ (log.events, "") << "the click itself changes nothing";

        lookAndFeel.drawn.clear();
        lookAndFeel.targets.clear();
        // Taking a snapshot makes the menu paint, which fills the drawn and targets lists.
        menu->createComponentSnapshot (menu->getLocalBounds());
        EXPECT_EQ (lookAndFeel.drawn.joinIntoString (","), "1:A,2:B,3:C*,4:D");
        // The minimum width the row passes in its menu options.
        EXPECT_EQ (lookAndFeel.minimumWidth, 90);
        // One target is recorded per item, four in all, and it is the row that opened the menu.
        EXPECT_TRUE (lookAndFeel.targets.size() == 4 && lookAndFeel.targets.getFirst() == row.get());

        juce::PopupMenu::dismissAllActiveMenus();
        pumpMessages();
        EXPECT_EQ (log.events, "") << "dismissing changes nothing";
        EXPECT_NEAR (value ("four"), 2.0f / 3.0f, 1.0e-6f);
    }
}

TEST_F (MenuTest, DraggedPressOpensNoMenu)
{
    auto row = hostedRow();
    Pointer p { *row };
    p.press();
    p.moveTo (20, 0);
    p.release (20, 0);
    // A press dragged 20 px opens no menu, matching the dragged choice click above that changes
    // nothing.
    EXPECT_EQ (openMenu(), nullptr);
}

TEST_F (MenuTest, MenuResultIsOneCompleteGesture)
{
    auto row = hostedRow();
    HostLog log (proc.param ("four"));
    Pointer { *row }.click();
    ASSERT_NE (openMenu(), nullptr);

    // Item 4 is D, so the value becomes 1.0, logged as a single begin, change and end.
    pick (*openMenu(), 4);
    pumpMessages();

    EXPECT_NEAR (value ("four"), 1.0f, 1.0e-6f);
    EXPECT_EQ (log.events, "<v>");
}

TEST_F (MenuTest, MenuResultAfterTheRowWasDeletedDoesNothing)
{
    auto row = hostedRow();
    HostLog log (proc.param ("four"));
    Pointer { *row }.click();
    auto* menu = openMenu();
    ASSERT_NE (menu, nullptr);

    // The menu outlives the row. Its result must reach neither the destroyed row nor the host.
    row.reset();
    pick (*menu, 3);
    pumpMessages();

    EXPECT_EQ (log.events, "");
    // "four" was never set here, so it keeps its fixture value, 0.
    EXPECT_FLOAT_EQ (value ("four"), 0.0f);
}

//==============================================================================
TEST_F (RowTest, TypedTextIsReadAgainstTheParametersOwnTexts)
{
    struct Case
    {
        const char* typed;
        const char* expectedText; // null: nothing changes
    };

    // "drive" shows -24.0 dB to 24.0 dB, and its start of 0.25 reads -12.0 dB. Typed text is
    // matched without regard to case, spaces or the unit. Numbers past the ends, such as 99 or the
    // 50 in "50%", land on the nearest end. Text that matches no number or end text changes
    // nothing and logs nothing.
    const Case cases[] = {
        { "MAX", "24.0 dB" },
        { " min ", "-24.0 dB" },
        { "-6 dB", "-6.0 dB" },
        { "-6DB", "-6.0 dB" },
        { "- 6 dB", "-6.0 dB" },
        { "Max dB", "24.0 dB" },
        { "50%", "24.0 dB" },
        { "12.34", "12.3 dB" },
        { "99", "24.0 dB" }, // beyond the texts: the nearest end
        { "-99 db", "-24.0 dB" },
        { "abc", nullptr },
        { "", nullptr },
        { "maximum", nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        set ("drive", 0.25f);
        auto row = makeRow (rowFor ("drive"));
        HostLog log (proc.param ("drive"));

        row->applyTyped (c.typed);

        auto& param = proc.param ("drive");
        // When nothing is applied, the text stays at the starting -12.0 dB.
        EXPECT_EQ (param.getText (param.getValue(), 0), c.expectedText != nullptr ? c.expectedText : "-12.0 dB");
        EXPECT_EQ (log.events, c.expectedText != nullptr ? "<v>" : "");
    }
}

TEST_F (RowTest, TypedNumberSelectsTheMiddleOfTheSpanShowingIt)
{
    // "50" is shown from 0.495 to 0.505; the first such point would be 0.495.
    set ("level", 0.1f);
    auto row = makeRow (rowFor ("level"));
    // 0.5 shows as "50 %", the middle of the span that shows "50".
    row->applyTyped ("50 %");
    EXPECT_NEAR (value ("level"), 0.5f, 1.0e-3f);
}

TEST (ProductRowTyping, TypedNumbersLandOnTheProductsOwnValueTexts)
{
    struct Case
    {
        const char* param;
        const char* typed;
        const char* text;
        float value;
    };

    // hfEmphasis runs downwards, so typing "0" lands near 1 and "100" near 0. Both land just
    // inside the end, at the middle of the span that shows that text, rather than on the end
    // itself.
    const Case cases[] = {
        { "peakReduction", "5", "5.0", 0.5f },
        { "peakReduction", "max", "10", 1.0f },
        { "gain", "2.5", "2.5", 0.25f },
        { "hfEmphasis", "0", "0", 0.9975f }, // "0" is the top end of a reversed scale
        { "hfEmphasis", "100", "100", 0.0025f },
        { "hfEmphasis", "30", "30", 0.7f },
        { "mix", "50 %", "50 %", 0.5f },
        { "mix", "75%", "75 %", 0.75f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.param << " <- " << c.typed);
        OstrelVornAudioProcessor proc;
        cardui::Theme theme;
        cardui::RowSpec spec;
        spec.paramId = c.param;
        // An empty theme and a row made straight from a processor parameter id; only applyTyped is
        // exercised.
        cardui::ParamRow row (proc, spec, theme);

        row.applyTyped (c.typed);

        auto& param = *proc.apvts.getParameter (c.param);
        EXPECT_EQ (param.getText (param.getValue(), 0), c.text);
        EXPECT_NEAR (param.getValue(), c.value, 1.0e-3f);
    }
}

TEST_F (RowTest, ParseFunctionReplacesTheRowsOwnReading)
{
    struct Case
    {
        float parsed, expected;
        const char* events;
    };

    // A parse result below 0 or NaN is rejected and nothing is logged. 1.7 is clamped to 1.
    // Exactly 0 is accepted as a valid value.
    const Case cases[] = {
        { -1.0f, 0.5f, "" },
        { std::numeric_limits<float>::quiet_NaN(), 0.5f, "" },
        { 1.7f, 1.0f, "<v>" },
        { 0.25f, 0.25f, "<v>" },
        { 0.0f, 0.0f, "<v>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.parsed);
        set ("level", 0.5f);
        auto spec = rowFor ("level");
        juce::String seen;
        spec.parse = [&seen, parsed = c.parsed] (const juce::String& text)
        {
            // Records the raw text the row passes in, which is checked to be exactly what was
            // typed.
            seen = text;
            return parsed;
        };
        auto row = makeRow (spec);
        HostLog log (proc.param ("level"));

        row->applyTyped ("max");

        EXPECT_EQ (seen, "max");
        EXPECT_NEAR (value ("level"), c.expected, 1.0e-6f);
        EXPECT_EQ (log.events, c.events);
    }
}

//==============================================================================
TEST_F (RowTest, ValueTextAndEditorTextFollowTheSuffixRules)
{
    struct Case
    {
        const char* what;
        const char* suffix;
        bool format;
        std::vector<cardui::Choice> choices;
        const char* shown;
        const char* editorText; // null: no editor opens
    };

    // The parameter's own text gets the suffix appended. A format function replaces both the text
    // and the suffix. A choice row shows only the nearest choice's label and opens no editor. The
    // editor always starts from the text without the suffix.
    const Case cases[] = {
        { "own text and suffix", " dB!", false, {}, "-12.0 dB dB!", "-12.0 dB" },
        { "own text, empty suffix", "", false, {}, "-12.0 dB", "-12.0 dB" },
        { "format without suffix", " dB!", true, {}, "fmt 0.25", "fmt 0.25" },
        { "choice label only", " dB!", true, { { "Low", 0.0f }, { "High", 1.0f } }, "Low", nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        set ("drive", 0.25f);
        auto spec = rowFor ("drive", c.choices);
        spec.suffix = c.suffix;

        if (c.format)
            spec.format = [] (float v) { return "fmt " + juce::String (v, 2); };

        auto row = makeRow (spec);
        EXPECT_EQ (row->valueText(), c.shown);

        // The double-click is called directly, so the position of the mouse event makes no
        // difference here.
        row->mouseDoubleClick (Pointer { *row }.at (0, 0));
        auto* editor = editorOf (*row);

        if (c.editorText == nullptr)
        {
            EXPECT_EQ (editor, nullptr);
            continue;
        }

        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getText(), c.editorText);
        // The whole text starts selected, so typing replaces it.
        EXPECT_EQ (editor->getHighlightedRegion(), juce::Range<int> (0, editor->getTotalNumChars()));
        EXPECT_TRUE (editor->isVisible());
    }
}

TEST_F (RowTest, EditorSitsInsideTheValueColumn)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> bounds;
    };

    // The editor keeps a 12 px gap on the right and 5 px above and below. At 400 by 40 that gives
    // width 96 and height 30, and at 100 by 30 it gives 84 by 20. At 10 by 8 the width and height
    // clamp to 0 instead of going negative.
    const Case cases[] = {
        { 400, 40, { 292, 5, 96, 30 } },
        { 100, 30, { 4, 5, 84, 20 } },
        { 10, 8, { 4, 5, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        auto row = makeRow (rowFor ("level"));
        row->setSize (c.w, c.h);
        row->mouseDoubleClick (Pointer { *row }.at (0, 0));
        ASSERT_NE (editorOf (*row), nullptr);
        EXPECT_EQ (editorOf (*row)->getBounds(), c.bounds) << c.w << "x" << c.h;
    }
}

TEST_F (RowTest, ASecondDoubleClickReplacesTheEditor)
{
    auto row = makeRow (rowFor ("level"));
    row->mouseDoubleClick (Pointer { *row }.at (0, 0));
    row->mouseDoubleClick (Pointer { *row }.at (0, 0));
    pumpMessages();
    // Exactly one child once queued deletions have run, so the first editor is gone, not hidden.
    EXPECT_EQ (row->getNumChildComponents(), 1);
    EXPECT_NE (editorOf (*row), nullptr);
}

TEST_F (RowTest, NoDragStartsWhileTheEditorIsOpen)
{
    auto row = makeRow (rowFor ("level"));
    row->mouseDoubleClick (Pointer { *row }.at (0, 0));
    HostLog log (proc.param ("level"));
    Pointer p { *row };
    // While the editor is open, a press and a 25 px drag open no gesture at all.
    p.press();
    p.moveTo (25, 0);
    p.release (25, 0);
    EXPECT_EQ (log.events, "");
}

TEST_F (RowTest, ReturnCommitsEscapeDiscardsFocusLossCommitsLater)
{
    enum class Leave
    {
        returnKey,
        escapeKey,
        focusLoss
    };

    struct Case
    {
        Leave leave;
        const char* expectedText;
        const char* events;
    };

    const Case cases[] = {
        { Leave::returnKey, "-6.0 dB", "<v>" },
        { Leave::escapeKey, "-12.0 dB", "" },
        { Leave::focusLoss, "-6.0 dB", "<v>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.leave);
        set ("drive", 0.25f);
        auto row = makeRow (rowFor ("drive"));
        HostLog log (proc.param ("drive"));
        row->mouseDoubleClick (Pointer { *row }.at (0, 0));
        auto* editor = editorOf (*row);
        ASSERT_NE (editor, nullptr);

        // The editor's text is all selected when it opens, so this replaces "-12.0 dB" with "-6
        // dB".
        editor->insertTextAtCaret ("-6 dB");

        if (c.leave == Leave::returnKey)
            editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        else if (c.leave == Leave::escapeKey)
            editor->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        else
            editor->focusLost (juce::Component::focusChangedByMouseClick);

        // Focus loss commits asynchronously, and the editor is removed the same way, so the queued
        // messages must run before checking.
        pumpMessages();

        EXPECT_EQ (editorOf (*row), nullptr);
        EXPECT_EQ (row->getNumChildComponents(), 0);
        auto& param = proc.param ("drive");
        EXPECT_EQ (param.getText (param.getValue(), 0), c.expectedText);
        EXPECT_EQ (log.events, c.events);
        // The row's painted text follows the committed value, or the kept one after escape.
        EXPECT_EQ (row->valueText(), c.expectedText);
    }
}

TEST_F (RowTest, DeferredCloseAfterTheRowWasDeletedDoesNothing)
{
    set ("drive", 0.25f);
    auto row = makeRow (rowFor ("drive"));
    HostLog log (proc.param ("drive"));
    row->mouseDoubleClick (Pointer { *row }.at (0, 0));
    auto* editor = editorOf (*row);
    ASSERT_NE (editor, nullptr);
    editor->insertTextAtCaret ("6");

    // The editor reports the loss first; the row's own close is queued behind
    // the deletion.
    editor->focusLost (juce::Component::focusChangedByMouseClick);
    juce::MessageManager::callAsync ([&row] { row.reset(); });
    pumpMessages();

    // The row was destroyed by the posted call. The queued close applied nothing, so the host saw
    // nothing.
    EXPECT_EQ (row, nullptr);
    EXPECT_EQ (log.events, "");
}

TEST_F (RowTest, OpenEditorHidesThePaintedValueText)
{
    auto valueInk = [] (cardui::ParamRow& row)
    {
        juce::Image image (juce::Image::ARGB, 400, 40, true);
        {
            juce::Graphics g (image);
            // paint is called on the row alone, so the editor child never draws over the value
            // column that is measured.
            row.paint (g); // the row alone, without the editor on top
        }

        auto ink = 0;

        // x 282 to 400 is the value column in a 400 by 40 row.
        for (int y = 0; y < 40; ++y)
            for (int x = 282; x < 400; ++x)
                ink += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;

        return ink;
    };

    auto row = makeRow (rowFor ("drive"));
    EXPECT_GT (valueInk (*row), 50);

    row->mouseDoubleClick (Pointer { *row }.at (0, 0));
    EXPECT_EQ (valueInk (*row), 0);

    editorOf (*row)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    pumpMessages();
    // Escape closes the editor and the painted value text returns.
    EXPECT_GT (valueInk (*row), 50);
}

//==============================================================================
TEST_F (RowTest, AbilityBadgeReplacesTheCostBadges)
{
    auto render = [this] (bool ability)
    {
        auto spec = rowFor ("level");
        spec.ability = ability;
        spec.cost = { cardui::Energy::moon, cardui::Energy::flame };
        auto row = makeRow (spec);
        juce::Image image (juce::Image::ARGB, 400, 40, true);
        juce::Graphics g (image);
        row->paint (g);
        return image;
    };

    const auto plain = render (false);
    // Two cost badges are sampled at their centres, at x 21 and x 41.
    EXPECT_EQ (plain.getPixelAt (21, 15), juce::Colour (0xff2f2d38)) << "moon badge centred at (21, 15)";
    EXPECT_EQ (plain.getPixelAt (41, 15), juce::Colours::white) << "flame badge centred at (41, 15)";

    const auto ability = render (true);
    // The ability badge takes the place of both cost badges and is filled with the theme accent
    // from x 14 to 73.
    EXPECT_EQ (ability.getPixelAt (14, 20), theme.accent);
    EXPECT_EQ (ability.getPixelAt (21, 12), theme.accent);
    EXPECT_EQ (ability.getPixelAt (73, 20), theme.accent);
    EXPECT_EQ (ability.getPixelAt (76, 20).getAlpha(), 0) << "the badge is 62 wide";
}

TEST_F (RowTest, TitleAndDescriptionFollowTheLinkedParameter)
{
    auto spec = rowFor ("level");
    auto& flag = proc.param ("flag");
    // The title and hint are computed from "flag". Naming it as the linked parameter makes the row
    // read them again when "flag" changes.
    spec.labelFn = [&flag] { return flag.getValue() > 0.5f ? juce::String ("Limit") : juce::String ("Comp"); };
    spec.hintFn = [&flag] { return "hint " + juce::String (flag.getValue(), 0); };
    spec.linkedParamId = "flag";
    auto row = makeRow (spec);

    EXPECT_EQ (row->getTitle(), "Comp");
    EXPECT_EQ (row->getDescription(), "hint 0");

    flag.setValueNotifyingHost (1.0f);
    EXPECT_EQ (row->getTitle(), "Limit");
    EXPECT_EQ (row->getDescription(), "hint 1");

    auto unlinked = rowFor ("level");
    // A linked id that names no parameter leaves the spec's fixed label and hint in place.
    unlinked.linkedParamId = "noSuchParameter";
    auto plain = makeRow (unlinked);
    EXPECT_EQ (plain->getTitle(), "Label");
    EXPECT_EQ (plain->getDescription(), "Hint");
}

//==============================================================================
TEST_F (RowTest, RowWithoutItsParameterIsInert)
{
    // The row alone at a scale, as the card paints it.
    const auto paintAt = [] (cardui::ParamRow& row, int scale)
    {
        juce::Image image (juce::Image::ARGB, 400 * scale, 40 * scale, true);
        juce::Graphics g (image);
        // The row is painted at its 400 by 40 size, scaled into the larger image.
        g.addTransform (juce::AffineTransform::scale ((float) scale));
        row.paint (g);
        return image;
    };

    const auto inkIn = [] (const juce::Image& image, int fromX, int toX)
    {
        auto ink = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = fromX; x < toX; ++x)
                ink += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;

        return ink;
    };

    // A snapshot of every parameter, to prove that nothing the inert row receives changes any of
    // them.
    const auto values = [this]
    {
        std::vector<float> v;

        for (auto* param : proc.getParameters())
            v.push_back (param->getValue());

        return v;
    };

    const std::vector<cardui::Choice> two { { "Off", 0.0f }, { "On", 1.0f } };
    auto bound = makeRow (rowFor ("level"));
    const auto boundImage = paintAt (*bound, 1);
    const juce::Rectangle<int> labelColumn { 0, 0, 282, 40 };
    const auto before = values();

    // Both an empty id and an unknown one are tried, each with no choices, two and four, so every
    // input path is covered.
    for (const juce::String id : { "", "noSuchParameter" })
        for (const auto& choices : { std::vector<cardui::Choice> {}, two, fourChoices })
        {
            SCOPED_TRACE (testing::Message() << "\"" << id << "\" with " << choices.size() << " choices");
            auto row = makeRow (rowFor (id, choices));
            EXPECT_EQ (row->valueText(), "");
            EXPECT_EQ (row->getTitle(), "Label");
            EXPECT_EQ (row->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));

            Pointer p { *row };
            p.press();
            p.moveTo (25, 0);
            p.release (25, 0);
            p.click();
            p.click (right);
            p.wheel (0.5f);
            row->mouseDoubleClick (p.at (0, 0));
            row->applyTyped ("max");
            EXPECT_EQ (row->getNumChildComponents(), 0) << "no editor opens";
            EXPECT_EQ (values(), before);

            // Its label and hint as a bound row paints them, and no value.
            const auto image = paintAt (*row, 1);
            // Only the label column is compared. It must match a bound row pixel for pixel; the
            // value column must stay empty.
            EXPECT_TRUE (cardtest::sameImage (image.getClippedImage (labelColumn).createCopy(),
                                              boundImage.getClippedImage (labelColumn).createCopy()));
            EXPECT_GT (inkIn (image, 78, 282), 100) << "label and hint";
            // x 330 to 400 holds the bound row's value text, as the check after this loop shows.
            EXPECT_EQ (inkIn (image, 330, 400), 0) << "no value";
        }

    EXPECT_GT (inkIn (boundImage, 330, 400), 50);

    // The images are written at 1x and 2x with a cost badge. They are only written, for
    // inspection, and are not compared.
    for (const auto scale : { 1, 2 })
    {
        auto spec = rowFor ("noSuchParameter");
        spec.cost = { cardui::Energy::moon };
        const auto name = "row-without-parameter@" + juce::String (scale) + "x.png";
        cardtest::writePng (paintAt (*makeRow (spec), scale), name);
    }
}
