// Component types that exist only for the asset tests, one per kind of field, and a fixture
// with an assets folder of its own for templates and data assets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/BoundCall.h"
#include "engine/assets/TemplateRef.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"
#include "tests/support/TempFolder.h"

namespace engine::testing {

enum class Mood { Calm, Angry };

struct Range {
  float min = 0;
  float max = 1;
};

class Spinner : public Behaviour {
 public:
  float speed = 1;
  int turns = 0;
  bool clockwise = false;
  std::string label;
  Mood mood = Mood::Calm;
  Vector2 offset;
  Vector3 axis = Vector3::up();
  Quaternion tilt;
  Color tint = Color::white();
  LayerMask mask;
  std::vector<int> steps;
  std::vector<Range> ranges;

  int clicks = 0;
  float speedAtAwake = -1;
  static inline int awakeCount = 0;

  void Awake() {
    ++awakeCount;
    speedAtAwake = speed;
  }
  void Click() { ++clicks; }
  void Add(int n) { clicks += n; }
};

class Follower : public Component {
 public:
  Ref<GameObject> target;
  Ref<Transform> anchor;
  Ref<Spinner> spinner;
  std::vector<Ref<GameObject>> others;
};

class Spawner : public Component {
 public:
  Ref<GameObject> prefab;
};

/// Cannot work without its nozzle; its prefab may be left empty.
class Launcher : public Component {
 public:
  Ref<Transform> nozzle;
  Ref<GameObject> prefab;
};

class Clicker : public Component {
 public:
  CallList onClick;
};

struct LevelRecord {
  std::string name;
  Ref<GameObject> layout;
};
struct LevelTable {
  std::vector<LevelRecord> levels;
};

/// A template named both ways, read with the asset and read when used, to compare the two.
struct LevelPick {
  std::string name;
  Ref<GameObject> now;
  TemplateRef later;
};

class Catalogue : public Component {
 public:
  std::shared_ptr<LevelTable> table;
};

void RegisterAssetTestTypes();

/// A world plus an assets folder of its own (templates/, data/) that files can be written to.
class AssetTest : public WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  void WriteAsset(const std::string& relativePath, const std::string& text) const;

  TempFolder folder;
  std::string root = folder.path();
  std::string previousRoot;
};

}  // namespace engine::testing
