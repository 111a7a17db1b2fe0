// GlRenderer: one frame of the world in OpenGL: the scene through its cameras, then the UI in
// screen space; also the pause overlay. Needs a current OpenGL 3.3 core or GL ES 3.0 context.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/RenderResources.h"
#include "platform/ScenePass.h"
#include "platform/UiPass.h"

namespace engine {
class World;
}

namespace platform {

class GlRenderer {
 public:
  /// Builds the programs and the font atlas. Null when the driver refuses a program; a missing
  /// font is reported once and only leaves text undrawn.
  static std::unique_ptr<GlRenderer> Create(GlslDialect dialect, std::string& error);

  void Draw(engine::World& world, int width, int height);
  void DrawOverlay(std::string_view message, int width, int height) { ui_.DrawOverlay(message, width, height); }

  RenderResources& resources() { return resources_; }
  /// Outlines and blob shadows, on unless switched off (to measure what they cost).
  void SetLook(bool on) { scene_.SetLook(on); }
  /// The blob shadows alone, under the outlines (to measure what they cost).
  void SetBlobShadows(bool on) { scene_.SetBlobShadows(on); }

 private:
  GlRenderer() : scene_(resources_), ui_(resources_) {}
  void LoadFont();

  RenderResources resources_;
  ScenePass scene_;
  UiPass ui_;
};

}  // namespace platform
