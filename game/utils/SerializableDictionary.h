#pragma once
// Designer-edited dictionaries: a JSON object in the content ({"key": value, ...}), read through
// the engine's reflection of std::map<std::string, V>. An int-keyed map is written with its keys
// as decimal text ({"3": ...}); a key that is not a whole number is reported and skipped.
#include <charconv>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Image.h"

namespace KobResources::KobUtils {

template <class K, class V>
using SerializableDictionary = std::map<K, V>;

using StringSceneObjectDictionary = SerializableDictionary<std::string, engine::Ref<engine::Object>>;
using StringFloatDictionary = SerializableDictionary<std::string, float>;
using IntSceneObjectDictionary = SerializableDictionary<int, engine::Ref<engine::Object>>;
using StringActionDictionary = SerializableDictionary<std::string, engine::SceneEvent>;
using StringImageDictionary = SerializableDictionary<std::string, engine::Ref<engine::Image>>;

}  // namespace KobResources::KobUtils

namespace engine {

template <class T>
struct FieldTypeOf<std::map<int, T>> {
  static const FieldType& Get() {
    static const FieldType t = [] {
      using M = std::map<int, T>;
      FieldType f = detail::Simple<M>(FieldKind::Map);
      f.element = &FieldTypeOf<T>::Get();
      f.size = [](const void* p) { return static_cast<const M*>(p)->size(); };
      f.forEach = [](void* p, void (*fn)(void*, const std::string&, void*), void* ctx) {
        for (auto& [k, v] : *static_cast<M*>(p)) fn(ctx, std::to_string(k), &v);
      };
      f.insert = [](void* p, const std::string& key) -> void* {
        int k = 0;
        const auto r = std::from_chars(key.data(), key.data() + key.size(), k);
        if (r.ec != std::errc() || r.ptr != key.data() + key.size()) {
          Log::Error("[SerializableDictionary] Key \"{}\" is not a whole number; entry skipped", key);
          static T discarded;
          return &(discarded = T{});
        }
        return &(*static_cast<M*>(p))[k];
      };
      return f;
    }();
    return t;
  }
};

}  // namespace engine
