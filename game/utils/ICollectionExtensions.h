#pragma once
// Presence-and-size tests of a collection that may be missing (a null pointer).
namespace KobResources::KobUtils {

class ICollectionExtensions {
 public:
  template <class C>
  static bool IsValidAndNotEmpty(const C* collection) {
    return collection && !collection->empty();
  }
  template <class C>
  static bool IsInvalidOrEmpty(const C* collection) {
    return !IsValidAndNotEmpty(collection);
  }
};

}  // namespace KobResources::KobUtils
