#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace cardui
{
// The card's analogue VU meter: a cached static face (scene, housing, dial,
// scale, mode label) and a live needle. Knows nothing of the processor: its
// only inputs are three getters, an art style and its bounds.
class VuView : public juce::Component
{
public:
    // The meter's geometry in the view's local coordinates.
    struct Geo
    {
        juce::Rectangle<float> bounds;
        juce::Point<float> window;
        float windowW = 0.0f;
        float windowH = 0.0f;
        juce::Rectangle<float> dial;
        juce::Point<float> pivot;
        float needleLen = 0.0f;
        float baseY = 0.0f;

        static Geo compute (juce::Rectangle<int> localBounds);
    };

    VuView();
    ~VuView() override = default;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void paintStatic (juce::Graphics& g, bool lit, int meterMode) const;
    void paintLive (juce::Graphics& g) const;

    // The scale law: the angle of a level in dB on the scale, and of a linear needle position.
    static float scaleAngle (double dB);
    static float needleAngle (double position);

    // Ink, shading and shared ornaments.
    void inkP (juce::Graphics& g, const juce::Path& path, float width, float phase, float amplitude) const;
    void sparkle (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, float phase) const;
    void blade (juce::Graphics& g, const Geo& geo, juce::Point<float> centre, float radius,
                float startDegrees, float endDegrees, float width, float phase) const;

    // Background scenes: exactly one is painted first on every face render.
    void paintStorm (juce::Graphics& g, const Geo& geo) const;
    void paintNight (juce::Graphics& g, const Geo& geo) const;
    void paintSteel (juce::Graphics& g, const Geo& geo) const;

    // Storm ornaments.
    void ghostAura (juce::Graphics& g, juce::Point<float> centre, float radius, float alpha) const;
    void ghostTail (juce::Graphics& g, juce::Point<float> top, float length, float width, float bend, float inkPhase) const;
    void bolt (juce::Graphics& g, const juce::Path& outline, float glow, float inkPhase) const;
    static juce::Path cartoonBolt (juce::Point<float> from, juce::Point<float> to, float width, bool flip, float seed);
    void stormCloud (juce::Graphics& g, juce::Point<float> centre, float size, bool lit, float seed, bool creases) const;
    void ghostEye (juce::Graphics& g, juce::Point<float> centre, float rx, float ry, float look, float lid, float inkPhase) const;
    void ghostGrin (juce::Graphics& g, juce::Point<float> centre, float width, float inkPhase) const;
    void impact (juce::Graphics& g, juce::Point<float> centre, float radius, float angle) const;

    // Night and steel ornaments.
    void bubble (juce::Graphics& g, juce::Point<float> centre, float radius, float phase) const;
    void flower (juce::Graphics& g, juce::Point<float> centre, float size, juce::Colour colour, float phase) const;
    void heart (juce::Graphics& g, juce::Point<float> centre, float size, juce::Colour colour, float phase) const;

    // Styles 2 (night) and 5 (storm) are dark; every other value is the light steel style.
    bool isDark() const noexcept { return style == 2 || style == 5; }
    juce::Colour inkColour() const noexcept { return juce::Colour (isDark() ? 0xff07060bu : 0xff272338u); }

    std::function<float()> value;
    std::function<int()> mode;
    std::function<bool()> active;
    int style = 1;

private:
    juce::Image face;
    bool faceActive = true;
    int faceMode = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuView)
};

// A hand-drawn copy of the path: resampled, each point pushed sideways by a
// smooth offset that varies along the line.
juce::Path wobble (const juce::Path& path, float amplitude, float phase);

// The outline of a tapered arc between the angles (in degrees), thickest in the middle.
juce::Path bladeOutline (juce::Point<float> centre, float radius, float startDegrees, float endDegrees, float width);

// Fills the rim of the shape that a copy shifted by (dx, dy) leaves uncovered.
void crescent (juce::Graphics& g, const juce::Path& path, float dx, float dy, const juce::FillType& fill);

// The holographic ten-stop gradient.
juce::ColourGradient holo (juce::Point<float> from, juce::Point<float> to, float alpha, bool striped, float phase);

// A closed crescent: the disc less the cut disc.
juce::Path moonPath (juce::Point<float> centre, float radius, juce::Point<float> cutCentre, float cutRadius);
} // namespace cardui
