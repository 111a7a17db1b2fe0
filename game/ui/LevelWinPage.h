// LevelWinPage: fills the win screen when it is shown: the caption of the next level, the stage
// pictures (shown with the page), and four progress segments (four levels per stage) with a
// highlight on the next one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Player.h"

class LevelWinPage : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> levelText;
  std::vector<std::shared_ptr<engine::Sprite>> levelImages;  // stage pictures, at least one
  engine::Ref<engine::SpriteRenderer> currentLevelImage;
  engine::Ref<engine::SpriteRenderer> nextLevelImage;
  std::vector<engine::Ref<engine::Image>> fillImages;      // the progress segments, in order
  std::vector<engine::Ref<engine::GameObject>> particles;  // one highlight per segment
  engine::Ref<Player> player;

  /// Shown after the win raised the profile's level, so the page describes the level to play next.
  void OnEnable();
  void OnDisable();
  /// Stage i shows pictures i - 1 and i; stage 0 (and any beyond the pictures) wraps around.
  void SetImages(int i);

 private:
  std::int32_t fillIndex = 0;  // the segment of the level to play next
};
