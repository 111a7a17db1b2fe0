// ScriptableLevelPrefabs: one level record, a data asset naming the level's layout and track
// templates, its sky material and its fog. The templates load when the level is first prepared,
// so that reading the catalogue does not build every level.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/TemplateRef.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

struct ScriptableLevelPrefabs {
  std::shared_ptr<engine::Material> skybox;
  engine::TemplateRef pistaMesh;    // template of the track piece; may be empty
  engine::TemplateRef levelPrefab;  // template of the layout; may be empty
  bool fog = false;
  engine::Color fogColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  std::int32_t fogStartDistance = 200;
  std::int32_t fogEndDistance = 2000;
};
