/*
 * Turns the interface into textured triangles in window pixels, with y growing upwards from the
 * bottom edge. Draw picks the outermost canvases, sorts them and walks their graphics; images and
 * texts append to the shared batch in r_.quads, which Begin clears and Finish draws. Depth testing
 * is off, so what is added later covers what was added before. Any other drawing into that batch
 * has to stay outside a Begin and Finish pair.
 */
#include "platform/UiPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/scene/ActiveList.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace platform {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

constexpr float kPi = 3.14159265f;

/// The point where the ray from the rectangle's centre at `angle` (radians, 0 right, counter-
/// clockwise) leaves the rectangle.
Vector2 RimPoint(const Rect& rect, float angle) {
  const Vector2 half = rect.size() * 0.5f;
  const float dx = std::cos(angle), dy = std::sin(angle);
  // Distances along the ray to the vertical and horizontal edges. A ray almost parallel to an edge
  // gets a huge distance instead of a division by zero, so the other edge wins. For a 200 x 100
  // rectangle at angle 0, tx is 100, ty is 1e30 and the point lies 100 right of the centre.
  const float tx = std::abs(dx) > 1e-6f ? half.x / std::abs(dx) : 1e30f;
  const float ty = std::abs(dy) > 1e-6f ? half.y / std::abs(dy) : 1e30f;
  const float t = std::min(tx, ty);
  return rect.center() + Vector2(dx * t, dy * t);
}

/// Texture coordinates of a point of the rectangle, v down from its top edge.
Vector2 UvAt(const Rect& rect, Vector2 p) {
  const Vector2 size = rect.size();
  return {size.x > 0 ? (p.x - rect.min.x) / size.x : 0.0f, size.y > 0 ? (rect.max.y - p.y) / size.y : 0.0f};
}

// Draws a radial fill as a fan of triangles around the rectangle's centre. A square half filled
// clockwise from the top sweeps from pi/2 to -pi/2; the corners at pi/4 and -pi/4 fall inside, so
// four angles give three triangles covering the right half.
void AddPie(QuadBatch& quads, GLuint texture, const Rect& rect, const engine::Image& image, Color color) {
  // Start angles for origins 0 bottom, 1 right, 2 top, 3 left.
  const std::array<float, 4> starts = {-kPi / 2, 0.0f, kPi / 2, kPi};
  // Origins outside 0 to 3 take the nearest valid one, which keeps the index inside the array.
  const float start = starts[static_cast<std::size_t>(std::clamp(image.fillOrigin, 0, 3))];
  // Angles grow counter-clockwise because y points up, so a clockwise fill sweeps negatively.
  const float sweep = image.shownFraction() * 2.0f * kPi * (image.fillClockwise ? -1.0f : 1.0f);
  // Split the sweep at the rectangle's corners so that each slice ends on one edge.
  // Room for both ends and every corner tried below, so no frame allocates.
  std::array<float, 22> angles{start, start + sweep};
  std::size_t count = 2;
  const Vector2 half = rect.size() * 0.5f;
  const float cornerAngle = std::atan2(half.y, half.x);
  // With a fraction of at most 1 the sweep stays between -2.5 pi and 3 pi; two turns either way
  // cover every corner in that range.
  for (int turn = -2; turn <= 2; ++turn)
    for (float corner : {cornerAngle, kPi - cornerAngle, kPi + cornerAngle, 2 * kPi - cornerAngle}) {
      const float a = corner + static_cast<float>(turn) * 2.0f * kPi;
      // The product is negative only for an angle strictly between the two ends, whichever way the
      // sweep runs. A corner that coincides with an end is left out and makes no empty slice.
      if ((a - start) * (a - start - sweep) < 0.0f) angles[count++] = a;
    }
  // A clockwise sweep has its end below its start, and the corners were added in no useful order.
  // Sorted, each neighbouring pair bounds one slice.
  std::sort(angles.begin(), angles.begin() + static_cast<std::ptrdiff_t>(count));
  const Vector2 centre = rect.center();
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const Vector2 a = RimPoint(rect, angles[i]), b = RimPoint(rect, angles[i + 1]);
    quads.AddTriangle(texture, {{centre.x, centre.y, 0}, UvAt(rect, centre)}, {{a.x, a.y, 0}, UvAt(rect, a)},
                      {{b.x, b.y, 0}, UvAt(rect, b)}, color);
  }
}

/// The part of the rectangle a horizontal or vertical fill shows, with its texture coordinates.
void AddFilledRect(QuadBatch& quads, GLuint texture, Rect rect, const engine::Image& image, Color color,
                   QuadShape shape) {
  const float f = image.shownFraction();
  if (f <= 0.0f) return;
  Vector2 uvMin = {0, 0}, uvMax = {1, 1};
  if (image.type == engine::ImageType::Filled && image.fillMethod == engine::FillMethod::Horizontal) {
    const float w = rect.size().x * f;
    // Here origin 1 means the right edge, or the top edge for a vertical fill; any other value
    // means left or bottom. With x from 100 to 300, a fraction of 0.25 and origin 1, the piece
    // runs from 250 to 300 and its u from 0.75 to 1, so the sprite is cut and not squeezed.
    if (image.fillOrigin == 1) {
      rect.min.x = rect.max.x - w;
      uvMin.x = 1.0f - f;
    } else {
      rect.max.x = rect.min.x + w;
      uvMax.x = f;
    }
  } else if (image.type == engine::ImageType::Filled && image.fillMethod == engine::FillMethod::Vertical) {
    const float h = rect.size().y * f;
    if (image.fillOrigin == 1) {
      rect.min.y = rect.max.y - h;
      // v runs down from the top: a fill from the top keeps v from 0 to f, one from the bottom
      // keeps 1 - f to 1.
      uvMax.y = f;
    } else {
      rect.max.y = rect.min.y + h;
      uvMin.y = 1.0f - f;
    }
  }
  // Taken after the cut, so the shape matches the piece that is drawn and not the whole rectangle.
  shape.halfSize = rect.size() * 0.5f;
  quads.AddRect(texture, rect.min, rect.max, uvMin, uvMax, color, shape);
}

/// Keeps the sprite's proportions inside the rectangle, centred.
Rect FitAspect(Rect rect, const engine::Sprite& sprite) {
  const Vector2 size = rect.size();
  // A 100 x 50 sprite has aspect 2. In a 300 x 100 rectangle, which is wider at 3, the height
  // limits it: the result is 200 x 100 with 50 free on each side.
  const float spriteAspect = static_cast<float>(sprite.width()) / static_cast<float>(std::max(sprite.height(), 1));
  // A flat rectangle goes back unchanged, before its height is used as a divisor.
  if (size.y <= 0.0f) return rect;
  Vector2 fitted = size.x / size.y > spriteAspect ? Vector2(size.y * spriteAspect, size.y)
                                                  : Vector2(size.x, size.x / spriteAspect);
  const Vector2 c = rect.center();
  return {c - fitted * 0.5f, c + fitted * 0.5f};
}

// Moves each colour channel the given share of its way to 1 and keeps alpha: 0.5 with an amount of
// 0.12 becomes 0.56.
Color Lighten(Color c, float amount) {
  return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

/// A canvas inside another one is drawn with its outer canvas' graphics.
bool NestedCanvas(const engine::Canvas& canvas) {
  // The search starts at the parent so that the canvas cannot find itself.
  const engine::Transform* parent = canvas.transform()->parent();
  return parent && parent->GetComponentInParent<engine::Canvas>();
}

/// Buttons and toggles answer the pointer: lighter under it, darker while pressed, faded when
/// they do not take clicks.
Color Feedback(const engine::Graphic& graphic, const Rect& rect, const engine::InputSystem* input) {
  const auto* button = graphic.GetComponent<engine::Button>();
  const auto* toggle = graphic.GetComponent<engine::Toggle>();
  Color c = graphic.color;
  if (!button && !toggle) return c;
  const bool interactable = button ? button->interactable : toggle->interactable;
  // Tested before the pointer, so a disabled control looks the same whether or not the pointer is
  // over it.
  if (!interactable) return {c.r, c.g, c.b, c.a * 0.5f};
  if (!input || !rect.Contains(input->pointerPosition())) return c;
  if (input->PointerHeld(0)) return {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a};
  return Lighten(c, 0.12f);
}

void DrawImage(RenderResources& r, const engine::Image& image, const engine::InputSystem* input) {
  const engine::RectTransform* rt = image.rectTransform();
  if (!rt) return;
  Rect rect = rt->ScreenRect();
  // Fitted first, so the pointer test, the fill and the corner radius all work on the rectangle
  // the sprite really covers.
  if (image.preserveAspect && image.sprite) rect = FitAspect(rect, *image.sprite);
  const Color color = Feedback(image, rect, input);
  const GLuint texture = r.textures.Get(image.sprite);
  if (image.type == engine::ImageType::Filled && image.fillMethod == engine::FillMethod::Radial360) {
    AddPie(r.quads, texture, rect, image, color);
    return;
  }
  // Plain-colour buttons and toggles get soft round corners; everything else keeps its exact
  // rectangle (full-screen fades, bars).
  QuadShape shape;
  if (!image.sprite && (image.GetComponent<engine::Button>() || image.GetComponent<engine::Toggle>())) {
    shape.mode = shaders::QuadMode::RoundedRect;
    // A quarter of the shorter side: a 160 x 40 button gets a radius of 10.
    shape.radius = std::min({rect.size().x, rect.size().y}) * 0.25f;
  }
  AddFilledRect(r.quads, texture, rect, image, color, shape);
}

void AddText(RenderResources& r, engine::ObjectHandle owner, std::string_view text, const Rect& rect,
             engine::TextAnchor alignment, float lineHeight, Color color) {
  // Returns before asking for a layout, so a text that has become empty no longer marks its old
  // one as used and a later sweep drops it.
  if (!r.font.loaded() || text.empty()) return;
  const TextLayout& layout = r.texts.Get(owner, text, engine::AnchorX(alignment));
  const Vector2 block = layout.size * lineHeight;
  // Layouts are measured in line heights, so one layout serves every size. The anchor shares out
  // the free space: a block 100 wide in a rectangle 400 wide starts 150 from the left at anchor
  // 0.5. Vertically, anchor 1 puts the block's top on the upper edge and anchor 0 its bottom on
  // the lower one.
  const float left = rect.min.x + (rect.size().x - block.x) * engine::AnchorX(alignment);
  const float top = rect.max.y - (rect.size().y - block.y) * (1.0f - engine::AnchorY(alignment));
  for (const GlyphQuad& g : layout.glyphs)
    r.quads.AddRect(r.font.texture(), {left + g.min.x * lineHeight, top + g.min.y * lineHeight},
                    {left + g.max.x * lineHeight, top + g.max.y * lineHeight}, g.uvMin, g.uvMax, color,
                    {shaders::QuadMode::Text});
}

}  // namespace

void UiPass::Begin(int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5 +
  // 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  r_.quadProgram.Use();
  const engine::Matrix4x4 pixels =
      engine::Matrix4x4::Ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
  GlProgram::Set(r_.quad.viewProjection, pixels);
  GlProgram::Set(r_.quad.cameraPosition, engine::Vector3::zero());
  GlProgram::Set(r_.quad.texture, 0);
  GlProgram::Set(r_.quad.sdfEdge, GlyphAtlas::kEdge);
  GlProgram::Set(r_.quad.fog.mode, 0);
  r_.quads.Clear();
}

void UiPass::Finish() {
  r_.quads.Draw();
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  // glClear obeys the depth mask, so writes must be on again before the depth buffer is next
  // cleared.
  glDepthMask(GL_TRUE);
}

void UiPass::Draw(engine::World& world, int width, int height) {
  std::vector<Ranked<const engine::Canvas>>& canvases = canvases_;
  canvases.clear();
  for (const engine::Canvas* c : engine::ActiveList<engine::Canvas>::Of(world).members())
    if (!NestedCanvas(*c)) canvases.push_back({c, static_cast<uint32_t>(canvases.size())});
  // Without a canvas to draw, the GL state is left untouched.
  if (canvases.empty()) return;
  SortByRank(canvases, [](const auto& a, const auto& b) { return a.item->sortingOrder < b.item->sortingOrder; });
  const auto* input = world.FindSystem<engine::InputSystem>();
  const Vector2 screen = {static_cast<float>(width), static_cast<float>(height)};

  Begin(width, height);
  std::vector<engine::Graphic*>& graphics = graphics_;
  for (const auto& [canvas, rank] : canvases) {
    graphics.clear();
    canvas->CollectGraphics(graphics);
    const float scale = canvas->scaleFactor(screen);
    for (const engine::Graphic* g : graphics) {
      if (const auto* image = dynamic_cast<const engine::Image*>(g)) {
        DrawImage(r_, *image, input);
      } else if (const auto* text = dynamic_cast<const engine::Text*>(g); text && text->rectTransform()) {
        // Font sizes are in canvas units; the scale turns them into pixels, so 24 at a scale of
        // 1.5 becomes 36.
        AddText(r_, text->handle(), text->text, text->rectTransform()->ScreenRect(), text->alignment, text->fontSize * scale,
                text->color);
      }
    }
  }
  Finish();
}

void UiPass::DrawOverlay(std::string_view message, int width, int height) {
  Begin(width, height);
  const Vector2 screen = {static_cast<float>(width), static_cast<float>(height)};
  r_.quads.AddRect(r_.textures.white(), {0, 0}, screen, {0, 0}, {1, 1}, Color(0.05f, 0.06f, 0.1f, 0.55f));
  // The line height follows the shorter side of the window: 64.8 pixels at 1280 x 720.
  const float line = static_cast<float>(std::min(width, height)) * 0.09f;
  AddText(r_, {}, message, {{0, 0}, screen}, engine::TextAnchor::MiddleCenter, line, Color::white());
  Finish();
}

}  // namespace platform
