/*
 * Converts field values between JSON and the engine's types, and holds the helpers for structs,
 * enums and component references. Readers check the JSON's shape first and report trouble through
 * the context's Fail and WrongType, which do not return, so the code after a check can rely on it.
 * Vectors, rotations and colour arrays all pass through ReadNumbers and ReadFloat, and their
 * writers through TidyNumber.
 */
#include "engine/assets/FieldCodec.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/assets/TypeRegistry.h"

namespace engine::codec {
namespace {

// Reads exactly `count` numbers of an array, or fails naming the expected shape.
void ReadNumbers(const Json& value, std::size_t count, std::string_view shape, float* out, ReadContext& context) {
  if (!value.is_array()) context.WrongType(shape, value);
  if (value.size() != count)
    context.Fail("expected " + std::string(shape) + ", got an array of " + std::to_string(value.size()));
  for (std::size_t i = 0; i < count; ++i) {
    // Checked here although ReadFloat checks too, so that the message names the whole expected
    // shape; what is left for ReadFloat to refuse is a number out of range.
    if (!value[i].is_number()) context.Fail("expected " + std::string(shape) + ", got a " + value[i].type_name() +
                                            " at index " + std::to_string(i));
    FieldScope scope(context, i);
    out[i] = ReadFloat(value[i], context);
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes "#rrggbb" or "#rrggbbaa", in either case of letters. "#ff8000" gives 1, 128/255 (about
// 0.502) and 0, with alpha left at 1. `out` is written only when every digit is valid.
bool ParseHexColor(std::string_view text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int high = HexDigit(text[1 + i * 2]), low = HexDigit(text[2 + i * 2]);
    if (high < 0 || low < 0) return false;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace

// Goes through the shortest text that reads back as the same float, so 0.1f is written as 0.1;
// widened directly to double it would show as 0.10000000149011612.
Json TidyNumber(float value) {
  if (value == 0.0f) value = 0.0f;  // no "-0.0" in files
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  *result.ptr = '\0';
  return std::strtod(text, nullptr);
}

float ReadFloat(const Json& value, ReadContext& context) {
  if (!value.is_number()) context.WrongType("a number", value);
  // Past the float range it would read as infinity, which a dump cannot write back.
  const auto number = value.get<double>();
  if (!std::isfinite(static_cast<float>(number))) context.Fail(value.dump() + " is out of range for a float");
  return static_cast<float>(number);
}

long long ReadInteger(const Json& value, long long min, long long max, ReadContext& context) {
  if (!value.is_number_integer()) context.WrongType("an integer", value);
  // Numbers from 2^63 up are stored unsigned; read as signed they would wrap to negative.
  const bool inRange = value.is_number_unsigned()
                           ? value.get<unsigned long long>() <= static_cast<unsigned long long>(max)
                           : value.get<long long>() >= min && value.get<long long>() <= max;
  if (!inRange) context.Fail(value.dump() + " is not in " + std::to_string(min) + ".." + std::to_string(max));
  return value.get<long long>();
}

// Walks the keys present in the JSON, so a field left out keeps the value the object already had.
// Fields read before a failure stay changed.
void ReadFields(const FieldList& list, void* object, const Json& value, ReadContext& context) {
  if (!value.is_object()) context.WrongType("an object", value);
  for (const auto& [key, fieldValue] : value.items()) {
    FieldScope scope(context, key);
    const FieldInfo* field = list.FindField(key);
    if (!field) context.Fail("unknown field");
    field->read(object, fieldValue, context);
  }
}

Json WriteFields(const FieldList& list, const void* object, const WriteContext& context) {
  Json out = Json::object();
  for (const FieldInfo& field : list.fields) out[field.name] = field.write(object, context);
  return out;
}

// Names must match exactly, including case. No return follows the loop because Fail does not come
// back.
long long ReadEnum(const EnumInfo* info, const Json& value, ReadContext& context) {
  if (!info) context.Fail("the field's enum type is not registered");
  if (!value.is_string()) context.WrongType("one of " + info->ListNames(), value);
  const std::string& name = value.get_ref<const std::string&>();
  for (const auto& [valueName, number] : info->values)
    if (valueName == name) return number;
  context.Fail("\"" + name + "\" is not a " + info->name + "; expected " + info->ListNames());
}

Json WriteEnum(const EnumInfo* info, long long value) {
  // An unregistered enum, or a value without a name, is written as its number.
  const std::string* name = info ? info->NameOf(value) : nullptr;
  return name ? Json(*name) : Json(value);
}

Component* FindComponentByTypeName(ReadContext& context, GameObject& object, std::string_view typeName,
                                   std::string_view text) {
  // Transform is answered by the object itself, without going through the registry or the
  // component list.
  if (typeName == "Transform") return object.transform();
  const TypeInfo* info = TypeRegistry::Get().Find(typeName);
  if (!info) context.Fail("unknown component type \"" + std::string(typeName) + "\" in \"" + std::string(text) + "\"");
  for (const auto& owned : object.components()) {
    const Component& component = *owned;
    // The exact run-time type is compared, so a component of a derived class is not found under
    // its base's name. Destroyed components are passed over, and the first match wins.
    if (!component.isDestroyed() && std::type_index(typeid(component)) == info->type) return owned.get();
  }
  // Cutting at the last colon leaves the object's part for the message: "template:Coin" from
  // "template:Coin:Mover".
  context.Fail("no " + std::string(typeName) + " on \"" + std::string(text.substr(0, text.rfind(':'))) + "\"");
}

// Splits a reference into object and component type. The search starts after a "template:" prefix,
// so "template:Coin:Mover" gives "template:Coin" and "Mover", and "template:Coin" gives an empty
// type. The results are views into `text` and must not outlive it.
std::pair<std::string_view, std::string_view> SplitReference(std::string_view text) {
  constexpr std::string_view templatePrefix = "template:";
  std::size_t from = text.starts_with(templatePrefix) ? templatePrefix.size() : 0;
  std::size_t colon = text.find(':', from);
  if (colon == std::string_view::npos) return {text, {}};
  return {text.substr(0, colon), text.substr(colon + 1)};
}

std::string TypeNameOf(std::type_index type) {
  if (type == typeid(Transform)) return "Transform";
  const TypeInfo* info = TypeRegistry::Get().Find(type);
  return info ? info->name : "Component";
}

// Builds the form that SplitReference takes apart.
std::string ReferenceText(const Component& component, const WriteContext& context) {
  return context.PathOf(*component.gameObject()) + ":" + TypeNameOf(typeid(component));
}

}  // namespace engine::codec

namespace engine {

void FieldCodec<Vector2>::Read(const Json& value, Vector2& out, ReadContext& context) {
  // Read into a local array first, so `out` is untouched when a number fails.
  float v[2];
  codec::ReadNumbers(value, 2, "[x, y]", v, context);
  out = {v[0], v[1]};
}
Json FieldCodec<Vector2>::Write(Vector2 value, const WriteContext&) {
  return Json::array({codec::TidyNumber(value.x), codec::TidyNumber(value.y)});
}

void FieldCodec<Vector3>::Read(const Json& value, Vector3& out, ReadContext& context) {
  float v[3];
  codec::ReadNumbers(value, 3, "[x, y, z]", v, context);
  out = {v[0], v[1], v[2]};
}
Json FieldCodec<Vector3>::Write(Vector3 value, const WriteContext&) {
  return Json::array({codec::TidyNumber(value.x), codec::TidyNumber(value.y), codec::TidyNumber(value.z)});
}

void FieldCodec<Quaternion>::Read(const Json& value, Quaternion& out, ReadContext& context) {
  float v[3];
  codec::ReadNumbers(value, 3, "Euler degrees [x, y, z]", v, context);
  out = Quaternion::Euler(v[0], v[1], v[2]);
}
// The angles are worked out from the quaternion, so they need not be the three that were read,
// though they stand for the same rotation.
Json FieldCodec<Quaternion>::Write(Quaternion value, const WriteContext& context) {
  return FieldCodec<Vector3>::Write(value.eulerAngles(), context);
}

void FieldCodec<Color>::Read(const Json& value, Color& out, ReadContext& context) {
  constexpr std::string_view shape = "[r, g, b, a] or \"#rrggbbaa\"";
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (!codec::ParseHexColor(text, out)) context.Fail("\"" + text + "\" is not a colour; expected " + std::string(shape));
    return;
  }
  if (!value.is_array()) context.WrongType(shape, value);
  float v[4] = {0, 0, 0, 1};
  // Three numbers leave alpha at the 1 set above. Any other length is checked against four, so an
  // array of two or five fails with the shape in its message.
  codec::ReadNumbers(value, value.size() == 3 ? 3 : 4, shape, v, context);
  out = {v[0], v[1], v[2], v[3]};
}
Json FieldCodec<Color>::Write(Color value, const WriteContext&) {
  return Json::array({codec::TidyNumber(value.r), codec::TidyNumber(value.g), codec::TidyNumber(value.b),
                      codec::TidyNumber(value.a)});
}

void FieldCodec<LayerMask>::Read(const Json& value, LayerMask& out, ReadContext& context) {
  if (!value.is_array()) context.WrongType("a list of layer names", value);
  // The list replaces the mask instead of adding to it, so an empty list means no layers.
  out = {};
  for (std::size_t i = 0; i < value.size(); ++i) {
    FieldScope scope(context, i);
    // A layer without a name is written as its number.
    if (value[i].is_number_integer()) {
      // The range 0 to 31 keeps the shift inside the 32-bit mask; layer 5 sets bit value 32.
      // Naming a layer twice changes nothing.
      out.value |= 1u << codec::ReadInteger(value[i], 0, 31, context);
      continue;
    }
    if (!value[i].is_string()) context.WrongType("a layer name", value[i]);
    const std::string& name = value[i].get_ref<const std::string&>();
    int layer = LayerMask::NameToLayer(name);
    if (layer < 0) context.Fail("unknown layer \"" + name + "\"");
    out.value |= 1u << layer;
  }
}
Json FieldCodec<LayerMask>::Write(LayerMask value, const WriteContext&) {
  Json names = Json::array();
  // Layers come out in ascending number, whatever order the file listed them in.
  for (int layer = 0; layer < 32; ++layer)
    if (value.Contains(layer)) {
      const std::string& name = LayerMask::LayerToName(layer);
      names.push_back(name.empty() ? Json(layer) : Json(name));
    }
  return names;
}

}  // namespace engine
