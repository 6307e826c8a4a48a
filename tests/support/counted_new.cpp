// The global allocator replaced by one that counts its calls. Every replaceable form is defined
// here, so that no form comes from a sanitizer's runtime beside these: ThreadSanitizer's defines
// them all in one object, which would clash with a partial set.
#include "support/counted_new.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace testing_support {
std::atomic<long> newCalls{0};
}  // namespace testing_support

namespace {

void* counted(std::size_t n) {
    ++testing_support::newCalls;
    return std::malloc(n ? n : 1);
}

void* countedAligned(std::size_t n, std::align_val_t alignment) {
    ++testing_support::newCalls;
    const auto a = static_cast<std::size_t>(alignment);
    // aligned_alloc takes only sizes that are a whole multiple of the alignment.
    return std::aligned_alloc(a, std::max(a, (n + a - 1) / a * a));
}

void* orThrow(void* p) {
    if (!p)
        throw std::bad_alloc();
    return p;
}

}  // namespace

// GCC cannot see that each pair below matches.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    return orThrow(counted(n));
}
void* operator new[](std::size_t n) {
    return orThrow(counted(n));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return counted(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return counted(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return orThrow(countedAligned(n, a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return orThrow(countedAligned(n, a));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return countedAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return countedAligned(n, a);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
