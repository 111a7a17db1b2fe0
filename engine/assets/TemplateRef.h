// A data asset's reference to a template object ("template:Name" or "template:Name/Child") that
// loads the template when first used rather than when the asset is read: a catalogue naming
// every level's layout should cost a game only the levels it plays.
#pragma once

#include <string>

#include "engine/assets/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

class TemplateRef {
 public:
  TemplateRef() = default;
  /// An object made in code, used as it is.
  TemplateRef(GameObject* object) : object_(object) {}

  /// Names a template, or holds a live object.
  explicit operator bool() const { return !reference_.empty() || object_; }
  /// The object, its template loaded into the current world on first use. Null when it does not
  /// load, and why in `error`: the asset's file and field, then the template's own file and place.
  GameObject* Load(std::string* error = nullptr) const;

 private:
  friend struct FieldCodec<TemplateRef>;
  Ref<GameObject> object_;
  std::string reference_;  // after "template:"
  std::string place_;      // where the asset names it, for messages
};

/// Whatever can be told without reading the template (the text's form, the file's presence) is
/// refused with the asset; a template that fails to read is reported where it is used.
template <>
struct FieldCodec<TemplateRef> {
  static void Read(const Json& value, TemplateRef& out, ReadContext& context);
  static Json Write(const TemplateRef& value, const WriteContext& context);
};

}  // namespace engine
