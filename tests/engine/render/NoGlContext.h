#pragma once
// What a test that needs a GLES 3 context does when none can be made: it skips with the reason,
// unless the run promises a context (ORVANE_REQUIRE_GL=1, which ./test sets beside its offscreen
// driver). There a missing context fails the test, so a broken driver set-up cannot pass as a row
// of skipped tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace engine::testing_support {

inline bool GlRequired() {
  const char* value = std::getenv("ORVANE_REQUIRE_GL");
  return value != nullptr && std::string_view(value) == "1";
}

}  // namespace engine::testing_support

// Ends the current test: failed when a context is required, skipped otherwise. `why` says what
// went wrong (the context's error).
#define ORVANE_NO_GL_CONTEXT(why)                                                           \
  do {                                                                                      \
    if (::engine::testing_support::GlRequired())                                            \
      GTEST_FAIL() << "no GLES 3 context, and ORVANE_REQUIRE_GL=1 requires one: " << (why); \
    GTEST_SKIP() << "no GLES 3 context here: " << (why);                                    \
  } while (false)
