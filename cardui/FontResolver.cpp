#include "cardui/FontResolver.h"

#include "cardui/FallbackTypeface.h"
#include "cardui/FontCompat.h"

namespace cardui
{
namespace
{
juce::String defaultSansFamily()
{
    return makeFont (juce::Font::getDefaultSansSerifFontName(), 10.0f).getTypefacePtr()->getName();
}

juce::String firstInstalled (const juce::StringArray& families)
{
    const auto installed = juce::Font::findAllTypefaceNames();

    for (const auto& family : families)
        if (installed.contains (family))
            return family;

    return defaultSansFamily();
}

// The style a family offers for the one asked, nearest first; a family with none of them gives its most
// regular style. Gillius ADF has no SemiBold, so SemiBold is set Bold and SemiBold Italic Bold Italic: labels,
// values and pills stay heavier than the Regular hints. DejaVu Sans calls its styles Book, Oblique and Bold
// Oblique. Arial Rounded MT Bold has one style, which is bold.
juce::String nearestStyle (const juce::StringArray& styles, const juce::String& style)
{
    static const std::map<juce::String, juce::StringArray> nearest {
        { "Regular", { "Regular", "Book" } },
        { "Italic", { "Italic", "Oblique" } },
        { "SemiBold", { "SemiBold", "Bold" } },
        { "SemiBold Italic", { "SemiBold Italic", "Bold Italic", "Bold Oblique" } },
        { "Bold", { "Bold" } },
        { "Bold Italic", { "Bold Italic", "Bold Oblique" } },
    };

    if (styles.contains (style, true))
        return style;

    if (const auto found = nearest.find (style); found != nearest.end())
        for (const auto& candidate : found->second)
            if (styles.contains (candidate, true))
                return candidate;

    return styles[0];
}
} // namespace

FontResolver::FontResolver (const juce::StringArray& preferredFamilies)
    : family (firstInstalled (preferredFamilies)), styles (juce::Font::findAllTypefaceStyles (family))
{
}

juce::Font FontResolver::font (float height, const juce::String& style)
{
    auto face = faces.find (style);

    if (face == faces.end())
        face = faces.emplace (style, makeFace (style)).first;

    return face->second.withHeight (height);
}

juce::Font FontResolver::makeFace (const juce::String& style) const
{
    const auto face = makeFont (family, 10.0f, nearestStyle (styles, style));

    // Apple's renderer draws CoreText typefaces natively, so they stay as they are.
#if JUCE_MAJOR_VERSION < 8 && ! JUCE_MAC && ! JUCE_IOS
    const auto fallbackFamily = defaultSansFamily();

    if (family != fallbackFamily)
    {
        const auto fallback =
            makeFont (fallbackFamily, 10.0f, nearestStyle (juce::Font::findAllTypefaceStyles (fallbackFamily), style));
        return juce::Font (new FallbackTypeface (face.getTypefacePtr(), fallback.getTypefacePtr()));
    }
#endif

    // Found now, so that every copy handed out carries the typeface.
    face.getTypefacePtr();
    return face;
}
} // namespace cardui
