#include "cardui/FallbackTypeface.h"

#if JUCE_MAJOR_VERSION < 8

namespace cardui
{
namespace
{
// Marks the fallback face's glyph numbers, above every character code and glyph index a face uses.
constexpr int fallbackGlyph = 1 << 24;

// A noncharacter: no face maps it, so every face draws it with its missing-glyph box.
constexpr juce::juce_wchar noncharacter = 0xfdd0;

struct Glyph
{
    juce::Path outline;
    float advance = 0.0f;

    bool operator!= (const Glyph& other) const { return advance != other.advance || outline != other.outline; }
};

Glyph glyphOf (juce::Typeface& face, juce::juce_wchar character)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    face.getGlyphPositions (juce::String::charToString (character), glyphs, offsets);

    Glyph glyph;

    if (! glyphs.isEmpty())
    {
        face.getOutlineForGlyph (glyphs.getFirst(), glyph.outline);
        glyph.advance = offsets.getLast();
    }

    return glyph;
}
} // namespace

FallbackTypeface::FallbackTypeface (juce::Typeface::Ptr mainFace, juce::Typeface::Ptr fallbackFace)
    : juce::Typeface (mainFace->getName(), mainFace->getStyle()), main (std::move (mainFace)),
      fallback (std::move (fallbackFace))
{
}

bool FallbackTypeface::hasGlyph (juce::Typeface& face, juce::juce_wchar character)
{
    return glyphOf (face, character) != glyphOf (face, noncharacter);
}

bool FallbackTypeface::isFromFallback (juce::juce_wchar character)
{
    const auto [entry, isNew] = fromFallback.try_emplace (character, false);

    if (isNew)
        entry->second = ! hasGlyph (*main, character) && hasGlyph (*fallback, character);

    return entry->second;
}

juce::Typeface& FallbackTypeface::faceOf (int glyphNumber) const noexcept
{
    return (glyphNumber & fallbackGlyph) != 0 ? *fallback : *main;
}

float FallbackTypeface::getAscent() const
{
    return main->getAscent();
}

float FallbackTypeface::getDescent() const
{
    return main->getDescent();
}

float FallbackTypeface::getHeightToPointsFactor() const
{
    return main->getHeightToPointsFactor();
}

float FallbackTypeface::getStringWidth (const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    getGlyphPositions (text, glyphs, offsets);
    return offsets.getLast();
}

// Each run of characters from one face is set by that face, so the main face keeps its kerning.
void FallbackTypeface::getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs,
                                          juce::Array<float>& xOffsets)
{
    xOffsets.add (0.0f);
    auto x = 0.0f;

    for (auto start = text.getCharPointer(); ! start.isEmpty();)
    {
        const auto inFallback = isFromFallback (*start);
        auto end = start;

        while (! end.isEmpty() && isFromFallback (*end) == inFallback)
            ++end;

        juce::Array<int> runGlyphs;
        juce::Array<float> runOffsets;
        (inFallback ? fallback : main)->getGlyphPositions (juce::String (start, end), runGlyphs, runOffsets);

        for (int i = 0; i < runGlyphs.size(); ++i)
        {
            glyphs.add (inFallback ? runGlyphs[i] | fallbackGlyph : runGlyphs[i]);
            xOffsets.add (x + runOffsets[i + 1]);
        }

        x += runOffsets.getLast();
        start = end;
    }
}

bool FallbackTypeface::getOutlineForGlyph (int glyphNumber, juce::Path& path)
{
    return faceOf (glyphNumber).getOutlineForGlyph (glyphNumber & ~fallbackGlyph, path);
}

juce::EdgeTable* FallbackTypeface::getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform,
                                                         float fontHeight)
{
    return faceOf (glyphNumber).getEdgeTableForGlyph (glyphNumber & ~fallbackGlyph, transform, fontHeight);
}

bool FallbackTypeface::isHinted() const
{
    return main->isHinted();
}
} // namespace cardui

#endif
