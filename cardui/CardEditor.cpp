#include "cardui/CardEditor.h"

#include <cmath>

namespace cardui
{
namespace
{
constexpr int cardWidth = 440;
constexpr int cardHeight = 614;

const juce::Rectangle<int> headerArea { 14, 12, 412, 48 };
const juce::Rectangle<int> bannerArea { 50, 307, 340, 21 };
} // namespace

CardEditor::CardEditor (juce::AudioProcessor& audioProcessor, CardSpec spec, VuFeed* givenFeed)
    : juce::AudioProcessorEditor (audioProcessor),
      feed (givenFeed != nullptr ? givenFeed : &ownFeed),
      surface (audioProcessor, std::move (spec), *feed)
{
    surface.grValue = [this] { return shownGr; };
    addAndMakeVisible (surface);

    // Moves, drags and exits over every child must reach the window too: the
    // card's rows, pills and meter, and JUCE's resize corner, which is the
    // window's own. Events on the window itself then arrive twice, which the
    // handlers do not mind.
    addMouseListener (this, true);

    setResizable (true, true);
    getConstrainer()->setFixedAspectRatio ((double) ((float) cardWidth / (float) cardHeight));
    setResizeLimits (330, 461, 880, 1228);
    setSize (cardWidth, cardHeight);

    // Start at the current reading instead of easing in from 0.
    shownGr = feed->grDbOut.load();
    startTimerHz (60);
}

CardEditor::~CardEditor()
{
    stopTimer();
}

void CardEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1c1c1eu));
}

void CardEditor::resized()
{
    surface.setTransform (juce::AffineTransform::scale ((float) getWidth() / (float) cardWidth));
}

void CardEditor::followPointer (const juce::MouseEvent& e)
{
    surface.mouse = e.getEventRelativeTo (&surface).position;
    surface.hovering = true;
    surface.repaint();
}

void CardEditor::mouseMove (const juce::MouseEvent& e)
{
    followPointer (e);
}

void CardEditor::mouseDrag (const juce::MouseEvent& e)
{
    followPointer (e);
}

void CardEditor::mouseExit (const juce::MouseEvent& e)
{
    const auto p = e.getEventRelativeTo (&surface).position;

    // Passing from the card onto one of its children, or back, is not leaving the card.
    if (surface.getLocalBounds().contains ((int) p.x, (int) p.y))
        return;

    surface.mouse = {};
    surface.hovering = false;
    surface.repaint();
}

void CardEditor::timerCallback()
{
    surface.meter().repaint();

    shownGr += (feed->grDbOut.load() - shownGr) * 0.12f;

    // Only the remainder matters; keeping it small means the count never overflows.
    ticks = (ticks + 1) % 4;
    if (ticks != 0)
        return;

    const auto header = surface.spec.headerValue ? surface.spec.headerValue().first : juce::String();

    if (std::abs (shownGr - drawnGr) > 0.04f || header != lastHeaderText)
    {
        drawnGr = shownGr;
        lastHeaderText = header;
        surface.repaint (headerArea);
    }

    const auto banner = surface.spec.banner ? surface.spec.banner() : juce::String();

    if (banner != lastBannerText)
    {
        lastBannerText = banner;
        surface.repaint (bannerArea);
    }
}
} // namespace cardui
