/*
 * Writes and reads the saved cells of a terrain as text. Parse sizes two parallel tables to the
 * grid, walks the text from one "(" to the next and hands each piece to ReadEntry, which splits
 * it, repairs bad fields and fills one slot. Find answers from those tables, so it gives null
 * until Parse has run, and a later Parse invalidates the pointers Find returned.
 */
#include "game/mining/TerrainSaveText.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>

#include "engine/core/FloatChars.h"

namespace Orvane {
namespace {

constexpr std::size_t kFields = 5;

// The whole field must be a number: "2x" puts 2 in out and still returns false, so a caller that
// goes on has to restore its default.
bool ReadInt(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool ReadFloat(std::string_view text, float& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = engine::FloatFromChars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out);
}

// Splits at ';' into at most kFields parts; returns how many parts there were (may exceed kFields).
std::size_t Split(std::string_view entry, std::array<std::string_view, kFields>& parts) {
  std::size_t count = 0;
  while (true) {
    const std::size_t semi = entry.find(';');
    if (count < kFields) parts[count] = entry.substr(0, semi);
    ++count;
    if (semi == std::string_view::npos) return count;
    entry.remove_prefix(semi + 1);
  }
}

}  // namespace

void TerrainSaveText::AppendEntry(std::string& text, int gridX, int gridY, float state, int iron, int gold) {
  // fmt never follows the C or C++ locale unless asked to, so the full stop is fixed. Formatted on
  // the stack and appended at once: a field of thousands of blocks is saved in one frame.
  char entry[96];
  const auto out = fmt::format_to_n(entry, sizeof entry, "({};{};{:.7g};{};{})", gridX, gridY,
                                    static_cast<double>(state), iron, gold);
  // out.size is the length the full text needs, which may exceed the buffer; the smaller value
  // keeps the read inside entry.
  text.append(entry, std::min(out.size, sizeof entry));
}

void TerrainSaveText::Parse(std::string_view text, int columns, int rows) {
  columns_ = columns > 0 ? columns : 0;
  rows_ = rows > 0 ? rows : 0;
  const std::size_t size = static_cast<std::size_t>(columns_) * rows_;
  cells_.assign(size, SavedCell{});
  present_.assign(size, 0);
  damaged_ = 0;
  firstDamage_.clear();
  std::size_t at = text.find('(');
  while (at != std::string_view::npos) {
    const std::size_t close = text.find(')', at + 1);
    const std::size_t reopen = text.find('(', at + 1);
    // An entry is closed only if its ")" comes before the next "(". In "(1;2(3;4;1;0;0)" the first
    // piece is "1;2", unclosed, and reading resumes at the second "(".
    const bool closed = close != std::string_view::npos && (reopen == std::string_view::npos || close < reopen);
    const std::size_t end = closed ? close : reopen;
    ReadEntry(text.substr(at + 1, end == std::string_view::npos ? std::string_view::npos : end - at - 1), closed);
    at = reopen;
  }
}

void TerrainSaveText::ReadEntry(std::string_view entry, bool closed) {
  std::array<std::string_view, kFields> parts;
  const std::size_t count = Split(entry, parts);
  bool damaged = !closed || count != kFields;
  int x = 0, y = 0;
  if (count < 2 || !ReadInt(parts[0], x) || !ReadInt(parts[1], y)) {
    NoteDamage(entry);
    return;
  }
  SavedCell cell;
  if (count > 2 && !ReadFloat(parts[2], cell.state)) damaged = true, cell.state = 1.0f;
  if (count > 3 && !ReadInt(parts[3], cell.ironOres)) damaged = true, cell.ironOres = 0;
  if (count > 4 && !ReadInt(parts[4], cell.goldOres)) damaged = true, cell.goldOres = 0;
  if (cell.ironOres < 0 || cell.goldOres < 0 || cell.state < 0.0f || cell.state > 1.0f) {
    damaged = true;
    cell.ironOres = std::max(cell.ironOres, 0);
    cell.goldOres = std::max(cell.goldOres, 0);
    cell.state = std::clamp(cell.state, 0.0f, 1.0f);
  }
  // Noted before the grid check, so a damaged entry outside the grid is counted too.
  if (damaged) NoteDamage(entry);
  if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return;
  // Slots run row by row: with 10 columns, x 3 and y 5 give 5 * 10 + 3 = 53.
  const std::size_t slot = static_cast<std::size_t>(y) * columns_ + x;
  if (present_[slot]) return;  // the first entry of a cell wins
  present_[slot] = 1;
  cells_[slot] = cell;
}

void TerrainSaveText::NoteDamage(std::string_view entry) {
  // Only the first damage keeps its text, cut to 40 characters; the "(" is put back because entry
  // starts after it.
  if (damaged_++ == 0) firstDamage_ = fmt::format("({}", entry.substr(0, 40));
}

const SavedCell* TerrainSaveText::Find(int gridX, int gridY) const {
  if (gridX < 0 || gridY < 0 || gridX >= columns_ || gridY >= rows_) return nullptr;
  const std::size_t slot = static_cast<std::size_t>(gridY) * columns_ + gridX;
  return present_[slot] ? &cells_[slot] : nullptr;
}

}  // namespace Orvane
