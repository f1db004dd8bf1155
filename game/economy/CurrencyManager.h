#pragma once
// Every amount the player owns, by currency name, each kept in the store under
// "Currency-" + name and announced on every change. The coins are "Default" (an empty name means
// the same); the ores are "Iron" and "Gold". Amounts are doubles, neither forced whole nor
// non-negative: callers check before they spend.
//
// Amounts are stored as locale-independent text in the general form ("1000000", "12.5", "1e+20")
// that parses back to the same double; older saves in exponent form ("1e+05") read the same. A stored
// text that does not parse, or parses to no finite amount ("nan", "inf"), falls back to the
// starting amount with a warning and stays in the store until the amount next changes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/economy/CurrencyDefinition.h"
#include "game/economy/CurrencyList.h"
#include "game/spine/SingletonBase.h"

namespace Orvane {

class CurrencyManager : public SingletonBase<CurrencyManager> {
  ORVANE_COMPONENT(CurrencyManager)
 public:
  static constexpr const char* DefaultCurrencyName = "Default";

  // Changes of "Default": (oldValue, newValue).
  static engine::Event<double, double> OnCurrencyUpdate;
  // Changes of every other currency: (name as the caller gave it, oldValue, newValue).
  static engine::Event<const std::string&, double, double> OnCustomCurrencyUpdate;

  std::vector<CurrencyDefinition> startingCurrencies;  // in order; "Default" is added if missing

  void Reflect(engine::Visitor& v) override {
    SingletonBase::Reflect(v);
    v("startingCurrencies", startingCurrencies);
  }
  std::string Validate() const override;

  // A name without a record logs an error and reads -1.
  static double GetCurrencyValue(std::string_view name = {});
  static void SetCurrency(double value, std::string_view name = {});
  static void AddCurrency(double addValue, std::string_view name = {});
  static void SetCurrencySilently(double value, std::string_view name = {});
  static void AddCurrencySilently(double addValue, std::string_view name = {});
  // Changed and saved at once; announced after `delay` seconds of game time (with the amounts
  // of that moment), unless the manager is switched off or destroyed first.
  static void SetCurrencyDelayed(double value, float delay, std::string_view name = {});
  static void AddCurrencyDelayed(double addValue, float delay, std::string_view name = {});
  // The main currency: reading is GetCurrencyValue(""), writing is SetCurrency(value, "").
  static double Currency() { return GetCurrencyValue(); }
  static void Currency(double value) { SetCurrency(value); }

  CurrencyList currencyList;

 protected:
  bool OnAwake() override;

 private:
  enum class Announce { Now, Never, Later };

  static void Change(double value, std::string_view name, Announce announce, float delay);
  static void Raise(std::string_view name, const CurrencyDefinition& record);
  CurrencyDefinition& SetCurrencyInternal(double value, std::string_view name);
  void SaveCurrency(const CurrencyList::Entry& entry);
  void LoadCurrencies();
  void GameStarted();
  engine::Routine Delay(float time, std::string name, const CurrencyDefinition* record);
};

}  // namespace Orvane
