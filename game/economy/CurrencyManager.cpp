/*
 * Keeps the amounts in one list of records and sends writes down a single path: the public setters
 * call Change, which updates and saves the record and then announces it now, later or not at all.
 * OnAwake fills the list from the store before it listens for the start of the game, when
 * GameStarted announces the loaded amounts. The static calls need a live manager; without one they
 * log an error, reads give -1 and writes change nothing.
 */
#include "game/economy/CurrencyManager.h"

#include <cmath>

#include <set>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/store/StoreService.h"
#include "game/spine/FeatureEvents.h"
#include "game/utils/NumberText.h"

namespace Orvane {
namespace {
using KobResources::KobUtils::NumberText;

std::string_view Normalised(std::string_view name) {
  return name.empty() ? std::string_view(CurrencyManager::DefaultCurrencyName) : name;
}
bool IsDefault(std::string_view name) { return Normalised(name) == CurrencyManager::DefaultCurrencyName; }

CurrencyManager* Live() {
  CurrencyManager* live = CurrencyManager::Instance();
  if (!live) engine::Log::Error("[CurrencyManager] No currency manager is loaded");
  return live;
}
}  // namespace

engine::Event<double, double> CurrencyManager::OnCurrencyUpdate;
engine::Event<const std::string&, double, double> CurrencyManager::OnCustomCurrencyUpdate;

// The set holds views of the names, which works because the list does not change during the check.
// Names are compared exactly, so "Gold" and "gold" pass as two currencies.
std::string CurrencyManager::Validate() const {
  std::set<std::string_view> seen;
  for (const CurrencyDefinition& c : startingCurrencies) {
    if (c.name.empty()) return "startingCurrencies: a currency has an empty name (the main one is \"Default\")";
    if (!seen.insert(c.name).second) return "startingCurrencies: the currency \"" + c.name + "\" is listed twice";
  }
  return {};
}

// When the base returns false, this instance neither loads nor listens. "Default" has to be added
// before loading, because LoadCurrencies makes records only for what is in startingCurrencies.
bool CurrencyManager::OnAwake() {
  if (!SingletonBase::OnAwake()) return false;
  bool hasDefault = false;
  for (const CurrencyDefinition& c : startingCurrencies) hasDefault = hasDefault || c.name == DefaultCurrencyName;
  if (!hasDefault) startingCurrencies.emplace_back(DefaultCurrencyName, 0.0);
  LoadCurrencies();
  ListenForLife(LevelEvents::OnStartGame, [this] { GameStarted(); });
  return true;
}

void CurrencyManager::LoadCurrencies() {
  engine::KeyValueStore& store = engine::Store();
  for (const CurrencyDefinition& entry : startingCurrencies) {
    CurrencyDefinition clone = entry;
    const std::string key = CurrencyList::StoreKeyOf(entry.name);
    // The starting amount is passed as the text for a key with nothing stored, so both cases go
    // through the same parse: a start of 50 becomes "50" and reads back as 50. Loading writes
    // nothing to the store.
    const std::string text = store.GetString(key, NumberText::Save(entry.value));
    // "nan" and "inf" parse as doubles, but no amount the game counts with is either.
    if (const auto parsed = NumberText::ParseDouble(text); parsed && std::isfinite(*parsed)) {
      clone.value = *parsed;
    } else {
      engine::Log::Warning(
          "[CurrencyManager] Stored amount \"{}\" under {} is not a number; using the starting amount {}", text, key,
          NumberText::Save(entry.value));
    }
    // The stored text holds only the current amount and oldValue stays at its default, so a stored
    // 120 is first announced as a change from 0 to 120.
    currencyList.Insert(std::move(clone));
  }
}

void CurrencyManager::GameStarted() {
  // By index: a listener may create a currency while we walk.
  for (std::size_t i = 0; i < currencyList.Size(); ++i) {
    // This reference stays good when a listener adds a currency, because records do not move.
    const CurrencyDefinition& record = currencyList.At(i).record;
    Raise(record.name, record);
  }
}

void CurrencyManager::Raise(std::string_view name, const CurrencyDefinition& record) {
  if (IsDefault(name)) {
    OnCurrencyUpdate.Raise(record.oldValue, record.value);
  } else if (OnCustomCurrencyUpdate.Count() > 0) {
    OnCustomCurrencyUpdate.Raise(std::string(name), record.oldValue, record.value);
  }
}

// An unknown name gets a record at 0 first, so setting a new currency to 5 leaves oldValue 0 and
// value 5. oldValue has to be taken before value is overwritten. The save comes before any
// announcement, so a listener that sets the same currency again has its amount stored last.
CurrencyDefinition& CurrencyManager::SetCurrencyInternal(double value, std::string_view name) {
  name = Normalised(name);
  CurrencyList::Entry* entry = currencyList.Find(name);
  if (!entry) entry = &currencyList.Insert(CurrencyDefinition(std::string(name), 0.0));
  entry->record.oldValue = entry->record.value;
  entry->record.value = value;
  SaveCurrency(*entry);
  return entry->record;
}

void CurrencyManager::SaveCurrency(const CurrencyList::Entry& entry) {
  engine::Store().SetString(entry.storeKey, NumberText::Save(entry.record.value));
}

double CurrencyManager::GetCurrencyValue(std::string_view name) {
  name = Normalised(name);
  CurrencyManager* live = Live();
  const CurrencyList::Entry* entry = live ? live->currencyList.Find(name) : nullptr;
  if (entry) return entry->record.value;
  // Without a manager Live has already logged, so a failed read gives one error, not two.
  if (live) engine::Log::Error("[CurrencyManager] Currency {} is not initialized yet.", name);
  return -1.0;
}

void CurrencyManager::Change(double value, std::string_view name, Announce announce, float delay) {
  CurrencyManager* live = Live();
  if (!live) return;
  const CurrencyDefinition& record = live->SetCurrencyInternal(value, name);
  if (announce == Announce::Now) Raise(name, record);
  // The routine outlives this call, so it gets its own copy of the name; the record can go by
  // pointer because records stay in place and are not removed.
  if (announce == Announce::Later) engine::StartRoutine(*live, live->Delay(delay, std::string(name), &record));
}

void CurrencyManager::SetCurrency(double value, std::string_view name) { Change(value, name, Announce::Now, 0.0f); }
void CurrencyManager::AddCurrency(double addValue, std::string_view name) {
  Change(GetCurrencyValue(name) + addValue, name, Announce::Now, 0.0f);
}
void CurrencyManager::SetCurrencySilently(double value, std::string_view name) {
  Change(value, name, Announce::Never, 0.0f);
}
void CurrencyManager::AddCurrencySilently(double addValue, std::string_view name) {
  Change(GetCurrencyValue(name) + addValue, name, Announce::Never, 0.0f);
}
void CurrencyManager::SetCurrencyDelayed(double value, float delay, std::string_view name) {
  Change(value, name, Announce::Later, delay);
}
void CurrencyManager::AddCurrencyDelayed(double addValue, float delay, std::string_view name) {
  Change(GetCurrencyValue(name) + addValue, name, Announce::Later, delay);
}

// The record is read when the wait ends, so a change made meanwhile shows in the announcement.
engine::Routine CurrencyManager::Delay(float time, std::string name, const CurrencyDefinition* record) {
  co_await engine::Seconds(time);
  // Example: two delayed adds of 5 to 10 coins, both made before the first wait ends, leave
  // oldValue 15 and value 20, so both announcements say 15 to 20.
  Raise(name, *record);
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::CurrencyManager);
