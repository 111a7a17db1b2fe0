/*
 * Creation builds the shared resources before the scene pass, and a failure of either discards the
 * renderer. The font comes last and is optional: LoadFont stops at the first candidate that loads
 * and logs the collected reasons when none does. Each Draw runs the scene before the UI, so the UI
 * lands on top.
 */
#include "platform/GlRenderer.h"

#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/runtime/Log.h"

namespace platform {

std::unique_ptr<GlRenderer> GlRenderer::Create(GlslDialect dialect, std::string& error) {
  std::unique_ptr<GlRenderer> renderer(new GlRenderer());
  if (!renderer->resources_.Build(dialect, error) || !renderer->scene_.Build(dialect, error)) return nullptr;
  renderer->LoadFont();
  return renderer;
}

void GlRenderer::LoadFont() {
  // The system's DejaVu Sans first, then a copy shipped with the game's assets.
  const std::vector<std::string> candidates = {VELLMARK_FONT_FILE,
                                               engine::AssetDatabase::Get().root() + "/fonts/DejaVuSans.ttf"};
  std::string reasons;
  for (const std::string& path : candidates) {
    std::string error;
    if (resources_.font.Load(path, error)) return;
    reasons += (reasons.empty() ? "" : "; ") + error;
  }
  engine::Log::Error("no font for text labels (" + reasons + "): texts are not drawn; install fonts-dejavu-core");
}

void GlRenderer::Draw(engine::World& world, int width, int height) {
  scene_.Draw(world, width, height);
  ui_.Draw(world, width, height);
  // Runs after both passes, once this frame's texts have been drawn.
  resources_.texts.Sweep();
}

}  // namespace platform
