// Counts every allocation made through operator new in the program that compiles
// support/counted_new.cpp among its own sources (one program: it replaces the global allocator).
#pragma once

#include <atomic>

namespace testing_support {

// How many times operator new, in any of its forms, has been called.
extern std::atomic<long> newCalls;

}  // namespace testing_support
