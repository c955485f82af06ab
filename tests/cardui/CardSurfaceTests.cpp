/*
 * Tests CardSurface, the fixed 440 by 614 card, without an editor around it. It checks how the
 * card lays out rows and slots for a given count, places the VU meter or a custom meter, seeds its
 * sparkles from the title, draws the header text and unit, and paints the same picture for the
 * same pointer state. Each test builds a surface from a CardSpec and a VuFeed and compares bounds,
 * sparkle fields or rendered images. The header tests judge the text only by comparing pictures of
 * the header area with pictures drawn from a header-value function.
 */
#include "CardTestSupport.h"

#include "cardui/CardSurface.h"
#include "cardui/Fonts.h"

#include <gtest/gtest.h>

namespace
{
using cardtest::TestProcessor;

// The expected row tops and the shared height for a given row count.
struct RowLayoutCase
{
    int count;
    std::vector<int> tops;
    int height;
};

class CardSurfaceRowLayout : public ::testing::TestWithParam<RowLayoutCase>
{
};

TEST_P (CardSurfaceRowLayout, RowsShareTheRowAreaWithEachTopRoundedOnItsOwn)
{
    const auto& c = GetParam();
    TestProcessor processor;
    cardui::VuFeed feed;
    cardui::CardSpec card;
    card.rows = cardtest::levelRows (c.count);
    cardui::CardSurface surface (processor, std::move (card), feed);

    // Compared against a signed count, which gtest accepts as a warning-free comparison only if
    // both sides convert, so the case's int is matched against size() here.
    ASSERT_EQ (surface.rows.size(), c.count);
    for (int i = 0; i < c.count; ++i)
        EXPECT_EQ (surface.rows[i]->getBounds(), juce::Rectangle<int> (20, c.tops[(size_t) i], 400, c.height)) << "row " << i;
}

// Five rows share the area from 340 to 540 at 40 each. One row is 60 high and centred at 410.
// Seven rows get 200/7 ≈ 28.57, shown as 29 high, with each top rounded on its own: 368.57 → 369,
// 397.14 → 397, 425.71 → 426.
INSTANTIATE_TEST_SUITE_P (Counts, CardSurfaceRowLayout,
                          ::testing::Values (RowLayoutCase { 5, { 340, 380, 420, 460, 500 }, 40 },
                                             RowLayoutCase { 1, { 410 }, 60 },
                                             RowLayoutCase { 7, { 340, 369, 397, 426, 454, 483, 511 }, 29 }),
                          [] (const auto& test) { return std::to_string (test.param.count) + "rows"; });

// The expected slot lefts and the shared width for a given slot count.
struct SlotLayoutCase
{
    int count;
    std::vector<int> lefts;
    int width;
};

class CardSurfaceSlotLayout : public ::testing::TestWithParam<SlotLayoutCase>
{
};

TEST_P (CardSurfaceSlotLayout, SlotsShareTheStripWithHalvesRoundedToEven)
{
    const auto& c = GetParam();
    TestProcessor processor;
    cardui::VuFeed feed;
    cardui::CardSpec card;
    card.slots = cardtest::powerSlots (c.count);
    cardui::CardSurface surface (processor, std::move (card), feed);

    ASSERT_EQ (surface.slots.size(), c.count);
    for (int i = 0; i < c.count; ++i)
        EXPECT_EQ (surface.slots[i]->getBounds(), juce::Rectangle<int> (c.lefts[(size_t) i], 548, c.width, 26)) << "slot " << i;
}

// The strip runs from 22 to 418. Three slots split it into 132 each. Eight slots get 49.5, with
// halves rounded to even: width 50 and lefts 71.5 → 72, 170.5 → 170, 269.5 → 270, 368.5 → 368.
INSTANTIATE_TEST_SUITE_P (Counts, CardSurfaceSlotLayout,
                          ::testing::Values (SlotLayoutCase { 3, { 22, 154, 286 }, 132 },
                                             SlotLayoutCase { 8, { 22, 72, 121, 170, 220, 270, 319, 368 }, 50 }),
                          [] (const auto& test) { return std::to_string (test.param.count) + "slots"; });

TEST (CardSurface, IsAFixedCardWithTheVuMeterWiredToTheFeed)
{
    TestProcessor processor;
    cardui::VuFeed feed;
    cardui::CardSpec card;
    card.energy = cardui::Energy::lightning;
    cardui::CardSurface surface (processor, std::move (card), feed);

    EXPECT_EQ (surface.getBounds(), juce::Rectangle<int> (0, 0, 440, 614));
    EXPECT_EQ (surface.vu.getParentComponent(), &surface);
    EXPECT_EQ (surface.vu.getBounds(), juce::Rectangle<int> (26, 62, 388, 238));
    // The style value follows the card's energy; lightning gives 5.
    EXPECT_EQ (surface.vu.style, 5);

    // Like the editor, the VU view reads the feed on each call.
    feed.needleOut = 0.25f;
    feed.mode = 4;
    feed.active = false;
    EXPECT_FLOAT_EQ (surface.vu.value(), 0.25f);
    EXPECT_EQ (surface.vu.mode(), 4);
    EXPECT_FALSE (surface.vu.active());
}

TEST (CardSurface, CustomMeterTakesTheMeterPlaceAndANullOneLeavesTheVuMeter)
{
    TestProcessor processor;
    cardui::VuFeed feed;

    cardui::CardSpec custom;
    custom.meterFactory = [] { return std::make_unique<juce::Component>(); };
    cardui::CardSurface withCustom (processor, std::move (custom), feed);
    ASSERT_NE (withCustom.customMeter, nullptr);
    EXPECT_EQ (&withCustom.meter(), withCustom.customMeter.get());
    EXPECT_EQ (withCustom.customMeter->getBounds(), juce::Rectangle<int> (26, 62, 388, 238));
    // With a custom meter in its place, the VU view is left without a parent.
    EXPECT_EQ (withCustom.vu.getParentComponent(), nullptr);

    cardui::CardSpec none;
    // A factory that returns null falls back to the VU meter.
    none.meterFactory = [] { return std::unique_ptr<juce::Component>(); };
    cardui::CardSurface withNull (processor, std::move (none), feed);
    EXPECT_EQ (withNull.customMeter, nullptr);
    EXPECT_EQ (&withNull.meter(), &withNull.vu);
    EXPECT_EQ (withNull.vu.getParentComponent(), &withNull);
}

// Builds a throwaway surface and copies its sparkles out before the surface is destroyed.
std::vector<cardui::CardSurface::Sparkle> sparklesOf (cardui::CardSpec card)
{
    TestProcessor processor;
    cardui::VuFeed feed;
    cardui::CardSurface surface (processor, std::move (card), feed);
    return surface.sparkles;
}

// Sparkles match only if the counts and every x, y and size are exactly equal.
bool sameSparkles (const std::vector<cardui::CardSurface::Sparkle>& a, const std::vector<cardui::CardSurface::Sparkle>& b)
{
    return a.size() == b.size()
        && std::equal (a.begin(), a.end(), b.begin(), [] (const auto& p, const auto& q)
                       { return p.x == q.x && p.y == q.y && p.size == q.size; });
}

TEST (CardSurfaceSparkles, DependOnTheTitleOnly)
{
    cardui::CardSpec plain;
    plain.title = "Ostrel";
    auto dressed = cardtest::fullCard();
    dressed.title = "Ostrel";
    cardui::CardSpec other;
    other.title = "Ostrel2";

    const auto a = sparklesOf (std::move (plain));
    // 70 sparkles for any title. A full card with the same title gives the same sparkles; a
    // different title gives different ones.
    ASSERT_EQ (a.size(), 70u);
    EXPECT_TRUE (sameSparkles (a, sparklesOf (std::move (dressed))));
    EXPECT_FALSE (sameSparkles (a, sparklesOf (std::move (other))));

    for (const auto& s : a)
    {
        EXPECT_TRUE (s.x >= 12.0f && s.x < 428.0f);
        EXPECT_TRUE (s.y >= 12.0f && s.y < 602.0f);
        EXPECT_TRUE (s.size >= 1.2f && s.size < 3.4f);
    }
}

TEST (CardSurfaceSparkles, SeedIsTheTitleHashWidenedWithItsSign)
{
    const char* titles[] = { "", "Ostrel", "Quillon", "Zz" };
    // A negative hash is what tells a sign-extending widening apart from zero-extension.
    ASSERT_TRUE (std::any_of (std::begin (titles), std::end (titles),
                              [] (const char* t) { return juce::String (t).hashCode() < 0; }))
        << "a negative hash is needed to show the sign extension";

    for (const auto* title : titles)
    {
        cardui::CardSpec card;
        card.title = title;
        const auto sparkles = sparklesOf (std::move (card));

        // Casting the int hash to int64 keeps its sign. The test then replays the same generator.
        juce::Random random ((juce::int64) juce::String (title).hashCode());
        for (const auto& s : sparkles)
        {
            // Each sparkle draws three numbers in the order x, y, size. EXPECT_EQ requires the
            // surface to draw them in that order with the same arithmetic.
            EXPECT_EQ (s.x, 12.0f + 416.0f * random.nextFloat()) << title;
            EXPECT_EQ (s.y, 12.0f + 590.0f * random.nextFloat()) << title;
            EXPECT_EQ (s.size, 1.2f + 2.2f * random.nextFloat()) << title;
        }
    }
}

// The header drawn for a gain-reduction reading must look exactly like the
// header drawn from a header-value function giving the expected texts.
class CardSurfaceHeader : public ::testing::Test
{
protected:
    // Sets headerValue even when it is empty and replaces grValue after construction. It then
    // renders only the header area, 412 by 48 at 14,12.
    juce::Image headerFor (std::function<float()> gr, std::function<std::pair<juce::String, juce::String>()> value = {})
    {
        auto card = cardtest::fullCard();
        card.headerValue = std::move (value);
        cardui::CardSurface surface (processor, std::move (card), feed);
        surface.grValue = std::move (gr);
        return cardtest::renderArea (surface, { 14, 12, 412, 48 });
    }

    juce::Image headerShowing (const juce::String& value, const juce::String& unit = "GR")
    {
        // An empty reading function, so the picture comes from the header-value texts alone.
        return headerFor ({}, [value, unit] { return std::make_pair (value, unit); });
    }

    TestProcessor processor;
    cardui::VuFeed feed;
};

TEST_F (CardSurfaceHeader, ShowsTheReductionRoundedToOneDecimalAndNeverMinusZero)
{
    const struct
    {
        float gr;
        const char* shown;
    } cases[] = { { -0.04f, "0.0" }, { -0.06f, "0.1" }, { 0.0f, "0.0" }, { -0.0f, "0.0" },
                  { 0.04f, "0.0" }, { -3.26f, "3.3" }, { -12.0f, "12.0" }, { 1.0f, "-1.0" } };

    for (const auto& c : cases)
    {
        const auto gr = c.gr;
        EXPECT_TRUE (cardtest::sameImage (headerFor ([gr] { return gr; }), headerShowing (c.shown)))
            << "reading " << c.gr << " should show " << c.shown;
    }

    // Proves that "-0.0" draws differently from "0.0", so the minus-zero cases above actually test
    // something.
    EXPECT_FALSE (cardtest::sameImage (headerFor ([] { return -0.04f; }), headerShowing ("-0.0")));
}

TEST_F (CardSurfaceHeader, EmptyReadingSourceShowsZero)
{
    EXPECT_TRUE (cardtest::sameImage (headerFor ({}), headerShowing ("0.0")));
}

TEST_F (CardSurfaceHeader, HeaderValueFunctionReplacesBothTextsAndTheReadingIsNotAsked)
{
    int asked = 0;
    const auto custom = headerFor ([&asked] { ++asked; return -6.0f; },
                                   [] { return std::make_pair (juce::String ("7"), juce::String ("dB")); });
    // With a header-value function the reading function is never called. The three mismatches show
    // that both the value and the unit come from that function.
    EXPECT_EQ (asked, 0);
    EXPECT_FALSE (cardtest::sameImage (custom, headerShowing ("6.0", "GR")));
    EXPECT_FALSE (cardtest::sameImage (custom, headerShowing ("7", "GR")));
    EXPECT_FALSE (cardtest::sameImage (custom, headerShowing ("6.0", "dB")));
    EXPECT_TRUE (cardtest::sameImage (custom, headerShowing ("7", "dB")));
}

TEST (CardSurfaceUnitArea, StandsLeftOfTheValueOnABoxAtLeast27Wide)
{
    for (const auto* value : { "0.0", "12.5", "" })
    {
        const auto vw = cardui::stringBounds (cardui::gill (32.0f, "Bold"), value).getWidth();

        // The unit's right edge sits 3 units left of the value, at 386 minus the value's width.
        // Its width is at least 27: a short unit such as "GR" gets exactly 27, and a longer one
        // gets its text width at 12.5 Bold plus 2.
        const auto shortUnit = cardui::CardSurface::unitArea (value, "GR");
        EXPECT_FLOAT_EQ (shortUnit.getWidth(), 27.0f);
        EXPECT_FLOAT_EQ (shortUnit.getRight(), 386.0f - vw - 3.0f);
        EXPECT_EQ (shortUnit.getY(), 37.0f);
        EXPECT_EQ (shortUnit.getHeight(), 16.0f);

        const juce::String longText ("REDUCTION");
        const auto longUnit = cardui::CardSurface::unitArea (value, longText);
        EXPECT_FLOAT_EQ (longUnit.getWidth(), cardui::stringBounds (cardui::gill (12.5f, "Bold"), longText).getWidth() + 2.0f);
        EXPECT_GT (longUnit.getWidth(), 27.0f);
        EXPECT_FLOAT_EQ (longUnit.getRight(), 386.0f - vw - 3.0f);
    }

    EXPECT_FLOAT_EQ (cardui::CardSurface::unitArea ("", "").getWidth(), 27.0f);
}

TEST (CardSurfacePaint, SamePointerStateGivesTheSamePictureAndThePointerMovesTheFoil)
{
    TestProcessor processor;
    cardui::VuFeed feed;
    auto card = cardtest::fullCard();
    // A textured card, so the foil is drawn and the pointer has something to move.
    card.textured = true;
    cardui::CardSurface surface (processor, std::move (card), feed);

    const auto rest = cardtest::render (surface);
    EXPECT_TRUE (cardtest::sameImage (rest, cardtest::render (surface)));

    surface.hovering = true;
    surface.mouse = { 300.0f, 400.0f };
    const auto hover = cardtest::render (surface);
    EXPECT_TRUE (cardtest::sameImage (hover, cardtest::render (surface)));
    EXPECT_FALSE (cardtest::sameImage (hover, rest));

    // At the rest point, hovering differs from resting only in strength.
    surface.mouse = { 123.2f, 110.52f };
    EXPECT_FALSE (cardtest::sameImage (cardtest::render (surface), rest));
    surface.hovering = false;
    EXPECT_TRUE (cardtest::sameImage (cardtest::render (surface), rest));
}
} // namespace
