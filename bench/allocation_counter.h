#pragma once

// Counting the heap allocations a piece of code makes: every allocation of the process goes
// through malloc, calloc, realloc or the aligned forms (operator new and Qt's containers among
// them), which allocation_counter.cpp replaces by counting ones that hand on to glibc.
// Sanitizers bring allocators of their own; there nothing is counted.
namespace AllocationCount {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCounted = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCounted = false;
#else
constexpr bool kCounted = true;
#endif
#else
constexpr bool kCounted = true;
#endif

// Counts from zero until Stop, which gives the count.
void Start();
long Stop();

} // namespace AllocationCount
