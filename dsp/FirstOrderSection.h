#pragma once

namespace ostrel
{

/** A first-order IIR section; every filter of the leveler is one of these. */
struct FirstOrderSection
{
    double fs = 48000.0;
    double b0 = 1.0;
    double b1 = 0.0;
    double a1 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;

    double process (double x) noexcept
    {
        const double y = (b0 * x + b1 * x1) - a1 * y1;
        x1 = x;
        y1 = y;
        return y;
    }

    /** Leaves x1 and y1 as they are. */
    void setIdentity() noexcept
    {
        b0 = 1.0;
        b1 = 0.0;
        a1 = 0.0;
    }

    void reset() noexcept
    {
        x1 = 0.0;
        y1 = 0.0;
    }

    /** Bilinear (s + g*wa) / (s + wa): gain g at 0 Hz, unity at high frequencies. Corner in rad/s. */
    void setLowShelf (double omega, double gainAtDc) noexcept;

    /** Bilinear s / (s + wa). Corner in rad/s. */
    void setHighPass (double omega) noexcept;
};

} // namespace ostrel
