// Field reflection: each component type, enum and plain struct registers its scene-set fields
// once, in declaration order; the same registration loads scene files and dumps scenes.
#pragma once

#include <cassert>
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

template <class T>
class TypeBuilder;
template <class S>
class StructBuilder;

namespace reflection {

/// How a field reaches its holder: components arrive as Component*, structs as themselves.
template <class Owner>
Owner* Holder(void* object) {
  if constexpr (std::is_base_of_v<Component, Owner>) {
    return static_cast<Owner*>(static_cast<Component*>(object));
  } else {
    return static_cast<Owner*>(object);
  }
}
template <class Owner>
const Owner* Holder(const void* object) {
  return Holder<Owner>(const_cast<void*>(object));
}

template <class M>
struct IsReference : std::false_type {};
template <class T>
struct IsReference<Ref<T>> : std::true_type {};
template <class A>
struct IsReference<std::shared_ptr<A>> : std::true_type {};

template <class Owner, class M, class C>
FieldInfo MemberField(std::string name, M C::*member) {
  static_assert(std::is_base_of_v<C, Owner>);
  std::function<bool(const void*)> isEmpty;
  if constexpr (IsReference<M>::value) isEmpty = [member](const void* object) { return !(Holder<Owner>(object)->*member); };
  return {std::move(name),
          [member](void* object, const Json& value, ReadContext& context) {
            FieldCodec<M>::Read(value, Holder<Owner>(object)->*member, context);
          },
          [member](const void* object, const WriteContext& context) {
            return FieldCodec<M>::Write(Holder<Owner>(object)->*member, context);
          },
          std::move(isEmpty)};
}

template <class A>
constexpr std::size_t ArgumentIndex() {
  if constexpr (std::is_same_v<A, bool>) return 1;
  if constexpr (std::is_same_v<A, int>) return 2;
  if constexpr (std::is_same_v<A, float>) return 3;
  if constexpr (std::is_same_v<A, std::string>) return 4;
  return 0;
}

}  // namespace reflection

class TypeRegistry {
 public:
  static TypeRegistry& Get();

  /// Registers a component type under a name; a second registration of the type is ignored
  /// (its builder adds nothing).
  template <class T>
  TypeBuilder<T> Register(std::string typeName);

  const TypeInfo* Find(std::string_view typeName) const;
  /// By dynamic type.
  const TypeInfo* Find(const Component& component) const;
  const TypeInfo* Find(std::type_index type) const;

  const EnumInfo* FindEnum(std::type_index type) const;
  const StructInfo* FindStruct(std::type_index type) const;

  // Used by RegisterEnum and RegisterStruct; null when the type is already registered.
  EnumInfo* AddEnum(std::type_index type, std::string name);
  StructInfo* AddStruct(std::type_index type, std::string name);

 private:
  TypeInfo* AddType(std::type_index type, std::string name);

  std::deque<TypeInfo> types_;
  std::deque<StructInfo> structs_;
  std::deque<EnumInfo> enums_;
  std::map<std::string, const TypeInfo*, std::less<>> typesByName_;
  std::map<std::type_index, const TypeInfo*> typesByType_;
  std::map<std::type_index, const StructInfo*> structsByType_;
  std::map<std::type_index, const EnumInfo*> enumsByType_;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo* info) : info_(info) {}

  /// The member may belong to a base of T.
  template <class M, class C>
  TypeBuilder& Field(std::string name, M C::*member) {
    assert(name != "type" && "a component's \"type\" key names its type, so no field may be called that");
    if (info_) info_->fields.push_back(reflection::MemberField<T>(std::move(name), member));
    return *this;
  }

  /// Marks the field just added, a reference, as one the component cannot work without: a file
  /// that leaves it empty is refused at load, naming the object and the field.
  TypeBuilder& Required() {
    if (info_ && !info_->fields.empty() && info_->fields.back().isEmpty) info_->fields.back().required = true;
    return *this;
  }

  /// A field set through a call. The getter and setter may belong to a base of T.
  template <class G, class S, class GetClass, class SetClass>
  TypeBuilder& Property(std::string name, G (GetClass::*get)() const, void (SetClass::*set)(S)) {
    static_assert(std::is_base_of_v<GetClass, T> && std::is_base_of_v<SetClass, T>);
    using M = std::remove_cvref_t<G>;
    static_assert(std::is_same_v<M, std::remove_cvref_t<S>>, "getter and setter must agree on the type");
    assert(name != "type" && "a component's \"type\" key names its type, so no field may be called that");
    if (!info_) return *this;
    info_->fields.push_back(
        {std::move(name),
         [set](void* object, const Json& value, ReadContext& context) {
           M read{};
           FieldCodec<M>::Read(value, read, context);
           (reflection::Holder<T>(object)->*set)(read);
         },
         [get](const void* object, const WriteContext& context) {
           return FieldCodec<M>::Write((reflection::Holder<T>(object)->*get)(), context);
         },
         {}});
    return *this;
  }

  /// An operation a bound call (a button's onClick) may name. It may belong to a base of T.
  template <class C>
  TypeBuilder& Operation(std::string name, void (C::*op)()) {
    static_assert(std::is_base_of_v<C, T>);
    if (info_)
      info_->operations.push_back({std::move(name), 0, [op](Component& target, const CallArgument&) {
                                     (static_cast<T&>(target).*op)();
                                   }});
    return *this;
  }
  template <class C, class A>
  TypeBuilder& Operation(std::string name, void (C::*op)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    using Arg = std::remove_cvref_t<A>;
    constexpr std::size_t index = reflection::ArgumentIndex<Arg>();
    static_assert(index != 0, "an operation takes bool, int, float or std::string");
    if (info_)
      info_->operations.push_back({std::move(name), index, [op](Component& target, const CallArgument& argument) {
                                     (static_cast<T&>(target).*op)(std::get<Arg>(argument));
                                   }});
    return *this;
  }

 private:
  TypeInfo* info_;
};

template <class S>
class StructBuilder {
 public:
  explicit StructBuilder(StructInfo* info) : info_(info) {}

  template <class M>
  StructBuilder& Field(std::string name, M S::*member) {
    if (info_) info_->fields.push_back(reflection::MemberField<S>(std::move(name), member));
    return *this;
  }

 private:
  StructInfo* info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::Register(std::string typeName) {
  static_assert(std::is_base_of_v<Component, T>, "only components register as types; use RegisterStruct");
  static_assert(std::is_default_constructible_v<T>, "a loader creates components with their default constructor");
  TypeInfo* info = AddType(typeid(T), std::move(typeName));
  if (info) {
    info->add = [](GameObject& owner) -> Component* { return owner.AddComponent<T>(); };
    // Every switchable component has its switch in the file.
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      TypeBuilder<T>(info).Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
    }
  }
  return TypeBuilder<T>(info);
}

/// Enum values are written by name.
template <class E>
void RegisterEnum(std::string enumName, std::initializer_list<std::pair<const char*, E>> values) {
  static_assert(std::is_enum_v<E>);
  EnumInfo* info = TypeRegistry::Get().AddEnum(typeid(E), std::move(enumName));
  if (!info) return;
  for (const auto& [name, value] : values) info->values.emplace_back(name, static_cast<long long>(value));
}

/// A plain struct usable as a field type or as a data asset; `.Field(name, &S::member)`.
template <class S>
StructBuilder<S> RegisterStruct(std::string structName) {
  static_assert(std::is_default_constructible_v<S>);
  return StructBuilder<S>(TypeRegistry::Get().AddStruct(typeid(S), std::move(structName)));
}

}  // namespace engine
