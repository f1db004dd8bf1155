#pragma once
// Designer assets: plain tables loaded from content/tables/*.json, shared by every reference.
// A file names its type: {"type": "PowerUpgradeTable", ...fields}.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"

namespace engine {

#define ORVANE_ASSET(Name)                        \
 public:                                          \
  static constexpr const char* kTypeName = #Name; \
  const char* TypeName() const override { return kTypeName; }

class Asset {
 public:
  static constexpr const char* kTypeName = "Asset";
  virtual ~Asset() = default;
  virtual const char* TypeName() const { return kTypeName; }
  virtual void Reflect(Visitor&) {}
  // Called once after the fields are read; returns an error text for an invalid table.
  virtual std::string Validate() const { return {}; }
  const std::string& Path() const { return path_; }

 private:
  friend class ContentLibrary;
  std::string path_;
};

struct AssetType {
  std::string name;
  std::unique_ptr<Asset> (*create)() = nullptr;
  bool (*isInstance)(const Asset&) = nullptr;
};

class AssetRegistry {
 public:
  template <class T>
  static const AssetType& Register() {
    auto t = std::make_unique<AssetType>();
    t->name = T::kTypeName;
    t->create = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
    t->isInstance = [](const Asset& a) { return dynamic_cast<const T*>(&a) != nullptr; };
    return Add(std::move(t));
  }
  static const AssetType* Find(std::string_view name);
  // True when `type` is `base` or derives from it (found through a created sample).
  static bool IsA(const AssetType& type, std::string_view baseName);

 private:
  static const AssetType& Add(std::unique_ptr<AssetType> t);
};

#define ORVANE_REGISTER_ASSET(Type) ORVANE_REGISTER_ASSET_AT(Type, __COUNTER__)
#define ORVANE_REGISTER_ASSET_AT(Type, n) ORVANE_REGISTER_ASSET_NAMED(Type, n)
#define ORVANE_REGISTER_ASSET_NAMED(Type, n) \
  static const ::engine::AssetType& orvane_registered_asset_##n = ::engine::AssetRegistry::Register<Type>()

}  // namespace engine
