// LightBulbColor: a lamp that lights up as the rider passes, raising the level's coin multiplier
// to its own value, and goes dark again if the rider leaves it below the lamp's height.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"

class LightBulbColor : public engine::Behaviour {
 public:
  std::int32_t multiplyAmount = 0;  // below 1 the multiplier is left alone
  std::vector<engine::Ref<engine::MeshRenderer>> m_lightbulbMesh;  // at least one
  std::shared_ptr<engine::Material> m_lightMat;
  std::vector<engine::Ref<engine::ParticleSystem>> ps;  // played on every change of look

  void Start();
  void OnTriggerEnter(engine::Collider* other);
  void OnTriggerExit(engine::Collider* other);

  bool lit() const;

 private:
  void ChangeColor(bool on);

  std::shared_ptr<engine::Material> startMat;  // the unlit look
};
