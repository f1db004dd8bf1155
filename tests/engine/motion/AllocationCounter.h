#pragma once
// Counts global operator new calls in the test program, for zero-allocation checks.
namespace test {
long AllocationCount();
}
