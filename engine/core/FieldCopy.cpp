/*
 * Copies the reflected fields of one component into another and redirects references through a
 * table of address pairs. The copy makes two passes: the first collects the addresses of the
 * source's fields, the second walks the destination and takes those addresses in turn, so fields
 * are matched by position alone. Remapping has its own order: every Add first, then Seal, then
 * Find or Apply, because the look-up is a binary search.
 */
#include "engine/core/FieldCopy.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// Walks a component's fields in declaration order, recording where each one lives.
class RecordVisitor final : public Visitor {
 public:
  explicit RecordVisitor(std::vector<const void*>& out) : out_(out) {}
  void Field(const char*, void* value, const FieldType&) override { out_.push_back(value); }

 private:
  std::vector<const void*>& out_;
};

// Walks the same type's fields in the same order, copying each from the recorded source.
class ApplyVisitor final : public Visitor {
 public:
  explicit ApplyVisitor(const std::vector<const void*>& from) : from_(from) {}
  // Neither the name nor the index is checked, so both components must report the same fields in
  // the same order.
  void Field(const char*, void* value, const FieldType& type) override { type.copy(value, from_[next_++]); }

 private:
  const std::vector<const void*>& from_;
  std::size_t next_ = 0;
};

// Rewrites references in place, going down through lists, maps and structs to reach nested ones.
class RemapVisitor final : public Visitor {
 public:
  explicit RemapVisitor(const RefRemap& remap) : remap_(remap) {}
  void Field(const char*, void* value, const FieldType& type) override { Remap(value, type); }

 private:
  void Remap(void* value, const FieldType& type) {
    if (type.shared) return;  // holds no references; walking it would make it the copy's own
    switch (type.kind) {
      case FieldKind::ObjectRef: {
        auto& ref = *static_cast<Ref<Object>*>(value);
        // Find gives null for a null reference or a target outside the copied tree, and the
        // reference then stays as it is. The downcast relies on Add having paired an object with
        // an object.
        if (Trackable* to = remap_.Find(ref.Get())) ref = Ref<Object>(static_cast<Object*>(to));
        break;
      }
      case FieldKind::ComponentRef: {
        // Every Ref<T> has the same layout; the handle is all we rewrite.
        auto& ref = *static_cast<Ref<Component>*>(value);
        if (Trackable* to = remap_.Find(ref.Get())) ref = Ref<Component>(static_cast<Component*>(to));
        break;
      }
      case FieldKind::List:
        for (std::size_t i = 0, n = type.size(value); i < n; ++i) Remap(type.at(value, i), *type.element);
        break;
      case FieldKind::Map: {
        // A map inside a map comes back through here and sets its own element type, so the outer
        // one is put back for its remaining entries.
        const FieldType* saved = mapElement_;
        mapElement_ = type.element;
        type.forEach(
            value,
            [](void* ctx, const std::string&, void* v) {
              auto* self = static_cast<RemapVisitor*>(ctx);
              self->Remap(v, *self->mapElement_);
            },
            this);
        mapElement_ = saved;
        break;
      }
      case FieldKind::Struct:
        // Reflecting the struct calls Field for its members, which leads back into Remap.
        type.reflect(value, *this);
        break;
      default:
        break;
    }
  }
  const RefRemap& remap_;

 public:
  const FieldType* mapElement_ = nullptr;
};

}  // namespace

namespace detail {
void CopyReflectedFields(Component& dst, Component& src) {
  thread_local std::vector<const void*> fields;
  // Addresses from the previous call are still in the buffer; clearing drops them and keeps the
  // capacity.
  fields.clear();
  RecordVisitor record(fields);
  src.Reflect(record);
  ApplyVisitor apply(fields);
  dst.Reflect(apply);
}
}  // namespace detail

void RefRemap::Seal() {
  std::sort(pairs_.begin(), pairs_.end(), [](const Pair& a, const Pair& b) { return a.from < b.from; });
}

Trackable* RefRemap::Find(const Trackable* from) const {
  if (!from) return nullptr;
  // This finds the first entry not below `from`, which may be a different one: with 0x10 and 0x30
  // stored, 0x20 lands on 0x30 and the equality test below turns that into null.
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), from,
                             [](const Pair& p, const Trackable* f) { return p.from < f; });
  return it != pairs_.end() && it->from == from ? it->to : nullptr;
}

void RefRemap::Apply(Component& component) const {
  RemapVisitor v(*this);
  component.Reflect(v);
}

}  // namespace engine
