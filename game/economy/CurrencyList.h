#pragma once
// The live currency records in the order they were added. Records never move (the delayed
// announcements keep them) and are never removed; each keeps its store key so a save builds
// no text.
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "game/economy/CurrencyDefinition.h"

namespace Orvane {

class CurrencyList {
 public:
  struct Entry {
    CurrencyDefinition record;
    std::string storeKey;  // "Currency-" + name
  };

  static std::string StoreKeyOf(std::string_view name);

  Entry* Find(std::string_view name);
  // Adds a record unless one of that name exists; returns the one that is there.
  Entry& Insert(CurrencyDefinition record);
  std::size_t Size() const { return entries_.size(); }
  Entry& At(std::size_t index) { return entries_[index]; }

 private:
  std::deque<Entry> entries_;
  std::map<std::string, Entry*, std::less<>> byName_;
};

}  // namespace Orvane
