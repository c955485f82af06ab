/*
 * Compares a rendered picture with a PNG reference of the same name, or stores the picture as the
 * new reference when the OSTREL_RECORD_REFERENCES environment variable is set. Recording also
 * writes which font family, and its first fallback, the card and meter text resolved to.
 * otherFacesThanRecorded compares that record with this machine's fonts, so a test can tell a font
 * difference from a drawing one. On a mismatch the render and a colour-coded difference picture go
 * to the render directory, and the failure message names all three files.
 */
#include "tests/cardui/ReferenceImage.h"

#include "cardui/Fonts.h"

#include <algorithm>
#include <cstdlib>

namespace reftest
{
namespace
{
// Renders here are the same bit for bit from run to run and across optimisation levels and compilers; the
// margin is for other machines' libraries. A one-unit shift of a rule changes pixels by 40 and more.
constexpr int tolerance = 2;

bool recording()
{
    // Any non-empty value switches every comparison to recording.
    return juce::SystemStats::getEnvironmentVariable ("OSTREL_RECORD_REFERENCES", {}).isNotEmpty();
}

juce::File referenceFile (const juce::String& name)
{
    return juce::File (OSTREL_REFERENCE_DIR).getChildFile (name + ".png");
}

juce::File facesFile()
{
    return juce::File (OSTREL_REFERENCE_DIR).getChildFile ("faces.xml");
}

juce::File renderFile (const juce::String& name)
{
    const juce::File dir (OSTREL_RENDER_DIR);
    // Created on each call so the first render has somewhere to go.
    dir.createDirectory();
    return dir.getChildFile (name + ".png");
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    // FileOutputStream appends to an existing file, so the old picture is deleted first or the new
    // PNG would follow its bytes.
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

int channelDifference (juce::Colour a, juce::Colour b)
{
    // The largest single-channel gap: colours that differ by 3 in red and by 1 elsewhere score 3,
    // which is outside the tolerance.
    return std::max (
        { std::abs ((int) a.getAlpha() - (int) b.getAlpha()), std::abs ((int) a.getRed() - (int) b.getRed()),
          std::abs ((int) a.getGreen() - (int) b.getGreen()), std::abs ((int) a.getBlue() - (int) b.getBlue()) });
}

// Beyond the tolerance red, within it yellow, the same a dimmed copy of the reference.
juce::Image differenceImage (const juce::Image::BitmapData& got, const juce::Image::BitmapData& want)
{
    juce::Image difference (juce::Image::ARGB, got.width, got.height, false);
    juce::Image::BitmapData out (difference, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < got.height; ++y)
    {
        for (int x = 0; x < got.width; ++x)
        {
            const auto b = want.getPixelColour (x, y);
            const auto d = channelDifference (got.getPixelColour (x, y), b);
            // Identical pixels keep 30% of the reference's colour, made opaque, over black, so
            // differences stand out against a faint copy.
            out.setPixelColour (x, y,
                                d > tolerance ? juce::Colours::red
                                : d > 0       ? juce::Colours::yellow
                                              : juce::Colours::black.interpolatedWith (b.withAlpha (1.0f), 0.3f));
        }
    }

    return difference;
}

// The face a picture's text is set in, and the fallback family its other characters come from: with every
// glyph a real one, the first fallback, whatever follows it.
juce::String setIn (const cardui::FontResolver& faces)
{
    const auto& fallbacks = faces.getFallbackFamilies();
    // With no fallbacks only the family name is recorded; the record and the check at run time
    // agree because both build the string here.
    return fallbacks.isEmpty() ? faces.getFamily() : faces.getFamily() + " with " + fallbacks[0];
}

void recordFaces()
{
    juce::XmlElement faces ("faces");
    faces.setAttribute ("card", setIn (cardui::cardFaces()));
    faces.setAttribute ("meter", setIn (cardui::meterFaces()));
    faces.writeTo (facesFile());
}
} // namespace

juce::String otherFacesThanRecorded (Text text)
{
    // Pictures without text and recording runs have no faces to compare; an empty result means no
    // difference.
    if (text == Text::none || recording())
        return {};

    const auto faces = juce::parseXML (facesFile());

    // A missing or unparsable record fails the test but still returns empty.
    if (faces == nullptr)
    {
        ADD_FAILURE() << "no record of the references' faces in " << facesFile().getFullPathName();
        return {};
    }

    const auto check = [&faces] (const char* which, const juce::String& resolved) -> juce::String
    {
        const auto recorded = faces->getStringAttribute (which);

        if (resolved == recorded)
            return {};

        return "the references' " + juce::String (which) + " text is set in \"" + recorded
               + "\", but this machine resolved \"" + resolved
               + "\"; fonts-adf-gillius, fonts-quicksand and fonts-dejavu-core install the recorded faces";
    };

    // Card text is checked first and its mismatch is returned; the meter faces are checked for
    // both kinds of text.
    if (text == Text::cardAndMeter)
        if (const auto why = check ("card", setIn (cardui::cardFaces())); why.isNotEmpty())
            return why;

    return check ("meter", setIn (cardui::meterFaces()));
}

::testing::AssertionResult matchesReference (const juce::Image& picture, const juce::String& name)
{
    const auto reference = referenceFile (name);

    if (recording())
    {
        // Recording never compares: it makes the directory, rewrites the faces record and succeeds
        // with the path as its message.
        reference.getParentDirectory().createDirectory();
        recordFaces();

        if (! writePng (picture, reference))
            return ::testing::AssertionFailure() << "cannot write " << reference.getFullPathName();

        return ::testing::AssertionSuccess() << "recorded " << reference.getFullPathName();
    }

    const auto render = renderFile (name + "-render");
    const auto expected = juce::ImageFileFormat::loadFrom (reference);

    // A missing or unreadable reference fails, and the render is saved so it can be inspected or
    // recorded.
    if (! expected.isValid())
    {
        writePng (picture, render);
        return ::testing::AssertionFailure()
               << "no reference " << reference.getFullPathName() << "; render " << render.getFullPathName();
    }

    // Sizes must match before any pixels are read, since the loops below index both pictures by
    // the render's size.
    if (expected.getBounds() != picture.getBounds())
    {
        writePng (picture, render);
        return ::testing::AssertionFailure()
               << "render " << render.getFullPathName() << " is " << picture.getWidth() << " by " << picture.getHeight()
               << ", reference " << reference.getFullPathName() << " is " << expected.getWidth() << " by "
               << expected.getHeight();
    }

    const juce::Image::BitmapData got (picture, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData want (expected, juce::Image::BitmapData::readOnly);
    int outside = 0;
    int largest = 0;
    juce::Point<int> first;

    for (int y = 0; y < picture.getHeight(); ++y)
    {
        for (int x = 0; x < picture.getWidth(); ++x)
        {
            const auto d = channelDifference (got.getPixelColour (x, y), want.getPixelColour (x, y));
            largest = std::max (largest, d);

            // outside counts only pixels over the tolerance, and the post-increment records the
            // first of them in row order.
            if (d > tolerance && outside++ == 0)
                first = { x, y };
        }
    }

    // Pixels that differ by 1 or 2 still pass; largest is reported only on failure.
    if (outside == 0)
        return ::testing::AssertionSuccess();

    const auto differenceFile = renderFile (name + "-difference");
    writePng (picture, render);
    writePng (differenceImage (got, want), differenceFile);

    return ::testing::AssertionFailure()
           << outside << " pixels of " << name << " differ from the reference by more than " << tolerance
           << " in a channel (at most " << largest << ", first at " << first.toString()
           << ")\n  render:     " << render.getFullPathName() << "\n  difference: " << differenceFile.getFullPathName()
           << "\n  reference:  " << reference.getFullPathName()
           << "\nAfter an intended change, scripts/record-references.sh records the references again.";
}
} // namespace reftest
