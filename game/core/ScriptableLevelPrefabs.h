// ScriptableLevelPrefabs: one level record, a data asset naming the level's layout and track
// templates, its sky material and its fog.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

struct ScriptableLevelPrefabs {
  std::shared_ptr<engine::Material> skybox;
  engine::Ref<engine::GameObject> pistaMesh;    // template of the track piece; may be empty
  engine::Ref<engine::GameObject> levelPrefab;  // template of the layout; may be empty
  bool fog = false;
  engine::Color fogColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  std::int32_t fogStartDistance = 200;
  std::int32_t fogEndDistance = 2000;
};
