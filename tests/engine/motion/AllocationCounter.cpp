// The test program's replacements of operator new and delete, which count allocations.
#define ORVANE_ALLOCATION_COUNTER_DEFINITIONS
#include "support/AllocationCounter.h"
