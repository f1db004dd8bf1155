#pragma once
// Safe handles to engine-owned things (objects and components). A Ref stores a slot index and a
// generation; once its target is destroyed (from the moment Destroy is called) it reads as null
// instead of dangling. Code that keeps a pointer across frames keeps a Ref.
#include <cstdint>
#include <type_traits>

#include "engine/core/HandlePool.h"

namespace engine {

struct RefHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  friend bool operator==(const RefHandle&, const RefHandle&) = default;
};

class Trackable;

// The process-wide slot table behind every Ref. Main thread only.
class RefTable {
 public:
  static RefHandle Acquire(Trackable* target) { return slots_.Add(target); }
  // From now on the handle reads as null, and its slot may serve another target; releasing a
  // handle that is already invalid does nothing.
  static void Invalidate(RefHandle handle) { slots_.Remove(handle); }
  static void Release(RefHandle handle) { slots_.Remove(handle); }
  static Trackable* Resolve(RefHandle handle) {
    Trackable* const* target = slots_.Get(handle);
    return target ? *target : nullptr;
  }

 private:
  static inline HandlePool<Trackable*, RefHandle> slots_;
};

// Base of everything a Ref can point at.
class Trackable {
 public:
  Trackable() : handle_(RefTable::Acquire(this)) {}
  Trackable(const Trackable&) : handle_(RefTable::Acquire(this)) {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() { RefTable::Release(handle_); }
  RefHandle Handle() const { return handle_; }
  // True once destruction has been requested; such a target is already null to every Ref.
  bool IsDestroyed() const { return RefTable::Resolve(handle_) == nullptr; }

 protected:
  void InvalidateRefs() { RefTable::Invalidate(handle_); }

 private:
  RefHandle handle_;
};

namespace detail {
template <class From, class To>
concept UpcastTo = std::is_convertible_v<From*, To*>;
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                                                                               // NOLINT
  Ref(T* target) : handle_(target ? static_cast<const Trackable*>(target)->Handle() : RefHandle{}) {}  // NOLINT
  // Upcasts only (a Ref<Derived> where a Ref<Base> is wanted); a downcast says so with RefCast.
  template <detail::UpcastTo<T> U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT: implicit on purpose

  T* Get() const { return static_cast<T*>(RefTable::Resolve(handle_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  RefHandle Handle() const { return handle_; }
  void Reset() { handle_ = {}; }

 private:
  RefHandle handle_;
};

// The checked downcast: a Ref to the same target as `ref` if it is a T, null otherwise.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
  return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace engine
