/*
 * Replaces malloc, calloc, realloc and the aligned forms with functions that add one to a counter
 * while counting is on, then pass the request to glibc's own entry points. Start zeroes the
 * counter and turns counting on; Stop turns it off and returns the total. Under an address
 * sanitizer nothing is replaced, so Stop returns zero.
 */
#include "allocation_counter.h"

#include <atomic>
#include <cstddef>

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

[[maybe_unused]] void Count() {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

void AllocationCount::Start() {
    // Zeroed before counting starts, so no call is added to the previous run's total.
    allocations = 0;
    counting = true;
}

long AllocationCount::Stop() {
    counting = false;
    return allocations;
}

#if defined(__SANITIZE_ADDRESS__)
#define RUROZU_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUROZU_SANITIZED 1
#endif
#endif

#ifndef RUROZU_SANITIZED
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

void* malloc(std::size_t n) noexcept {
    Count();
    return __libc_malloc(n);
}

void* calloc(std::size_t n, std::size_t size) noexcept {
    Count();
    return __libc_calloc(n, size);
}

void* realloc(void* p, std::size_t n) noexcept {
    Count();
    return __libc_realloc(p, n);
}

void* memalign(std::size_t align, std::size_t n) noexcept {
    Count();
    return __libc_memalign(align, n);
}

// Counted once, by going through memalign.
void* aligned_alloc(std::size_t align, std::size_t n) noexcept {
    return memalign(align, n);
}

int posix_memalign(void** p, std::size_t align, std::size_t n) noexcept {
    void* q = memalign(align, n);
    if (!q) return 12; // ENOMEM
    *p = q;
    return 0;
}
}
#endif
