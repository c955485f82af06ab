// The pointer over a row or a pill of the product's card in its window lights that control, and that control
// alone, and leaving the window puts the card back as it rests. CTest runs these under xvfb-run.
#include "ProductWindow.h"

#include "tests/cardui/PictureProbe.h"
#include "tests/cardui/ReferenceImage.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

namespace
{
// The card's hover colour, white at alpha 30.
const juce::Colour hover (0x1effffffu);

struct Target
{
    const char* name;
    bool isRow;
    int index;
    // Where the pointer stands, in card units.
    juce::Point<float> over;
    // The reviewed picture of the window with the pointer there, if one is kept.
    const char* reference;
};

void PrintTo (const Target& t, std::ostream* os)
{
    *os << t.name;
}

// Points of a 400 x 40 row, in its own units, where it draws nothing but its hover: between the badges and
// the label, above the hint, past the value text.
const juce::Point<float> inTheHover[] = { { 5.5f, 20.5f }, { 60.5f, 33.5f }, { 250.5f, 8.5f }, { 396.5f, 20.5f } };

// Just outside the hover: its margins of two units at the sides and one at the top and bottom, and the
// top-left corner, which the rounding of six units cuts off.
const juce::Point<float> pastTheHover[] = {
    { 1.5f, 20.5f }, { 398.5f, 20.5f }, { 200.5f, 0.5f }, { 200.5f, 39.5f }, { 2.5f, 1.5f }
};

// The smallest area holding every pixel in which the pictures differ by more than rounding; empty when none.
juce::Rectangle<int> differenceBounds (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    juce::Rectangle<int> bounds;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            if (cardtest::nearColour (da.getPixelColour (x, y), db.getPixelColour (x, y)))
                continue;

            const juce::Rectangle<int> pixel (x, y, 1, 1);
            bounds = bounds.isEmpty() ? pixel : bounds.getUnion (pixel);
        }
    }

    return bounds;
}

class CardFollowsPointer : public ::testing::TestWithParam<std::tuple<Target, int>>
{
protected:
    void SetUp() override
    {
        if (! cardtest::OnScreen::available())
            GTEST_SKIP() << "needs a display";

        window.emplace (scale());
        ASSERT_TRUE (window->showsTheCardAsPaintedNow (name() + "-opened"));
        twin.reset (window->processor.createEditor());
        twin->setSize (window->editor->getWidth(), window->editor->getHeight());
    }

    const Target& target() const { return std::get<0> (GetParam()); }
    int scale() const { return std::get<1> (GetParam()); }
    juce::String name() const { return juce::String (target().name) + "@" + juce::String (scale()) + "x"; }

    juce::Component& control()
    {
        auto& surface = window->surface;
        return target().isRow ? static_cast<juce::Component&> (*surface.rows[target().index])
                              : *surface.slots[target().index];
    }

    // A second window on the same processor, off the display: the same card under the same light, with no
    // control under the pointer.
    juce::Image twinPicture()
    {
        auto& surface = dynamic_cast<cardui::CardSurface&> (*twin->getChildComponent (0));
        surface.mouse = window->surface.mouse;
        surface.hovering = window->surface.hovering;
        return cardtest::render (*twin);
    }

    // A pixel of a picture of the window, at a point in card units.
    juce::Colour at (const juce::Image& picture, juce::Point<float> cardPoint) const
    {
        const auto p = cardPoint * (float) scale();
        return picture.getPixelAt ((int) p.x, (int) p.y);
    }

    std::optional<producttest::ProductWindow> window;
    std::unique_ptr<juce::AudioProcessorEditor> twin;
};

TEST_P (CardFollowsPointer, ControlUnderThePointerAloneIsLit)
{
    window->screen->pointerTo (target().over * (float) scale());
    ASSERT_TRUE (control().isMouseOver());
    ASSERT_TRUE (window->showsTheCardAsPaintedNow (name() + "-over"));

    const auto shown = window->screen->shown (window->whole());
    const auto unlit = twinPicture();
    const auto changed = differenceBounds (shown, unlit);
    EXPECT_FALSE (changed.isEmpty()) << "nothing lit";
    EXPECT_TRUE (window->pixels (control().getBounds()).contains (changed)) << changed.toString();

    if (target().isRow)
    {
        const auto row = control().getPosition().toFloat();

        for (const auto p : inTheHover)
        {
            const auto shownThere = at (shown, row + p);
            const auto expected = cardtest::over (hover, at (unlit, row + p));
            EXPECT_TRUE (cardtest::nearColour (shownThere, expected))
                << "in the hover at " << p.toString() << ": " << shownThere.toDisplayString (true) << ", expected "
                << expected.toDisplayString (true);
        }

        for (const auto p : pastTheHover)
            EXPECT_TRUE (cardtest::nearColour (at (shown, row + p), at (unlit, row + p)))
                << "past the hover at " << p.toString();
    }

    if (target().reference != nullptr)
    {
        if (const auto why = reftest::otherFacesThanRecorded (reftest::Text::cardAndMeter); why.isNotEmpty())
            std::cout << "The reference picture is not compared: " << why << "\n";
        else
            EXPECT_TRUE (reftest::matchesReference (shown, target().reference + ("@" + juce::String (scale()) + "x")));
    }

    // Out past the window's top-left corner: the card as it rests, nothing lit.
    window->screen->pointerTo ({ -10.0f, -10.0f });
    ASSERT_FALSE (window->surface.hovering);
    EXPECT_TRUE (window->screen->comesToShow (twinPicture(), window->whole(), name() + "-left"));
}

// The card's Comp / Limit row is its first, Gain its third; the pills are power (on) and bypass (off).
INSTANTIATE_TEST_SUITE_P (
    TargetsAndScales, CardFollowsPointer,
    ::testing::Combine (
        ::testing::Values (Target { "gainRow", true, 2, { 300.0f, 440.0f }, "ostrel-card-row-hover" },
                           Target { "compLimitRow", true, 0, { 250.0f, 360.0f }, nullptr },
                           Target { "powerPill", false, 0, { 88.0f, 560.0f }, nullptr },
                           Target { "bypassPill", false, 1, { 220.0f, 560.0f }, nullptr }),
        ::testing::Values (1, 2)),
    [] (const auto& test)
    {
        return std::string (std::get<0> (test.param).name) + "_" + std::to_string (std::get<1> (test.param)) + "x";
    });
} // namespace
