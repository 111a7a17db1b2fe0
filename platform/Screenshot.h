// Screenshots: the frame read back from OpenGL as RGBA rows from the top, and PNG files of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace platform {

struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows from the top

  /// The pixel at x right, y down from the top row; transparent black outside.
  engine::Color At(int x, int y) const;
};

/// Reads the current framebuffer of `width` x `height` pixels.
FrameImage ReadFramebuffer(int width, int height);
/// Writes the image as PNG; on failure says why, naming the file.
bool WritePng(const FrameImage& image, const std::string& path, std::string& error);

}  // namespace platform
