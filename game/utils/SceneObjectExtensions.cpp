#include "game/utils/SceneObjectExtensions.h"

#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/ObjectPath.h"
#include "game/utils/NumberText.h"

namespace KobResources::KobUtils {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the UTF-8 sequence at text[i] and moves i past it; a malformed byte reads as U+FFFD.
char32_t NextCodepoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead >= 0xF8) return U'\uFFFD';
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || !IsContinuation(static_cast<unsigned char>(text[i]))) return U'\uFFFD';
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return cp;
}

// The sum of the text's UTF-16 code units: a character beyond the basic plane counts as its two
// surrogates, so the identifier does not depend on how the name is encoded in memory.
float SumOfUtf16CodeUnits(std::string_view text) {
  float sum = 0.0f;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodepoint(text, i);
    if (cp < 0x10000) {
      sum += static_cast<float>(cp);
    } else {
      sum += static_cast<float>(0xD800 + ((cp - 0x10000) >> 10));
      sum += static_cast<float>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return sum;
}

// The whole UTF-8 sequences of the first and last characters, so the text never ends mid-character.
std::string_view FirstCharacter(std::string_view text) {
  std::size_t end = 1;
  while (end < text.size() && IsContinuation(static_cast<unsigned char>(text[end]))) ++end;
  return text.substr(0, end);
}
std::string_view LastCharacter(std::string_view text) {
  std::size_t begin = text.size() - 1;
  while (begin > 0 && IsContinuation(static_cast<unsigned char>(text[begin]))) --begin;
  return text.substr(begin);
}

}  // namespace

std::string SceneObjectExtensions::GetPath(const engine::Object& obj) { return engine::ObjectPath(obj); }

std::string SceneObjectExtensions::GetUniqueID(const engine::Object& obj) {
  const std::string path = GetPath(obj);
  float sum = SumOfUtf16CodeUnits(path);
  const glm::vec3 p = obj.GetTransform().Position();
  sum += p.x * 100.0f + p.y * 1000.0f + p.z * 10000.0f;
  std::string id = NumberText::Save(sum);
  if (!path.empty()) id.append(FirstCharacter(path)).append(LastCharacter(path));
  return id;
}

}  // namespace KobResources::KobUtils
