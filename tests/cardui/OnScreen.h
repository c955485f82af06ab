#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

struct _XDisplay;

namespace cardtest
{
// A component in a window of its own on the X display, the pointer moved on the server and through the
// window's peer as the platform delivers it, and the pixels the X server holds for the window. Those change only where
// the window really repainted, unlike a fresh paint of the component. On the virtual display a window unit is a pixel.
class OnScreen
{
public:
    // False when there is no display to open a window on.
    static bool available();

    explicit OnScreen (juce::Component& component);
    ~OnScreen();

    // The pointer at a point of the window (outside it, too), in window coordinates.
    void pointerTo (juce::Point<float> p);

    // What the window shows in an area of it, read back from the X server; invalid if it cannot be read.
    juce::Image shown (juce::Rectangle<int> area) const;

    // Runs the message loop until the window shows the picture in the area, or a generous time is up. On a
    // mismatch writes what it showed and what was expected to the build's renders folder under the name.
    ::testing::AssertionResult comesToShow (const juce::Image& picture, juce::Rectangle<int> area,
                                            const juce::String& name);

private:
    // Runs the message loop until done() holds or a generous time is up, asking every few milliseconds.
    // JUCE reads the server's events only when more arrive, and a request of its that waits for a reply
    // takes in those sent meanwhile, so they can wait unread; each time it asks, the window is sent an
    // event it ignores, which has it read them all.
    bool runUntil (const std::function<bool()>& done);
    void nudge();

    juce::Component& component;
    _XDisplay* display = nullptr;
    unsigned long nudgeType = 0;

    JUCE_DECLARE_NON_COPYABLE (OnScreen)
};

// Every pixel within the rounding of a partial repaint per colour channel; alpha is not compared, as the
// screen has none.
bool samePixels (const juce::Image& a, const juce::Image& b);
} // namespace cardtest
