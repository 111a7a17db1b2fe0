// vellmark: the game's entry point. Parses the command line and runs the game.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DumpScene.h"
#include "app/GameRun.h"
#include "app/SceneRun.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string program = "vellmark";
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), parsed.error.c_str(), app::Usage(program).c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    std::fputs(app::Usage(program).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("vellmark %s\n", VELLMARK_VERSION);
    return 0;
  }
  if (!options.dumpScene.empty()) return app::DumpScene(options.dumpScene);
  // A scene file (or "demo", the renderer's showcase) is shown on its own; otherwise the game runs.
  if (!options.scene.empty()) return app::RunScene(options);
  return app::RunGame(options);
}
