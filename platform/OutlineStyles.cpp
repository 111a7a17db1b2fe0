/*
 * Numbers the distinct outline styles of a frame from 1 and writes them to a lookup texture, each
 * in the column of its number. Of grows the list and Bind sends it to the GPU, so a style numbered
 * after Bind is not in the texture until the next Bind. Clear restarts the numbering but leaves
 * the uploaded copy, which lets an unchanged frame skip the upload.
 */
#include "platform/OutlineStyles.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/render/Material.h"
#include "engine/runtime/Log.h"

namespace platform {
namespace {

constexpr int kColumns = OutlineStyles::kCapacity + 1;

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

OutlineStyles::~OutlineStyles() {
  if (texture_) glDeleteTextures(1, &texture_);
}

int OutlineStyles::Of(const engine::Material* material) {
  if (!material || !material->outline || material->outlineWidth <= 0.0f || material->color.a < 1.0f) return 0;
  const Style style{material->outlineColor, material->outlineWidth};
  const auto found = std::find(styles_.begin(), styles_.end(), style);
  if (found != styles_.end()) return static_cast<int>(found - styles_.begin()) + 1;
  // Only a new style gets this far, so materials whose style already has a number keep their
  // outline when the list is full.
  if (size() == kCapacity) {
    static bool warned = false;
    if (!warned) engine::Log::Warning("more than 255 outline styles in one frame: the rest are drawn without outline");
    warned = true;
    return 0;
  }
  styles_.push_back(style);
  return size();
}

void OutlineStyles::Bind() {
  if (!texture_) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kColumns, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    uploaded_.assign(1, Style{{-1, -1, -1, -1}, -1});  // matches no real style, so the first frame uploads
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The comparison covers the order too, since a style's place in the list is its column.
  if (styles_ == uploaded_) return;
  // Row 0 the colour, row 1 the width as a share of the widest; column 0 is "no outline".
  std::array<std::uint8_t, kColumns * 2 * 4> texels{};
  for (int i = 0; i < size(); ++i) {
    const Style& s = styles_[static_cast<std::size_t>(i)];
    std::uint8_t* colour = &texels[static_cast<std::size_t>(i + 1) * 4];
    colour[0] = Byte(s.color.r);
    colour[1] = Byte(s.color.g);
    colour[2] = Byte(s.color.b);
    colour[3] = Byte(s.color.a);
    // Row 1 begins after 256 texels, so the first style (i = 0) has its width in the red byte of
    // texel 257.
    texels[static_cast<std::size_t>(kColumns + i + 1) * 4] = Byte(s.width / engine::Material::kMaxOutlineWidth);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kColumns, 2, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  uploaded_ = styles_;
}

}  // namespace platform
