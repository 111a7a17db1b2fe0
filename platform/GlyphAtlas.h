// GlyphAtlas: the font's glyphs as signed distance fields in one texture, so that text stays
// sharp from small 3D labels to large UI titles, and the layout of strings into glyph quads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"
#include "platform/GlApi.h"

namespace platform {

/// One glyph placed by a layout, in line-height units: y up, the first line's top at 0.
struct GlyphQuad {
  engine::Vector2 min, max;      // corners of the quad
  engine::Vector2 uvMin, uvMax;  // texture corners, v down from the atlas' top row
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  engine::Vector2 size;  // width of the widest line and height of all lines, line-height units
};

class GlyphAtlas {
 public:
  GlyphAtlas() = default;
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  /// Reads the font file and builds the atlas texture; on failure keeps no texture and says why.
  bool Load(const std::string& fontPath, std::string& error);
  bool loaded() const { return texture_ != 0; }

  /// Lays out UTF-8 text with '\n' line breaks into `out`, reusing its storage; `alignX` aligns
  /// each line inside the block (0 left, 0.5 centre, 1 right). Characters the font lacks show as '?'.
  void Layout(std::string_view utf8, float alignX, TextLayout& out) const;

  GLuint texture() const { return texture_; }
  /// The distance value of the glyph outline (0..1) for the text shader.
  static constexpr float kEdge = 180.0f / 255.0f;

 private:
  struct Glyph {
    engine::Vector2 offset;  // top-left of the bitmap from the pen on the baseline, pixels, y up
    engine::Vector2 size;    // bitmap size in pixels
    engine::Vector2 uvMin, uvMax;
    float advance = 0.0f;    // pixels
  };

  const Glyph* Find(char32_t codepoint) const;
  /// Pixels from byte `i` to the end of its line; leaves `i` past the line, `more` when a '\n' ended it.
  float LineWidth(std::string_view utf8, std::size_t& i, bool& more) const;

  GLuint texture_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  float lineHeight_ = 1.0f;  // pixels at the baked size
  float ascent_ = 0.0f;      // pixels above the baseline
};

/// Decodes the UTF-8 code point at byte `i` (which must be inside the text) and moves `i` past
/// it; a malformed byte comes out as U+FFFD and is skipped alone.
char32_t NextCodepoint(std::string_view text, std::size_t& i);

}  // namespace platform
