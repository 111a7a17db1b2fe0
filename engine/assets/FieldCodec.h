// How each kind of field value reads from and writes to JSON: numbers, bools, strings, enums
// by name, vectors, colours, layer masks, references by path, assets by name, registered
// structs, bound calls, and lists of any of these.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BoundCall.h"
#include "engine/assets/Json.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeInfo.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"

namespace engine {

namespace codec {
/// The float as the shortest decimal that reads back as the same float, so dumps stay tidy.
Json TidyNumber(float value);
/// A number that a float holds without becoming infinite; fails otherwise.
float ReadFloat(const Json& value, ReadContext& context);
/// A whole number in [min, max], unsigned JSON numbers included; fails otherwise.
long long ReadInteger(const Json& value, long long min, long long max, ReadContext& context);
/// Reads the fields of a registered struct or component from a JSON object.
void ReadFields(const FieldList& list, void* object, const Json& value, ReadContext& context);
Json WriteFields(const FieldList& list, const void* object, const WriteContext& context);
long long ReadEnum(const EnumInfo* info, const Json& value, ReadContext& context);
Json WriteEnum(const EnumInfo* info, long long value);
/// The component of `object` whose registered type name is `typeName` ("Transform" too).
Component* FindComponentByTypeName(ReadContext& context, GameObject& object, std::string_view typeName,
                                   std::string_view text);
/// Splits "/Root/Child:Type" (or "template:Name/Child:Type") into object part and type name.
std::pair<std::string_view, std::string_view> SplitReference(std::string_view text);
/// Registered name of a type, for messages; "Component" when it has none.
std::string TypeNameOf(std::type_index type);
std::string ReferenceText(const Component& component, const WriteContext& context);
}  // namespace codec

/// Primary template: registered enums and registered plain structs.
template <class M>
struct FieldCodec {
  static_assert(std::is_enum_v<M> || std::is_class_v<M>,
                "a field type must be a supported value, a registered enum or a registered struct");

  static void Read(const Json& value, M& out, ReadContext& context) {
    if constexpr (std::is_enum_v<M>) {
      out = static_cast<M>(codec::ReadEnum(FindEnumInfo(typeid(M)), value, context));
    } else {
      const StructInfo* info = FindStructInfo(typeid(M));
      if (!info) context.Fail("the field's struct type is not registered");
      codec::ReadFields(*info, &out, value, context);
    }
  }
  static Json Write(const M& value, const WriteContext& context) {
    if constexpr (std::is_enum_v<M>) {
      return codec::WriteEnum(FindEnumInfo(typeid(M)), static_cast<long long>(value));
    } else {
      const StructInfo* info = FindStructInfo(typeid(M));
      return info ? codec::WriteFields(*info, &value, context) : Json();
    }
  }
};

template <>
struct FieldCodec<bool> {
  static void Read(const Json& value, bool& out, ReadContext& context) {
    if (!value.is_boolean()) context.WrongType("true or false", value);
    out = value.get<bool>();
  }
  static Json Write(bool value, const WriteContext&) { return value; }
};

template <>
struct FieldCodec<int> {
  static void Read(const Json& value, int& out, ReadContext& context) {
    out = static_cast<int>(
        codec::ReadInteger(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), context));
  }
  static Json Write(int value, const WriteContext&) { return value; }
};

/// Bit sets such as a body's frozen axes: a non-negative integer.
template <>
struct FieldCodec<uint32_t> {
  static void Read(const Json& value, uint32_t& out, ReadContext& context) {
    if (!value.is_number_integer()) context.WrongType("a non-negative integer", value);
    long long v = value.get<long long>();
    if (v < 0 || v > static_cast<long long>(std::numeric_limits<uint32_t>::max()))
      context.Fail(std::to_string(v) + " is out of range for a bit set");
    out = static_cast<uint32_t>(v);
  }
  static Json Write(uint32_t value, const WriteContext&) { return value; }
};

template <>
struct FieldCodec<float> {
  static void Read(const Json& value, float& out, ReadContext& context) { out = codec::ReadFloat(value, context); }
  static Json Write(float value, const WriteContext&) { return codec::TidyNumber(value); }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& value, std::string& out, ReadContext& context) {
    if (!value.is_string()) context.WrongType("a string", value);
    out = value.get<std::string>();
  }
  static Json Write(const std::string& value, const WriteContext&) { return value; }
};

template <>
struct FieldCodec<Vector2> {
  static void Read(const Json& value, Vector2& out, ReadContext& context);
  static Json Write(Vector2 value, const WriteContext&);
};

template <>
struct FieldCodec<Vector3> {
  static void Read(const Json& value, Vector3& out, ReadContext& context);
  static Json Write(Vector3 value, const WriteContext&);
};

/// Rotations are written as Euler degrees [x, y, z].
template <>
struct FieldCodec<Quaternion> {
  static void Read(const Json& value, Quaternion& out, ReadContext& context);
  static Json Write(Quaternion value, const WriteContext&);
};

/// [r, g, b], [r, g, b, a] or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static void Read(const Json& value, Color& out, ReadContext& context);
  static Json Write(Color value, const WriteContext&);
};

/// A list of layer names.
template <>
struct FieldCodec<LayerMask> {
  static void Read(const Json& value, LayerMask& out, ReadContext& context);
  static Json Write(LayerMask value, const WriteContext&);
};

template <>
struct FieldCodec<BoundCall> {
  static void Read(const Json& value, BoundCall& out, ReadContext& context);
  static Json Write(const BoundCall& value, const WriteContext& context);
};

/// A reference by path within the file, or to a template by asset name. Resolved once every
/// object of the file exists, so it may point forward.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const Json& value, Ref<T>& out, ReadContext& context) {
    if (value.is_null()) {
      out = nullptr;
      return;
    }
    if (!value.is_string()) context.WrongType("a path such as \"/Root/Child\" or null", value);
    context.Defer([&out, &context, text = value.get<std::string>()] { out = Resolve(text, context); });
  }

  static Json Write(const Ref<T>& value, const WriteContext& context) {
    T* target = value.get();
    if (!target) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return context.PathOf(*target);
    } else if constexpr (std::is_same_v<T, Transform>) {
      return context.PathOf(*target->gameObject());
    } else {
      return codec::ReferenceText(*target, context);
    }
  }

 private:
  static T* Resolve(const std::string& text, ReadContext& context) {
    auto [objectPath, typeName] = codec::SplitReference(text);
    GameObject* object = context.ResolveObject(objectPath);
    if constexpr (std::is_same_v<T, GameObject>) {
      if (!typeName.empty()) context.Fail("\"" + text + "\" names a component where an object is expected");
      return object;
    } else {
      Component* component = nullptr;
      if (!typeName.empty()) {
        component = codec::FindComponentByTypeName(context, *object, typeName, text);
      } else if constexpr (std::is_same_v<T, Transform>) {
        return object->transform();
      } else if constexpr (std::is_same_v<T, Component>) {
        context.Fail("\"" + text + "\" names an object; name the component as \"" + text + ":Type\"");
      } else {
        component = object->GetComponent<T>();
        if (!component) context.Fail("no " + codec::TypeNameOf(typeid(T)) + " on \"" + text + "\"");
      }
      T* typed = dynamic_cast<T*>(component);
      if (!typed) context.Fail("\"" + text + "\" is not a " + codec::TypeNameOf(typeid(T)));
      return typed;
    }
  }
};

/// An asset by name through the AssetDatabase (meshes, materials, clips, sprites, data assets).
template <class A>
struct FieldCodec<std::shared_ptr<A>> {
  static void Read(const Json& value, std::shared_ptr<A>& out, ReadContext& context) {
    if (value.is_null()) {
      out = nullptr;
      return;
    }
    if (!value.is_string()) context.WrongType("an asset name or null", value);
    std::string error;
    out = AssetDatabase::Get().Load<A>(value.get<std::string>(), &error);
    if (!out) context.Fail(error);
  }
  static Json Write(const std::shared_ptr<A>& value, const WriteContext&) {
    if (!value) return nullptr;
    std::string name = AssetDatabase::Get().NameOf(value.get());
    return name.empty() ? Json() : Json(name);
  }
};

template <class M, class A>
struct FieldCodec<std::vector<M, A>> {
  static void Read(const Json& value, std::vector<M, A>& out, ReadContext& context) {
    if (!value.is_array()) context.WrongType("an array", value);
    // Sized first: deferred references hold the addresses of the elements.
    out.assign(value.size(), M{});
    for (std::size_t i = 0; i < value.size(); ++i) {
      FieldScope scope(context, i);
      if constexpr (std::is_same_v<M, bool>) {
        bool element = false;
        FieldCodec<bool>::Read(value[i], element, context);
        out[i] = element;
      } else {
        FieldCodec<M>::Read(value[i], out[i], context);
      }
    }
  }
  static Json Write(const std::vector<M, A>& value, const WriteContext& context) {
    Json array = Json::array();
    for (const auto& element : value) array.push_back(FieldCodec<M>::Write(element, context));
    return array;
  }
};

}  // namespace engine
