// What the registry knows about a component type, an enum or a plain struct: its scene-set
// fields (read from and written to JSON) and, for components, its bindable operations.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/assets/Json.h"

namespace engine {

class Component;
class GameObject;
class ReadContext;
class WriteContext;

/// One scene-set field. `object` is the component or struct that holds it.
struct FieldInfo {
  std::string name;
  std::function<void(void* object, const Json& value, ReadContext& context)> read;
  std::function<Json(const void* object, const WriteContext& context)> write;
  /// For references: whether the field names nothing. Set for every reference field.
  std::function<bool(const void* object)> isEmpty;
  /// A component that leaves a required reference empty is refused when its file loads.
  bool required = false;
};

/// The argument a bound call passes to its operation.
using CallArgument = std::variant<std::monostate, bool, int, float, std::string>;

struct OperationInfo {
  std::string name;
  std::size_t argumentIndex = 0;  // which alternative of CallArgument the operation takes
  std::function<void(Component& target, const CallArgument& argument)> invoke;
};

struct FieldList {
  std::vector<FieldInfo> fields;
  const FieldInfo* FindField(std::string_view name) const;
};

struct TypeInfo : FieldList {
  std::string name;
  std::type_index type = typeid(void);
  Component* (*add)(GameObject& owner) = nullptr;
  std::vector<OperationInfo> operations;

  const OperationInfo* FindOperation(std::string_view name) const;
};

struct StructInfo : FieldList {
  std::string name;
  std::type_index type = typeid(void);
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, long long>> values;

  const std::string* NameOf(long long value) const;
  /// "A, B or C", for messages.
  std::string ListNames() const;
};

const EnumInfo* FindEnumInfo(std::type_index type);
const StructInfo* FindStructInfo(std::type_index type);

}  // namespace engine
