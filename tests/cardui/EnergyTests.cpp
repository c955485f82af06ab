#include "cardui/Energy.h"

#include <gtest/gtest.h>

namespace
{
constexpr float radius = 40.0f;
constexpr float centre = 50.0f;

juce::Image renderBadge (cardui::Energy energy)
{
    juce::Image image (juce::Image::ARGB, 100, 100, true);
    juce::Graphics g (image);
    cardui::drawEnergy (g, { centre, centre }, radius, energy);
    return image;
}

// The pixel whose area holds the badge-relative point (a, b), in units of the radius.
juce::Colour probe (const juce::Image& image, float a, float b)
{
    return image.getPixelAt ((int) (centre + a * radius), (int) (centre + b * radius));
}

void expectNear (juce::Colour actual, juce::Colour expected, int tolerance)
{
    EXPECT_NEAR (actual.getRed(), expected.getRed(), tolerance) << actual.toDisplayString (true).toStdString();
    EXPECT_NEAR (actual.getGreen(), expected.getGreen(), tolerance) << actual.toDisplayString (true).toStdString();
    EXPECT_NEAR (actual.getBlue(), expected.getBlue(), tolerance) << actual.toDisplayString (true).toStdString();
    EXPECT_EQ (actual.getAlpha(), 255);
}

struct BadgeCase
{
    int value;
    juce::uint32 disc;
    juce::uint32 symbolAtCentre;
};

const BadgeCase badgeCases[] = {
    { 0, 0xfff4f2ec, 0xff4a4a48 }, // star
    { 1, 0xff8c97a2, 0xffffffff }, // hex: the triangle
    { 2, 0xff2f2d38, 0xff2f2d38 }, // moon: the flat dark disc
    { 3, 0xffe2432a, 0xffffffff }, // flame
    { 4, 0xff3a9be6, 0xffffffff }, // drop
    { 5, 0xfff5c518, 0xff1b1a20 }, // lightning
    { 6, 0xffa55fd2, 0xff1d1027 }, // eye: the pupil
};
} // namespace

TEST (EnergyBadge, DiscAndSymbolColoursFollowTheEnergy)
{
    for (const auto& c : badgeCases)
    {
        SCOPED_TRACE (c.value);
        const auto image = renderBadge (static_cast<cardui::Energy> (c.value));

        // The radial gradient starts at its brightened colour where no symbol reaches.
        expectNear (probe (image, -0.5f, -0.6f), juce::Colour (c.disc).brighter (0.35f), 3);
        expectNear (probe (image, 0.0f, 0.0f), juce::Colour (c.symbolAtCentre), 0);
    }
}

TEST (EnergyBadge, MoonLeavesALightCrescentToTheLowerLeft)
{
    const auto image = renderBadge (cardui::Energy::moon);
    expectNear (probe (image, -0.35f, 0.3f), juce::Colour (0xfff0eef5), 0);
    expectNear (probe (image, 0.35f, -0.2f), juce::Colour (0xff2f2d38), 0);
}

TEST (EnergyBadge, EyeHasItsIrisAroundThePupil)
{
    const auto image = renderBadge (cardui::Energy::eye);
    expectNear (probe (image, 0.2f, 0.0f), juce::Colour (0xff6a2f96), 0);
    expectNear (probe (image, 0.5f, 0.0f), juce::Colours::white, 0);
}

TEST (EnergyBadge, ValuesOutsideTheEnumerationDrawTheStarDiscWithoutASymbol)
{
    const auto star = renderBadge (cardui::Energy::star);
    const auto reference = renderBadge (static_cast<cardui::Energy> (7));

    for (auto value : { -1, 100 })
    {
        const auto other = renderBadge (static_cast<cardui::Energy> (value));

        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_EQ (other.getPixelAt (x, y), reference.getPixelAt (x, y)) << value << " at " << x << "," << y;
    }

    // Same disc as the star away from the star's points, none of the star's ink at the centre.
    expectNear (probe (reference, -0.5f, -0.6f), probe (star, -0.5f, -0.6f), 0);
    expectNear (probe (reference, 0.0f, 0.85f), probe (star, 0.0f, 0.85f), 0);
    EXPECT_GT (probe (reference, 0.0f, 0.0f).getBrightness(), 0.8f);
}

TEST (EnergyBadge, ShadowFallsOneUnitBelowTheDiscAtEveryRadius)
{
    for (auto r : { 8.0f, 30.0f })
    {
        SCOPED_TRACE (r);
        juce::Image image (juce::Image::ARGB, 100, 100, true);
        {
            juce::Graphics g (image);
            cardui::drawEnergy (g, { 50.0f, 50.0f }, r, cardui::Energy::drop);
        }

        // The disc and its rim end 0.35 into the pixel row below the centre + r;
        // the shadow fills the rest of that row and nothing beyond it.
        const auto bottom = (int) (50.0f + r);
        EXPECT_GT (image.getPixelAt (50, bottom).getAlpha(), 80);
        EXPECT_EQ (image.getPixelAt (50, bottom + 1).getAlpha(), 0);
    }
}
