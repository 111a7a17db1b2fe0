// Sprite: a small RGBA image (or a flat white square when made without pixels) drawn by
// SpriteRenderer in the world and by UI images; PNG files in assets/sprites load as sprites.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Sprite {
 public:
  /// `pixels` holds width * height RGBA bytes, rows from the top; empty means all white.
  Sprite(std::string name, int width, int height, std::vector<uint8_t> pixels = {}, float pixelsPerUnit = 100.0f);

  /// Reads and decodes a PNG file; on failure returns null and says why in `error`, naming the file.
  static std::shared_ptr<Sprite> LoadPng(const std::string& path, std::string& error);
  /// Decodes PNG bytes; on failure returns null and says why in `error`, naming `fileName`.
  static std::shared_ptr<Sprite> DecodePng(std::span<const uint8_t> bytes, const std::string& fileName,
                                           std::string name, std::string& error);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// Size in world units at scale 1.
  Vector2 worldSize() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }
  /// The colour at a pixel (x right, y down from the top row); white outside or without pixels.
  Color PixelAt(int x, int y) const;

 private:
  std::string name_;
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  float pixelsPerUnit_;
};

}  // namespace engine
