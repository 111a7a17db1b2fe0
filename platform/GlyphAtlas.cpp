/*
 * Bakes a font into one distance-field texture and turns UTF-8 strings into quads that sample it.
 * Load rasterises a fixed repertoire, packs it in rows and records each glyph's metrics in pixels
 * at the baked size. Layout reads those metrics through Find and scales them by the line height,
 * so its output does not depend on the baking size. LineWidth and Layout both step through text
 * with NextCodepoint and treat line breaks alike, which keeps measured and placed lines in
 * agreement.
 */
#include "platform/GlyphAtlas.h"

// Private copy of the rasteriser: static functions, so it cannot clash with another user of stb.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

constexpr float kBakePixels = 48.0f;  // glyph height the distance fields are computed at
constexpr int kPadding = 6;           // pixels of distance field around every glyph
constexpr int kAtlasSize = 1024;

// Printable ASCII, Latin-1 and the few symbols the game's texts use.
std::vector<char32_t> Repertoire() {
  std::vector<char32_t> codepoints;
  for (char32_t c = 0x20; c < 0x7f; ++c) codepoints.push_back(c);
  for (char32_t c = 0xa0; c <= 0xff; ++c) codepoints.push_back(c);
  for (char32_t c : {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201c', U'\u201d', U'\u2022', U'\u2026',
                     U'\u2190', U'\u2191', U'\u2192', U'\u2193', U'\u2605', U'\u266a', U'\u00d7', U'\ufffd'})
    codepoints.push_back(c);
  return codepoints;
}

}  // namespace

char32_t NextCodepoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or an
  // invalid lead.
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
  if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
    ++i;
    return U'\ufffd';
  }
  // Keeps the lead byte's payload bits, then each following byte adds six. For C3 A9 the mask is
  // 0x7f >> 2 = 0x1f, leaving 3, and (3 << 6) | 0x29 gives U+00E9.
  char32_t c = length == 1 ? lead : lead & (0x7f >> length);
  bool ok = true;
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
    ok = ok && (next & 0xc0) == 0x80;
    c = (c << 6) | (next & 0x3f);
  }
  // After a bad continuation byte only the lead is passed over, so a valid character right behind
  // a truncated one is still decoded.
  i += ok ? static_cast<std::size_t>(length) : 1;
  return ok ? c : U'\ufffd';
}

GlyphAtlas::~GlyphAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool GlyphAtlas::Load(const std::string& fontPath, std::string& error) {
  std::ifstream file(fontPath, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The font info points into `bytes` instead of copying it, so the buffer has to outlive the
  // baking loop.
  stbtt_fontinfo font;
  if (bytes.empty() || !stbtt_InitFont(&font, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0))) {
    error = fontPath + ": " + (bytes.empty() ? "cannot read the font file" : "not a TrueType font");
    return false;
  }
  const float scale = stbtt_ScaleForPixelHeight(&font, kBakePixels);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
  ascent_ = static_cast<float>(ascent) * scale;
  // stb gives the descent as a negative number, so subtracting it adds the part below the
  // baseline. The scale makes ascent minus descent 48 pixels; the line gap comes on top.
  lineHeight_ = static_cast<float>(ascent - descent + lineGap) * scale;

  // Shelf packing: glyphs left to right, a new row when one is full.
  std::vector<unsigned char> pixels(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  int penX = 1, penY = 1, rowHeight = 0;
  // The outline is stored as 180, and 180 / 6 = 30 steps per pixel make the field reach 0 exactly
  // at the padding's outer border, 6 pixels outside the glyph.
  const auto onEdge = static_cast<unsigned char>(kEdge * 255.0f + 0.5f);
  const float distanceScale = static_cast<float>(onEdge) / static_cast<float>(kPadding);
  for (char32_t codepoint : Repertoire()) {
    const int index = stbtt_FindGlyphIndex(&font, static_cast<int>(codepoint));
    // Index 0 is the font's missing-glyph shape. Such characters are left out so that Find
    // substitutes '?', except U+FFFD, which is stored even then.
    if (index == 0 && codepoint != U'\ufffd') continue;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font, index, &advance, &bearing);
    Glyph glyph;
    glyph.advance = static_cast<float>(advance) * scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&font, scale, index, kPadding, onEdge, distanceScale, &w, &h, &xoff, &yoff);
    // A glyph without an outline, such as the space, yields no bitmap but is still stored for its
    // advance.
    if (sdf) {
      // The extra texel keeps linear filtering from picking up a neighbouring glyph. With the pen
      // at 1000, a 30 pixel wide glyph needs 1031 > 1024 and starts a new row.
      if (penX + w + 1 > kAtlasSize) {
        penX = 1;
        penY += rowHeight + 1;
        rowHeight = 0;
      }
      if (penY + h + 1 > kAtlasSize) {
        stbtt_FreeSDF(sdf, nullptr);
        break;  // the repertoire is sized to fit; anything beyond shows as '?'
      }
      for (int row = 0; row < h; ++row)
        std::copy_n(sdf + row * w, w, pixels.begin() + (penY + row) * kAtlasSize + penX);
      stbtt_FreeSDF(sdf, nullptr);
      // stb measures yoff downwards from the baseline to the bitmap's top, so -40 becomes 40
      // pixels above it.
      glyph.offset = {static_cast<float>(xoff), static_cast<float>(-yoff)};
      glyph.size = {static_cast<float>(w), static_cast<float>(h)};
      glyph.uvMin = {static_cast<float>(penX) / kAtlasSize, static_cast<float>(penY) / kAtlasSize};
      glyph.uvMax = {static_cast<float>(penX + w) / kAtlasSize, static_cast<float>(penY + h) / kAtlasSize};
      penX += w + 1;
      rowHeight = std::max(rowHeight, h);
    }
    glyphs_[codepoint] = glyph;
  }

  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  return true;
}

// Null only when '?' was not baked either; callers then skip the character without moving the pen.
const GlyphAtlas::Glyph* GlyphAtlas::Find(char32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  if (it == glyphs_.end()) it = glyphs_.find(U'?');
  return it == glyphs_.end() ? nullptr : &it->second;
}

// Sums advances, not bitmap extents. A '\n' sets `more` even as the last byte, so "a\n" counts as
// two lines, and an empty text as one.
float GlyphAtlas::LineWidth(std::string_view utf8, std::size_t& i, bool& more) const {
  float width = 0.0f;
  more = false;
  while (i < utf8.size()) {
    const char32_t c = NextCodepoint(utf8, i);
    if (c == U'\n') {
      more = true;
      break;
    }
    if (c == U'\r') continue;
    if (const Glyph* g = Find(c)) width += g->advance;
  }
  return width;
}

void GlyphAtlas::Layout(std::string_view utf8, float alignX, TextLayout& out) const {
  // Measured first and placed after, line by line, so that nothing but the glyphs is stored.
  out.glyphs.clear();
  const float unit = 1.0f / lineHeight_;
  float widest = 0.0f;
  int lines = 0;
  std::size_t i = 0;
  for (bool more = true; more; ++lines) widest = std::max(widest, LineWidth(utf8, i, more));
  i = 0;
  for (int line = 0; line < lines; ++line) {
    // Measures on a copy, leaving `i` at the line's start for the placing loop. With a widest line
    // of 100 pixels, a 60 pixel line centred by 0.5 shifts 20 pixels.
    std::size_t probe = i;
    bool more = false;
    // Shift each line inside the block by its alignment.
    const float shift = (widest - LineWidth(utf8, probe, more)) * alignX * unit;
    // The first baseline lies one ascent below the block's top at 0. With an ascent of 40 and a
    // line height of 50, the second is at -90 pixels, or -1.8 units.
    const float baseline = -(ascent_ + static_cast<float>(line) * lineHeight_);
    float penX = 0.0f;
    while (i < utf8.size()) {
      const char32_t c = NextCodepoint(utf8, i);
      if (c == U'\n') break;
      if (c == U'\r') continue;
      const Glyph* g = Find(c);
      if (!g) continue;
      if (g->size.x > 0.0f) {
        GlyphQuad q;
        q.min = {(penX + g->offset.x) * unit, (baseline + g->offset.y - g->size.y) * unit};
        q.max = {(penX + g->offset.x + g->size.x) * unit, (baseline + g->offset.y) * unit};
        q.min.x += shift;
        q.max.x += shift;
        q.uvMin = g->uvMin;
        q.uvMax = g->uvMax;
        out.glyphs.push_back(q);
      }
      penX += g->advance;
    }
  }
  out.size = {widest * unit, static_cast<float>(lines)};
}

}  // namespace platform
