/*
 * Builds, lays out and paints the trading card in fixed units of 440 x 614. The constructor points
 * the VU view at the shared feed, creates the meter (custom or VU), adds one ParamRow per row spec
 * and one Slot per slot spec, and places 70 sparkles from a generator seeded with the title's
 * hash. resized places the children. paint draws the background, textured panel, foil, header,
 * meter frame, banner, rules and footer. paintOverChildren lays a glare over everything. The mouse
 * and hovering fields, written from outside, move the foil band, the sparkle brightness and the
 * glare; with no pointer these rest at restPoint.
 */
#include "cardui/CardSurface.h"

#include "cardui/Energy.h"
#include "cardui/Fonts.h"

#include <algorithm>
#include <cmath>

namespace cardui
{
namespace
{
constexpr float cardWidth = 440.0f;
constexpr float cardHeight = 614.0f;

// Where the foil light and the glare rest while the pointer is away.
const juce::Point<float> restPoint { 123.2f, 110.52f };

// Layout values are rounded to the nearest integer, halves to the even one.
int roundHalfEven (float v)
{
    // Under the default rounding mode nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives
    // 4.
    return (int) std::nearbyint (v);
}

bool isBanded (Energy energy)
{
    return energy == Energy::moon || energy == Energy::lightning;
}
} // namespace

CardSurface::CardSurface (juce::AudioProcessor& processor, CardSpec cardSpec, VuFeed& feed)
    : spec (std::move (cardSpec))
{
    // The lambdas hold the feed by reference, so the feed must outlive this surface; each call
    // reads the current atomic value.
    vu.value = [&feed] { return feed.needleOut.load(); };
    vu.mode = [&feed] { return feed.mode.load(); };
    vu.active = [&feed] { return feed.active.load(); };
    // The meter style is the energy's numeric value.
    vu.style = (int) spec.energy;

    // The custom meter is created once, here; from then on meter() returns it.
    if (spec.meterFactory)
        customMeter = spec.meterFactory();

    // Only the meter that is shown is added as a child; with a custom meter, the VU view is not
    // added.
    addAndMakeVisible (meter());

    for (const auto& rowSpec : spec.rows)
        addAndMakeVisible (rows.add (new ParamRow (processor, rowSpec, spec.theme)));

    for (const auto& slotSpec : spec.slots)
        addAndMakeVisible (slots.add (new Slot (processor, slotSpec, spec.theme)));

    // Seeding with the title's hash gives a card the same sparkle pattern every time it is built.
    juce::Random random ((juce::int64) spec.title.hashCode());
    sparkles.reserve (70);

    for (int i = 0; i < 70; ++i)
    {
        Sparkle s;
        // Positions fall between 12 and 428 across and between 12 and 602 down.
        s.x = 12.0f + 416.0f * random.nextFloat();
        s.y = 12.0f + 590.0f * random.nextFloat();
        s.size = 1.2f + 2.2f * random.nextFloat();
        sparkles.push_back (s);
    }

    // The size stays fixed; the editor scales the card with a transform.
    setSize ((int) cardWidth, (int) cardHeight);
}

juce::Component& CardSurface::meter() noexcept
{
    if (customMeter != nullptr)
        return *customMeter;

    return vu;
}

void CardSurface::resized()
{
    meter().setBounds (26, 62, 388, 238);

    if (! rows.isEmpty())
    {
        const auto n = rows.size();
        // Rows share a 200-unit band, each at most 60 tall, and are centred in it. Two rows get 60
        // each and start at 380; five rows get 40 each and start at 340.
        const auto rowH = std::min (200.0f / (float) std::max (n, 1), 60.0f);
        auto y = 340.0f + (200.0f - (float) n * rowH) / 2.0f;

        for (auto* row : rows)
        {
            // Each edge is rounded on its own. With six rows (33.33 each) the tops are 340, 373
            // and 407, so the gaps between them are not all equal.
            row->setBounds (20, roundHalfEven (y), 400, roundHalfEven (rowH));
            y += rowH;
        }
    }

    if (! slots.isEmpty())
    {
        const auto n = slots.size();
        // 396 units split evenly from x = 22; three slots are 132 wide, at 22, 154 and 286.
        const auto w = 396.0f / (float) std::max (n, 1);

        for (int i = 0; i < n; ++i)
            slots[i]->setBounds (roundHalfEven (22.0f + (float) i * w), 548, roundHalfEven (w), 26);
    }
}

void CardSurface::paint (juce::Graphics& g)
{
    const auto& theme = spec.theme;
    const auto b = getLocalBounds().toFloat();

    g.setColour (theme.edge);
    g.fillRoundedRectangle (b, 18.0f);

    // The face gradient runs diagonally from the top-left corner to the bottom-right corner.
    g.setGradientFill (juce::ColourGradient (theme.face.brighter (0.25f), 0.0f, 0.0f,
                                             theme.face.darker (0.15f), cardWidth, cardHeight, false));
    g.fillRoundedRectangle (b.reduced (1.5f), 17.0f);

    const auto panelArea = b.reduced (11.0f);
    juce::Path panel;
    panel.addRoundedRectangle (panelArea, 9.0f);
    g.setGradientFill (juce::ColourGradient (theme.panelTop, 0.0f, 11.0f, theme.panelBottom, 0.0f, 603.0f, false));
    g.fillPath (panel);

    {
        juce::Graphics::ScopedSaveState state (g);
        // Clipping to the panel keeps the texture lines and the foil inside its rounded corners.
        g.reduceClipRegion (panel);

        if (spec.textured)
        {
            // A fixed seed, with the calls always in the same order, redraws the same 420 lines on
            // every paint, so partial repaints match the rest of the card.
            juce::Random random (3);

            for (int i = 0; i < 420; ++i)
            {
                const auto f1 = random.nextFloat();
                const auto light = random.nextBool();
                const auto f2 = random.nextFloat();
                g.setColour ((light ? juce::Colours::white : juce::Colours::black).withAlpha (0.035f + 0.03f * f2));
                g.drawHorizontalLine ((int) (11.0f + 592.0f * f1), 11.0f, 429.0f);
            }
        }

        paintFoil (g, panelArea);
    }

    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.strokePath (panel, juce::PathStrokeType (1.0f));

    paintHeader (g);

    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillRect (juce::Rectangle<float> (21.0f, 59.0f, 398.0f, 248.0f));

    juce::ColourGradient frame (theme.frameLight, 26.0f, 57.0f, theme.frameDark, 414.0f, 305.0f, false);
    frame.addColour (0.5, theme.frameLight.brighter (0.3f));
    g.setGradientFill (frame);
    g.fillRect (juce::Rectangle<float> (21.5f, 57.5f, 397.0f, 247.0f));

    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawRect (juce::Rectangle<float> (25.5f, 61.5f, 389.0f, 239.0f), 1.0f);

    // A slanted strip: the top edge runs from 59 to 388 and the bottom edge from 52 to 381.
    juce::Path banner;
    banner.startNewSubPath (59.0f, 309.0f);
    banner.lineTo (388.0f, 309.0f);
    banner.lineTo (381.0f, 326.0f);
    banner.lineTo (52.0f, 326.0f);
    banner.closeSubPath();
    juce::ColourGradient strip (theme.bannerLeft, 52.0f, 0.0f, theme.bannerRight, 388.0f, 0.0f, false);
    strip.addColour (0.5, theme.bannerLeft.brighter (0.25f));
    g.setGradientFill (strip);
    g.fillPath (banner);
    g.setColour (juce::Colours::black.withAlpha (0.25f));
    g.strokePath (banner, juce::PathStrokeType (0.7f));

    g.setColour (theme.bannerText);
    g.setFont (gill (11.0f, "SemiBold Italic"));
    // The banner text is fetched again on every paint, so the editor's banner repaint shows the
    // new text.
    g.drawText (spec.number + "   " + (spec.banner ? spec.banner() : juce::String()),
                juce::Rectangle<float> (52.0f, 309.0f, 336.0f, 17.0f), juce::Justification::centred, false);

    g.setColour (theme.rule);
    // A rule is drawn at the top of every row except the first.
    for (int i = 1; i < rows.size(); ++i)
        g.drawHorizontalLine (rows[i]->getY(), 36.0f, 404.0f);

    g.setColour (theme.rule.withMultipliedAlpha (1.6f));
    g.drawHorizontalLine (544, 24.0f, 416.0f);
    g.drawHorizontalLine (578, 24.0f, 416.0f);

    // Dividers are drawn at the left edge of every slot except the first.
    for (int i = 1; i < slots.size(); ++i)
        g.drawVerticalLine (slots[i]->getX(), 551.0f, 571.0f);

    g.setColour (theme.textDim);
    g.setFont (gill (9.5f, "SemiBold"));
    g.drawText (spec.credit, juce::Rectangle<float> (26.0f, 582.0f, 150.0f, 11.0f), juce::Justification::centredLeft, false);

    g.setFont (gill (9.5f, "Regular"));
    g.drawText (spec.setNumber + juce::String (juce::CharPointer_UTF8 ("  \xe2\x97\x86")),
                juce::Rectangle<float> (26.0f, 593.0f, 150.0f, 11.0f), juce::Justification::centredLeft, false);

    g.setColour (theme.rule);
    g.drawRoundedRectangle (juce::Rectangle<float> (173.0f, 581.0f, 244.0f, 24.0f), 3.0f, 0.8f);

    g.setColour (theme.text.withAlpha (0.85f));
    g.setFont (gill (9.4f, "Italic"));
    // Wraps to at most two lines; a minimum scale of 1.0 means the text is never squeezed to fit.
    g.drawFittedText (spec.flavour, juce::Rectangle<int> (176, 582, 238, 22), juce::Justification::centredLeft, 2, 1.0f);
}

void CardSurface::paintHeader (juce::Graphics& g)
{
    const auto& theme = spec.theme;

    juce::Path tab;
    tab.startNewSubPath (22.0f, 16.0f);
    tab.lineTo (74.0f, 16.0f);
    tab.lineTo (68.0f, 30.0f);
    tab.lineTo (22.0f, 30.0f);
    tab.closeSubPath();
    g.setGradientFill (juce::ColourGradient (theme.bannerLeft.brighter (0.2f), 22.0f, 0.0f, theme.bannerRight, 74.0f, 0.0f, false));
    g.fillPath (tab);

    g.setColour (theme.bannerText);
    g.setFont (gill (10.5f, "Bold Italic"));
    g.drawText (spec.kind, juce::Rectangle<float> (22.0f, 16.0f, 46.0f, 14.0f), juce::Justification::centred, false);

    g.setColour (theme.text);
    g.setFont (gill (31.0f, "Bold"));
    g.drawText (spec.title, juce::Rectangle<float> (24.0f, 26.0f, 250.0f, 34.0f), juce::Justification::centredLeft, false);

    drawEnergy (g, { 406.0f, 42.0f }, 14.0f, spec.energy);

    g.setColour (theme.text);
    juce::String valueText;
    juce::String unitText;

    if (spec.headerValue)
    {
        const auto header = spec.headerValue();
        valueText = header.first;
        unitText = header.second;
    }
    else
    {
        // Gain reduction arrives negative; a reading too small to show as 0.1 reads 0.0, never -0.0.
        const auto gr = grValue ? grValue() : 0.0f;
        // For example, a reading of -3.27 shows as 3.3, and -0.04 shows as 0.0.
        const auto v = std::abs (gr) < 0.05f ? 0.0f : -gr;
        valueText = juce::String (v, 1);
        unitText = "GR";
    }

    g.setFont (gill (32.0f, "Bold"));
    g.drawText (valueText, juce::Rectangle<float> (276.0f, 24.0f, 110.0f, 36.0f), juce::Justification::centredRight, false);

    g.setFont (gill (12.5f, "Bold"));
    g.drawText (unitText, unitArea (valueText, unitText), juce::Justification::bottomRight, false);
}

juce::Rectangle<float> CardSurface::unitArea (const juce::String& valueText, const juce::String& unitText)
{
    // The value is drawn right-aligned to 386. With a value 60 wide and a unit "GR" 18 wide, the
    // unit box is max(20, 27) = 27 wide and starts at 386 - 60 - 3 - 27 = 296.
    const auto vw = stringBounds (gill (32.0f, "Bold"), valueText).getWidth();
    const auto uw = std::max (stringBounds (gill (12.5f, "Bold"), unitText).getWidth() + 2.0f, 27.0f);
    return { 386.0f - vw - 3.0f - uw, 37.0f, uw, 16.0f };
}

void CardSurface::paintFoil (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto light = hovering ? mouse : restPoint;
    // The band slides with the light. At the card's centre the shift is 0. At restPoint it is
    // (0.28 - 0.5) * 260 + (0.18 - 0.5) * 120 = -95.6. The full range is ±190.
    const auto shift = (light.x / cardWidth - 0.5f) * 260.0f + (light.y / cardHeight - 0.5f) * 120.0f;

    const juce::Colour clear (0x00ffffffu);
    // The gradient overhangs the panel by 200 on each side, so a shift of up to ±190 never
    // uncovers an end of it.
    juce::ColourGradient foil (clear, area.getX() - 200.0f + shift, area.getY(),
                               clear, area.getRight() + 200.0f + shift, area.getBottom(), false);

    const bool banded = isBanded (spec.energy);
    const auto alpha = banded ? 0.15f : 0.13f;
    const juce::uint32 colours[] = { 0xffff6fa8, 0xffffd36b, 0xff7cffb2, 0xff6fd3ff,
                                     0xffb58cff, 0xffff6fa8, 0xffffd36b, 0xff7cffb2 };

    for (int k = 0; k < 8; ++k)
        foil.addColour (0.06 + 0.125 * k, juce::Colour (colours[k]).withAlpha (alpha));

    // Banded foils fade each colour out before the next one starts.
    if (banded)
        for (int k = 0; k < 8; ++k)
            foil.addColour (0.12 + 0.125 * k, juce::Colour (colours[k]).withAlpha (0.0f));

    g.setGradientFill (foil);
    g.fillRect (area);

    const auto strength = hovering ? 0.85f : 0.4f;

    for (const auto& s : sparkles)
    {
        const auto d = juce::Point<float> (s.x, s.y).getDistanceFrom (light);
        // Brightness falls linearly to zero at 190 units from the light. For example, a sparkle 95
        // away while hovering gets 0.5 * 0.85 = 0.425.
        const auto a = juce::jlimit (0.0f, 1.0f, 1.0f - d / 190.0f) * strength;

        // Sparkles too faint to see are skipped before any path is built.
        if (a <= 0.01f)
            continue;

        juce::Path star;
        // A four-pointed star whose inner radius is 0.25 times the sparkle's size and whose outer
        // radius is 1.6 times it.
        star.addStar ({ s.x, s.y }, 4, 0.25f * s.size, 1.6f * s.size, 0.0f);
        g.setColour (juce::Colours::white.withAlpha (a));
        g.fillPath (star);
    }
}

void CardSurface::paintOverChildren (juce::Graphics& g)
{
    juce::Graphics::ScopedSaveState state (g);

    juce::Path face;
    // The same inset and corner radius as the face fill, so the glare stays inside the card's
    // rounded outline.
    face.addRoundedRectangle (getLocalBounds().toFloat().reduced (1.5f), 17.0f);
    g.reduceClipRegion (face);

    const auto centre = hovering ? mouse : restPoint;
    const auto strength = hovering ? 0.13f : 0.07f;
    // A radial gradient from the light, fading to clear about 325 units away, the distance to the
    // point (230, 230) further on.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (strength), centre,
                                             juce::Colours::white.withAlpha (0.0f), centre + juce::Point<float> (230.0f, 230.0f),
                                             true));
    g.fillRect (getLocalBounds());
}
} // namespace cardui
