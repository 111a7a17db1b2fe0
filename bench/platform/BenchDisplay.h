// The private Xvfb display and the 1280 x 720 window every windowed benchmark of this program
// draws into, unpaced, with Mesa's software rasteriser.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/scene/World.h"
#include "platform/DesktopApp.h"
#include "platform/GlRenderer.h"
#include "platform/XvfbServer.h"

namespace bench {

inline const platform::XvfbServer& Display() {
  static const platform::XvfbServer server(1920, 1080);
  return server;
}

/// The window for `world`, or null after marking the benchmark skipped with the reason.
inline std::unique_ptr<platform::DesktopApp> OpenBenchWindow(benchmark::State& state, engine::World& world) {
  if (!Display().running()) {
    state.SkipWithError(Display().error().c_str());
    return nullptr;
  }
  Display().UseForThisProcess();
  std::string why;
  platform::WindowSettings settings;
  settings.width = 1280;
  settings.height = 720;
  settings.vsync = false;
  settings.capFrameRate = false;
  auto app = platform::DesktopApp::Open(world, settings, why);
  if (!app) {
    state.SkipWithError(why.c_str());
    return nullptr;
  }
  app->SetFixedFrameLength(1.0f / 60.0f);
  return app;
}

/// The look a windowed benchmark runs with: 0 none, 1 outlines and blob shadows, 2 outlines alone
/// (so that the blob shadows' own cost is the difference of 1 and 2).
inline void SetLook(platform::GlRenderer& renderer, int look) {
  renderer.SetLook(look != 0);
  renderer.SetBlobShadows(look == 1);
}

/// Runs a windowed benchmark without the look, with it and with outlines alone, twice each and
/// interleaved, so that a slower stretch of a busy machine falls on all alike. The process CPU
/// time (every rasteriser thread's work) moves far less with the machine's load than the real time.
/// For `->Apply(...)`.
inline void LookOffAndOnInterleaved(benchmark::internal::Benchmark* b) {
  b->ArgName("look")->Arg(0)->Arg(1)->Arg(2)->Arg(0)->Arg(1)->Arg(2);
  b->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
}

}  // namespace bench
