#pragma once

// Counts heap allocations and lock calls made on the current thread while a
// ScopedRealtimeWatch is alive. The counting hooks live in RealtimeHooks.cpp.
namespace realtime
{
struct Counts
{
    int allocations = 0;
    int locks = 0;
};

class ScopedRealtimeWatch
{
public:
    ScopedRealtimeWatch();
    ~ScopedRealtimeWatch();

    // What happened on this thread since construction.
    Counts counts() const;

private:
    Counts start;
};
} // namespace realtime
