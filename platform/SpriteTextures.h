// SpriteTextures: GPU textures of sprites, made on first use and freed once the sprite is gone,
// plus a 1 x 1 white texture for plain colours.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/Sprite.h"
#include "platform/GlApi.h"

namespace platform {

class SpriteTextures {
 public:
  SpriteTextures();
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  /// The sprite's texture; the white texture for a null sprite or one without pixels.
  GLuint Get(const std::shared_ptr<engine::Sprite>& sprite);
  GLuint white() const { return white_; }
  /// Frees the textures of sprites that have been destroyed.
  void Sweep();

 private:
  struct Entry {
    std::weak_ptr<engine::Sprite> sprite;
    GLuint texture = 0;
  };

  static GLuint Create(int width, int height, const unsigned char* rgba);

  std::unordered_map<const engine::Sprite*, Entry> entries_;
  GLuint white_ = 0;
};

}  // namespace platform
