#include "engine/render/Sprite.h"

#include <utility>

// Private copy of the decoder: static functions, so it cannot clash with another user of stb.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine {

Sprite::Sprite(std::string name, int width, int height, std::vector<uint8_t> pixels, float pixelsPerUnit)
    : name_(std::move(name)),
      width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      pixels_(std::move(pixels)),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {
  if (!pixels_.empty() && pixels_.size() != static_cast<std::size_t>(width_) * height_ * 4) pixels_.clear();
}

std::shared_ptr<Sprite> Sprite::LoadPng(const std::string& path, std::string& error) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!data) {
    error = path + ": cannot read the PNG image (" + stbi_failure_reason() + ")";
    return nullptr;
  }
  std::vector<uint8_t> pixels(data, data + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(data);
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return std::make_shared<Sprite>(std::move(name), width, height, std::move(pixels));
}

Color Sprite::PixelAt(int x, int y) const {
  if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::white();
  const uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace engine
