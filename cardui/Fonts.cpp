#include "cardui/Fonts.h"

namespace cardui
{
namespace
{
// Deleted with JUCE's own singletons, so no typeface outlives JUCE.
struct SharedFaces : private juce::DeletedAtShutdown
{
    ~SharedFaces() override { clearSingletonInstance(); }

    // Gillius ADF is the open humanist sans closest to Gill Sans; Quicksand's Bold is the rounded face
    // closest to Arial Rounded MT Bold.
    FontResolver card { { "Gill Sans", "Gillius ADF" } };
    FontResolver meter { { "Arial Rounded MT Bold", "Quicksand" } };

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (SharedFaces)
};

JUCE_IMPLEMENT_SINGLETON (SharedFaces)
} // namespace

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
    return glyphs.getBoundingBox (0, -1, true);
#endif
}

FontResolver& cardFaces()
{
    return SharedFaces::getInstance()->card;
}

FontResolver& meterFaces()
{
    return SharedFaces::getInstance()->meter;
}

juce::Font gill (float size, const char* style)
{
    return cardFaces().font (size, juce::String (style));
}

// The meter's face is a bold one.
juce::Font rounded (float size)
{
    return meterFaces().font (size, "Bold");
}
} // namespace cardui
