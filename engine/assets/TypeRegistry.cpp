/*
 * Holds the records of component types, enums and structs, and looks them up by type, or by name
 * for components. Each Add method appends a record to a deque and indexes its address, and the
 * builders then fill it in through the returned pointer. Appending to a deque leaves existing
 * elements where they are, so those pointers stay valid; a vector would break them.
 */
#include "engine/assets/TypeRegistry.h"

#include "engine/runtime/Log.h"

namespace engine {

TypeRegistry& TypeRegistry::Get() {
  // Built on the first call, so registration during static initialization works in whatever order
  // it runs.
  static TypeRegistry registry;
  return registry;
}

TypeInfo* TypeRegistry::AddType(std::type_index type, std::string name) {
  // Tested before the name, so repeating a registration is silent while a different type under a
  // taken name is logged.
  if (typesByType_.count(type)) return nullptr;
  if (typesByName_.count(name)) {
    Log::Error("two component types are registered as \"" + name + "\"; the second is ignored");
    return nullptr;
  }
  TypeInfo& info = types_.emplace_back();
  info.name = std::move(name);
  info.type = type;
  // Uses info.name because name has already been moved from.
  typesByName_.emplace(info.name, &info);
  typesByType_.emplace(type, &info);
  return &info;
}

EnumInfo* TypeRegistry::AddEnum(std::type_index type, std::string name) {
  // Enums are keyed by type alone, so two of them may share a name.
  if (enumsByType_.count(type)) return nullptr;
  EnumInfo& info = enums_.emplace_back();
  info.name = std::move(name);
  enumsByType_.emplace(type, &info);
  return &info;
}

StructInfo* TypeRegistry::AddStruct(std::type_index type, std::string name) {
  if (structsByType_.count(type)) return nullptr;
  StructInfo& info = structs_.emplace_back();
  info.name = std::move(name);
  info.type = type;
  structsByType_.emplace(type, &info);
  return &info;
}

const TypeInfo* TypeRegistry::Find(std::string_view typeName) const {
  auto it = typesByName_.find(typeName);
  return it == typesByName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(const Component& component) const { return Find(typeid(component)); }

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = typesByType_.find(type);
  return it == typesByType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
  auto it = enumsByType_.find(type);
  return it == enumsByType_.end() ? nullptr : it->second;
}

const StructInfo* TypeRegistry::FindStruct(std::type_index type) const {
  auto it = structsByType_.find(type);
  return it == structsByType_.end() ? nullptr : it->second;
}

const EnumInfo* FindEnumInfo(std::type_index type) { return TypeRegistry::Get().FindEnum(type); }
const StructInfo* FindStructInfo(std::type_index type) { return TypeRegistry::Get().FindStruct(type); }

}  // namespace engine
