/*
 * Linear searches over registered fields, operations and enum values; the pointers they return
 * lead into the vectors and hold only until those change.
 */
#include "engine/assets/TypeInfo.h"

namespace engine {

const FieldInfo* FieldList::FindField(std::string_view name) const {
  for (const FieldInfo& field : fields)
    if (field.name == name) return &field;
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name) const {
  for (const OperationInfo& op : operations)
    if (op.name == name) return &op;
  return nullptr;
}

// When two names share a value, the first registered one is returned.
const std::string* EnumInfo::NameOf(long long value) const {
  for (const auto& [name, v] : values)
    if (v == value) return &name;
  return nullptr;
}

std::string EnumInfo::ListNames() const {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // With three names, i = 1 adds ", " and i = 2 adds " or ".
    if (i > 0) out += i + 1 == values.size() ? " or " : ", ";
    out += values[i].first;
  }
  return out;
}

}  // namespace engine
