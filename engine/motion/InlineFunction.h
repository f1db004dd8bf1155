#pragma once
// A move-only callable with inline storage: a capture of up to kCapacity bytes is kept inside the
// object, so tween callbacks cost no heap allocation. Larger captures still work but allocate.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t kCapacity = 48>
class InlineFunction;

template <class R, class... Args, std::size_t kCapacity>
class InlineFunction<R(Args...), kCapacity> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}  // NOLINT: implicit, like std::function
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction>>>
  InlineFunction(F&& f) {  // NOLINT: implicit, like std::function
    Assign(std::forward<F>(f));
  }
  InlineFunction(InlineFunction&& o) noexcept { MoveFrom(o); }
  InlineFunction& operator=(InlineFunction&& o) noexcept {
    if (this != &o) {
      Reset();
      MoveFrom(o);
    }
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  R operator()(Args... args) const { return ops_->invoke(const_cast<void*>(Target()), std::forward<Args>(args)...); }

  void Reset() {
    if (ops_) ops_->destroy(Target());
    ops_ = nullptr;
  }

  // True when a callable of type F would be stored without allocating.
  template <class F>
  static constexpr bool kFitsInline =
      sizeof(F) <= kCapacity && alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

 private:
  struct Ops {
    R (*invoke)(void*, Args&&...);
    void (*move)(void* dst, void* src);  // move-constructs into dst and destroys src
    void (*destroy)(void*);
  };

  template <class F>
  void Assign(F&& f) {
    using D = std::decay_t<F>;
    if constexpr (kFitsInline<D>) {
      ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
      static constexpr Ops ops{
          [](void* p, Args&&... a) -> R { return (*static_cast<D*>(p))(std::forward<Args>(a)...); },
          [](void* d, void* s) {
            ::new (d) D(std::move(*static_cast<D*>(s)));
            static_cast<D*>(s)->~D();
          },
          [](void* p) { static_cast<D*>(p)->~D(); }};
      ops_ = &ops;
    } else {
      *reinterpret_cast<D**>(storage_) = new D(std::forward<F>(f));
      static constexpr Ops ops{
          [](void* p, Args&&... a) -> R { return (**static_cast<D**>(p))(std::forward<Args>(a)...); },
          [](void* d, void* s) { *static_cast<D**>(d) = *static_cast<D**>(s); },
          [](void* p) { delete *static_cast<D**>(p); }};
      ops_ = &ops;
    }
  }
  void MoveFrom(InlineFunction& o) {
    if (!o.ops_) return;
    o.ops_->move(Target(), o.Target());
    ops_ = std::exchange(o.ops_, nullptr);
  }
  void* Target() { return storage_; }
  const void* Target() const { return storage_; }

  alignas(std::max_align_t) unsigned char storage_[kCapacity];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
