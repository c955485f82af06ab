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
