#pragma once
// Reads reflected fields from a JSON object. Every problem becomes an error naming the file, the
// JSON path and what was expected; keys that name no field are errors too. References to objects
// and components are only recorded here: they are resolved once the whole file is built.
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

class ContentLibrary;

struct PendingRef {
  void* field;
  const FieldType* type;
  std::string target;    // "Root/Child" from the file's top
  std::string jsonPath;  // where the reference was written
};

struct LoadContext {
  std::string file;  // content-relative, for messages
  std::vector<std::string>& errors;
  std::vector<PendingRef>& refs;
  ContentLibrary* library;

  void Error(const std::string& jsonPath, const std::string& what) const;
};

class JsonFieldReader final : public Visitor {
 public:
  JsonFieldReader(const nlohmann::json& object, std::string jsonPath, LoadContext& ctx);
  void Field(const char* name, void* value, const FieldType& type) override;
  void ReadOnlyField(const char* name, void* value, const FieldType& type, const char* setBy) override;
  // Reports keys that no Field call consumed, except those listed.
  void ReportUnknownKeys(const std::set<std::string>& allowed = {});

  static void ReadValue(const nlohmann::json& v, void* value, const FieldType& type, const std::string& path,
                        LoadContext& ctx);

 private:
  const nlohmann::json& object_;
  std::string path_;
  LoadContext& ctx_;
  std::set<std::string> seen_;
};

}  // namespace engine
