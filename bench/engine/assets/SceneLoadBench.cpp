// Loading the demo scene file and a generated scene of about its size, and copying a 200-object
// template: time per object for each, with JSON parsing shown on its own for comparison.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/DemoScene.h"
#include "app/GameSetup.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Builds JSON for object trees and times turning it into live objects: parsing alone, loading as a
// scene, loading as a template, and copying a loaded template. Tree makes each hierarchy out of
// Node, which gives every object a Wheel of plain values and those below the root a Link to their
// parent, so reading fields and resolving references both count. Types must be registered before a
// load, and the asset root set before a file is looked up. Worlds are made and torn down outside
// the timed stretches.
class Wheel : public Behaviour {
 public:
  float speed = 1;
  int teeth = 8;
  bool clockwise = false;
  std::string label;
  Vector3 axis = Vector3::up();
  Quaternion tilt;
  Color tint = Color::white();
  std::vector<float> gears;
};

// Three kinds of reference to one parent: target and anchor get the same path text, so the
// declared field type tells the object from its transform, while the path for wheel names the
// component after a colon.
class Link : public Component {
 public:
  Ref<GameObject> target;
  Ref<Wheel> wheel;
  Ref<Transform> anchor;
};

// Names here must match the keys and "type" values that WheelJson and Node write. The library may
// enter a benchmark function several times to settle its iteration count, so the same types get
// registered repeatedly.
void RegisterBenchTypes() {
  TypeRegistry::Get()
      .Register<Wheel>("Wheel")
      .Field("speed", &Wheel::speed)
      .Field("teeth", &Wheel::teeth)
      .Field("clockwise", &Wheel::clockwise)
      .Field("label", &Wheel::label)
      .Field("axis", &Wheel::axis)
      .Field("tilt", &Wheel::tilt)
      .Field("tint", &Wheel::tint)
      .Field("gears", &Wheel::gears);
  TypeRegistry::Get()
      .Register<Link>("Link")
      .Field("target", &Link::target)
      .Field("wheel", &Link::wheel)
      .Field("anchor", &Link::anchor);
}

// Values vary with i: 13 gives speed 6.5, teeth 1, clockwise false, label "13" and tilt {13, 0,
// 0}.
Json WheelJson(int i) {
  return {{"type", "Wheel"},         {"speed", 0.5 * i},         {"teeth", i % 12},
          {"clockwise", i % 2 == 0}, {"label", std::to_string(i)},
          {"axis", {0, 1, 0}},       {"tilt", {i % 90, 0, 0}},   {"tint", "#ff8000"},
          {"gears", {1.0, 2.5, 4.0}}};
}

// One object with a wheel, and a link pointing at its parent's wheel.
Json Node(const std::string& name, int i, const std::string& parentPath) {
  Json node = {{"name", name}, {"position", {i, 0.5, -i}}, {"rotation", {0, i % 360, 0}}};
  // The explicit array keeps the lone wheel in a list, where braces around a single value can be
  // taken as that value itself; the link is appended to this list.
  node["components"] = Json::array({WheelJson(i)});
  if (!parentPath.empty())
    node["components"].push_back(
        {{"type", "Link"}, {"target", parentPath}, {"wheel", parentPath + ":Wheel"}, {"anchor", parentPath}});
  return node;
}

// A tree of exactly `total` objects: a root, then children of up to ten objects each.
Json Tree(const std::string& name, int total) {
  const std::string rootPath = "/" + name;
  Json root = Node(name, 0, "");
  root["children"] = Json::array();
  // The root counts too, and both loops stop at the total: 200 gives 19 parts of ten objects and a
  // last one of nine (1 + 190 + 9), while 10 gives a single part with eight pieces.
  int made = 1;
  for (int c = 0; made < total; ++c) {
    std::string childName = "Part" + std::to_string(c);
    Json child = Node(childName, made++, rootPath);
    child["children"] = Json::array();
    for (int g = 0; g < 9 && made < total; ++g)
      child["children"].push_back(Node("Piece" + std::to_string(g), made++, rootPath + "/" + childName));
    root["children"].push_back(std::move(child));
  }
  return root;
}

constexpr int kSceneRoots = 30;
constexpr int kObjectsPerRoot = 10;  // 300 objects, about the size of the demo scene
constexpr int kTemplateObjects = 200;

std::string GeneratedScene() {
  Json objects = Json::array();
  for (int r = 0; r < kSceneRoots; ++r) objects.push_back(Tree("Group" + std::to_string(r), kObjectsPerRoot));
  return Json{{"objects", objects}}.dump();
}

// An inverted rate is time per object: 100 passes over 300 objects in 0.06 s are 500000 objects a
// second, reported as 2 microseconds each.
void PerObject(benchmark::State& state, int objects) {
  state.counters["per_object"] = benchmark::Counter(static_cast<double>(objects) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ParseSceneJson(benchmark::State& state) {
  std::string text = GeneratedScene();
  for (auto _ : state) benchmark::DoNotOptimize(ParseJson(text, "bench.json"));
  PerObject(state, kSceneRoots * kObjectsPerRoot);
}
BENCHMARK(BM_ParseSceneJson)->Unit(benchmark::kMicrosecond);

// Starts from the same text as BM_ParseSceneJson, so the gap between the two figures is roughly
// the cost of building objects, filling fields and resolving links.
void BM_LoadScene(benchmark::State& state) {
  RegisterBenchTypes();
  std::string text = GeneratedScene();
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    Scene& scene = world->CreateScene("bench");
    state.ResumeTiming();
    SceneLoadResult result = SceneFile::LoadText(text, "bench.json", *world, scene);
    if (!result) state.SkipWithError(result.error.c_str());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  PerObject(state, kSceneRoots * kObjectsPerRoot);
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMicrosecond);

// The real file, with the materials, sound and sprite it names loaded fresh for each world; the
// types and meshes are registered once, as the program does at start.
void BM_LoadDemoScene(benchmark::State& state) {
  app::RegisterDemoTypes();
  app::RegisterPrimitiveMeshes();
  AssetDatabase::Get().SetRoot(app::AssetsFolder());
  const std::string path = AssetDatabase::Get().PathFor("scenes", "demo", "json");
  std::size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    state.ResumeTiming();
    SceneLoadResult result = SceneFile::Load(path, *world, world->activeScene());
    state.PauseTiming();
    if (!result) state.SkipWithError(result.error.c_str());
    // Counted while the world still exists; the file decides the number, and PerObject needs it
    // after the loop.
    objects = world->liveObjectCount();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
  PerObject(state, static_cast<int>(objects));
}
BENCHMARK(BM_LoadDemoScene)->Unit(benchmark::kMicrosecond);

// Writes the template into a folder of its own and points the asset root at it.
struct TemplateFolder {
  TemplateFolder() {
    root = (std::filesystem::temp_directory_path() / "vellmark-assets-bench").string();
    std::filesystem::create_directories(root + "/templates");
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before a library reads it.
    std::ofstream(root + "/templates/Machine.json") << Tree("Machine", kTemplateObjects).dump();
    previous = AssetDatabase::Get().root();
    AssetDatabase::Get().SetRoot(root);
  }
  ~TemplateFolder() {
    AssetDatabase::Get().SetRoot(previous);
    std::filesystem::remove_all(root);
  }
  std::string root;
  std::string previous;
};

void BM_LoadTemplate200(benchmark::State& state) {
  RegisterBenchTypes();
  TemplateFolder folder;
  for (auto _ : state) {
    state.PauseTiming();
    // Each pass asks a new world for its TemplateLibrary, so Find is not answered from one used in
    // an earlier pass.
    auto world = std::make_unique<World>();
    state.ResumeTiming();
    std::string error;
    if (!world->System<TemplateLibrary>().Find("Machine", &error)) state.SkipWithError(error.c_str());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  PerObject(state, kTemplateObjects);
}
BENCHMARK(BM_LoadTemplate200)->Unit(benchmark::kMicrosecond);

void BM_InstantiateTemplate200(benchmark::State& state) {
  RegisterBenchTypes();
  TemplateFolder folder;
  World world;
  std::string error;
  GameObject* machine = world.System<TemplateLibrary>().Find("Machine", &error);
  if (!machine) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    GameObject* copy = Instantiate(machine);
    state.PauseTiming();
    // Child 0 is the first object with a Link, and in the template that link targets the machine.
    // In a copy it must target the copy's own root, not the template.
    if (!copy || copy->transform()->GetChild(0)->gameObject()->GetComponent<Link>()->target.get() != copy)
      state.SkipWithError("references were not remapped");
    world.DestroyImmediate(copy);
    world.Tick(0.0f);  // lets the world release what was destroyed
    state.ResumeTiming();
  }
  PerObject(state, kTemplateObjects);
}
BENCHMARK(BM_InstantiateTemplate200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
