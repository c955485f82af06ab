#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <vector>

// JUCE 8 falls back per glyph by itself.
#if JUCE_MAJOR_VERSION < 8

namespace cardui
{
// Sets text in its main face and takes every character that face has no glyph for from the first fallback
// face that has one, on the main face's baseline and metrics. A JUCE 7 typeface draws such a character as
// its missing-glyph box, and so does this one when no face has it.
class FallbackTypeface : public juce::Typeface
{
public:
    FallbackTypeface (juce::Typeface::Ptr mainFace, const juce::Array<juce::Typeface::Ptr>& fallbackFaces);

    float getAscent() const override;
    float getDescent() const override;
    float getHeightToPointsFactor() const override;
    float getStringWidth (const juce::String& text) override;
    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override;
    bool getOutlineForGlyph (int glyphNumber, juce::Path& path) override;
    juce::EdgeTable* getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform,
                                           float fontHeight) override;
    bool isHinted() const override;

    // True when the face draws the character with a glyph of its own, not with its missing-glyph box.
    static bool hasGlyph (juce::Typeface& face, juce::juce_wchar character);

private:
    size_t faceFor (juce::juce_wchar character);
    juce::Typeface& faceOf (int glyphNumber) const noexcept;

    std::vector<juce::Typeface::Ptr> faces; // the main face first
    std::map<juce::juce_wchar, size_t> faceForCharacter;
};
} // namespace cardui

#endif
