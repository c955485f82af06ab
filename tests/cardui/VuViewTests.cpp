/*
 * Tests VuView's layout maths, its scale laws, the face cache inside paint, and full meter
 * renders. paintAt sizes an image to the view's size times a scale, rounding each side, and calls
 * paint under a matching transform. setGetters installs the value, mode and active callables that
 * paint reads. The cache tests tell whether a paint re-rendered the face by changing style after
 * every paint and reading one pixel of the housing. The render tests compare repeat renders, probe
 * dial colours, keep label changes inside a box, trace the needle's core along its angle and check
 * the dial's clip; PNGs are written along the way.
 */
#include "cardui/VuView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using cardui::VuView;

juce::Image paintAt (VuView& view, float scale)
{
    // Each side is rounded separately, e.g. 388 at scale 1.5 gives 582 pixels.
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) view.getWidth() * scale),
                       juce::roundToInt ((float) view.getHeight() * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    view.paint (g);
    return image;
}

// Pixels inside outside are skipped; the default empty rectangle contains no point, so every pixel
// counts. A bounds mismatch is reported as a non-fatal failure.
int countDifferences (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> outside = {})
{
    EXPECT_EQ (a.getBounds(), b.getBounds());
    int count = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (! outside.contains (x, y) && a.getPixelAt (x, y) != b.getPixelAt (x, y))
                ++count;

    return count;
}

bool sameImage (const juce::Image& a, const juce::Image& b)
{
    return countDifferences (a, b) == 0;
}

// Each lambda captures its value by copy, so the callables outlive this helper.
void setGetters (VuView& view, float position, int meterMode, bool lit)
{
    view.value = [position] { return position; };
    view.mode = [meterMode] { return meterMode; };
    view.active = [lit] { return lit; };
}
} // namespace

// ---------------------------------------------------------------------------------------------- geometry

TEST (VuGeo, CardMeterWorkedValues)
{
    // In the expected values the dial sits 14 inside the window on the left and 13 below its top
    // (79.96 = 65.96 + 14, 27.28 = 14.28 + 13), and the pivot is centred at half of 388.
    const auto geo = VuView::Geo::compute ({ 0, 0, 388, 238 });

    EXPECT_EQ (geo.bounds, juce::Rectangle<float> (0.0f, 0.0f, 388.0f, 238.0f));
    EXPECT_FLOAT_EQ (geo.window.x, 65.96f);
    EXPECT_FLOAT_EQ (geo.window.y, 14.28f);
    EXPECT_FLOAT_EQ (geo.windowW, 256.08f);
    EXPECT_FLOAT_EQ (geo.windowH, 178.26f);
    EXPECT_FLOAT_EQ (geo.dial.getX(), 79.96f);
    EXPECT_FLOAT_EQ (geo.dial.getY(), 27.28f);
    EXPECT_FLOAT_EQ (geo.dial.getWidth(), 228.08f);
    EXPECT_FLOAT_EQ (geo.dial.getHeight(), 142.26f);
    EXPECT_FLOAT_EQ (geo.pivot.x, 194.0f);
    EXPECT_FLOAT_EQ (geo.pivot.y, 170.54f);
    EXPECT_FLOAT_EQ (geo.needleLen, 105.2724f);
    EXPECT_FLOAT_EQ (geo.baseY, 197.54f);
}

TEST (VuGeo, TinyViewHasAnEmptyDial)
{
    // At 40 by 40 the dial and needle collapse to zero, while the pivot is still placed, at (20.8,
    // 16.4).
    const auto geo = VuView::Geo::compute ({ 0, 0, 40, 40 });

    EXPECT_EQ (geo.dial.getWidth(), 0.0f);
    EXPECT_EQ (geo.dial.getHeight(), 0.0f);
    EXPECT_EQ (geo.needleLen, 0.0f);
    EXPECT_FLOAT_EQ (geo.pivot.x, 20.8f);
    EXPECT_FLOAT_EQ (geo.pivot.y, 16.4f);
    EXPECT_LT (geo.windowH - 26.0f, 0.0f); // the other fields are not clamped
}

// Moving the bounds shifts every position by the offset and leaves lengths such as needleLen as
// they were.
TEST (VuGeo, OffsetBoundsMoveEveryField)
{
    const auto at0 = VuView::Geo::compute ({ 0, 0, 388, 238 });
    const auto moved = VuView::Geo::compute ({ 10, 20, 388, 238 });

    EXPECT_NEAR (moved.window.x - at0.window.x, 10.0f, 1.0e-4f);
    EXPECT_NEAR (moved.dial.getY() - at0.dial.getY(), 20.0f, 1.0e-4f);
    EXPECT_NEAR (moved.pivot.x - at0.pivot.x, 10.0f, 1.0e-4f);
    EXPECT_NEAR (moved.baseY - at0.baseY, 20.0f, 1.0e-4f);
    EXPECT_FLOAT_EQ (moved.needleLen, at0.needleLen);
}

TEST (VuScaleLaw, DecibelMarks)
{
    // Maps a decibel mark to an angle in radians.
    EXPECT_FLOAT_EQ (VuView::scaleAngle (0.0), 0.3411887288093567f);
    EXPECT_FLOAT_EQ (VuView::scaleAngle (3.0), 0.8203484f);
    EXPECT_FLOAT_EQ (VuView::scaleAngle (-20.0), -0.7041554f);

    // +3 dB stands a hair beyond the scale's end.
    EXPECT_GT (VuView::scaleAngle (3.0), 0.820304811000824f);
}

TEST (VuScaleLaw, NeedlePositions)
{
    // Exact at the ends. Together with 0.5 mapping to 0, the positions fit the linear law 0.8203 ×
    // (2p − 1): p = 1.2 gives 0.8203 × 1.4 ≈ 1.1484, and past full scale the line is not clamped.
    EXPECT_EQ (VuView::needleAngle (0.0), -0.820304811000824f);
    EXPECT_EQ (VuView::needleAngle (1.0), 0.820304811000824f);
    EXPECT_NEAR (VuView::needleAngle (0.5), 0.0f, 1.0e-7f);
    EXPECT_FLOAT_EQ (VuView::needleAngle (1.2), 1.1484267f);
    // The 0 dB mark sits at position 1 / 1.4125 ≈ 0.708, which gives about 0.3412 under the same
    // law.
    EXPECT_FLOAT_EQ (VuView::needleAngle (1.0 / 1.4125), VuView::scaleAngle (0.0));
}

// ---------------------------------------------------------------------------------------------- face cache

// A style change shows only when the face is rendered again, so the housing's body colour
// tells whether a paint rendered the face or reused it.
class VuFaceCache : public ::testing::Test
{
protected:
    // Needle at 0.2, mode 1, lit; later tests change one getter at a time.
    void SetUp() override
    {
        view.setSize (388, 238);
        setGetters (view, 0.2f, 1, true);
    }

    // A point on the body, left of the dial, clear of outlines and shading.
    static bool bodyIsDark (const juce::Image& image, float scale)
    {
        // Any colour other than the two body colours fails, so a pixel that is neither can't be
        // read as light.
        const auto c = image.getPixelAt (juce::roundToInt (73.0f * scale), juce::roundToInt (120.0f * scale));
        if (c == juce::Colour (0xff2c2936))
            return true;

        EXPECT_EQ (c, juce::Colour (0xffd7dcea));
        return false;
    }

    // Paints, then flips the style between steel and night for the next render to show.
    bool paintShowsRender (float scale = 1.0f)
    {
        // The style was flipped after the previous paint, so the body changes colour only when
        // this paint rendered the face again.
        const bool dark = bodyIsDark (paintAt (view, scale), scale);
        const bool rendered = dark != lastDark;
        lastDark = dark;
        // Dark switches to style 1 and light to style 2, so the next render must show the other
        // body colour.
        view.style = dark ? 1 : 2;
        return rendered;
    }

    VuView view;
    // Starts true, so the first paint counts as a render only if it shows the light body.
    bool lastDark = true;
};

// Needle moves, including the out-of-range values -0.1 and 1.3, must reuse the cached face.
TEST_F (VuFaceCache, NeedleMovesReuseTheFace)
{
    EXPECT_TRUE (paintShowsRender());

    for (const float position : { 0.4f, 0.9f, 1.3f, -0.1f })
    {
        view.value = [position] { return position; };
        EXPECT_FALSE (paintShowsRender()) << position;
    }
}

// Each change to the lit flag or the mode re-renders once and the next paint reuses the face;
// changing both at once also renders only once.
TEST_F (VuFaceCache, LitFlagAndModeChangesRenderOnce)
{
    EXPECT_TRUE (paintShowsRender());

    view.active = [] { return false; };
    EXPECT_TRUE (paintShowsRender());
    EXPECT_FALSE (paintShowsRender());

    view.mode = [] { return 4; };
    EXPECT_TRUE (paintShowsRender());
    EXPECT_FALSE (paintShowsRender());

    view.active = [] { return true; };
    view.mode = [] { return 1; };
    EXPECT_TRUE (paintShowsRender());
    EXPECT_FALSE (paintShowsRender());
}

TEST_F (VuFaceCache, SizeChangesRender)
{
    EXPECT_TRUE (paintShowsRender());

    view.setSize (390, 238);
    EXPECT_TRUE (paintShowsRender());

    view.setSize (388, 238);
    EXPECT_TRUE (paintShowsRender());

    // A move keeps the size and the face.
    view.setTopLeftPosition (30, 40);
    EXPECT_FALSE (paintShowsRender());
}

TEST_F (VuFaceCache, ResizedDropsTheFaceEvenAtTheSameSize)
{
    EXPECT_TRUE (paintShowsRender());
    view.resized();
    EXPECT_TRUE (paintShowsRender());
    EXPECT_FALSE (paintShowsRender());
}

// The 0.75 paint renders and the 1.0 paint after it reuses that face, so scales below 1 share a
// key with scale 1.
TEST_F (VuFaceCache, PhysicalPixelSizeIsPartOfTheKey)
{
    EXPECT_TRUE (paintShowsRender (1.0f));
    EXPECT_TRUE (paintShowsRender (2.0f));
    EXPECT_FALSE (paintShowsRender (2.0f));

    // Below 1 the face stays at the logical size.
    EXPECT_TRUE (paintShowsRender (0.75f));
    EXPECT_FALSE (paintShowsRender (1.0f));
}

// Drawn back one to one, a face held at full physical resolution gives exactly the picture
// of the face painted straight into the context.
TEST (VuFace, HeldAtThePhysicalPixelSize)
{
    for (const float scale : { 1.0f, 1.5f, 2.0f })
    {
        SCOPED_TRACE (scale);
        VuView view;
        view.style = 2;
        view.setSize (388, 238);
        setGetters (view, 0.3f, 1, true);

        const auto painted = paintAt (view, scale);

        juce::Image direct (juce::Image::ARGB, painted.getWidth(), painted.getHeight(), true);
        {
            juce::Graphics g (direct);
            g.addTransform (juce::AffineTransform::scale (scale));
            // Passes true and 1, the same lit flag and mode that setGetters installed, then draws
            // the live layer over the face.
            view.paintStatic (g, true, 1);
            view.paintLive (g);
        }

        EXPECT_EQ (painted.getWidth(), juce::roundToInt (388 * scale));
        EXPECT_TRUE (sameImage (painted, direct));
    }
}

// A view with no getters must paint like position 0, mode 1 and lit; changing any one of the three
// must change the picture.
TEST (VuFace, EmptyGettersReadAsZeroGainReductionAndLit)
{
    VuView empty;
    empty.setSize (388, 238);
    const auto picture = paintAt (empty, 1.0f);

    struct Case
    {
        float position;
        int meterMode;
        bool lit;
        bool same;
    };

    for (const auto c : { Case { 0.0f, 1, true, true }, Case { 0.1f, 1, true, false },
                          Case { 0.0f, 2, true, false }, Case { 0.0f, 1, false, false } })
    {
        VuView view;
        view.setSize (388, 238);
        setGetters (view, c.position, c.meterMode, c.lit);
        EXPECT_EQ (sameImage (picture, paintAt (view, 1.0f)), c.same)
            << c.position << " " << c.meterMode << " " << c.lit;
    }
}

TEST (VuFace, TinyViewStillDrawsThePivotCap)
{
    VuView view;
    view.setSize (40, 40);
    const auto image = paintAt (view, 1.0f);

    // The pivot cap is still drawn even though the dial and needle are empty.
    EXPECT_EQ (image.getPixelAt (20, 16), juce::Colour (0xfff7f5ef)); // the cap's centre disc at (20.8, 16.4)
    EXPECT_EQ (image.getPixelAt (20, 8), juce::Colour (0xffe3262b));  // its red upper half
}

// ---------------------------------------------------------------------------------------------- rendering

namespace
{
juce::File renderDir()
{
    const juce::File dir (OSTREL_RENDER_DIR);
    // The result is ignored here; savePng's assertion on the stream catches a directory it can't
    // write to.
    dir.createDirectory();
    return dir;
}

void savePng (const juce::Image& image, const juce::String& name)
{
    const auto file = renderDir().getChildFile (name + ".png");
    // Deleted first because juce::FileOutputStream appends to an existing file.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    juce::PNGImageFormat png;
    ASSERT_TRUE (png.writeImageToStream (image, out));
}

// Scale defaults to 2, so renders are compared at twice the logical size.
juce::Image renderMeter (int style, float position, int meterMode, bool lit, float scale = 2.0f)
{
    VuView view;
    view.style = style;
    view.setSize (388, 238);
    setGetters (view, position, meterMode, lit);
    return paintAt (view, scale);
}

struct StyleName
{
    int style;
    const char* name;
};

constexpr StyleName styles[] = { { 1, "steel" }, { 2, "night" }, { 5, "storm" } };

// Computed once at namespace scope for the same 388 by 238 size renderMeter uses.
const auto geo = VuView::Geo::compute ({ 0, 0, 388, 238 });
} // namespace

TEST (VuRender, EachStyleLitAndUnlitRendersTheSameTwice)
{
    for (const auto s : styles)
    {
        for (const bool lit : { true, false })
        {
            const juce::String name = juce::String ("vu-") + s.name + (lit ? "-lit" : "-unlit");
            SCOPED_TRACE (name);
            // The mode follows the lit flag: 1 when lit, 0 when unlit.
            const auto first = renderMeter (s.style, 0.55f, lit ? 1 : 0, lit);
            savePng (first, name);
            EXPECT_TRUE (sameImage (first, renderMeter (s.style, 0.55f, lit ? 1 : 0, lit)));
        }
    }
}

TEST (VuRender, DialColoursLitAndUnlit)
{
    struct Probe
    {
        juce::Point<float> at; // in view units
        juce::uint32 lit, unlit;
    };

    // Points in view units; the renders below use scale 1, so they index pixels directly. The same
    // colours are expected in every style.
    const Probe probes[] = {
        { { 88.0f, 161.0f }, 0xfff6e8c2, 0xffb7ae99 }, // plain dial, lower left
        { { 120.0f, 30.5f }, 0xffe2cb93, 0xff9f9682 }, // the shaded band along the top
        { { 244.0f, 165.0f }, 0xfffff7df, 0xffb7ae99 }, // the glow rising from the bottom
    };

    for (const auto s : styles)
    {
        for (const bool lit : { true, false })
        {
            const auto image = renderMeter (s.style, 0.0f, 1, lit, 1.0f);

            for (const auto& p : probes)
                EXPECT_EQ (image.getPixelAt ((int) p.at.x, (int) p.at.y), juce::Colour (lit ? p.lit : p.unlit))
                    << s.name << (lit ? " lit " : " unlit ") << p.at.toString();
        }
    }
}

TEST (VuRender, EveryModeShowsItsLabelAndNothingElseChanges)
{
    const float scale = 2.0f;
    const float r = geo.needleLen;
    // A box one dial wide and 14 tall, centred 0.4 needle lengths above the pivot, at about (194,
    // 128.4), scaled by 2, rounded out to whole pixels and grown by 2.
    const auto labelBox = (juce::Rectangle<float> (geo.dial.getWidth(), 14.0f)
                               .withCentre ({ geo.pivot.x, geo.pivot.y - 0.4f * r }) * scale)
                              .getSmallestIntegerContainer()
                              .expanded (2);

    std::vector<juce::Image> labels;
    for (int m = 0; m <= 5; ++m)
    {
        labels.push_back (renderMeter (2, 0.0f, m, true));
        savePng (labels.back(), "vu-mode-" + juce::String (m));
    }

    for (int a = 0; a <= 5; ++a)
    {
        for (int b = a + 1; b <= 5; ++b)
        {
            // Any two modes may differ only inside the label box, and they must differ there by
            // more than 20 pixels.
            EXPECT_EQ (countDifferences (labels[(size_t) a], labels[(size_t) b], labelBox), 0) << a << " " << b;
            EXPECT_GT (countDifferences (labels[(size_t) a], labels[(size_t) b]), 20) << a << " " << b;
        }
    }

    // Modes without a label of their own read "METER OFF", as mode 0 does.
    for (const int m : { 6, -1, 42 })
        EXPECT_TRUE (sameImage (labels[0], renderMeter (2, 0.0f, m, true))) << m;
}

TEST (VuRender, NeedleCoreLiesOnTheExpectedAngle)
{
    const float scale = 2.0f;
    const juce::Colour core (0xffe8352b);

    // True when the pixel at this angle and radius from the pivot is within 6 per channel of the
    // core colour; the angle runs clockwise from up, as in needleAngle.
    auto coreAt = [&] (const juce::Image& image, float angle, float radius)
    {
        const auto p = juce::Point<float> (geo.pivot.x + radius * std::sin (angle), geo.pivot.y - radius * std::cos (angle)) * scale;
        const auto c = image.getPixelAt ((int) p.x, (int) p.y);
        return std::abs (c.getRed() - core.getRed()) <= 6 && std::abs (c.getGreen() - core.getGreen()) <= 6
               && std::abs (c.getBlue() - core.getBlue()) <= 6;
    };

    struct Case
    {
        float position;
        float angle;
    };

    // 0.708 maps to 0.8203 × 0.416 ≈ 0.3412, close to the 0 dB mark.
    for (const auto c : { Case { 0.0f, -0.820304811000824f }, Case { 0.708f, 0.3412468f },
                          Case { 1.0f, 0.820304811000824f }, Case { 1.2f, 1.1484267f } })
    {
        SCOPED_TRACE (c.position);
        const auto image = renderMeter (2, c.position, 1, true);
        savePng (image, "vu-needle-" + juce::String (c.position));

        // From past the pivot cap to short of the ticks and the red zone.
        for (float radius = 18.0f; radius < geo.needleLen - 8.0f; radius += 3.0f)
        {
            EXPECT_TRUE (coreAt (image, c.angle, radius)) << radius;
            // Beyond radius 40 the points 0.07 radians either side must not be core-coloured,
            // which keeps the core thin.
            if (radius > 40.0f)
            {
                EXPECT_FALSE (coreAt (image, c.angle + 0.07f, radius)) << radius;
                EXPECT_FALSE (coreAt (image, c.angle - 0.07f, radius)) << radius;
            }
        }
    }
}

TEST (VuRender, NeedleStaysInsideTheDial)
{
    // Far past full scale the needle swings out of the window and the dial's clip cuts it off.
    const auto image = renderMeter (1, 2.5f, 1, true, 1.0f);
    // Renders at scale 1, so the dial's integer container is already in pixels; outside it, 2.5
    // and 0.5 must give the same picture.
    const auto base = renderMeter (1, 0.5f, 1, true, 1.0f);
    const auto dial = geo.dial.getSmallestIntegerContainer();

    EXPECT_EQ (countDifferences (image, base, dial), 0);
}
