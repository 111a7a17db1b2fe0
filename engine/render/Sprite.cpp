#include "engine/render/Sprite.h"

#include <utility>

#include "engine/services/FileIo.h"

// Private copy of the decoder: static functions, so it cannot clash with another user of stb.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
// A sprite is small; a header claiming a huge picture would make the decoder allocate gigabytes.
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

namespace engine {
namespace {

// Bytes: far above any sprite's file, far below the decoder's int length.
constexpr std::size_t kLargestPngFile = 32 << 20;

}  // namespace

Sprite::Sprite(std::string name, int width, int height, std::vector<uint8_t> pixels, float pixelsPerUnit)
    : name_(std::move(name)),
      width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      pixels_(std::move(pixels)),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {
  if (!pixels_.empty() && pixels_.size() != static_cast<std::size_t>(width_) * height_ * 4) pixels_.clear();
}

std::shared_ptr<Sprite> Sprite::LoadPng(const std::string& path, std::string& error) {
  std::string bytes;
  if (FileResult read = ReadWholeFile(path, bytes, kLargestPngFile); !read) {
    error = path + ": " + read.error;
    return nullptr;
  }
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return DecodePng(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), path, std::move(name),
                   error);
}

std::shared_ptr<Sprite> Sprite::DecodePng(std::span<const uint8_t> bytes, const std::string& fileName,
                                          std::string name, std::string& error) {
  int width = 0, height = 0, channels = 0;
  // The decoder keeps the last failure's reason and some failures set none: clear it, so that a
  // file is never reported with the reason another file failed for.
  stbi__g_failure_reason = nullptr;
  // The decoder takes an int length; the file cap keeps far below that.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!data) {
    // Some corrupt files fail without a reason.
    const char* reason = stbi_failure_reason();
    error = fileName + ": cannot read the PNG image (" + (reason ? reason : "corrupt data") + ")";
    return nullptr;
  }
  std::vector<uint8_t> pixels(data, data + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(data);
  return std::make_shared<Sprite>(std::move(name), width, height, std::move(pixels));
}

Color Sprite::PixelAt(int x, int y) const {
  if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::white();
  const uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace engine
