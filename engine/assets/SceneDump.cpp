/*
 * Writes live objects back to their JSON form, leaving out object settings equal to their
 * defaults. DumpTree builds an ordered JSON tree, calling itself for children and DumpComponent
 * for components, whose registered fields write themselves; references among them get their text
 * from DumpContext. Dump wraps the roots of a scene in an "objects" list and lays it out with
 * Print, while DumpObject returns the tree of one object unprinted. Template copies are written
 * out in full, with no mention of their template.
 */
#include "engine/assets/SceneDump.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class DumpContext : public WriteContext {
 public:
  explicit DumpContext(World& world) : templates_(world.FindSystem<TemplateLibrary>()) {}

  std::string PathOf(const GameObject& object) const override {
    // Without a template library, or when it gives no reference for the object, the path is built
    // from names.
    if (templates_)
      if (std::string reference = templates_->ReferenceTo(object); !reference.empty()) return reference;
    std::string path;
    // Walks up from the object, putting each name in front: "/Child", then "/Root/Child".
    for (const Transform* t = object.transform(); t; t = t->parent()) path = "/" + t->gameObject()->name + path;
    return path;
  }

 private:
  const TemplateLibrary* templates_;
};

Json DumpComponent(const Component& component, const DumpContext& context) {
  const TypeInfo* info = TypeRegistry::Get().Find(component);
  Json out = Json::object();
  // An unregistered component leaves just this marker, since without type info its fields are
  // unknown.
  out["type"] = info ? info->name : "(unregistered)";
  if (info)
    for (const FieldInfo& field : info->fields)
      out[field.name] = field.write(static_cast<const void*>(&component), context);
  return out;
}

Json DumpTree(const GameObject& object, const DumpContext& context) {
  Json out = Json::object();
  out["name"] = object.name;
  if (object.tag != "Untagged") out["tag"] = object.tag;
  if (object.layer != 0) {
    const std::string& layerName = LayerMask::LayerToName(object.layer);
    // A layer without a name is written as its number, which the reader accepts too.
    out["layer"] = layerName.empty() ? Json(object.layer) : Json(layerName);
  }
  if (!object.activeSelf()) out["active"] = false;
  const Transform* t = object.transform();
  if (!(t->localPosition() == Vector3::zero())) out["position"] = FieldCodec<Vector3>::Write(t->localPosition(), context);
  if (!(t->localRotation() == Quaternion::identity()))
    out["rotation"] = FieldCodec<Quaternion>::Write(t->localRotation(), context);
  if (!(t->localScale() == Vector3::one())) out["scale"] = FieldCodec<Vector3>::Write(t->localScale(), context);

  Json components = Json::array();
  // The transform is skipped because its values are already written as keys of the object.
  for (const auto& component : object.components())
    if (component.get() != t && !component->isDestroyed()) components.push_back(DumpComponent(*component, context));
  if (!components.empty()) out["components"] = std::move(components);

  Json children = Json::array();
  for (int i = 0; i < t->childCount(); ++i) children.push_back(DumpTree(*t->GetChild(i)->gameObject(), context));
  if (!children.empty()) out["children"] = std::move(children);
  return out;
}

// An empty list counts as flat and prints as [].
bool IsFlat(const Json& value) {
  if (!value.is_array()) return false;
  for (const Json& element : value)
    if (element.is_structured()) return false;
  return true;
}

// Strings made at run time may hold broken UTF-8; a debug print shows them rather than throw.
std::string Text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Indented like Json::dump, except that lists of plain values such as vectors stay on one line.
void Print(const Json& value, int depth, std::string& out) {
  // Members sit one level deeper than the closing bracket: at depth 1, four spaces against two.
  const std::string indent(static_cast<std::size_t>(depth + 1) * 2, ' ');
  const std::string closing(static_cast<std::size_t>(depth) * 2, ' ');
  if (value.is_object() && !value.empty()) {
    out += "{\n";
    std::size_t i = 0;
    for (const auto& [key, member] : value.items()) {
      out += indent + Text(Json(key)) + ": ";
      Print(member, depth + 1, out);
      // i counts the members already printed, so the last one gets no comma.
      out += ++i < value.size() ? ",\n" : "\n";
    }
    out += closing + "}";
  } else if (value.is_array() && !value.empty() && !IsFlat(value)) {
    out += "[\n";
    for (std::size_t i = 0; i < value.size(); ++i) {
      out += indent;
      Print(value[i], depth + 1, out);
      out += i + 1 < value.size() ? ",\n" : "\n";
    }
    out += closing + "]";
  } else if (value.is_array()) {
    out += "[";
    for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + Text(value[i]);
    out += "]";
  } else {
    // Empty objects land here too and print as {}.
    out += Text(value);
  }
}

}  // namespace

Json SceneDump::DumpObject(World& world, const GameObject& object) { return DumpTree(object, DumpContext(world)); }

std::string SceneDump::Dump(World& world, const Scene& scene) {
  DumpContext context(world);
  Json objects = Json::array();
  for (const GameObject* root : world.RootObjects(scene)) objects.push_back(DumpTree(*root, context));
  Json document = Json::object();
  document["objects"] = std::move(objects);
  std::string text;
  Print(document, 0, text);
  return text + "\n";
}

}  // namespace engine
