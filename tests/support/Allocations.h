#pragma once
// Counts the allocations made through operator new while a scope lasts, for the tests that hold a
// steady frame to allocating nothing. The test program replaces the global operator new once
// (Allocations.cpp); it counts only while a CountAllocations is alive.
//   test::CountAllocations count;
//   e.frame(1.f / 60);
//   EXPECT_EQ(count.made(), 0);
namespace test {

// Under the address sanitizer its own allocator stands in for operator new: nothing is counted there.
bool allocationsCounted();

class CountAllocations {
 public:
  CountAllocations();
  ~CountAllocations();
  CountAllocations(const CountAllocations&) = delete;
  CountAllocations& operator=(const CountAllocations&) = delete;
  long made() const;

 private:
  long before_;
};

}  // namespace test
