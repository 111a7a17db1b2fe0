/*
 * Uploads a sprite's pixels when it is first asked for and returns the same texture on later
 * calls. The cache is keyed by the sprite's address and holds a weak pointer beside it, so it does
 * not keep sprites alive and can tell when an address has passed to another sprite. A GL context
 * must be current from construction to destruction.
 */
#include "platform/SpriteTextures.h"

namespace platform {

SpriteTextures::SpriteTextures() {
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = Create(1, 1, white);
}

SpriteTextures::~SpriteTextures() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture);
  glDeleteTextures(1, &white_);
}

GLuint SpriteTextures::Create(int width, int height, const unsigned char* rgba) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Only level 0 is uploaded, so the filter must be one without mipmaps; with GL's default the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

GLuint SpriteTextures::Get(const std::shared_ptr<engine::Sprite>& sprite) {
  if (!sprite || sprite->pixels().empty()) return white_;
  auto [it, added] = entries_.try_emplace(sprite.get());
  Entry& entry = it->second;
  if (!added && entry.sprite.lock() == sprite) return entry.texture;
  // New, or a new sprite at the address of a dead one.
  if (entry.texture) glDeleteTextures(1, &entry.texture);
  entry.sprite = sprite;
  entry.texture = Create(sprite->width(), sprite->height(), sprite->pixels().data());
  return entry.texture;
}

void SpriteTextures::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.sprite.expired()) {
      glDeleteTextures(1, &it->second.texture);
      // erase() returns the next entry, so this branch must not advance the iterator itself.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
