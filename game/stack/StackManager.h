// StackManager: the column of collected pieces under the rider. A pool of pieces at a fixed
// spacing, of which the lowest `currentStackAmount` are shown, with the topper kept above the
// highest one. Every change of the stack goes through here; flight spends it over time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/MagnetDeformer.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/SubscriptionSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/Transform.h"

/// The most recently created StackManager.
class StackManager : public engine::Behaviour,
                     public engine::SingleInstance<StackManager, engine::InstancePolicy::KeepLast> {
 public:
  float dY = 0.25f;       // spacing of the pieces, local units; also how far the column sinks per spent piece
  float topperY = 0.35f;  // height of the topper above the highest shown piece
  engine::Ref<engine::Transform> firstPosition;  // its local position is the place of piece 0
  engine::Ref<engine::Transform> topper;
  engine::Ref<engine::Transform> stackObject;    // template of one piece
  /// The pool, bottom first; built on creation unless the scene fills it.
  std::vector<engine::Ref<engine::Transform>> stack;
  std::int32_t currentStackAmount = 0;
  float t = 0.0f;               // progress of the piece being spent, 0..1
  float stackDownTime = 0.5f;   // seconds of flight per spent piece

  void Awake();
  void OnEnable();
  void OnDisable();
  void Update();

  void StackUp();
  /// False when the stack was already empty.
  bool StackDown();
  /// Spends stack for the elapsed time of the calling step (frame or physics step); false when empty.
  bool CharacterMovesUp();
  /// Bends `collect` toward the top of the column with `magnet`, then adds one piece.
  void MoveMagnet(engine::MagnetDeformer* magnet, engine::Transform* collect);
  /// The highest shown piece, or the manager itself when the stack is empty.
  engine::Transform* lastPos() const;

 private:
  void SpawnStackPool();
  void SpawnStackPart(int i);
  engine::Routine MakeRoomForTheLevel();
  void SetTopper();
  void Prepare();
  void LevelFail();
  engine::Routine MagnetCoro(engine::Ref<engine::MagnetDeformer> magnet, engine::Ref<engine::Transform> collect);
  engine::Routine StackingDown();

  engine::Vector3 startPos{1.0f, 1.0f, 1.0f};  // the rest place; (1, 1, 1) until recorded
  std::int32_t magnetFactor = 20;              // the strength at which a pull ends early
  engine::EndOfFrame waitFrame;
  engine::SubscriptionSet events;
};
