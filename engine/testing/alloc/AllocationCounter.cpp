/*
 * Routes the global operator new and delete through malloc and free, adding to a counter for each
 * allocation while counting is on. The operators and AllocationCounter share two atomics, so
 * allocations on any thread are counted. Frees are not counted, so the result is the number of
 * allocations made and not of blocks still held.
 */
#include "engine/testing/alloc/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace engine::testing {
namespace {

std::atomic<bool> counting{false};
std::atomic<std::uint64_t> allocations{0};

// Must not allocate itself, as it runs inside operator new. Relaxed order is enough for a plain
// tally that guards no other data.
void note() {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}

void* allocate(std::size_t size) noexcept {
    note();
    // malloc(0) may return null, which orThrow would take for a failure, so an empty request asks
    // for one byte.
    return std::malloc(size ? size : 1);
}

void* allocateAligned(std::size_t size, std::align_val_t align) noexcept {
    note();
    // Rounds up to the next multiple: 20 bytes at alignment 16 become 35 / 16 * 16 = 32. A size of
    // 0 stays 0 and is replaced by one full alignment below.
    const std::size_t alignment = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    return std::aligned_alloc(alignment, rounded ? rounded : alignment);
}

// Separates the throwing forms from the nothrow ones, which return the null as it is.
void* orThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void AllocationCounter::start() {
    // Resets before switching on, so that a count made just after the switch is not wiped out.
    allocations.store(0, std::memory_order_relaxed);
    counting.store(true, std::memory_order_relaxed);
}

std::uint64_t AllocationCounter::stop() {
    counting.store(false, std::memory_order_relaxed);
    return allocations.load(std::memory_order_relaxed);
}

std::uint64_t AllocationCounter::count() { return allocations.load(std::memory_order_relaxed); }

}  // namespace engine::testing

using engine::testing::allocate;
using engine::testing::allocateAligned;
using engine::testing::orThrow;

// Every replaceable form, so each allocation pairs with malloc/free.
void* operator new(std::size_t size) { return orThrow(allocate(size)); }
void* operator new[](std::size_t size) { return orThrow(allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return orThrow(allocateAligned(size, align)); }
void* operator new[](std::size_t size, std::align_val_t align) { return orThrow(allocateAligned(size, align)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
// free also takes memory from aligned_alloc, so the alignment is not needed here.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
