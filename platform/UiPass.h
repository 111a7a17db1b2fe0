// UiPass: draws the canvases in screen pixels over the scene, lowest sorting order first: images
// (sprite or colour, cut by their fill), texts from the glyph atlas, and buttons that light up
// under the pointer and darken while pressed. Also draws the pause overlay.
#pragma once

#include <string_view>
#include <vector>

#include "platform/RankedSort.h"
#include "platform/RenderResources.h"

namespace engine {
class Canvas;
class Graphic;
class World;
}  // namespace engine

namespace platform {

class UiPass {
 public:
  explicit UiPass(RenderResources& resources) : r_(resources) {}

  void Draw(engine::World& world, int width, int height);
  /// Dims the frame and shows `message` in the middle of it.
  void DrawOverlay(std::string_view message, int width, int height);

 private:
  void Begin(int width, int height);
  void Finish();

  RenderResources& r_;
  // Kept from frame to frame so that drawing one allocates nothing.
  std::vector<Ranked<const engine::Canvas>> canvases_;
  std::vector<engine::Graphic*> graphics_;
};

}  // namespace platform
