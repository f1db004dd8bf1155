#pragma once
// A component: a piece of behaviour or data attached to an object. Component types are
// registered by name (ComponentRegistry) and declare their designer fields once in Reflect.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace engine {

class Object;
class Transform;
class ComponentType;

// Inside a component class: gives the type its registered name.
#define ORVANE_COMPONENT(Name)                    \
 public:                                          \
  static constexpr const char* kTypeName = #Name; \
  const char* TypeName() const override { return kTypeName; }

class Component : public Trackable {
 public:
  static constexpr const char* kTypeName = "Component";
  virtual ~Component() = default;
  virtual const char* TypeName() const { return kTypeName; }
  virtual void Reflect(Visitor&) {}
  // Called by the content loader once every component of the object has read its fields (before
  // references are resolved and before children exist); returns an error text for bad data.
  virtual std::string Validate() const { return {}; }

  Object& GetObject() const { return *object_; }
  bool HasObject() const { return object_ != nullptr; }
  void InvalidateRefsOf() { InvalidateRefs(); }
  Transform& GetTransform() const;
  const ComponentType* Type() const { return type_; }

  template <class T>
  T* GetComponent() const;

 protected:
  Component() = default;
  Component(const Component&) = default;

 private:
  friend class Object;
  friend class World;
  Object* object_ = nullptr;
  const ComponentType* type_ = nullptr;
};

}  // namespace engine
