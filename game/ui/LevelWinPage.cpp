/*
 * Turns the profile's level into a stage and a segment within it, then sets the segments,
 * highlights and pictures to match each time the page is enabled. The helpers skip empty
 * references and indexes past the end, so a partly filled layout shows what it has.
 */
#include "game/ui/LevelWinPage.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

void SetFill(const std::vector<engine::Ref<engine::Image>>& images, std::size_t index, float amount) {
  if (index < images.size() && images[index]) images[index]->fillAmount = amount;
}

void ShowAt(const std::vector<engine::Ref<engine::GameObject>>& objects, std::size_t index, bool visible) {
  if (index < objects.size() && objects[index]) objects[index]->SetActive(visible);
}

void ShowSprite(const engine::Ref<engine::SpriteRenderer>& renderer, std::shared_ptr<engine::Sprite> sprite) {
  if (renderer) renderer->sprite = std::move(sprite);
}

void ShowRenderer(const engine::Ref<engine::SpriteRenderer>& renderer, bool visible) {
  if (renderer) renderer->gameObject()->SetActive(visible);
}

}  // namespace

void LevelWinPage::OnEnable() {
  if (!player) return;
  const std::int32_t level = player->level;
  // Dividing by 4.0 keeps the fraction for rounding up: level 6 gives 1.5 and so stage 2, with
  // fillIndex 1, one full segment and the highlight on the second.
  const int stage = std::max(0, static_cast<int>(std::ceil(level / 4.0)));
  // Level 0 would give -1 here; the clamp keeps the index valid for the conversion to size_t.
  fillIndex = std::max(0, (level - 1) % 4);
  const std::size_t first = static_cast<std::size_t>(fillIndex);
  for (std::size_t j = first; j < fillImages.size(); ++j) {
    SetFill(fillImages, j, 0.0f);
    ShowAt(particles, j, false);
  }
  for (std::size_t k = 0; k < first; ++k) {
    ShowAt(particles, k, false);
    SetFill(fillImages, k, 1.0f);
  }
  ShowAt(particles, first, true);
  SetImages(stage % 4);
  ShowRenderer(currentLevelImage, true);
  ShowRenderer(nextLevelImage, true);
  if (levelText) levelText->text = "Level " + std::to_string(level);
}

void LevelWinPage::SetImages(int i) {
  if (levelImages.empty()) return;
  if (i >= 1 && static_cast<std::size_t>(i) < levelImages.size()) {
    ShowSprite(currentLevelImage, levelImages[static_cast<std::size_t>(i) - 1]);
    ShowSprite(nextLevelImage, levelImages[static_cast<std::size_t>(i)]);
  } else {
    // Stage 4 arrives as 0 and pairs the last picture with the first, as does an index at or past
    // the end.
    ShowSprite(nextLevelImage, levelImages.front());
    ShowSprite(currentLevelImage, levelImages.back());
  }
}

void LevelWinPage::OnDisable() {
  // The pictures live in the world, outside the page: they leave with it.
  ShowRenderer(currentLevelImage, false);
  ShowRenderer(nextLevelImage, false);
}
