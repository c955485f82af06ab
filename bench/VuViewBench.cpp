#include "cardui/VuView.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// Fonts and images want JUCE's GUI runtime; it is reference counted, so other benchmarks may hold one too.
void initialiseJuce()
{
    static juce::ScopedJuceInitialiser_GUI juce;
}

struct Meter
{
    Meter (int style, float physicalScale)
        : target (juce::Image::ARGB, juce::roundToInt (388 * physicalScale), juce::roundToInt (238 * physicalScale), true),
          scale (physicalScale)
    {
        view.style = style;
        view.setSize (388, 238);
        view.value = [this] { return position; };
        view.mode = [] { return 1; };
        view.active = [] { return true; };
    }

    void paint()
    {
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (scale));
        view.paint (g);
    }

    cardui::VuView view;
    juce::Image target;
    float scale;
    float position = 0.3f;
};

// Args: style, physical pixel scale.
void faceRender (benchmark::State& state)
{
    initialiseJuce();
    Meter meter ((int) state.range (0), (float) state.range (1));

    for (auto _ : state)
    {
        meter.view.resized();
        meter.paint();
    }
}

// The 60 Hz frame: the cached face drawn back and the live needle, glare and cap.
void steadyPaint (benchmark::State& state)
{
    initialiseJuce();
    Meter meter (2, (float) state.range (0));
    meter.paint();

    int frame = 0;
    for (auto _ : state)
    {
        meter.position = 0.5f + 0.4f * std::sin (0.05f * (float) ++frame);
        meter.paint();
    }
}
} // namespace

BENCHMARK (faceRender)->ArgNames ({ "style", "scale" })->ArgsProduct ({ { 1, 2, 5 }, { 1, 2 } })->Unit (benchmark::kMillisecond);
BENCHMARK (steadyPaint)->ArgName ("scale")->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
