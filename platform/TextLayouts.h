// TextLayouts: the glyph layout of every text on show, kept from frame to frame and laid out
// again only when its string or alignment changes; size and rectangle only place the glyphs.
// Layouts of texts no longer drawn are dropped at each sweep.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/runtime/ObjectRegistry.h"
#include "platform/GlyphAtlas.h"

namespace platform {

class TextLayouts {
 public:
  explicit TextLayouts(const GlyphAtlas& font) : font_(font) {}

  /// The layout of `text` as the label or UI text `owner` shows it (an empty handle for texts
  /// of the backend's own, such as the pause overlay).
  const TextLayout& Get(engine::ObjectHandle owner, std::string_view text, float alignX);
  /// Forgets the layouts not asked for since the last sweep.
  void Sweep();

  /// How many times a string has been laid out.
  std::size_t layoutCount() const { return layoutCount_; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string text;
    float alignX = 0.0f;
    TextLayout layout;
    bool used = false;
  };

  const GlyphAtlas& font_;
  std::unordered_map<uint64_t, Entry> entries_;
  std::size_t layoutCount_ = 0;
};

}  // namespace platform
