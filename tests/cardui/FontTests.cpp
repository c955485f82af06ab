#include "CardTestSupport.h"

#include "cardui/CardSurface.h"
#include "cardui/FallbackTypeface.h"
#include "cardui/Fonts.h"
#include "cardui/VuView.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A text the card or the meter draws, in the font and the box it is drawn with.
struct PlacedText
{
    const char* what;
    juce::Font font;
    juce::String text;
    juce::Rectangle<float> box;
    juce::Justification justification;
    bool ellipsis = false;
};

// Every size and style the card and the meter set text in, each with one of the product's texts: the card's
// own texts in card units, a row's in its 400 x 40 bounds (the Ability row's label and hint start at 83),
// a pill's in its 132 x 26 bounds, the meter's in boxes of their own size.
std::vector<PlacedText> placedTexts()
{
    using cardui::gill;
    using cardui::rounded;
    using J = juce::Justification;
    const auto dialWidth = cardui::VuView::Geo::compute ({ 0, 0, 388, 238 }).dial.getWidth();
    const auto unitBox = cardui::CardSurface::unitArea ("0.0", "GR");
    const juce::String setNumber (juce::CharPointer_UTF8 ("003/008  \xe2\x97\x86"));
    const juce::String enDash (juce::CharPointer_UTF8 ("\xe2\x80\x93"));
    const juce::String banner ("NO. 003   Solid-State Opto Leveler    Latency 0 smp");
    const juce::String hint ("Gentle compression, or a harder ceiling on the peaks.");

    return {
        { "kind", gill (10.5f, "Bold Italic"), "BASIC", { 22, 16, 46, 14 }, J::centred },
        { "title", gill (31.0f, "Bold"), "Ostrel", { 24, 26, 250, 34 }, J::centredLeft },
        { "header value", gill (32.0f, "Bold"), "0.0", { 276, 24, 110, 36 }, J::centredRight },
        { "header unit", gill (12.5f, "Bold"), "GR", unitBox, J::bottomRight },
        { "banner", gill (11.0f, "SemiBold Italic"), banner, { 52, 309, 336, 17 }, J::centred },
        { "credit", gill (9.5f, "SemiBold"), "Illus. Velmora", { 26, 582, 150, 11 }, J::centredLeft },
        { "set number", gill (9.5f, "Regular"), setNumber, { 26, 593, 150, 11 }, J::centredLeft },
        { "ability badge", gill (15.0f, "Bold Italic"), "Ability", { 12, 11, 62, 18 }, J::centred },
        { "row label", gill (19.0f, "SemiBold"), "Comp / Limit", { 83, 0, 199, 24.8f }, J::bottomLeft },
        { "row hint", gill (11.5f, "Regular"), hint, { 83, 24, 239, 14.4f }, J::topLeft, true },
        { "continuous value", gill (26.0f, "SemiBold"), "100 %", { 282, 2, 104, 36 }, J::centredRight },
        { "choice value", gill (22.0f, "SemiBold"), "Limit", { 282, 2, 104, 36 }, J::centredRight },
        { "pill caption", gill (11.5f, "Regular"), "bypass", { 4, 3, 52.08f, 20 }, J::centredRight },
        { "pill text", gill (14.0f, "SemiBold"), "Off", { 62.08f, 3.5f, 58, 19 }, J::centred },
        { "numeral", rounded (13.0f), "20", { 34, 16 }, J::centred },
        { "low sign", rounded (20.0f), enDash, { 30, 24 }, J::centred },
        { "high sign", rounded (20.0f), "+", { 30, 24 }, J::centred },
        { "mode label", rounded (10.5f), "GAIN REDUCTION", { dialWidth, 14 }, J::centred },
    };
}

// The ink of a line of text laid out as Graphics::drawText lays it out.
juce::Rectangle<float> inkOf (const juce::Font& font, const juce::String& text, juce::Rectangle<float> box,
                              juce::Justification justification, bool ellipsis = false)
{
    juce::GlyphArrangement glyphs;
    glyphs.addCurtailedLineOfText (font, text, 0.0f, 0.0f, box.getWidth(), ellipsis);
    glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), box.getX(), box.getY(), box.getWidth(), box.getHeight(),
                          justification);
    juce::Path ink;
    glyphs.createPath (ink);
    return ink.getBounds();
}

// How far a capital I leans right per unit of its height: 0 for an upright face.
float slantOf (const juce::Font& font)
{
    juce::Image image (juce::Image::SingleChannel, 160, 120, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (font.withHeight (100.0f));
        g.drawSingleLineText ("I", 50, 100);
    }

    std::vector<std::pair<float, float>> rows; // (y, ink centre x) of every row with ink

    for (int y = 0; y < image.getHeight(); ++y)
    {
        auto sum = 0.0f;
        auto weighted = 0.0f;

        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto a = image.getPixelAt (x, y).getFloatAlpha();
            sum += a;
            weighted += a * (float) x;
        }

        if (sum > 0.0f)
            rows.emplace_back ((float) y, weighted / sum);
    }

    // Compare the middle of the top quarter with the middle of the bottom quarter.
    const auto quarter = rows.size() / 4;
    const auto& top = rows[quarter / 2];
    const auto& bottom = rows[rows.size() - 1 - quarter / 2];
    return (top.second - bottom.second) / (bottom.first - top.first);
}

// The families the card asks for as installed here, or the platform's default sans-serif alone, as on a
// machine without the font packages.
struct Families
{
    const char* name;
    bool defaultSansOnly;
    bool flavourWrapsBetweenWords;
};

class CardText : public ::testing::TestWithParam<Families>
{
protected:
    void SetUp() override
    {
        if (! GetParam().defaultSansOnly)
        {
            if (const auto why = cardtest::missingFaces ({ cardtest::gilliusAdf, cardtest::quicksand });
                why.isNotEmpty())
                GTEST_SKIP() << why;

            return;
        }

        faces.emplace (juce::StringArray(), juce::StringArray());

        // Without its slanted faces, DejaVu Sans sets the italic texts upright.
        if (cardui::cardFaces().getFamily() == cardtest::dejaVuSans.family)
            if (const auto why = cardtest::missingFaces ({ cardtest::dejaVuSansOblique }); why.isNotEmpty())
                GTEST_SKIP() << why;
    }

    std::optional<cardtest::ScopedFaces> faces;
};

TEST_P (CardText, EveryTextIsInkedInsideItsBoxInAnInstalledFace)
{
    const auto installed = juce::Font::findAllTypefaceNames();

    for (const auto& t : placedTexts())
    {
        SCOPED_TRACE (t.what);
        EXPECT_TRUE (installed.contains (t.font.getTypefaceName())) << t.font.getTypefaceName();
        // A family with no face behind it reports ascent = height and descent 0.
        EXPECT_GT (t.font.getDescent(), 0.0f);

        const auto ink = inkOf (t.font, t.text, t.box, t.justification, t.ellipsis);
        EXPECT_FALSE (ink.isEmpty());
        EXPECT_TRUE (t.box.contains (ink)) << "ink " << ink.toString() << " in box " << t.box.toString();
    }
}

TEST_P (CardText, TitleAndHeaderFigureStayAboveTheMeterFrame)
{
    const auto frameTop = 57.5f;
    const auto title = inkOf (cardui::gill (31.0f, "Bold"), "Ostrel", { 24.0f, 26.0f, 250.0f, 34.0f },
                              juce::Justification::centredLeft);
    const auto figure = inkOf (cardui::gill (32.0f, "Bold"), "0.0", { 276.0f, 24.0f, 110.0f, 36.0f },
                               juce::Justification::centredRight);

    EXPECT_LT (title.getBottom(), frameTop);
    EXPECT_LT (figure.getBottom(), frameTop);
}

TEST_P (CardText, FlavourTextWrapsOntoTwoLinesInsideItsBox)
{
    const juce::String flavour ("The Quillon's younger sibling traded its tubes for transistors. "
                                "Its light cell answers faster, and it keeps the punch.");
    const juce::Rectangle<float> box (176.0f, 582.0f, 238.0f, 22.0f);
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (cardui::gill (9.4f, "Italic"), flavour, box.getX(), box.getY(), box.getWidth(),
                          box.getHeight(), juce::Justification::centredLeft, 2, 1.0f);

    std::vector<juce::String> lines;
    auto baseline = -1.0f;

    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
    {
        const auto& glyph = glyphs.getGlyph (i);

        if (glyph.getBaselineY() != baseline)
            lines.emplace_back();

        baseline = glyph.getBaselineY();
        lines.back() += juce::String::charToString (glyph.getCharacter());
    }

    ASSERT_EQ (lines.size(), 2u);
    EXPECT_EQ ((lines[0] + lines[1]).removeCharacters (" "), flavour.removeCharacters (" "));

    if (GetParam().flavourWrapsBetweenWords)
    {
        EXPECT_TRUE (flavour.startsWith (lines[0].trim() + " ")) << lines[0];
    }

    juce::Path ink;
    glyphs.createPath (ink);
    EXPECT_TRUE (box.contains (ink.getBounds())) << ink.getBounds().toString();
}

TEST_P (CardText, EachStyleIsAFaceOfItsOwn)
{
    const struct
    {
        const char* style;
        const char* lighter; // set narrower than this style
        bool slanted;
    } cases[] = {
        { "Regular", nullptr, false },         { "Italic", nullptr, true },  { "SemiBold", "Regular", false },
        { "SemiBold Italic", "Italic", true }, { "Bold", "Regular", false }, { "Bold Italic", "Italic", true },
    };
    const juce::String text ("Peak Reduction");
    auto widthIn = [&text] (const char* style)
    { return cardui::stringBounds (cardui::gill (19.0f, style), text).getWidth(); };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.style);

        if (c.lighter != nullptr)
        {
            EXPECT_GT (widthIn (c.style), 1.05f * widthIn (c.lighter));
        }

        if (c.slanted)
            EXPECT_GT (slantOf (cardui::gill (19.0f, c.style)), 0.1f);
        else
            EXPECT_NEAR (slantOf (cardui::gill (19.0f, c.style)), 0.0f, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P (Families, CardText,
                          // DejaVu Sans sets the flavour text too wide for JUCE's line splitter to find a blank
                          // near the middle, so it breaks inside a word there.
                          ::testing::Values (Families { "installed", false, true },
                                             Families { "defaultSans", true, false }),
                          [] (const auto& p) { return std::string (p.param.name); });

TEST (FontResolver, TakesTheFirstInstalledFamilyElseTheDefaultSans)
{
    if (const auto why = cardtest::missingFaces ({ cardtest::dejaVuSans }); why.isNotEmpty())
        GTEST_SKIP() << why;

    EXPECT_EQ (cardui::FontResolver ({ "No Such Family", "DejaVu Sans", "Gillius ADF" }).getFamily(), "DejaVu Sans");

    const auto defaultSans = cardui::FontResolver ({ "No Such Family" }).getFamily();
    EXPECT_TRUE (juce::Font::findAllTypefaceNames().contains (defaultSans)) << defaultSans;
    EXPECT_EQ (cardui::FontResolver ({}).getFamily(), defaultSans);
}

TEST (FontResolver, CardAndMeterFindTheNamedFamilyOrItsOpenStandIn)
{
    if (const auto why = cardtest::missingFaces ({ cardtest::gilliusAdf, cardtest::quicksand }); why.isNotEmpty())
        GTEST_SKIP() << why;

    EXPECT_TRUE (juce::StringArray ({ "Gill Sans", "Gillius ADF" }).contains (cardui::cardFaces().getFamily()))
        << cardui::cardFaces().getFamily();
    EXPECT_TRUE (
        juce::StringArray ({ "Arial Rounded MT Bold", "Quicksand" }).contains (cardui::meterFaces().getFamily()))
        << cardui::meterFaces().getFamily();
}

// A family, the faces it must have installed, and the face each style the card asks for is set in.
struct FamilyStyles
{
    const char* name;
    const char* family;
    std::vector<cardtest::Face> needs;
    std::vector<std::pair<const char*, const char*>> faces;
};

void PrintTo (const FamilyStyles& family, std::ostream* os)
{
    *os << family.name;
}

// A family with Regular, Italic, Bold and Bold Italic and no SemiBold, as Gillius ADF and Liberation Sans are.
const std::vector<std::pair<const char*, const char*>> withoutSemiBold {
    { "Regular", "Regular" }, { "Italic", "Italic" }, { "SemiBold", "Bold" },
    { "SemiBold Italic", "Bold Italic" }, { "Bold", "Bold" }, { "Bold Italic", "Bold Italic" },
};

class FontResolverStyles : public ::testing::TestWithParam<FamilyStyles>
{
};

TEST_P (FontResolverStyles, SetsEachStyleInTheNearestOneTheFamilyHas)
{
    const auto& c = GetParam();

    if (const auto why = cardtest::missingFaces (c.needs); why.isNotEmpty())
        GTEST_SKIP() << why;

    cardui::FontResolver resolver ({ c.family });
    ASSERT_EQ (resolver.getFamily(), c.family);

    for (const auto& [style, face] : c.faces)
        EXPECT_EQ (resolver.font (12.0f, style).getTypefaceStyle(), face) << style;
}

INSTANTIATE_TEST_SUITE_P (
    Families, FontResolverStyles,
    ::testing::Values (FamilyStyles { "GilliusADF",
                                      "Gillius ADF",
                                      { cardtest::gilliusAdf },
                                      withoutSemiBold },
                       FamilyStyles { "DejaVuSans",
                                      "DejaVu Sans",
                                      { cardtest::dejaVuSans, cardtest::dejaVuSansOblique },
                                      { { "Regular", "Book" },
                                        { "Italic", "Oblique" },
                                        { "SemiBold", "Bold" },
                                        { "SemiBold Italic", "Bold Oblique" },
                                        { "Bold", "Bold" },
                                        { "Bold Italic", "Bold Oblique" } } },
                       FamilyStyles { "LiberationSans",
                                      "Liberation Sans",
                                      { cardtest::liberationSans },
                                      withoutSemiBold },
                       // Italic is none of its candidates: the family's most regular style.
                       FamilyStyles { "Quicksand",
                                      "Quicksand",
                                      { cardtest::quicksand },
                                      { { "Bold", "Bold" }, { "Italic", "Regular" } } }),
    [] (const auto& p) { return std::string (p.param.name); });

#if JUCE_MAJOR_VERSION < 8 && ! JUCE_MAC && ! JUCE_IOS
TEST (FallbackTypeface, TellsARealGlyphFromTheMissingGlyphBox)
{
    if (const auto why = cardtest::missingFaces ({ cardtest::dejaVuSans }); why.isNotEmpty())
        GTEST_SKIP() << why;

    using cardui::FallbackTypeface;
    const auto dejaVu = cardui::makeFont ("DejaVu Sans", 12.0f, "Book").getTypefacePtr();
    EXPECT_TRUE (FallbackTypeface::hasGlyph (*dejaVu, 'A'));
    EXPECT_TRUE (FallbackTypeface::hasGlyph (*dejaVu, ' '));
    EXPECT_TRUE (FallbackTypeface::hasGlyph (*dejaVu, 0x25c6));
    EXPECT_FALSE (FallbackTypeface::hasGlyph (*dejaVu, 0x4e00));
}

// A face whose glyphs are rectangles, on metrics unlike any installed face's.
juce::Typeface::Ptr rectangles (const char* name,
                                const std::vector<std::pair<juce::juce_wchar, juce::Rectangle<float>>>& glyphs,
                                float advance)
{
    const juce::ReferenceCountedObjectPtr<juce::CustomTypeface> face (new juce::CustomTypeface());
    face->setCharacteristics (name, 0.5f, false, false, ' ');

    for (const auto& [character, area] : glyphs)
    {
        juce::Path outline;
        outline.addRectangle (area);
        face->addGlyph (character, outline, advance);
    }

    return face;
}

TEST (FallbackTypeface, SetsEachCharacterTheMainFaceLacksFromTheFirstFallbackThatHasIt)
{
    if (const auto why = cardtest::missingFaces ({ cardtest::dejaVuSans }); why.isNotEmpty())
        GTEST_SKIP() << why;

    const auto main = cardui::makeFont ("DejaVu Sans", 12.0f, "Book").getTypefacePtr();
    const juce::Rectangle<float> square (0.125f, -0.625f, 0.5f, 0.5f);
    const juce::Rectangle<float> bar (0.125f, -0.75f, 0.25f, 0.75f);
    const auto squares = rectangles ("Squares", { { 0x4e00, square } }, 0.7f);
    const auto bars = rectangles ("Bars", { { 0x4e00, bar }, { 0x4e01, bar }, { 'A', bar } }, 0.4f);
    const juce::Typeface::Ptr face (new cardui::FallbackTypeface (main, { squares, bars }));

    auto positions = [] (juce::Typeface& typeface, const juce::String& text)
    {
        std::pair<juce::Array<int>, juce::Array<float>> result;
        typeface.getGlyphPositions (text, result.first, result.second);
        return result;
    };
    auto outlineOf = [&face] (int glyph)
    {
        juce::Path outline;
        face->getOutlineForGlyph (glyph, outline);
        return outline.getBounds();
    };

    // The main face has A and B (the bars have an A too); the squares and the bars have 0x4e00, only the
    // bars 0x4e01.
    const auto mixed = "A" + juce::String::charToString (0x4e00) + "B" + juce::String::charToString (0x4e01);
    const auto [glyphs, x] = positions (*face, mixed);
    const auto [a, aX] = positions (*main, "A");
    const auto [b, bX] = positions (*main, "B");

    ASSERT_EQ (glyphs.size(), 4);
    EXPECT_EQ (glyphs[0], a[0]);
    EXPECT_EQ (x[1], aX[1]);
    EXPECT_EQ (outlineOf (glyphs[1]), square);
    EXPECT_FLOAT_EQ (x[2] - x[1], 0.7f);
    EXPECT_EQ (glyphs[2], b[0]);
    EXPECT_FLOAT_EQ (x[3] - x[2], bX[1]);
    EXPECT_EQ (outlineOf (glyphs[3]), bar);
    EXPECT_FLOAT_EQ (x[4] - x[3], 0.4f);
    EXPECT_FLOAT_EQ (face->getStringWidth (mixed), x[4]);
    EXPECT_EQ (face->getAscent(), main->getAscent());

    // Drawn at 20, the square stands on the line's baseline where its advance begins.
    juce::GlyphArrangement line;
    line.addLineOfText (juce::Font (face).withHeight (20.0f), mixed, 0.0f, 0.0f);
    ASSERT_EQ (line.getNumGlyphs(), 4);
    juce::Path ink;
    line.getGlyph (1).createPath (ink);
    const auto baseline = line.getGlyph (0).getBaselineY();

    for (int i = 1; i < 4; ++i)
        EXPECT_EQ (line.getGlyph (i).getBaselineY(), baseline) << i;

    const auto bounds = ink.getBounds();
    EXPECT_NEAR (bounds.getX(), 20.0f * x[1] + 2.5f, 1.0e-4f);
    EXPECT_NEAR (bounds.getY(), baseline - 12.5f, 1.0e-4f);
    EXPECT_NEAR (bounds.getWidth(), 10.0f, 1.0e-4f);
    EXPECT_NEAR (bounds.getHeight(), 10.0f, 1.0e-4f);

    // A character no face has stays the main face's missing-glyph box.
    EXPECT_FALSE (cardui::FallbackTypeface::hasGlyph (*face, 0x4e02));
}

// The card's face for a family, and the faces that must be installed for it.
struct CardFace
{
    const char* name;
    juce::StringArray families;
    std::vector<cardtest::Face> needs;
};

void PrintTo (const CardFace& face, std::ostream* os)
{
    *os << face.name;
}

class FallbackChain : public ::testing::TestWithParam<CardFace>
{
};

// Neither Gillius ADF nor Liberation Sans has the set number's black diamond; the leftwards arrow is in
// Liberation Sans but not in Gillius ADF, so it shows which fallback is asked first. JUCE takes Liberation
// Sans for its default sans-serif over DejaVu Sans.
TEST_P (FallbackChain, WhatTheFaceLacksIsDejaVuSansOwnGlyphOnTheLinesBaseline)
{
    if (const auto why = cardtest::missingFaces (GetParam().needs); why.isNotEmpty())
        GTEST_SKIP() << why;

    cardui::FontResolver resolver (GetParam().families);

    // The style the card asks for, and DejaVu Sans's face for it.
    for (const auto& [style, dejaVuStyle] : { std::pair ("Regular", "Book"), std::pair ("Bold", "Bold") })
    {
        const auto font = resolver.font (19.0f, style);
        const auto mainFace = cardui::makeFont (resolver.getFamily(), 19.0f, font.getTypefaceStyle());

        for (const juce::juce_wchar character : { 0x25c6, 0x2190 })
        {
            SCOPED_TRACE (juce::String (style) + " " + juce::String::toHexString ((int) character));
            const auto inMainFace = cardui::FallbackTypeface::hasGlyph (*mainFace.getTypefacePtr(), character);

            juce::GlyphArrangement line;
            line.addLineOfText (font, "003/008  " + juce::String::charToString (character), 0.0f, 30.0f);
            const auto& glyph = line.getGlyph (line.getNumGlyphs() - 1);
            EXPECT_EQ (glyph.getBaselineY(), line.getGlyph (0).getBaselineY());

            juce::GlyphArrangement own;
            own.addLineOfText (inMainFace ? mainFace : cardui::makeFont ("DejaVu Sans", 19.0f, dejaVuStyle),
                               juce::String::charToString (character), glyph.getLeft(), glyph.getBaselineY());
            juce::Path drawn;
            juce::Path expected;
            glyph.createPath (drawn);
            own.getGlyph (0).createPath (expected);
            EXPECT_FALSE (drawn.isEmpty());
            EXPECT_EQ (drawn.getBounds(), expected.getBounds()) << (inMainFace ? "the main face's" : "DejaVu Sans's");
        }
    }
}

INSTANTIATE_TEST_SUITE_P (
    MainFaces, FallbackChain,
    ::testing::Values (CardFace { "GilliusADF", { "Gillius ADF" }, { cardtest::dejaVuSans, cardtest::gilliusAdf } },
                       CardFace { "LiberationSans",
                                  { "Liberation Sans" },
                                  { cardtest::dejaVuSans, cardtest::liberationSans } },
                       CardFace { "defaultSans", {}, { cardtest::dejaVuSans } }),
    [] (const auto& p) { return std::string (p.param.name); });
#endif
} // namespace
