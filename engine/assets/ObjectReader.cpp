/*
 * Turns the JSON of a file into live objects in two passes. ReadObject walks the tree, creating
 * each object, filling in its keys and components and recording it by path, while references are
 * merely queued. Finish then runs that queue, checks required fields and switches objects off, so
 * it must follow the last ReadObject call of the file. Problems surface as LoadError from
 * whichever step met them; objects made by then stay in the world until DestroyCreated removes
 * them.
 */
#include "engine/assets/ObjectReader.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr std::string_view kTemplatePrefix = "template:";

// A number must lie in 0 to 31; a name must be one LayerMask knows, its lookup giving a negative
// number otherwise.
int ReadLayer(const Json& value, ReadContext& context) {
  if (value.is_number_integer()) return static_cast<int>(codec::ReadInteger(value, 0, 31, context));
  if (!value.is_string()) context.WrongType("a layer name or number", value);
  int layer = LayerMask::NameToLayer(value.get_ref<const std::string&>());
  if (layer < 0) context.Fail("unknown layer \"" + value.get<std::string>() + "\"");
  return layer;
}

}  // namespace

GameObject* ObjectReader::ReadObject(const Json& value, Transform* parent, Scene& scene) {
  return ReadObjectAt(value, parent, scene, "");
}

GameObject* ObjectReader::ReadObjectAt(const Json& value, Transform* parent, Scene& scene,
                                       const std::string& parentPath) {
  LoadLocation& here = location();
  // The location is shared by the whole reader, so it may still name the last sibling or component
  // read. Until this object's name is known, messages point at its parent.
  here.objectPath = parentPath;
  here.component.clear();
  here.field.clear();
  if (!value.is_object()) WrongType("an object", value);

  std::string name = "GameObject";
  if (auto it = value.find("name"); it != value.end()) {
    if (!it->is_string()) {
      here.field = "name";
      WrongType("a string", *it);
    }
    name = it->get<std::string>();
  }
  // Names are joined from the file's own top: a Child inside Root becomes "/Root/Child", even when
  // Root is placed under an existing parent.
  const std::string path = parentPath + "/" + name;
  here.objectPath = path;

  auto templateName = value.find("template");
  GameObject* object = templateName != value.end() ? Instance(*templateName, name, parent, scene, path)
                                                   : world_.CreateGameObject(name, &scene);
  // Instance has already put a template copy under the parent.
  if (parent && templateName == value.end()) object->transform()->SetParent(parent, false);
  // An empty parent path marks a top object of the file, even one given a parent, so
  // DestroyCreated finds it.
  if (parentPath.empty()) roots_.push_back(object);
  // emplace keeps the earlier entry, so when siblings share a name their path goes on meaning the
  // first one read.
  byPath_.emplace(path, object);

  const Json* components = nullptr;
  const Json* children = nullptr;
  Transform* transform = object->transform();
  for (const auto& [key, field] : value.items()) {
    here.component.clear();
    here.field = key;
    if (key == "name" || key == "template") continue;
    if (key == "tag") {
      FieldCodec<std::string>::Read(field, object->tag, *this);
    } else if (key == "layer") {
      object->layer = ReadLayer(field, *this);
    } else if (key == "active") {
      bool active = true;
      FieldCodec<bool>::Read(field, active, *this);
      // Switched off in Finish, after references and required fields are settled.
      if (!active) inactive_.push_back(object);
    } else if (key == "position" || key == "scale") {
      Vector3 v;
      FieldCodec<Vector3>::Read(field, v, *this);
      key == "position" ? transform->SetLocalPosition(v) : transform->SetLocalScale(v);
    } else if (key == "rotation") {
      Quaternion q;
      FieldCodec<Quaternion>::Read(field, q, *this);
      transform->SetLocalRotation(q);
    } else if (key == "components" || key == "children") {
      if (!field.is_array()) WrongType("an array", field);
      (key == "components" ? components : children) = &field;
    } else {
      Fail("unknown key");
    }
  }

  // Components before children, so that Awake runs down the hierarchy.
  if (components)
    for (const Json& component : *components) ReadComponent(component, *object);
  // Children listed here join those a template copy brought along; on a shared name the path stays
  // with the template's child, indexed earlier by Instance.
  if (children)
    for (const Json& child : *children) ReadObjectAt(child, transform, scene, path);
  return object;
}

GameObject* ObjectReader::Instance(const Json& name, const std::string& objectName, Transform* parent, Scene& scene,
                                   const std::string& path) {
  location().field = "template";
  if (!name.is_string()) WrongType("a template name", name);
  std::string error;
  const GameObject* original = world_.System<TemplateLibrary>().Find(name.get_ref<const std::string&>(), &error);
  if (!original) Fail(error);
  // Copied under a holder of this scene, so that a root copy belongs to the scene being read.
  GameObject* holder = parent ? nullptr : world_.CreateGameObject("[Instance]", &scene);
  GameObject* copy = world_.Instantiate(original, parent ? parent : holder->transform(), false);
  if (holder) {
    copy->transform()->SetParent(nullptr, false);
    world_.DestroyImmediate(holder);
  }
  copy->name = objectName;
  location().field.clear();
  IndexSubtree(*copy, path);
  return copy;
}

void ObjectReader::IndexSubtree(GameObject& object, const std::string& path) {
  Transform* t = object.transform();
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    const std::string childPath = path + "/" + child->name;
    byPath_.emplace(childPath, child);
    IndexSubtree(*child, childPath);
  }
}

void ObjectReader::ReadComponent(const Json& value, GameObject& object) {
  LoadLocation& here = location();
  here.component.clear();
  here.field.clear();
  if (!value.is_object()) WrongType("a component object with a \"type\"", value);
  auto type = value.find("type");
  if (type == value.end() || !type->is_string()) Fail("a component needs a \"type\" naming its type");
  const std::string& typeName = type->get_ref<const std::string&>();
  const TypeInfo* info = TypeRegistry::Get().Find(typeName);
  if (!info) Fail("unknown component type \"" + typeName + "\"");

  here.component = typeName;
  Component* component = info->add(object);
  // Only components listed in the file are recorded, so CheckRequired does not look at ones a
  // template copy brought.
  components_.push_back({component, info, here.objectPath});
  for (const auto& [key, fieldValue] : value.items()) {
    if (key == "type") continue;
    FieldScope scope(*this, key);
    const FieldInfo* field = info->FindField(key);
    if (!field) Fail("unknown field");
    field->read(static_cast<void*>(component), fieldValue, *this);
  }
}

void ObjectReader::Finish() {
  // References stay unset until the deferred work runs, so checking required fields any earlier
  // would reject ones the file does fill.
  RunDeferred();
  CheckRequired();
  for (GameObject* object : inactive_) object->SetActive(false);
}

void ObjectReader::CheckRequired() {
  // RunDeferred leaves the location at its last job, so all three parts are set again before
  // failing.
  LoadLocation& here = location();
  for (const ReadComponentEntry& entry : components_) {
    for (const FieldInfo& field : entry.type->fields) {
      if (!field.required || !field.isEmpty(static_cast<const void*>(entry.component))) continue;
      here.objectPath = entry.objectPath;
      here.component = entry.type->name;
      here.field = field.name;
      Fail("is required and names nothing");
    }
  }
}

void ObjectReader::DestroyCreated() {
  // Destroying the top objects takes their subtrees along. The path, component and inactive lists
  // keep their pointers, so Finish must not be called afterwards.
  for (GameObject* root : roots_) world_.DestroyImmediate(root);
  roots_.clear();
}

GameObject* ObjectReader::ResolveObject(std::string_view path) {
  if (path.starts_with(kTemplatePrefix)) {
    std::string error;
    // "template:Name/Child" is looked up as "Name/Child".
    GameObject* object = world_.System<TemplateLibrary>().Resolve(path.substr(kTemplatePrefix.size()), &error);
    if (!object) Fail(error);
    return object;
  }
  std::string quoted = std::string(path).insert(0, 1, '"') + '"';
  if (!path.starts_with('/')) Fail(quoted + " is not a path such as \"/Root/Child\" or \"template:Name\"");
  auto it = byPath_.find(std::string(path));
  if (it == byPath_.end()) Fail("no object at " + quoted);
  return it->second;
}

}  // namespace engine
