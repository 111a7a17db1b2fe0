/*
 * Keeps a pool of pieces stacked under this transform, of which the lowest currentStackAmount are
 * shown. StackUp and StackDown change that count, show or hide the piece at its edge and move the
 * topper along. Preparing a level empties the stack and then enlarges the pool to what the level
 * can give. A pickup arrives through MoveMagnet, whose coroutine ends in StackUp. The count must
 * stay between 0 and the pool size, because it indexes the pool unchecked.
 */
#include "game/stack/StackManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/fx/SoundManager.h"
#include "game/stack/MultiplyGate.h"
#include "game/stack/SqueezeObject.h"

using engine::Vector3;

namespace {

constexpr int kPoolSize = 30;
constexpr float kMagnetSeconds = 0.25f;

void SetActive(const engine::Ref<engine::Transform>& piece, bool active) {
  if (piece) piece->gameObject()->SetActive(active);
}

}  // namespace

void StackManager::Awake() {
  ClaimInstance();
  // Recorded before anything sinks the container; Prepare and CharacterMovesUp return to it.
  startPos = transform()->localPosition();
  SpawnStackPool();
}

void StackManager::OnEnable() {
  Prepare();
  events.Subscribe(GameManager::OnPrepareLevel, this, &StackManager::Prepare);
}

void StackManager::OnDisable() { events.Clear(); }

void StackManager::Update() {
  // The developer key, in every game state.
  if (engine::Input::GetKeyDown(engine::KeyCode::S)) StackUp();
}

void StackManager::SpawnStackPool() {
  if (!stack.empty()) return;
  for (int i = 0; i < kPoolSize; ++i) SpawnStackPart(i);
}

// The index sets the height, so it must equal the pool's current size: piece 3 sits 3 * dY above
// the first. Nothing is added without a template.
void StackManager::SpawnStackPart(int i) {
  if (!stackObject) return;
  engine::GameObject* copy = engine::Instantiate(stackObject->gameObject(), transform());
  engine::Transform* piece = copy->transform();
  const Vector3 first = firstPosition ? firstPosition->localPosition() : Vector3::zero();
  piece->SetLocalPosition(first + Vector3(0.0f, dY * static_cast<float>(i), 0.0f));
  copy->SetActive(false);
  stack.push_back(piece);
}

void StackManager::Prepare() {
  // Copied because StackDown lowers the count during the loop; compared live, a stack of 4 would
  // stop at 2.
  const std::int32_t n = currentStackAmount;
  for (std::int32_t i = 0; i < n; ++i) StackDown();
  if (startPos != Vector3(1.0f, 1.0f, 1.0f)) transform()->SetLocalPosition(startPos);
  StartCoroutine(MakeRoomForTheLevel());
}

// A level's stack never holds more than its pieces and what all its plus gates add: the pool
// grows to that when the level is prepared, so that no piece is made in play. A frame later:
// the level this preparation builds is in by then.
engine::Routine StackManager::MakeRoomForTheLevel() {
  co_await engine::NextFrame{};
  std::size_t pieces = 0;
  for (const auto& go : world()->objects()) {
    if (!go || go->isDestroyed()) continue;
    if (go->GetComponent<SqueezeObject>()) ++pieces;
    if (const MultiplyGate* gate = go->GetComponent<MultiplyGate>(); gate && gate->signum == Signum::Plus)
      pieces += static_cast<std::size_t>(std::max(gate->amount, 0));
  }
  stack.reserve(pieces);
  while (stack.size() < pieces && stackObject) SpawnStackPart(static_cast<int>(stack.size()));
}

void StackManager::StackUp() {
  currentStackAmount += 1;
  // With all 30 pieces shown, the next one makes the count 31 and adds piece 30 to the pool.
  if (static_cast<std::int32_t>(stack.size()) < currentStackAmount) SpawnStackPart(static_cast<int>(stack.size()));
  // Without a piece template the pool cannot grow; the count must not run past it.
  if (static_cast<std::int32_t>(stack.size()) < currentStackAmount) {
    currentStackAmount = static_cast<std::int32_t>(stack.size());
    return;
  }
  SetActive(stack[static_cast<std::size_t>(currentStackAmount - 1)], true);
  SetTopper();
}

// Hides the top piece but keeps it in the pool for the next StackUp. False means that the stack
// was already empty, which ObstacleHandler takes as a crash.
bool StackManager::StackDown() {
  if (currentStackAmount < 1) return false;
  SetActive(stack[static_cast<std::size_t>(currentStackAmount - 1)], false);
  currentStackAmount -= 1;
  SetTopper();
  return true;
}

void StackManager::SetTopper() {
  if (!topper) return;
  if (!stack.empty() && currentStackAmount > 0) {
    const auto& top = stack[static_cast<std::size_t>(currentStackAmount - 1)];
    // Uses the piece's local position, so the topper has to share the pieces' parent to sit right
    // above it.
    topper->SetLocalPosition((top ? top->localPosition() : Vector3::zero()) + Vector3(0.0f, topperY, 0.0f));
  } else {
    topper->SetLocalPosition(Vector3::zero());
  }
}

// Sinks the stack by one piece height per stackDownTime, which must not be zero, and uses up a
// piece each time. With 0.5 s and frames of 0.125 s, t goes 0.25, 0.5, 0.75, 1 and passes 1 on the
// fifth call. Returns false once no pieces are left.
bool StackManager::CharacterMovesUp() {
  if (currentStackAmount <= 0) return false;
  t += engine::Time::deltaTime() / stackDownTime;
  const Vector3 sunk = startPos - Vector3(0.0f, dY, 0.0f);
  transform()->SetLocalPosition(Vector3::Lerp(startPos, sunk, t));
  if (t > 1.0f) {
    if (SoundManager::Instance) SoundManager::Instance->StackDown();
    t = 0.0f;
    StackDown();
    // Jumping back up by dY as the top piece goes leaves the new top at the height where the old
    // one had sunk, so the swap does not show.
    transform()->SetLocalPosition(startPos);
  }
  return true;
}

engine::Transform* StackManager::lastPos() const {
  if (currentStackAmount > 0 && static_cast<std::size_t>(currentStackAmount) <= stack.size())
    if (engine::Transform* top = stack[static_cast<std::size_t>(currentStackAmount - 1)].get()) return top;
  // An empty stack pulls toward the container itself.
  return transform();
}

void StackManager::MoveMagnet(engine::MagnetDeformer* magnet, engine::Transform* collect) {
  if (!magnet || !collect) return;
  magnet->center = lastPos();
  magnet->strength = 0.0f;
  magnet->update = true;
  // The previous pull of this copy ended by hiding its piece.
  collect->gameObject()->SetActive(true);
  StartCoroutine(MagnetCoro(magnet, collect));
}

engine::Routine StackManager::MagnetCoro(engine::Ref<engine::MagnetDeformer> magnet,
                                         engine::Ref<engine::Transform> collect) {
  const float start = engine::Time::time();
  // Lerp only nears its goal, so aiming at magnetFactor itself would not reach the loop's limit; a
  // tenth beyond makes it reachable. With a factor of 10 and 0.02 s frames that would still take
  // 59 frames, so kMagnetSeconds ends the pull first.
  const float goal = static_cast<float>(magnetFactor) * 1.1f;
  while (magnet && magnet->strength < static_cast<float>(magnetFactor) && engine::Time::time() - start < kMagnetSeconds) {
    magnet->strength = engine::Mathf::Lerp(magnet->strength, goal, 2.0f * engine::Time::deltaTime());
    co_await waitFrame;
  }
  if (collect) collect->gameObject()->SetActive(false);
  if (magnet) {
    magnet->update = false;
    magnet->strength = 0.0f;
  }
  // Outside the checks above, so the piece is counted even if the copy vanished during the pull.
  StackUp();
}

void StackManager::LevelFail() {
  for (const auto& piece : stack) SetActive(piece, false);
  if (GameManager::Instance) GameManager::Instance->LevelFinish(false);
  SetTopper();
}

// Sinks the container over several frames, then drops the top piece and returns to startPos. The
// test comes after the wait, so at least one step is made.
engine::Routine StackManager::StackingDown() {
  float p = 0.0f;
  const Vector3 sunk = startPos - Vector3(0.0f, dY, 0.0f);
  do {
    p += engine::Time::fixedDeltaTime() / stackDownTime;
    transform()->SetLocalPosition(Vector3::MoveTowards(startPos, sunk, p));
    co_await waitFrame;
  } while (p < 1.0f);
  StackDown();
  if (!stack.empty() && stack[0]) stack[0]->SetLocalScale(Vector3::one());
  transform()->SetLocalPosition(startPos);
}
