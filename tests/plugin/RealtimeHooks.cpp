/*
 * Counts heap allocations and lock calls per thread. It replaces the process's malloc family and
 * every form of operator new and delete, and defines the __wrap_ lock functions that the linker
 * routes pthread and semaphore calls to. Each hook bumps a thread-local total only while that
 * thread is armed, then forwards to glibc's allocator or to the real lock function.
 * ScopedRealtimeWatch arms the thread on construction, remembers the total at that moment and
 * reports the difference from counts(); its destructor disarms the thread. Frees are forwarded
 * without being counted.
 */
#include "RealtimeHooks.h"

#include <cstddef>
#include <cstdlib>
#include <new>
#include <pthread.h>
#include <semaphore.h>

// The malloc family is replaced for the whole process (glibc's own entry
// points stay reachable as __libc_*), operator new on top of it. Lock calls
// are caught with the linker's --wrap, which covers this executable's code
// and the statically linked JUCE.
extern "C"
{
// These reach the real allocator without passing back through the replacements below, which would
// otherwise call themselves.
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
void __libc_free (void*);
}

namespace
{
// Both are per thread, so a watch on one thread sees nothing another thread does; total only
// grows, and a watch works from differences.
thread_local bool armed = false;
thread_local realtime::Counts total;

void countAllocation() noexcept
{
    if (armed)
        ++total.allocations;
}

void countLock() noexcept
{
    if (armed)
        ++total.locks;
}

void* allocateOrThrow (std::size_t size)
{
    countAllocation();

    // A zero-byte request becomes one byte so operator new still returns a distinct non-null
    // pointer, as C++ requires.
    if (auto* p = __libc_malloc (size == 0 ? 1 : size))
        return p;

    // Failure is reported by throwing std::bad_alloc, as the throwing operator new forms must.
    throw std::bad_alloc();
}

void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    countAllocation();

    // The alignment goes to memalign as its first argument; size zero is raised to one as in
    // allocateOrThrow.
    if (auto* p = __libc_memalign ((std::size_t) alignment, size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}
} // namespace

namespace realtime
{
// start is copied from total before arming, so the counts begin at zero for this watch.
ScopedRealtimeWatch::ScopedRealtimeWatch() : start (total)
{
    armed = true;
}

ScopedRealtimeWatch::~ScopedRealtimeWatch()
{
    armed = false;
}

Counts ScopedRealtimeWatch::counts() const
{
    // For example, 5 allocations in total when the watch started and 8 now give 3.
    return { total.allocations - start.allocations, total.locks - start.locks };
}
} // namespace realtime

extern "C"
{
void* malloc (size_t size)
{
    // The call is counted before forwarding, whatever the size, including 0.
    countAllocation();
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
    countAllocation();
    return __libc_calloc (count, size);
}

// realloc counts as one allocation whatever it does, including shrinking or being given a null
// pointer.
void* realloc (void* p, size_t size)
{
    countAllocation();
    return __libc_realloc (p, size);
}

void* memalign (size_t alignment, size_t size)
{
    countAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (size_t alignment, size_t size)
{
    countAllocation();
    // aligned_alloc is served by the same memalign entry point.
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, size_t alignment, size_t size)
{
    // The count is taken before the attempt, so a failed request is still counted.
    countAllocation();
    *result = __libc_memalign (alignment, size);
    return *result != nullptr ? 0 : 12; // ENOMEM
}

// Frees are forwarded without touching the counters.
void free (void* p)
{
    __libc_free (p);
}

// Under --wrap the linker resolves these to the original lock functions, while calls to the plain
// names land in the __wrap_ versions below.
int __real_pthread_mutex_lock (pthread_mutex_t*);
int __real_pthread_mutex_trylock (pthread_mutex_t*);
int __real_pthread_rwlock_rdlock (pthread_rwlock_t*);
int __real_pthread_rwlock_wrlock (pthread_rwlock_t*);
int __real_pthread_spin_lock (pthread_spinlock_t*);
int __real_sem_wait (sem_t*);

int __wrap_pthread_mutex_lock (pthread_mutex_t* m)
{
    countLock();
    return __real_pthread_mutex_lock (m);
}

// trylock is counted as a lock call even when it returns without taking the lock.
int __wrap_pthread_mutex_trylock (pthread_mutex_t* m)
{
    countLock();
    return __real_pthread_mutex_trylock (m);
}

int __wrap_pthread_rwlock_rdlock (pthread_rwlock_t* l)
{
    countLock();
    return __real_pthread_rwlock_rdlock (l);
}

int __wrap_pthread_rwlock_wrlock (pthread_rwlock_t* l)
{
    countLock();
    return __real_pthread_rwlock_wrlock (l);
}

int __wrap_pthread_spin_lock (pthread_spinlock_t* l)
{
    countLock();
    return __real_pthread_spin_lock (l);
}

int __wrap_sem_wait (sem_t* s)
{
    countLock();
    return __real_sem_wait (s);
}
}

void* operator new (std::size_t size)
{
    return allocateOrThrow (size);
}

void* operator new[] (std::size_t size)
{
    return allocateOrThrow (size);
}

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    // The nothrow forms count like the others but return a null result instead of throwing.
    countAllocation();
    return __libc_malloc (size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    countAllocation();
    return __libc_malloc (size == 0 ? 1 : size);
}

void* operator new (std::size_t size, std::align_val_t alignment)
{
    return allocateAlignedOrThrow (size, alignment);
}

void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return allocateAlignedOrThrow (size, alignment);
}

// Every delete form frees through glibc directly, matching the __libc allocations made by the new
// forms above; size and alignment arguments are ignored.
void operator delete (void* p) noexcept
{
    __libc_free (p);
}

void operator delete[] (void* p) noexcept
{
    __libc_free (p);
}

void operator delete (void* p, std::size_t) noexcept
{
    __libc_free (p);
}

void operator delete[] (void* p, std::size_t) noexcept
{
    __libc_free (p);
}

void operator delete (void* p, std::align_val_t) noexcept
{
    __libc_free (p);
}

void operator delete[] (void* p, std::align_val_t) noexcept
{
    __libc_free (p);
}

void operator delete (void* p, std::size_t, std::align_val_t) noexcept
{
    __libc_free (p);
}

void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept
{
    __libc_free (p);
}
