#include "cardui/CardEditor.h"
#include "cardui/Fonts.h"
#include "plugin/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// Fonts and images want JUCE's GUI runtime; it is reference counted, so other benchmarks may hold one too.
void initialiseJuce()
{
    static juce::ScopedJuceInitialiser_GUI juce;
}

// The product's window at a given width, painting into an image of the window's size.
struct Window
{
    explicit Window (int width)
    {
        initialiseJuce();
        editor.reset (processor.createEditor());
        editor->setSize (width, width * 614 / 440);
        target = juce::Image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true, juce::SoftwareImageType());
        paint ({ editor->getLocalBounds() });
    }

    // Paints what JUCE would paint for these dirty areas, given in card units.
    void paint (const juce::RectangleList<int>& cardAreas)
    {
        const auto scale = (float) editor->getWidth() / 440.0f;
        juce::RectangleList<int> dirty;

        for (const auto& area : cardAreas)
            dirty.add (area.toFloat().transformedBy (juce::AffineTransform::scale (scale)).getSmallestIntegerContainer());

        juce::Graphics g (target);
        g.reduceClipRegion (dirty);
        editor->paintEntireComponent (g, true);
    }

    OstrelVornAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::Image target;
};

const juce::Rectangle<int> wholeCard { 0, 0, 440, 614 };
const juce::Rectangle<int> meterArea { 26, 62, 388, 238 };
const juce::Rectangle<int> headerArea { 14, 12, 412, 48 };

void editorFullPaint (benchmark::State& state)
{
    Window window ((int) state.range (0));

    for (auto _ : state)
        window.paint ({ wholeCard });
}
BENCHMARK (editorFullPaint)->Arg (440)->Arg (880)->Unit (benchmark::kMillisecond);

// A tick whose header figure moved: the meter and the header area.
void editorTickRepaint (benchmark::State& state)
{
    Window window (440);
    juce::RectangleList<int> areas (meterArea);
    areas.add (headerArea);

    for (auto _ : state)
        window.paint (areas);
}
BENCHMARK (editorTickRepaint)->Unit (benchmark::kMicrosecond);

void editorMeterRepaint (benchmark::State& state)
{
    Window window (440);

    for (auto _ : state)
        window.paint ({ meterArea });
}
BENCHMARK (editorMeterRepaint)->Unit (benchmark::kMicrosecond);

void editorHeaderRepaint (benchmark::State& state)
{
    Window window (440);

    for (auto _ : state)
        window.paint ({ headerArea });
}
BENCHMARK (editorHeaderRepaint)->Unit (benchmark::kMicrosecond);

// The timer's own work with a steady reading: smoothing, the checks on every
// fourth tick and the banner text; no header repaint follows.
void editorTimerTickSteady (benchmark::State& state)
{
    Window window (440);
    auto& editor = dynamic_cast<cardui::CardEditor&> (*window.editor);

    for (int i = 0; i < 400; ++i)
        editor.timerCallback();

    for (auto _ : state)
        editor.timerCallback();
}
BENCHMARK (editorTimerTickSteady)->Unit (benchmark::kNanosecond);

// The font paint code sets one text in, with the typeface that drawing asks it for.
void editorCardFont (benchmark::State& state)
{
    initialiseJuce();

    for (auto _ : state)
        benchmark::DoNotOptimize (cardui::gill (19.0f, "SemiBold").getTypefacePtr());
}
BENCHMARK (editorCardFont)->Unit (benchmark::kNanosecond);
} // namespace
