/*
 * Builds fonts and measures one line of text through whichever API the JUCE major version offers,
 * so the callers build against JUCE 7 and 8 alike.
 */
#include "cardui/FontCompat.h"

namespace cardui
{
juce::Font makeFont (const juce::String& family, float height, const juce::String& styleName)
{
#if JUCE_MAJOR_VERSION >= 8
    auto options = juce::FontOptions (family, height, juce::Font::plain);
    if (styleName.isNotEmpty())
        options = options.withStyle (styleName);
    return juce::Font (options);
#else
    juce::Font font (family, height, juce::Font::plain);
    if (styleName.isNotEmpty())
        font.setTypefaceStyle (styleName);
    return font;
#endif
}

juce::Rectangle<float> stringBounds (const juce::Font& font, const juce::String& text)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::GlyphArrangement::getStringBounds (font, text);
#else
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    // A count of -1 takes every glyph from the first one, and true keeps whitespace inside the
    // bounds.
    return glyphs.getBoundingBox (0, -1, true);
#endif
}
} // namespace cardui
