/*
 * Shared helpers for the card UI tests. They provide a processor with the parameters the card
 * controls bind to, builders for row and slot specs and for a full card, and tools that observe a
 * component without a screen: a repaint recorder, synthetic mouse events, software rendering of a
 * whole component or one area, byte-wise image comparison and a glyph recorder. They also check
 * installed font faces, swap the font resolvers for a scope and write rendered images to the
 * render directory. The tests rely on the defaults set here; for instance, the parameter defaults
 * decide which pills the full card draws lit.
 */
#pragma once

#include "cardui/CardSpec.h"
#include "cardui/Fonts.h"
#include "tests/cardui/ParameterHost.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace cardtest
{
// A processor with a few parameters of each kind the card controls use.
class TestProcessor : public ParameterHost
{
public:
    TestProcessor() : ParameterHost ("TestState", createLayout()) {}

    // Level runs from 0 to 10 and defaults to 5. Power defaults on, limit and bypass default off,
    // and the meter choice defaults to index 1, "GR".
    static juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "level", 1 }, "Level",
                                                                 juce::NormalisableRange<float> (0.0f, 10.0f), 5.0f));
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "limit", 1 }, "Limit", false));
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "power", 1 }, "Power", true));
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "bypass", 1 }, "Bypass", false));
        layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "meter", 1 }, "Meter",
                                                                  juce::StringArray { "Off", "GR", "Out" }, 1));
        return layout;
    }
};

// count identical rows, all bound to the "level" parameter.
inline std::vector<cardui::RowSpec> levelRows (int count)
{
    std::vector<cardui::RowSpec> rows ((size_t) count);

    for (auto& row : rows)
    {
        row.paramId = "level";
        row.label = "Level";
        row.hint = "How much.";
        row.cost = { cardui::Energy::star };
    }

    return rows;
}

// count identical two-choice slots, all bound to the "power" parameter.
inline std::vector<cardui::SlotSpec> powerSlots (int count)
{
    std::vector<cardui::SlotSpec> slots ((size_t) count);

    for (auto& slot : slots)
    {
        slot.label = "power";
        slot.paramId = "power";
        slot.choices = { { "Off", 0.0f }, { "On", 1.0f } };
    }

    return slots;
}

// A full card on the test processor: an ability row, four continuous rows,
// a lit power pill, an unlit bypass pill and a meter pill.
inline cardui::CardSpec fullCard()
{
    cardui::CardSpec card;
    card.energy = cardui::Energy::moon;
    card.theme.panelTop = juce::Colour (0xff203060u);
    card.theme.panelBottom = juce::Colour (0xff602010u);
    card.theme.text = juce::Colour (0xfff0f0f0u);
    card.theme.textDim = juce::Colour (0xffb0b0c0u);
    card.theme.rule = juce::Colour (0x30ffffffu);
    card.theme.hover = juce::Colour (0x1effffffu);
    card.theme.bannerLeft = juce::Colour (0xff404050u);
    card.theme.bannerRight = juce::Colour (0xff101018u);
    card.theme.bannerText = juce::Colour (0xfff0f0f0u);
    card.theme.pillOff = juce::Colour (0xff102030u);
    card.theme.pillOffText = juce::Colour (0xfff0f0f0u);
    card.theme.pillOn = juce::Colour (0xfff0c020u);
    card.theme.pillOnText = juce::Colour (0xff101010u);
    card.kind = "TEST";
    card.title = "Testcard";
    card.number = "NO. 001";
    card.banner = [] { return juce::String ("Banner"); };
    card.flavour = "A card for the tests.";
    card.credit = "Illus. Nobody";
    card.setNumber = "001/001";

    cardui::RowSpec ability;
    ability.paramId = "limit";
    ability.label = "Comp / Limit";
    ability.hint = "Choose.";
    ability.ability = true;
    ability.choices = { { "Comp", 0.0f }, { "Limit", 1.0f } };
    card.rows = levelRows (4);
    // Inserted at the front, so the ability row is rows[0] and the four level rows are rows[1] to
    // rows[4].
    card.rows.insert (card.rows.begin(), ability);

    card.slots = powerSlots (1);
    cardui::SlotSpec bypass;
    bypass.label = "bypass";
    bypass.paramId = "bypass";
    bypass.choices = { { "Off", 0.0f }, { "On", 1.0f } };
    cardui::SlotSpec meter;
    meter.label = "meter";
    meter.paramId = "meter";
    meter.choices = { { "Off", 0.0f }, { "GR", 0.5f }, { "Out", 1.0f } };
    // The slot order is power, bypass, meter, which puts the meter pill at slots[2].
    card.slots.push_back (bypass);
    card.slots.push_back (meter);
    return card;
}

// Records the areas a component asks to repaint, in its own coordinates; the
// component then paints nothing of its own, so use it only where repaints are
// observed, not pictures.
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    explicit RepaintRecorder (juce::Component& c) : component (c) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        // A whole-component repaint is recorded as the full local bounds at the time of the call,
        // so tests can match it with saw (getLocalBounds()).
        areas.push_back (component.getLocalBounds());
        // Returning false stops the component from passing the repaint on, so only the record
        // remains.
        return false;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.push_back (area);
        return false;
    }
    void releaseResources() override {}

    // Matches only an identical rectangle, not one that merely contains or overlaps the area.
    bool saw (juce::Rectangle<int> area) const
    {
        return std::find (areas.begin(), areas.end(), area) != areas.end();
    }

    juce::Component& component;
    std::vector<juce::Rectangle<int>> areas;
};

inline RepaintRecorder& recordRepaints (juce::Component& c)
{
    // The component takes ownership of the recorder. The returned reference stays valid while the
    // component lives and keeps this cached image.
    auto* recorder = new RepaintRecorder (c);
    c.setCachedComponentImage (recorder);
    // Starts the recorder empty whatever installing it may have asked to repaint.
    recorder->areas.clear();
    return *recorder;
}

// A mouse event on the component at a position in its own coordinates.
inline juce::MouseEvent mouseEventAt (juce::Component& c, juce::Point<float> position, bool dragged = false)
{
    // The same time and position serve as both the event time and the mouse-down time, with one
    // click. c is both the event component and the originator.
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {},
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &c, &c, now, position, now, 1, dragged);
}

inline juce::Image render (juce::Component& c)
{
    // A cleared transparent software image the size of the component, so its pixels can be read
    // back in memory.
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}

inline juce::Image renderArea (juce::Component& c, juce::Rectangle<int> area)
{
    juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    // Shifts drawing so the area's top-left corner lands at the image origin, and everything
    // outside the area falls off the image.
    g.setOrigin (-area.getPosition());
    c.paintEntireComponent (g, true);
    return image;
}

inline bool sameImage (const juce::Image& a, const juce::Image& b)
{
    // Images of different sizes never match.
    if (a.getBounds() != b.getBounds())
        return false;

    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
            return false;

    return true;
}

// Paints as the software renderer does and keeps the font and number of every glyph drawn.
class GlyphRecorder : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    explicit GlyphRecorder (const juce::Image& image) : juce::LowLevelGraphicsSoftwareRenderer (image) {}

    void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override
    {
        // Records the font in effect when the glyph is drawn, then draws it as usual.
        glyphs.emplace_back (getFont(), glyphNumber);
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, transform);
    }

    std::vector<std::pair<juce::Font, int>> glyphs;
};

// True when the glyph is the face's missing-glyph box: the glyph it gives a noncharacter, which no face maps.
inline bool isMissingGlyph (const juce::Font& font, int glyph)
{
    const auto face = font.getTypefacePtr();
    juce::Array<int> box;
    juce::Array<float> offsets;
    // Takes the glyph number the face gives U+FDD0.
    face->getGlyphPositions (juce::String::charToString (0xfdd0), box, offsets);

    juce::Path drawn;
    juce::Path missing;
    face->getOutlineForGlyph (glyph, drawn);
    face->getOutlineForGlyph (box.getFirst(), missing);
    // Compares outlines rather than numbers, so any glyph drawn with the box's shape counts as
    // missing.
    return drawn == missing;
}

// A face a test needs, and the Debian package that installs it.
struct Face
{
    const char* family;
    const char* style;
    const char* package;
};

inline constexpr Face dejaVuSans { "DejaVu Sans", "Book", "fonts-dejavu-core" };
inline constexpr Face dejaVuSansOblique { "DejaVu Sans", "Oblique", "fonts-dejavu-extra" };
inline constexpr Face gilliusAdf { "Gillius ADF", "Regular", "fonts-adf-gillius" };
inline constexpr Face quicksand { "Quicksand", "Bold", "fonts-quicksand" };
inline constexpr Face liberationSans { "Liberation Sans", "Regular", "fonts-liberation2" };

// Empty when every face is installed, else why a test that needs them is skipped.
inline juce::String missingFaces (const std::vector<Face>& faces)
{
    juce::StringArray missing;

    // A face counts as installed only if its exact style is listed for the family.
    for (const auto& face : faces)
        if (! juce::Font::findAllTypefaceStyles (face.family).contains (face.style))
            missing.add (juce::String (face.family) + " " + face.style + " from " + face.package);

    if (missing.isEmpty())
        return {};

    return "needs " + missing.joinIntoString (", ")
           + " (scripts/setup-deps.sh installs them; JUCE_FONT_PATH may name the folders instead)";
}

// Sets the card's text and the meter's labels in other families while it lives.
class ScopedFaces
{
public:
    ScopedFaces (const juce::StringArray& cardFamilies, const juce::StringArray& meterFamilies)
    {
        // The resolvers are process-wide, so every card and meter drawn while this object lives
        // uses the given families.
        cardui::cardFaces() = cardui::FontResolver (cardFamilies);
        cardui::meterFaces() = cardui::FontResolver (meterFamilies);
    }

    ~ScopedFaces()
    {
        cardui::cardFaces() = savedCard;
        cardui::meterFaces() = savedMeter;
    }

private:
    // Member initialisers run before the constructor body, so the current resolvers are saved
    // before they are overwritten.
    const cardui::FontResolver savedCard { cardui::cardFaces() };
    const cardui::FontResolver savedMeter { cardui::meterFaces() };

    // A copy would restore the saved resolvers twice, possibly after a newer scope had set its
    // own.
    JUCE_DECLARE_NON_COPYABLE (ScopedFaces)
};

inline void writePng (const juce::Image& image, const juce::String& name)
{
    const juce::File dir (OSTREL_RENDER_DIR);
    dir.createDirectory();
    const auto file = dir.getChildFile (name);
    // Deleted first because a juce::FileOutputStream opened on an existing file writes at its end.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace cardtest
