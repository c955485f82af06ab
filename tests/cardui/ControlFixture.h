/*
 * Test helpers for driving the card's controls without a real host or window. The message-pump
 * functions deliver queued messages and timer callbacks so that asynchronous updates land before a
 * test checks them. FixtureProcessor supplies one parameter of each kind a control can bind to.
 * HostLog records, per parameter, the gesture and value notifications a host would receive.
 * Pointer feeds synthesised mouse events straight into a component's handlers, and testTheme gives
 * every colour it sets a distinct value.
 */
#pragma once

#include "cardui/Theme.h"
#include "tests/cardui/ParameterHost.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

namespace juce
{
// JUCE's own message pump; the build has no modal loops, so runDispatchLoopUntil is absent.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace cardtest
{
// Delivers every message already posted, and those they post in turn.
inline void pumpMessages()
{
    // The cap of 100 stops a message that keeps reposting itself from looping forever; with true
    // passed, the call returns false once the queue is empty, which ends the loop early.
    for (int i = 0; i < 100 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

// Runs the message loop, timer callbacks included, until done() holds or the
// time is up.
inline void runMessageLoopUntil (const std::function<bool()>& done, int timeoutMs)
{
    // The deadline is taken once, so a slow done() or a slow dispatch still counts against the
    // timeout.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    // When nothing is queued, the loop sleeps 1 ms rather than spinning, which gives pending
    // timers time to come due.
    while (! done() && juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

// A processor holding one parameter of each kind the card's controls bind to.
class FixtureProcessor : public ParameterHost
{
public:
    // createLayout is static, so the layout is built before the base constructor needs it.
    FixtureProcessor() : ParameterHost ("Fixture", createLayout()) {}

    static juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        // Level runs from 0 to 1 and shows as a whole percentage, so 0.5 reads "50" and 0.004
        // reads "0".
        layout.add (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { "level", 1 }, "Level", juce::NormalisableRange<float> (0.0f, 1.0f), 0.5f,
            juce::AudioParameterFloatAttributes().withStringFromValueFunction (
                [] (float v, int) { return juce::String (juce::roundToInt (v * 100.0f)); })));
        // Drive runs from -24 to 24 with one decimal and a unit, so the default 0 reads "0.0 dB".
        layout.add (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { "drive", 1 }, "Drive", juce::NormalisableRange<float> (-24.0f, 24.0f), 0.0f,
            juce::AudioParameterFloatAttributes().withStringFromValueFunction (
                [] (float v, int) { return juce::String (v, 1) + " dB"; })));
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "flag", 1 }, "Flag", false));
        // The choice parameters with two, three and four options all start on their first option,
        // "A".
        layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "two", 1 }, "Two",
                                                                  juce::StringArray { "A", "B" }, 0));
        layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "three", 1 }, "Three",
                                                                  juce::StringArray { "A", "B", "C" }, 0));
        layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "four", 1 }, "Four",
                                                                  juce::StringArray { "A", "B", "C", "D" }, 0));
        return layout;
    }
};

// What the host sees of one parameter: '<' a gesture begins, 'v' a value
// arrives, '>' the gesture ends.
class HostLog : private juce::AudioProcessorParameter::Listener
{
public:
    // The parameter must outlive the log, because the destructor unregisters through this
    // reference.
    explicit HostLog (juce::AudioProcessorParameter& p) : param (p) { param.addListener (this); }
    ~HostLog() override { param.removeListener (this); }

    std::string events;

private:
    // Each notification appends one 'v' whatever the index or value, so a press, two moves and a
    // release log as "<vv>".
    void parameterValueChanged (int, float) override { events += 'v'; }
    void parameterGestureChanged (int, bool starting) override { events += starting ? '<' : '>'; }

    juce::AudioProcessorParameter& param;
};

// Synthesised pointer events on one component, as the framework would send them.
struct Pointer
{
    juce::Component& target;
    // The press point is in the target's local coordinates, and every offset is measured from it.
    juce::Point<float> down { 200.0f, 20.0f };

    juce::MouseEvent event (juce::Point<float> at, juce::ModifierKeys mods, int clicks = 1, bool dragged = false) const
    {
        const auto now = juce::Time::getCurrentTime();
        // The event and its originator are both the target, the mouse-down position is always
        // down, and the press time equals the event time.
        return { juce::Desktop::getInstance().getMainMouseSource(), at, mods, juce::MouseInputSource::defaultPressure,
                 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, down, now, clicks, dragged };
    }

    juce::MouseEvent at (float dx, float dy, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier) const
    {
        // Any nonzero offset marks the event as dragged, so at (0, 0) is never a drag.
        return event (down.translated (dx, dy), mods, 1, dx != 0.0f || dy != 0.0f);
    }

    void press (juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        // This calls the handler directly, so no window, peer or hit test is involved.
        target.mouseDown (event (down, mods));
    }

    void moveTo (float dx, float dy, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        target.mouseDrag (at (dx, dy, mods));
    }

    void release (float dx = 0.0f, float dy = 0.0f, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        target.mouseUp (at (dx, dy, mods));
    }

    void click (juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        press (mods);
        // The release lands on the press point with the same modifiers, so it is reported as not
        // dragged.
        release (0.0f, 0.0f, mods);
    }

    void wheel (float deltaY, juce::ModifierKeys mods = {}, float deltaX = 0.0f)
    {
        // Value-initialising the details leaves the reversed, smooth and inertial flags false.
        juce::MouseWheelDetails details {};
        details.deltaX = deltaX;
        details.deltaY = deltaY;
        target.mouseWheelMove (event (down, mods), details);
    }
};

inline const juce::ModifierKeys right { juce::ModifierKeys::rightButtonModifier };
inline const juce::ModifierKeys ctrlClick { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier };
inline const juce::ModifierKeys shiftDrag { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier };

// Opaque, distinct colours, so a render shows which one was used.
inline cardui::Theme testTheme()
{
    // Only these seven colours are set; every other field keeps the Theme's default.
    cardui::Theme t;
    t.text = juce::Colour (0xff101820);
    t.textDim = juce::Colour (0xff506070);
    t.hover = juce::Colour (0xffe0e0e0);
    t.pillOff = juce::Colour (0xff3050a0);
    t.pillOffText = juce::Colour (0xfff0f0f0);
    t.pillOn = juce::Colour (0xff20c040);
    t.pillOnText = juce::Colour (0xff000000);
    return t;
}
} // namespace cardtest
