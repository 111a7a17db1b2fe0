#include "platform/Screenshot.h"

// Private copy of the encoder: static functions, so it cannot clash with another user of stb.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <string>

#include "engine/services/FileIo.h"

#include "platform/GlApi.h"

namespace platform {

engine::Color FrameImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return engine::Color::clear();
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

FrameImage ReadFramebuffer(int width, int height) {
  FrameImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // OpenGL's rows run from the bottom; files and tests read from the top.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
  // The window is opaque whatever the alpha channel holds after blending.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

bool WritePng(const FrameImage& image, const std::string& path, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = path + ": no frame to save";
    return false;
  }
  // Encoded in memory first: the encoder's own file writing does not check its writes, so a
  // full disk would pass for success.
  std::string png;
  auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    error = path + ": cannot encode the PNG image";
    return false;
  }
  if (engine::FileResult written = engine::WriteWholeFile(path, png); !written) {
    error = path + ": " + written.error;
    return false;
  }
  return true;
}

}  // namespace platform
