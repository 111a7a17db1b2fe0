#include "engine/assets/DataAsset.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// A data asset belongs to no scene, so the only objects it can name are templates.
class DataReadContext : public ReadContext {
 public:
  using ReadContext::ReadContext;

  GameObject* ResolveObject(std::string_view path) override {
    constexpr std::string_view prefix = "template:";
    World* world = World::Current();
    if (!path.starts_with(prefix) || !world) Fail(kDataAssetNamesTemplatesOnly);
    std::string error;
    GameObject* object = world->System<TemplateLibrary>().Resolve(path.substr(prefix.size()), &error);
    if (!object) Fail(error);
    return object;
  }
};

}  // namespace

bool LoadDataAsset(const std::string& path, std::type_index type, void* object, std::string& error) {
  std::string fileName = AssetDatabase::Get().DisplayPath(path);
  DataReadContext context(fileName);
  try {
    const StructInfo* info = FindStructInfo(type);
    if (!info) context.Fail("the data asset's struct type is not registered");
    context.location().component = info->name;
    Json document = ParseJson(ReadTextFile(path, fileName), fileName);
    codec::ReadFields(*info, object, document, context);
    context.RunDeferred();
    return true;
  } catch (const std::exception& e) {  // LoadError, or a JSON value the checks let through
    error = e.what();
    return false;
  }
}

}  // namespace engine
