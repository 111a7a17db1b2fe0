/*
 * Polls the pointer and the frame time once per frame for three independent components. The
 * limiter turns its cap into a blocking sleep on the calling thread, the spawner adds up held time
 * until a sphere is due, and the particle trigger reacts to the release alone.
 */
#include "game/props/DeveloperAids.h"

#include <chrono>
#include <memory>
#include <thread>

#include "engine/assets/AssetDatabase.h"
#include "engine/input/Input.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

constexpr float kMinFrames = 4.0f;
constexpr float kUncapped = 60.0f;
constexpr float kSpawnEvery = 0.5f;  // seconds of holding per sphere

void SpawnSphere(engine::Vector3 at) {
  engine::GameObject* sphere = engine::GameObject::Create("Sphere");
  sphere->transform()->SetPosition(at);
  sphere->AddComponent<engine::MeshFilter>()->sharedMesh = engine::AssetDatabase::Get().Find<engine::Mesh>("Sphere");
  sphere->AddComponent<engine::MeshRenderer>();
  sphere->AddComponent<engine::SphereCollider>()->SetEnabled(false);
}

}  // namespace

// The raised cap is written back through the reference into MaxFrames. With a cap of 30 and a
// 0.020 s frame, 33.3 - 20 gives 13 ms; a frame longer than its budget goes negative and gives 0.
int FrameRateLimiter::SleepMilliseconds(float& maxFrames, float frameLength) {
  if (maxFrames < kMinFrames) maxFrames = kMinFrames;
  if (maxFrames >= kUncapped) return 0;
  const int ms = static_cast<int>(1000.0f / maxFrames - frameLength * 1000.0f);
  return ms >= 1 ? ms : 0;
}

void FrameRateLimiter::Update() {
  if (const int ms = SleepMilliseconds(MaxFrames, engine::Time::deltaTime()); ms > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SpawnCubes::Update() {
  if (!engine::Input::GetMouseButton(0)) return;
  timer += engine::Time::deltaTime();
  if (timer <= kSpawnEvery) return;
  // Drops any excess over the interval, so a long frame still spawns one sphere.
  timer = 0.0f;
  SpawnSphere(transform()->position());
}

void PlayOnMouseUp::Update() {
  if (engine::Input::GetMouseButtonUp(0) && ps) ps->Play();
}
