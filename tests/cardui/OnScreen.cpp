#include "tests/cardui/OnScreen.h"

#include "tests/cardui/CardTestSupport.h"
#include "tests/cardui/ControlFixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>

namespace cardtest
{
namespace
{
// A window repaints a part of itself with its origin at that part, and gradients then round apart: a
// badge's radial gradient by up to 6. Anything the window fails to show differs by far more: a stale value
// text by hundreds, a missing hover or pill highlight by 20 and more.
constexpr int tolerance = 8;

// A virtual display repaints within a frame or two; the margin is for a loaded machine.
constexpr int timeoutMs = 10000;

// Outside a standalone app JUCE 7 installs no X error handler, so Xlib's own ends the process on the first
// error. A bare virtual X server has no window manager to have named WM_PROTOCOLS and WM_STATE, and JUCE's
// window set-up then asks for properties without a name. Ignore such errors, as JUCE's standalone apps do.
void ignoreXErrors()
{
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
}

// Counts the window's frames. When one is counted, the one before it has painted what was asked of it.
struct Frames : juce::ComponentPeer::VBlankListener
{
    explicit Frames (juce::ComponentPeer& p) : peer (p) { peer.addVBlankListener (this); }
    ~Frames() override { peer.removeVBlankListener (this); }

    void onVBlank() override { ++count; }

    juce::ComponentPeer& peer;
    int count = 0;
};

// The screen's bottom-right corner, which no test's window reaches. Not the top-left one: a new window may
// stand there before it moves where it was put.
juce::Point<int> parking()
{
    return juce::Desktop::getInstance().getDisplays().getTotalBounds (true).getBottomRight() - juce::Point<int> (1, 1);
}

// Moves the server's pointer. JUCE holds its requests to the server until it next paints or asks it for
// something; asking where the pointer is sends them.
void movePointer (juce::Point<int> screenPosition)
{
    juce::Desktop::setMousePosition (screenPosition);
    juce::Desktop::getMousePosition();
}

// One colour channel of a pixel the server gives, its mask's lowest bit the channel's lowest.
juce::uint8 channel (unsigned long pixel, unsigned long mask)
{
    return (juce::uint8) ((pixel & mask) / (mask & (~mask + 1)));
}
} // namespace

bool OnScreen::available()
{
    return ! juce::Desktop::getInstance().getDisplays().displays.isEmpty();
}

OnScreen::OnScreen (juce::Component& c) : component (c)
{
    ignoreXErrors();
    display = XOpenDisplay (nullptr);

    if (display == nullptr)
        ADD_FAILURE() << "cannot open a second connection to the display";
    else
        nudgeType = XInternAtom (display, "OSTREL_TEST_NUDGE", False);

    // The pointer starts off the window, wherever the server or an earlier test left it.
    movePointer (parking());
    component.setTopLeftPosition (20, 20);
    component.addToDesktop (0);
    component.setVisible (true);

    // Until the window has painted itself whole, and once more for the server's exposure of it, which it
    // may read a good while later, a part of it that fails to repaint would still come to show what it
    // should. The window reads the server's events in order, so once it has seen the pointer pass through
    // it, it has seen the exposure too; the frames after that paint all it asked for.
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    movePointer (component.localPointToGlobal (juce::Point<int> (1, 1)));
    const auto entered = runUntil ([&mouse] { return mouse.getComponentUnderMouse() != nullptr; });
    movePointer (parking());
    const auto left = runUntil ([&mouse] { return mouse.getComponentUnderMouse() == nullptr; });

    Frames frames (*component.getPeer());
    const auto painted = runUntil ([&frames] { return frames.count >= 3; });

    if (! (entered && left && painted))
        ADD_FAILURE() << "the window did not follow the pointer through it, or its frames stopped";
}

OnScreen::~OnScreen()
{
    if (component.getPeer() != nullptr)
    {
        // Nothing may stay under a pointer that a later test's window would inherit.
        pointerTo (component.getLocalPoint (nullptr, parking()).toFloat());
        component.removeFromDesktop();
    }

    if (display != nullptr)
        XCloseDisplay (display);
}

void OnScreen::pointerTo (juce::Point<float> p)
{
    // The server's pointer too: whether the pointer is over a component is asked of it.
    movePointer (component.localPointToGlobal (p).roundToInt());
    component.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, {},
                                           juce::MouseInputSource::defaultPressure,
                                           juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
}

juce::Image OnScreen::shown (juce::Rectangle<int> area) const
{
    auto* peer = component.getPeer();

    if (display == nullptr || peer == nullptr)
        return {};

    const auto window = (::Window) peer->getNativeHandle();
    auto* pixels = XGetImage (display, window, area.getX(), area.getY(), (unsigned int) area.getWidth(),
                              (unsigned int) area.getHeight(), AllPlanes, ZPixmap);

    if (pixels == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false, juce::SoftwareImageType());
    juce::Image::BitmapData out (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < area.getHeight(); ++y)
    {
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto p = XGetPixel (pixels, x, y);
            out.setPixelColour (x, y,
                                juce::Colour (channel (p, pixels->red_mask), channel (p, pixels->green_mask),
                                              channel (p, pixels->blue_mask)));
        }
    }

    XDestroyImage (pixels);
    return image;
}

::testing::AssertionResult OnScreen::comesToShow (const juce::Image& picture, juce::Rectangle<int> area,
                                                  const juce::String& name)
{
    juce::Image last;
    const auto shows = runUntil (
        [&]
        {
            last = shown (area);
            return last.isValid() && samePixels (last, picture);
        });

    if (shows)
        return ::testing::AssertionSuccess();

    if (! last.isValid())
        return ::testing::AssertionFailure() << "cannot read the window's pixels in " << area.toString();

    writePng (last, name + "-shown.png");
    writePng (picture, name + "-expected.png");
    return ::testing::AssertionFailure() << "the window does not come to show " << name << " in " << area.toString()
                                         << " within " << timeoutMs << " ms; see " << name << "-shown.png and " << name
                                         << "-expected.png in " << OSTREL_RENDER_DIR;
}

bool OnScreen::runUntil (const std::function<bool()>& done)
{
    auto held = false;
    auto nextLook = juce::Time::getMillisecondCounter();

    runMessageLoopUntil (
        [&]
        {
            if (juce::Time::getMillisecondCounter() < nextLook)
                return false;

            nextLook = juce::Time::getMillisecondCounter() + 5;
            nudge();
            held = done();
            return held;
        },
        timeoutMs);

    return held;
}

void OnScreen::nudge()
{
    auto* peer = component.getPeer();

    if (display == nullptr || peer == nullptr)
        return;

    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = (::Window) peer->getNativeHandle();
    event.xclient.message_type = nudgeType;
    event.xclient.format = 32;
    XSendEvent (display, event.xclient.window, False, NoEventMask, &event);
    XFlush (display);
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    const auto close = [] (juce::uint8 p, juce::uint8 q) { return std::abs ((int) p - (int) q) <= tolerance; };

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = da.getPixelColour (x, y);
            const auto q = db.getPixelColour (x, y);

            if (! (close (p.getRed(), q.getRed()) && close (p.getGreen(), q.getGreen())
                   && close (p.getBlue(), q.getBlue())))
                return false;
        }
    }

    return true;
}
} // namespace cardtest
