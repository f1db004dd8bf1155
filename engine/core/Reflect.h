#pragma once
// Reflection of designer fields. A component declares its fields once:
//
//   void Reflect(Visitor& v) override { v("speed", speed); v("target", target); }
//
// and that one list serves JSON loading, template copying (with references remapped) and debug
// inspection. Each C++ field type maps to a FieldType descriptor that says how to read, copy and
// walk it; visitors switch on the descriptor's kind.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;
class Component;
class ComponentType;
class Visitor;

enum class FieldKind {
  Bool,
  Int,
  Float,
  Double,
  String,
  Vec2,
  Vec3,
  Vec4,
  Quat,
  Color,
  LayerMask,
  Enum,
  List,
  Map,
  Struct,
  ObjectRef,
  ComponentRef,
  Asset,
  Template
};

struct EnumEntry {
  const char* name;
  int value;
};

struct FieldType {
  FieldKind kind;
  void (*copy)(void* dst, const void* src);
  // Enum: the names of the values.
  const EnumEntry* enumEntries = nullptr;
  int enumCount = 0;
  int (*enumGet)(const void*) = nullptr;
  void (*enumSet)(void*, int) = nullptr;
  // List and Map: the element type and access.
  const FieldType* element = nullptr;
  std::size_t (*size)(const void*) = nullptr;
  void (*resize)(void*, std::size_t) = nullptr;  // list
  void* (*at)(void*, std::size_t) = nullptr;     // list element
  void (*forEach)(void*, void (*fn)(void* ctx, const std::string& key, void* value), void* ctx) = nullptr;  // map
  void* (*insert)(void*, const std::string& key) = nullptr;  // map: value slot for key
  // Struct: its own Reflect.
  void (*reflect)(void*, Visitor&) = nullptr;
  // ComponentRef and Asset: the component or asset type's registered name.
  const char* typeName = nullptr;
  const char* cppName = nullptr;
  // A Shared value: copies share it, and it holds no references to remap.
  bool shared = false;
};

// A reference to a loaded asset (a designer table from content/tables). The asset cache owns it.
template <class T>
struct AssetRef {
  T* asset = nullptr;
  std::string path;
  T* operator->() const { return asset; }
  T* Get() const { return asset; }
  explicit operator bool() const { return asset != nullptr; }
};

// A reference to a template (content/templates/*.json): an inactive object tree to copy from.
struct TemplateRef {
  Object* root = nullptr;
  std::string path;
  Object* Get() const { return root; }
  explicit operator bool() const { return root != nullptr; }
};

// A designer list the copies of a template share instead of copying it each (the looks every
// pooled copy reads and none changes): copying shares it, and whatever writes to it (a loader
// filling it, Edit) first gets one of its own. It must hold no references, which a copy would need
// pointed into itself.
template <class T>
class Shared {
 public:
  const T& operator*() const { return value_ ? *value_ : Empty(); }
  const T* operator->() const { return &**this; }
  T& Edit() {
    if (!value_)
      value_ = std::make_shared<T>();
    else if (value_.use_count() > 1)
      value_ = std::make_shared<T>(*value_);
    return *value_;
  }

 private:
  static const T& Empty() {
    static const T empty{};
    return empty;
  }
  std::shared_ptr<T> value_;
};

template <class T, class Enable = void>
struct FieldTypeOf;  // specialised below for every supported field type

// Enums are reflected by name: specialise EnumNames<E> with a static table.
template <class E>
struct EnumNames;

class Visitor {
 public:
  virtual ~Visitor() = default;
  virtual void Field(const char* name, void* value, const FieldType& type) = 0;

  // A field set at run time, by `setBy` (another component, a table's level): content only shows
  // it. A value written in content would never be read, so loaders, and --validate, refuse it and
  // say what sets the field instead. Copying and inspection see it as any other field.
  virtual void ReadOnlyField(const char* name, void* value, const FieldType& type, const char* /*setBy*/) {
    Field(name, value, type);
  }

  template <class T>
  void operator()(const char* name, T& value) {
    Field(name, &value, FieldTypeOf<T>::Get());
  }
  template <class T>
  void ReadOnly(const char* name, T& value, const char* setBy = "the game") {
    ReadOnlyField(name, &value, FieldTypeOf<T>::Get(), setBy);
  }
};

namespace detail {
template <class T>
void CopyAs(void* d, const void* s) {
  *static_cast<T*>(d) = *static_cast<const T*>(s);
}
template <class T>
constexpr FieldType Simple(FieldKind k) {
  FieldType t{k, &CopyAs<T>};
  return t;
}
template <class T>
struct HasReflect {
  template <class U>
  static auto Test(int) -> decltype(std::declval<U&>().Reflect(std::declval<Visitor&>()), std::true_type{});
  template <class>
  static std::false_type Test(...);
  static constexpr bool value = decltype(Test<T>(0))::value;
};
template <class T>
struct IsComponentRef : std::false_type {};
}  // namespace detail

#define ORVANE_SIMPLE_FIELD(Type, Kind)                      \
  template <>                                                \
  struct FieldTypeOf<Type> {                                 \
    static const FieldType& Get() {                          \
      static const FieldType t = detail::Simple<Type>(Kind); \
      return t;                                              \
    }                                                        \
  };
ORVANE_SIMPLE_FIELD(bool, FieldKind::Bool)
ORVANE_SIMPLE_FIELD(int, FieldKind::Int)
ORVANE_SIMPLE_FIELD(float, FieldKind::Float)
ORVANE_SIMPLE_FIELD(double, FieldKind::Double)
ORVANE_SIMPLE_FIELD(std::string, FieldKind::String)
ORVANE_SIMPLE_FIELD(glm::vec2, FieldKind::Vec2)
ORVANE_SIMPLE_FIELD(glm::vec3, FieldKind::Vec3)
ORVANE_SIMPLE_FIELD(glm::vec4, FieldKind::Vec4)
ORVANE_SIMPLE_FIELD(glm::quat, FieldKind::Quat)
ORVANE_SIMPLE_FIELD(Color, FieldKind::Color)
ORVANE_SIMPLE_FIELD(LayerMask, FieldKind::LayerMask)
ORVANE_SIMPLE_FIELD(TemplateRef, FieldKind::Template)
ORVANE_SIMPLE_FIELD(Ref<Object>, FieldKind::ObjectRef)
#undef ORVANE_SIMPLE_FIELD

template <class E>
struct FieldTypeOf<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const FieldType& Get() {
    static const FieldType t = [] {
      FieldType f = detail::Simple<E>(FieldKind::Enum);
      f.enumEntries = EnumNames<E>::entries;
      f.enumCount = static_cast<int>(std::size(EnumNames<E>::entries));
      f.enumGet = [](const void* p) { return static_cast<int>(*static_cast<const E*>(p)); };
      f.enumSet = [](void* p, int v) { *static_cast<E*>(p) = static_cast<E>(v); };
      return f;
    }();
    return t;
  }
};

template <class T>
struct FieldTypeOf<Shared<std::vector<T>>> {
  static const FieldType& Get() {
    static const FieldType t = [] {
      using S = Shared<std::vector<T>>;
      FieldType f = detail::Simple<S>(FieldKind::List);
      f.element = &FieldTypeOf<T>::Get();
      f.size = [](const void* p) { return (*static_cast<const S*>(p))->size(); };
      f.resize = [](void* p, std::size_t n) { static_cast<S*>(p)->Edit().resize(n); };
      f.at = [](void* p, std::size_t i) -> void* { return &static_cast<S*>(p)->Edit()[i]; };
      f.shared = true;
      return f;
    }();
    return t;
  }
};

template <class T>
struct FieldTypeOf<std::vector<T>> {
  static const FieldType& Get() {
    static const FieldType t = [] {
      FieldType f = detail::Simple<std::vector<T>>(FieldKind::List);
      f.element = &FieldTypeOf<T>::Get();
      f.size = [](const void* p) { return static_cast<const std::vector<T>*>(p)->size(); };
      f.resize = [](void* p, std::size_t n) { static_cast<std::vector<T>*>(p)->resize(n); };
      f.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<std::vector<T>*>(p))[i]; };
      return f;
    }();
    return t;
  }
};

template <class T>
struct FieldTypeOf<std::map<std::string, T>> {
  static const FieldType& Get() {
    static const FieldType t = [] {
      using M = std::map<std::string, T>;
      FieldType f = detail::Simple<M>(FieldKind::Map);
      f.element = &FieldTypeOf<T>::Get();
      f.size = [](const void* p) { return static_cast<const M*>(p)->size(); };
      f.forEach = [](void* p, void (*fn)(void*, const std::string&, void*), void* ctx) {
        for (auto& [k, v] : *static_cast<M*>(p)) fn(ctx, k, &v);
      };
      f.insert = [](void* p, const std::string& key) -> void* { return &(*static_cast<M*>(p))[key]; };
      return f;
    }();
    return t;
  }
};

// Plain designer records: any copyable struct with a Reflect(Visitor&) member (not a component).
template <class T>
struct FieldTypeOf<T, std::enable_if_t<detail::HasReflect<T>::value && !std::is_base_of_v<Component, T>>> {
  static const FieldType& Get() {
    static const FieldType t = [] {
      FieldType f = detail::Simple<T>(FieldKind::Struct);
      f.reflect = [](void* p, Visitor& v) { static_cast<T*>(p)->Reflect(v); };
      f.cppName = typeid(T).name();
      return f;
    }();
    return t;
  }
};

// References to components: the referenced type is found by its registered name.
template <class T>
struct FieldTypeOf<Ref<T>, std::enable_if_t<!std::is_same_v<T, Object>>> {
  static const FieldType& Get() {
    static const FieldType t = [] {
      FieldType f = detail::Simple<Ref<T>>(FieldKind::ComponentRef);
      f.typeName = T::kTypeName;
      return f;
    }();
    return t;
  }
};

template <class T>
struct FieldTypeOf<AssetRef<T>> {
  static const FieldType& Get() {
    static const FieldType t = [] {
      FieldType f = detail::Simple<AssetRef<T>>(FieldKind::Asset);
      f.typeName = T::kTypeName;
      return f;
    }();
    return t;
  }
};

}  // namespace engine
