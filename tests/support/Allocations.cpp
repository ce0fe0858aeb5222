#include "support/Allocations.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define COUNTING_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COUNTING_ALLOCATIONS 0
#endif
#endif
#ifndef COUNTING_ALLOCATIONS
#define COUNTING_ALLOCATIONS 1
#endif

namespace {
// Counted on the thread that counts: the texture decoders of a window test allocate on their own.
thread_local int tCounting = 0;
thread_local long tAllocations = 0;
}  // namespace

#if COUNTING_ALLOCATIONS
// GCC sees free() meet the pointer of an inlined operator new and warns, though this pair is ours:
// the replacement new takes its memory from malloc.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  if (tCounting) ++tAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace test {

bool allocationsCounted() { return COUNTING_ALLOCATIONS; }

CountAllocations::CountAllocations() : before_(tAllocations) { ++tCounting; }
CountAllocations::~CountAllocations() { --tCounting; }
long CountAllocations::made() const { return tAllocations - before_; }

}  // namespace test
