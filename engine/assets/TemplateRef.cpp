/*
 * Keeps a template reference as text and turns it into an object only when Load is called. Read
 * queues its checks, then stores the text after the prefix and the place that named it, which Load
 * puts in front of any problem. Write gives back the same text, or the path of a live object when
 * there is no text.
 */
#include "engine/assets/TemplateRef.h"

#include "engine/assets/DataAsset.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr std::string_view kTemplatePrefix = "template:";

}  // namespace

GameObject* TemplateRef::Load(std::string* error) const {
  if (reference_.empty()) return object_.get();
  World* world = World::Current();
  // Stands only when there is no current world; a failing Resolve replaces it with its own reason.
  std::string why = "\"template:" + reference_ + "\" is used outside a world";
  GameObject* object = world ? world->System<TemplateLibrary>().Resolve(reference_, &why) : nullptr;
  if (!object && error) *error = place_ + ": " + why;
  return object;
}

void FieldCodec<TemplateRef>::Read(const Json& value, TemplateRef& out, ReadContext& context) {
  out = TemplateRef();
  if (value.is_null()) return;
  if (!value.is_string()) context.WrongType("a path such as \"/Root/Child\" or null", value);
  // Checked with the other references, once every field is read, so that a file with several
  // faults is refused for the same first one as when the template was read with it.
  context.Defer([&out, &context, text = value.get<std::string>()] {
    auto [objectPath, typeName] = codec::SplitReference(text);
    if (!objectPath.starts_with(kTemplatePrefix) || !World::Current()) context.Fail(kDataAssetNamesTemplatesOnly);
    const std::string_view reference = objectPath.substr(kTemplatePrefix.size());
    // Only the part before the first slash names a file: "Level/Door" checks "Level", and a
    // missing Door shows up in TemplateRef::Load.
    if (std::string missing = TemplateLibrary::WhyMissing(reference.substr(0, reference.find('/'))); !missing.empty())
      context.Fail(missing);
    if (!typeName.empty()) context.Fail("\"" + text + "\" names a component where an object is expected");
    // Written through a captured reference, so the field must stay at its address until the
    // deferred checks run.
    out.reference_ = reference;
    out.place_ = context.location().Describe();
  });
}

Json FieldCodec<TemplateRef>::Write(const TemplateRef& value, const WriteContext& context) {
  if (!value.reference_.empty()) return std::string(kTemplatePrefix) + value.reference_;
  const GameObject* object = value.object_.get();
  return object ? Json(context.PathOf(*object)) : Json();
}

}  // namespace engine
