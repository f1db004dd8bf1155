/*
 * Stores records in a deque and indexes them by name with pointers into it; appending to a deque
 * leaves those pointers valid.
 */
#include "game/economy/CurrencyList.h"

namespace Orvane {

std::string CurrencyList::StoreKeyOf(std::string_view name) {
  std::string key = "Currency-";
  key += name;
  return key;
}

CurrencyList::Entry* CurrencyList::Find(std::string_view name) {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

CurrencyList::Entry& CurrencyList::Insert(CurrencyDefinition record) {
  if (Entry* existing = Find(record.name)) return *existing;
  // Built first, because the next statement moves the name away.
  std::string key = StoreKeyOf(record.name);
  Entry& entry = entries_.emplace_back(Entry{std::move(record), std::move(key)});
  byName_.emplace(entry.record.name, &entry);
  return entry;
}

}  // namespace Orvane
