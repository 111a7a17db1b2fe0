#include "game/ending/LevelEnding.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/World.h"

namespace {

// Most steps take a multiplier near their position, the rest one more than it.
constexpr float kNearShare = 0.7f;
constexpr int kNearBelow = 5, kNearAbove = 5;
// Tall enough that no rider flies over it.
constexpr float kWallHeight = 100.0f;

}  // namespace

void LevelEnding::Awake() {
  ClaimInstance();
  CreateColors();
}

void LevelEnding::Start() { SpawnLevelEnding(); }

void LevelEnding::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::C)) ChangeColors();
}

engine::Color LevelEnding::ShiftHueBy(engine::Color c, float d) const {
  float h = 0.0f, s = 0.0f, v = 0.0f;
  engine::Color::RGBToHSV(c, h, s, v);
  return engine::Color::HSVToRGB(h + d, _saturation, _value);
}

void LevelEnding::CreateColors() {
  multipls.clear();
  FillPalette();
}

void LevelEnding::FillPalette() {
  allColors.clear();
  const float step = _hueShiftSpeed * engine::Time::fixedDeltaTime();
  for (std::int32_t i = 0; i < amount; ++i) {
    currentColor = ShiftHueBy(currentColor, step);
    allColors.push_back(currentColor);
  }
}

void LevelEnding::ChangeColors() {
  currentColor = engine::Color::clear();
  FillPalette();
  for (const engine::Ref<LevelEndingMultiplier>& step : multipls)
    if (step) engine::Object::DestroyImmediate(step->gameObject());
  multipls.clear();
  SpawnLevelEnding();
}

void LevelEnding::SpawnLevelEnding() {
  if (!levelEndingMultiplier || allColors.empty()) return;
  const engine::Vector3 base = levelEndingMultiplier->transform()->localScale();
  const int last = static_cast<int>(allColors.size()) - 1;
  lastPart = levelEndingMultiplier->transform();
  multipls.reserve(multipls.size() + static_cast<std::size_t>(amount) + 1);
  for (int i = 0; i < amount; ++i) {
    int k = std::min(i + 1, last);
    if (engine::Random::value() < kNearShare) k = engine::Random::Range(std::max(1, i - kNearBelow), std::min(i + kNearAbove, last));
    float y = base.y, z = base.z;
    if (k < i) {
      y = engine::Random::Range(base.y, maxScaleY);
      z = engine::Random::Range(base.z, maxScaleZ);
    } else if (k > i) {
      y = engine::Random::Range(minScaleY, base.y);
      z = engine::Random::Range(minScaleZ, base.z);
    }
    PlaceStep(k, allColors[static_cast<std::size_t>(k)], y, z);
  }
  int k = amount;
  if (engine::Random::value() < kNearShare)
    k = engine::Random::Range(std::max(1, amount - kNearBelow), std::min(amount + kNearAbove, last));
  PlaceStep(k, allColors.back(), kWallHeight, base.z);
}

void LevelEnding::PlaceStep(std::int32_t k, engine::Color color, float y, float z) {
  LevelEndingMultiplier* step = engine::Instantiate(levelEndingMultiplier.get(), transform());
  if (step->mesh) step->mesh->material()->color = color;
  const engine::Vector3 scale(levelEndingMultiplier->transform()->localScale().x, y, z);
  engine::Transform* t = step->transform();
  t->SetLocalScale(scale);
  // Edge to edge with the previous step: its centre plus half of each size.
  const engine::Vector3 p = lastPart->localPosition() + lastPart->localScale() + (scale - lastPart->localScale()) * 0.5f;
  t->SetLocalPosition({0.0f, p.y, p.z});
  FillBeneath(*step);
  step->multiplyAmount = k;
  step->gameObject()->SetActive(true);
  step->SetUp(false);
  lastPart = t;
  multipls.push_back(step);
}

// A step looks like a slab, but the staircase under it is solid down to its foot: a fall fast
// enough to pass a thin slab within one physics step would otherwise drop through it for ever.
void LevelEnding::FillBeneath(LevelEndingMultiplier& step) const {
  auto* box = step.GetComponent<engine::BoxCollider>();
  if (!box) return;
  const engine::Transform* foot = levelEndingMultiplier->transform();
  const float footY = foot->localPosition().y + foot->localScale().y * 0.5f;
  const engine::Transform* t = step.transform();
  const float height = t->localScale().y;
  if (height <= 0.0f) return;
  // In the step's own units, where its collider ends above and where the foot lies below.
  const float top = box->center.y + box->size.y * 0.5f;
  const float bottom = std::min(box->center.y - box->size.y * 0.5f, (footY - t->localPosition().y) / height);
  box->size.y = top - bottom;
  box->center.y = (top + bottom) * 0.5f;
}
