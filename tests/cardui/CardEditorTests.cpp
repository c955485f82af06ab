/*
 * Tests the card editor window: how it reads the gain-reduction feed and eases the header figure,
 * how its timer spaces the meter, header and banner repaints, how it sizes and scales the card,
 * how pointer events move the light, and what it paints. Every test reaches the card through
 * surfaceOf, which takes the editor's first child to be the CardSurface. The timer tests call
 * timerCallback by hand, except one that lets the message loop deliver the ticks. Repaints are
 * observed through a RepaintRecorder installed on the surface, and pictures through
 * cardtest::render at one and two times the card size.
 */
#include "CardTestSupport.h"
#include "ControlFixture.h"

#include "cardui/CardEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace
{
using cardtest::TestProcessor;

// Areas in the surface's own card coordinates that the editor repaints for the header figure, the
// banner and the meter. A recorded repaint must equal one of them exactly, because
// RepaintRecorder::saw matches whole rectangles. The meter area is the VU view's bounds, 388 by
// 238 at 26,62.
const juce::Rectangle<int> headerArea { 14, 12, 412, 48 };
const juce::Rectangle<int> bannerArea { 50, 307, 340, 21 };
const juce::Rectangle<int> meterArea { 26, 62, 388, 238 };

// The editor's child at index 0 must be the surface; the jassert stops a debug run if the child
// order ever puts something else there.
cardui::CardSurface& surfaceOf (cardui::CardEditor& editor)
{
    auto* surface = dynamic_cast<cardui::CardSurface*> (editor.getChildComponent (0));
    jassert (surface != nullptr);
    return *surface;
}

// A null feed makes the editor supply its own, which reads needle 0, mode 1, active and a header
// figure of 0. Forty ticks give any easing time to move, and nothing moves because that feed never
// changes.
TEST (CardEditorFeed, WithoutAFeedTheWindowRunsOnAStillFeedOfItsOwn)
{
    TestProcessor processor;
    cardui::CardEditor editor (processor, cardtest::fullCard(), nullptr);
    auto& surface = surfaceOf (editor);

    for (int i = 0; i < 40; ++i)
        editor.timerCallback();

    EXPECT_EQ (surface.vu.value(), 0.0f);
    EXPECT_EQ (surface.vu.mode(), 1);
    EXPECT_TRUE (surface.vu.active());
    EXPECT_EQ (surface.grValue(), 0.0f);
}

TEST (CardEditorFeed, TheGivenFeedDrivesTheMeterAndTheHeaderFigure)
{
    TestProcessor processor;
    cardui::VuFeed feed;
    feed.grDbOut = -4.0f;
    cardui::CardEditor editor (processor, cardtest::fullCard(), &feed);
    auto& surface = surfaceOf (editor);

    // The header starts at the current reading rather than easing in from 0.
    EXPECT_EQ (surface.grValue(), -4.0f);

    // These feed changes show without a tick, so the VU view reads the feed on each call rather
    // than copying it when it is built.
    feed.needleOut = 0.5f;
    feed.mode = 0;
    feed.active = false;
    EXPECT_EQ (surface.vu.value(), 0.5f);
    EXPECT_EQ (surface.vu.mode(), 0);
    EXPECT_FALSE (surface.vu.active());

    // A step follows by 0.12 of the remaining difference per tick.
    feed.grDbOut = -14.0f;
    // Worked step: -4 + (-14 - -4) × 0.12 = -4 - 1.2 = -5.2 after one tick.
    editor.timerCallback();
    EXPECT_FLOAT_EQ (surface.grValue(), -4.0f + (-14.0f + 4.0f) * 0.12f);

    // A first-order lag: 90 % of the step after about 0.3 s.
    for (int i = 1; i < 19; ++i)
        editor.timerCallback();
    // After 19 ticks the remaining fraction is 0.88^19 ≈ 0.088, so the figure is near -14 + 0.88 =
    // -13.12. That is past the 90 % mark at -13 and still short of -14.
    EXPECT_LT (surface.grValue(), -4.0f - 0.9f * 10.0f);
    EXPECT_GT (surface.grValue(), -14.0f);
}

// A reading the header cannot show (a NaN or an infinite gain reduction from any
// caller of the feed) must not stick: the figure recovers with the next good blocks.
TEST (CardEditorFeed, HeaderFigureOutlivesANonFiniteReading)
{
    // NaN, both infinities, and a finite double far beyond the largest float.
    const double unreadable[] = { std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::infinity(), -1.0e300 };

    for (const auto gr : unreadable)
    {
        SCOPED_TRACE (gr);
        TestProcessor processor;
        cardui::VuFeed feed;
        cardui::CardEditor editor (processor, cardtest::fullCard(), &feed);
        auto& surface = surfaceOf (editor);

        // One bad block, then one tick so the bad reading enters the eased figure before the good
        // blocks start.
        feed.block (1, true, gr, 0.0, 512);
        editor.timerCallback();

        // 600 ticks at -6 leave 0.88^600 of any finite gap, which is nothing. The figure lands
        // within 0.001 only if no NaN or infinity stayed in the eased value.
        for (int i = 0; i < 600; ++i)
        {
            feed.block (1, true, -6.0, 0.0, 512);
            editor.timerCallback();
        }

        EXPECT_NEAR (surface.grValue(), -6.0f, 1.0e-3f);
    }
}

// Editor with a feed and a banner function, recording the surface's repaints from the start.
class CardEditorTimer : public ::testing::Test
{
protected:
    // Members are built in declaration order. bannerText therefore exists before the editor can
    // call the banner function, and repaints binds to a recorder installed after the editor and
    // its surface are built.
    CardEditorTimer()
        : editor (processor, makeCard(), &feed),
          repaints (cardtest::recordRepaints (surfaceOf (editor)))
    {
    }

    cardui::CardSpec makeCard()
    {
        auto card = cardtest::fullCard();
        // The lambda reads bannerText each time it is called, so a test changes the banner just by
        // assigning the string.
        card.banner = [this] { return bannerText; };
        return card;
    }

    // Runs one tick and reports the header and banner repaints it asked for.
    std::pair<bool, bool> tick()
    {
        // Cleared first so that the two flags describe this tick alone.
        repaints.areas.clear();
        editor.timerCallback();
        EXPECT_TRUE (repaints.saw (meterArea)) << "the meter repaints on every tick";
        return { repaints.saw (headerArea), repaints.saw (bannerArea) };
    }

    // Counts the ticks, out of numTicks, that repainted the header area.
    int headerRepaintsIn (int numTicks)
    {
        int count = 0;
        for (int i = 0; i < numTicks; ++i)
            count += tick().first ? 1 : 0;
        return count;
    }

    TestProcessor processor;
    cardui::VuFeed feed;
    juce::String bannerText { "Banner" };
    cardui::CardEditor editor;
    cardtest::RepaintRecorder& repaints;
};

// The header and banner checks fall on every fourth tick, starting with the fourth. Ticks one to
// three must each record exactly one area, the meter's.
TEST_F (CardEditorTimer, FirstHeaderAndBannerRepaintComeOnTheFourthTick)
{
    for (int i = 1; i <= 3; ++i)
    {
        const auto [header, banner] = tick();
        EXPECT_FALSE (header) << "tick " << i;
        EXPECT_FALSE (banner) << "tick " << i;
        EXPECT_EQ (repaints.areas.size(), 1u) << "only the meter on tick " << i;
    }

    const auto [header, banner] = tick();
    EXPECT_TRUE (header);
    EXPECT_TRUE (banner);
}

TEST_F (CardEditorTimer, TicksArriveThroughTheMessageLoop)
{
    // As in a host: JUCE's timer thread posts the ticks and the message loop
    // delivers them; nothing here calls the callback.
    const auto meterRepaints = [this] { return std::count (repaints.areas.begin(), repaints.areas.end(), meterArea); };
    // Stops as soon as eight meter repaints and one header repaint are recorded, or when the limit
    // of 1000 runs out.
    cardtest::runMessageLoopUntil ([&] { return meterRepaints() >= 8 && repaints.saw (headerArea); }, 1000);

    EXPECT_GE (meterRepaints(), 8) << "within a second";
    EXPECT_TRUE (repaints.saw (headerArea)) << "every fourth tick checks the header";
}

TEST_F (CardEditorTimer, SteadyReadingStopsHeaderRepaints)
{
    // The first four ticks include the startup check. After that an unchanged reading gives no
    // header repaint in 400 ticks, which is 100 checks.
    headerRepaintsIn (4);
    EXPECT_EQ (headerRepaintsIn (400), 0);
}

TEST_F (CardEditorTimer, ChangedReadingRepaintsTheHeaderOnlyOnEveryFourthTickUntilItSettles)
{
    headerRepaintsIn (4);
    feed.grDbOut = -6.0f;

    // The reading changes right after a check. The next three ticks therefore pass without a
    // check, and only the fourth repaints the header.
    const auto [headerAtFirst, bannerAtFirst] = tick();
    EXPECT_FALSE (headerAtFirst);
    EXPECT_FALSE (bannerAtFirst);
    tick();
    tick();
    EXPECT_TRUE (tick().first);

    // 0.3 s later the figure is within 10 % and it keeps repainting while it moves more than 0.04 dB.
    const auto whileMoving = headerRepaintsIn (60);
    // 60 ticks are 15 checks. While the eased figure moves by more than 0.04 dB between checks,
    // most of those checks repaint; at least 5 and at most all 15 are allowed.
    EXPECT_GE (whileMoving, 5);
    EXPECT_LE (whileMoving, 15);
    // Once the figure has settled within the threshold, no further check repaints it.
    EXPECT_EQ (headerRepaintsIn (400), 0);
}

TEST_F (CardEditorTimer, SlowDriftAccumulatesUntilItExceedsTheThreshold)
{
    // 400 ticks let the startup repaint and any easing finish, so the count below comes from the
    // drift alone.
    headerRepaintsIn (400);
    auto reading = 0.0f;
    int repaintsSeen = 0;

    // A drift of 0.01 dB per check stays below the threshold for a few checks, then repaints.
    for (int check = 0; check < 12; ++check)
    {
        // Each step lands between checks, because headerRepaintsIn (4) runs exactly one check.
        // Each check therefore sees only about 0.01 dB of movement. A repaint can come only from
        // change summed since the last painted figure: 12 steps add up to 0.12 dB, enough for 1 to
        // 3 crossings of 0.04 dB.
        reading -= 0.01f;
        feed.grDbOut = reading;
        repaintsSeen += headerRepaintsIn (4);
    }

    EXPECT_GE (repaintsSeen, 1);
    EXPECT_LE (repaintsSeen, 3);
}

TEST_F (CardEditorTimer, BannerRepaintsWhenItsTextChanges)
{
    headerRepaintsIn (4);
    // Changed right after a check. The new text appears on the next check and then never again
    // while it stays the same.
    bannerText = "Latency 64 smp";

    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE (tick().second);
    EXPECT_TRUE (tick().second);

    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE (tick().second);
}

TEST (CardEditorTimerHeaderValue, ChangedHeaderTextRepaintsTheHeader)
{
    TestProcessor processor;
    cardui::VuFeed feed;
    juce::String value ("1");
    auto card = cardtest::fullCard();
    // The pair is built from value at each call, so assigning value changes the header text seen
    // by the next check.
    card.headerValue = [&value] { return std::make_pair (value, juce::String ("dB")); };
    cardui::CardEditor editor (processor, std::move (card), &feed);
    auto& repaints = cardtest::recordRepaints (surfaceOf (editor));

    auto headerRepaints = [&] (int ticks)
    {
        int count = 0;
        for (int i = 0; i < ticks; ++i)
        {
            repaints.areas.clear();
            editor.timerCallback();
            count += repaints.saw (headerArea) ? 1 : 0;
        }
        return count;
    };

    // The startup check paints "1" once. The same text then gives no repaint over 10 checks, and
    // "2" gives exactly one.
    EXPECT_EQ (headerRepaints (4), 1);
    EXPECT_EQ (headerRepaints (40), 0);
    value = "2";
    EXPECT_EQ (headerRepaints (4), 1);
    EXPECT_EQ (headerRepaints (40), 0);
}

TEST (CardEditorTimerCustomMeter, CustomMeterIsRepaintedAndTheHiddenVuMeterIsNot)
{
    TestProcessor processor;
    auto card = cardtest::fullCard();
    card.meterFactory = [] { return std::make_unique<juce::Component>(); };
    cardui::CardEditor editor (processor, std::move (card), nullptr);
    auto& surface = surfaceOf (editor);
    // customMeter is non-null here because the factory returned a component.
    auto& meterRepaints = cardtest::recordRepaints (*surface.customMeter);
    auto& vuRepaints = cardtest::recordRepaints (surface.vu);

    editor.timerCallback();
    // One area per tick on the custom meter. The VU view, left without a parent, records none.
    EXPECT_EQ (meterRepaints.areas.size(), 1u);
    EXPECT_TRUE (vuRepaints.areas.empty());
}

TEST (CardEditorSize, StartsAtCardSizeAndScalesTheCardByTheWidth)
{
    TestProcessor processor;
    cardui::CardEditor editor (processor, cardtest::fullCard(), nullptr);
    auto& surface = surfaceOf (editor);

    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 440, 614));
    EXPECT_TRUE (editor.isResizable());
    ASSERT_NE (editor.getConstrainer(), nullptr);
    // 440/614 is 0.71661237…, so this constant agrees with it only to about seven digits. The test
    // compares the exact double the constrainer holds.
    EXPECT_EQ (editor.getConstrainer()->getFixedAspectRatio(), 0.7166123986244202);
    // The limits are 0.75 and 2 times the card: 330 = 0.75 × 440, 461 is 0.75 × 614 = 460.5
    // rounded up, 880 = 2 × 440 and 1228 = 2 × 614.
    EXPECT_EQ (editor.getConstrainer()->getMinimumWidth(), 330);
    EXPECT_EQ (editor.getConstrainer()->getMinimumHeight(), 461);
    EXPECT_EQ (editor.getConstrainer()->getMaximumWidth(), 880);
    EXPECT_EQ (editor.getConstrainer()->getMaximumHeight(), 1228);

    for (const auto width : { 330, 440, 660, 880 })
    {
        // The surface keeps its 440 by 614 bounds at every window size. Only its transform
        // changes, scaling by width / 440: 0.75 at 330 and 2 at 880.
        editor.setSize (width, juce::roundToInt (width * 614.0 / 440.0));
        EXPECT_TRUE (surface.getTransform() == juce::AffineTransform::scale ((float) width / 440.0f)) << width;
        EXPECT_EQ (surface.getBounds(), juce::Rectangle<int> (0, 0, 440, 614));
    }
}

TEST (CardEditorSize, HostAskingForAWideWindowIsHeldToTheAspectRatioAndLimits)
{
    TestProcessor processor;
    cardui::CardEditor editor (processor, cardtest::fullCard(), nullptr);

    // A 1000 by 500 request fits neither the ratio nor the limits. The result must land inside
    // both limits and within 0.005 of 440:614.
    editor.setBoundsConstrained ({ 0, 0, 1000, 500 });
    const auto w = editor.getWidth();
    const auto h = editor.getHeight();
    EXPECT_TRUE (w >= 330 && w <= 880) << w;
    EXPECT_TRUE (h >= 461 && h <= 1228) << h;
    EXPECT_NEAR ((double) w / (double) h, 440.0 / 614.0, 0.005) << w << " x " << h;
    EXPECT_TRUE (surfaceOf (editor).getTransform() == juce::AffineTransform::scale ((float) w / 440.0f));

    editor.setBoundsConstrained ({ 0, 0, 3000, 3000 });
    // Requests past either limit clamp to 880 by 1228 at the top and to 330 by 461 at the bottom.
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 880, 1228));

    editor.setBoundsConstrained ({ 0, 0, 10, 10 });
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 330, 461));
}

class CardEditorHover : public ::testing::Test
{
protected:
    TestProcessor processor;
    cardui::CardEditor editor { processor, cardtest::fullCard(), nullptr };
    // Declared after editor, so the reference binds to a surface that already exists.
    cardui::CardSurface& surface = surfaceOf (editor);
};

TEST_F (CardEditorHover, PointerOverTheCardOrItsChildrenMovesTheLight)
{
    editor.mouseMove (cardtest::mouseEventAt (surface, { 100.0f, 200.0f }));
    EXPECT_TRUE (surface.hovering);
    EXPECT_EQ (surface.mouse, juce::Point<float> (100.0f, 200.0f));

    // fullCard has five rows, so the tops are 340, 380 and 420 for row 2, with the left edge at
    // 20. The row point (10, 5) therefore maps to card (30, 425).
    auto& row = *surface.rows[2];
    // The exit point lies inside the card, as when the pointer passes from the surface onto a
    // child, so hovering stays on.
    editor.mouseExit (cardtest::mouseEventAt (surface, { 30.0f, 430.0f }));
    editor.mouseMove (cardtest::mouseEventAt (row, { 10.0f, 5.0f }));
    EXPECT_TRUE (surface.hovering);
    EXPECT_EQ (surface.mouse, juce::Point<float> (30.0f, 425.0f));

    // Three slots put slot 1 at left 154 and top 548, so (3, 4) maps to (157, 552). A drag moves
    // the light just as a move does.
    auto& pill = *surface.slots[1];
    editor.mouseExit (cardtest::mouseEventAt (row, { 10.0f, 5.0f }));
    editor.mouseDrag (cardtest::mouseEventAt (pill, { 3.0f, 4.0f }, true));
    EXPECT_TRUE (surface.hovering);
    EXPECT_EQ (surface.mouse, juce::Point<float> (157.0f, 552.0f));

    // The VU view sits at 26,62, so (1, 2) maps to (27, 64).
    editor.mouseMove (cardtest::mouseEventAt (surface.vu, { 1.0f, 2.0f }));
    EXPECT_EQ (surface.mouse, juce::Point<float> (27.0f, 64.0f));
}

TEST_F (CardEditorHover, LeavingTheCardPutsTheLightBackToRest)
{
    editor.mouseMove (cardtest::mouseEventAt (surface, { 100.0f, 200.0f }));
    editor.mouseExit (cardtest::mouseEventAt (surface, { 439.5f, 613.5f }));
    EXPECT_TRUE (surface.hovering) << "an exit still inside the card is a pass onto a child";

    // Each point lies just past an edge. For example, x = 440 is one past the last column of a
    // 440-wide card.
    for (const auto outside : { juce::Point<float> (440.0f, 100.0f), juce::Point<float> (100.0f, 614.0f),
                                juce::Point<float> (-1.0f, 100.0f), juce::Point<float> (100.0f, -3.0f) })
    {
        // Re-entering before each exit makes every case start from hovering.
        editor.mouseMove (cardtest::mouseEventAt (surface, { 100.0f, 200.0f }));
        editor.mouseExit (cardtest::mouseEventAt (surface, outside));
        EXPECT_FALSE (surface.hovering) << outside.toString();
        // Leaving resets the light position to (0, 0) as well as clearing hovering.
        EXPECT_EQ (surface.mouse, juce::Point<float>()) << outside.toString();
    }

    // Coordinates are truncated toward zero, so a hair left of the card still counts as on it.
    editor.mouseMove (cardtest::mouseEventAt (surface, { 100.0f, 200.0f }));
    editor.mouseExit (cardtest::mouseEventAt (surface, { -0.5f, 100.0f }));
    EXPECT_TRUE (surface.hovering);
}

TEST_F (CardEditorHover, PositionsAreInCardUnitsWhateverTheWindowScale)
{
    // At twice the size, editor coordinates halve into card units: (440, 614) becomes (220, 307).
    editor.setSize (880, 1228);
    editor.mouseMove (cardtest::mouseEventAt (editor, { 440.0f, 614.0f }));
    EXPECT_EQ (surface.mouse, juce::Point<float> (220.0f, 307.0f));

    // (879, 1227) halves to (439.5, 613.5) and truncates to (439, 613), inside the card. (881,
    // 600) gives x = 440.5, which truncates to 440, outside.
    editor.mouseExit (cardtest::mouseEventAt (editor, { 879.0f, 1227.0f }));
    EXPECT_TRUE (surface.hovering);
    editor.mouseExit (cardtest::mouseEventAt (editor, { 881.0f, 600.0f }));
    EXPECT_FALSE (surface.hovering);
}

// The light affects the whole card, so both a move and an exit must repaint the surface's full
// local bounds.
TEST_F (CardEditorHover, PointerMovesRepaintTheWholeCard)
{
    auto& repaints = cardtest::recordRepaints (surface);
    editor.mouseMove (cardtest::mouseEventAt (surface, { 100.0f, 200.0f }));
    EXPECT_TRUE (repaints.saw (surface.getLocalBounds()));

    repaints.areas.clear();
    editor.mouseExit (cardtest::mouseEventAt (surface, { 500.0f, 200.0f }));
    EXPECT_TRUE (repaints.saw (surface.getLocalBounds()));
}

// Rendering: the whole window painted into an image.
class CardEditorRender : public ::testing::TestWithParam<int>
{
protected:
    // Converts a card point to an image pixel by scaling and truncating; at 2x, (22, 58) reads
    // pixel (44, 116).
    juce::Colour at (const juce::Image& image, float cardX, float cardY) const
    {
        const auto scale = (float) GetParam();
        return image.getPixelAt ((int) (cardX * scale), (int) (cardY * scale));
    }

    juce::Image renderAtScale()
    {
        editor.setSize (440 * GetParam(), 614 * GetParam());
        return cardtest::render (editor);
    }

    // Parks the light far off the card: no foil, sparkles or glare over the panel.
    void lightOff()
    {
        // hovering stays true so the rest-state glare is not drawn, while the far-off position
        // puts every pointer effect off the panel.
        surface.hovering = true;
        surface.mouse = { 5000.0f, 5000.0f };
    }

    TestProcessor processor;
    // A separate copy used only for its theme. fullCard sets the same theme on every call, so
    // these are the colours the editor draws with.
    cardui::CardSpec card = cardtest::fullCard();
    cardui::CardEditor editor { processor, cardtest::fullCard(), nullptr };
    cardui::CardSurface& surface = surfaceOf (editor);
};

::testing::AssertionResult isColour (juce::Colour actual, juce::Colour expected, int tolerance)
{
    // Every channel, alpha included, must lie within the tolerance. The failure message shows both
    // colours.
    const auto near = [tolerance] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= tolerance; };

    if (near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed())
        && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "colour " << actual.toDisplayString (true) << ", expected "
                                         << expected.toDisplayString (true);
}

TEST_P (CardEditorRender, FixedColoursStandWhereTheCardPutsThem)
{
    lightOff();
    const auto image = renderAtScale();
    cardtest::writePng (image, "kit-card-light-off@" + juce::String (GetParam()) + "x.png");
    const auto& theme = card.theme;

    // The panel gradient is taken to run from y = 11 over 592 units. Probes compare at the pixel
    // centres 13.5 and 601.5 and allow a tolerance of 2 for rounding.
    const auto panelAt = [&theme] (float y) { return theme.panelTop.interpolatedWith (theme.panelBottom, (y - 11.0f) / 592.0f); };

    // Flat fills need an exact match; gradients allow a small tolerance. The pill states come from
    // the test processor's defaults: power on, bypass off and meter at index 1.
    const struct
    {
        const char* what;
        float x, y;
        juce::Colour colour;
        int tolerance;
    } probes[] = {
        { "window outside the top-left corner", 0, 0, juce::Colour (0xff1c1c1eu), 0 },
        { "window outside the top-right corner", 439, 0, juce::Colour (0xff1c1c1eu), 0 },
        { "window outside the bottom-left corner", 0, 613, juce::Colour (0xff1c1c1eu), 0 },
        { "card edge", 220, 0, theme.edge, 0 },
        { "card edge at the left", 0, 300, theme.edge, 0 },
        { "panel top", 220, 13, panelAt (13.5f), 2 },
        { "panel bottom", 170, 601, panelAt (601.5f), 2 },
        { "meter frame, light end", 22, 58, theme.frameLight, 1 },
        { "meter frame, dark end", 416, 303, theme.frameDark, 1 },
        { "lit power pill", 90, 561, theme.pillOn, 0 },
        { "unlit bypass pill", 222, 561, theme.pillOff, 0 },
        { "meter pill on GR", 354, 561, theme.pillOff, 0 },
        { "Ability badge", 35, 360, theme.accent, 0 },
    };

    for (const auto& p : probes)
        EXPECT_TRUE (isColour (at (image, p.x, p.y), p.colour, p.tolerance)) << p.what;
}

// Not hovering: the rest-state glare is drawn, so only points away from it are expected to keep
// their plain colours.
TEST_P (CardEditorRender, ColoursAwayFromTheGlareHoldAtRest)
{
    const auto image = renderAtScale();
    cardtest::writePng (image, "kit-card@" + juce::String (GetParam()) + "x.png");
    const auto& theme = card.theme;

    EXPECT_TRUE (isColour (at (image, 0, 0), juce::Colour (0xff1c1c1eu), 0));
    EXPECT_TRUE (isColour (at (image, 220, 0), theme.edge, 0));
    EXPECT_TRUE (isColour (at (image, 416, 303), theme.frameDark, 1));
    EXPECT_TRUE (isColour (at (image, 90, 561), theme.pillOn, 0));
    EXPECT_TRUE (isColour (at (image, 222, 561), theme.pillOff, 0));

    // The glare brightens the frame near its rest point.
    EXPECT_GT (at (image, 22, 58).getBlue(), theme.frameLight.getBlue());
}

TEST_P (CardEditorRender, SamePointerStateRendersTheSamePicture)
{
    // Two renders of the same state must match byte for byte. A hover must change the picture, and
    // exiting outside must restore the rest picture exactly.
    const auto rest = renderAtScale();
    EXPECT_TRUE (cardtest::sameImage (rest, cardtest::render (editor)));

    editor.mouseMove (cardtest::mouseEventAt (surface, { 320.0f, 420.0f }));
    const auto hover = cardtest::render (editor);
    cardtest::writePng (hover, "kit-card-hover@" + juce::String (GetParam()) + "x.png");
    EXPECT_TRUE (cardtest::sameImage (hover, cardtest::render (editor)));
    EXPECT_FALSE (cardtest::sameImage (hover, rest));

    editor.mouseExit (cardtest::mouseEventAt (surface, { 500.0f, 420.0f }));
    EXPECT_TRUE (cardtest::sameImage (rest, cardtest::render (editor)));
}

// Runs every render test at scales 1 and 2, named "1x" and "2x".
INSTANTIATE_TEST_SUITE_P (Scales, CardEditorRender, ::testing::Values (1, 2),
                          [] (const auto& test) { return std::to_string (test.param) + "x"; });
} // namespace
