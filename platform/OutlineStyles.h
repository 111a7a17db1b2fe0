// OutlineStyles: the outline colours and widths of one frame's materials, numbered for the
// geometry target's style byte and kept in a small texture that the composite looks up.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "platform/GlApi.h"

namespace engine {
class Material;
}

namespace platform {

class OutlineStyles {
 public:
  /// Style 0 means no outline; a byte holds the rest.
  static constexpr int kCapacity = 255;

  OutlineStyles() = default;
  ~OutlineStyles();
  OutlineStyles(const OutlineStyles&) = delete;
  OutlineStyles& operator=(const OutlineStyles&) = delete;

  /// Forgets the styles numbered so far; the next frame numbers its own.
  void Clear() { styles_.clear(); }
  /// The number of the material's outline, 0 for none: off, no width, transparent, or more
  /// distinct outlines in one frame than a byte can number.
  int Of(const engine::Material* material);
  /// Binds the texture of the styles to the active texture unit, uploading it if they changed.
  void Bind();

  int size() const { return static_cast<int>(styles_.size()); }

 private:
  struct Style {
    engine::Color color;
    float width;
    bool operator==(const Style&) const = default;
  };

  std::vector<Style> styles_, uploaded_;
  GLuint texture_ = 0;
};

}  // namespace platform
