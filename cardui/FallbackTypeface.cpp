#include "cardui/FallbackTypeface.h"

#if JUCE_MAJOR_VERSION < 8

#include <algorithm>

namespace cardui
{
namespace
{
// A glyph number carries the index of its face above this many bits: above every character code and
// glyph index a face uses, so the main face's own numbers stay as they are.
constexpr int faceShift = 24;
constexpr int glyphMask = (1 << faceShift) - 1;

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

FallbackTypeface::FallbackTypeface (juce::Typeface::Ptr mainFace,
                                    const juce::Array<juce::Typeface::Ptr>& fallbackFaces)
    : juce::Typeface (mainFace->getName(), mainFace->getStyle()), faces { std::move (mainFace) }
{
    faces.insert (faces.end(), fallbackFaces.begin(), fallbackFaces.end());
}

bool FallbackTypeface::hasGlyph (juce::Typeface& face, juce::juce_wchar character)
{
    return glyphOf (face, character) != glyphOf (face, noncharacter);
}

// The main face unless it lacks the character and a fallback face has it.
size_t FallbackTypeface::faceFor (juce::juce_wchar character)
{
    const auto [entry, isNew] = faceForCharacter.try_emplace (character, 0);

    if (isNew && ! hasGlyph (*faces.front(), character))
    {
        const auto found = std::find_if (faces.begin() + 1, faces.end(),
                                         [character] (const auto& face) { return hasGlyph (*face, character); });

        if (found != faces.end())
            entry->second = (size_t) (found - faces.begin());
    }

    return entry->second;
}

juce::Typeface& FallbackTypeface::faceOf (int glyphNumber) const noexcept
{
    return *faces[(size_t) (glyphNumber >> faceShift)];
}

float FallbackTypeface::getAscent() const
{
    return faces.front()->getAscent();
}

float FallbackTypeface::getDescent() const
{
    return faces.front()->getDescent();
}

float FallbackTypeface::getHeightToPointsFactor() const
{
    return faces.front()->getHeightToPointsFactor();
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
        const auto face = faceFor (*start);
        auto end = start;

        while (! end.isEmpty() && faceFor (*end) == face)
            ++end;

        juce::Array<int> runGlyphs;
        juce::Array<float> runOffsets;
        faces[face]->getGlyphPositions (juce::String (start, end), runGlyphs, runOffsets);

        for (int i = 0; i < runGlyphs.size(); ++i)
        {
            glyphs.add (runGlyphs[i] | (int) face << faceShift);
            xOffsets.add (x + runOffsets[i + 1]);
        }

        x += runOffsets.getLast();
        start = end;
    }
}

bool FallbackTypeface::getOutlineForGlyph (int glyphNumber, juce::Path& path)
{
    return faceOf (glyphNumber).getOutlineForGlyph (glyphNumber & glyphMask, path);
}

juce::EdgeTable* FallbackTypeface::getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform,
                                                         float fontHeight)
{
    return faceOf (glyphNumber).getEdgeTableForGlyph (glyphNumber & glyphMask, transform, fontHeight);
}

bool FallbackTypeface::isHinted() const
{
    return faces.front()->isHinted();
}
} // namespace cardui

#endif
