// An input script's JSON text, as a headless run reads it from --input.
#include "engine/input/InputScript.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto script = engine::InputScript::Parse(fuzz::Text(data, size), "fuzz.json", error);
  if (!script && error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
