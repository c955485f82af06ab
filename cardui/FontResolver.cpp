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

// DejaVu Sans first: it has every symbol the card draws, while the default sans-serif may lack some (Liberation
// Sans, the default on many desktops, has no black diamond). JUCE 8 falls back per glyph by itself, and
// Apple's renderer draws CoreText typefaces natively.
juce::StringArray fallbackFamilies ([[maybe_unused]] const juce::String& family)
{
    juce::StringArray families;

#if JUCE_MAJOR_VERSION < 8 && ! JUCE_MAC && ! JUCE_IOS
    const auto installed = juce::Font::findAllTypefaceNames();

    for (const auto& candidate : { juce::String ("DejaVu Sans"), defaultSansFamily() })
        if (candidate != family && installed.contains (candidate))
            families.addIfNotAlreadyThere (candidate);
#endif

    return families;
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
    : family (firstInstalled (preferredFamilies)), styles (juce::Font::findAllTypefaceStyles (family)),
      fallbacks (fallbackFamilies (family))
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

#if JUCE_MAJOR_VERSION < 8
    if (! fallbacks.isEmpty())
    {
        juce::Array<juce::Typeface::Ptr> fallbackFaces;

        for (const auto& fallback : fallbacks)
            fallbackFaces.add (
                makeFont (fallback, 10.0f, nearestStyle (juce::Font::findAllTypefaceStyles (fallback), style))
                    .getTypefacePtr());

        return juce::Font (new FallbackTypeface (face.getTypefacePtr(), fallbackFaces));
    }
#endif

    // Found now, so that every copy handed out carries the typeface.
    face.getTypefacePtr();
    return face;
}
} // namespace cardui
