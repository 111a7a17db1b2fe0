// Checks the save file against the runtime's own BinaryFormatter, through the small C# program in
// oracle/: it reads our files back as text and writes files that our reader must load.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "engine/runtime/Log.h"
#include "engine/services/Application.h"
#include "game/core/NrbfProfileFormat.h"
#include "game/core/SaveSystem.h"
#include "tests/game/core/ProfileCases.h"
#include "tests/support/TempFolder.h"

namespace {

// Tries the PATH folders in order and returns the first executable match, or an empty string if
// there is none or PATH is unset.
std::string FindTool(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::string candidate = folder + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// Inside single quotes the shell treats everything literally except the quote itself, which is
// written by closing, escaping and reopening: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The status is what pclose returns, a wait status and not the plain exit code, so compare it only
// with 0. It is -1 if the pipe could not be opened.
struct CommandResult {
  int status;
  std::string output;  // stdout and stderr together
};

CommandResult Shell(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " 2>&1").c_str(), "r"), ::pclose);
  if (!pipe) return {-1, "cannot start: " + command};
  std::string output;
  char buffer[512];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, got);
  // The output is read to its end before closing. Releasing the pointer first keeps its deleter
  // from closing the pipe a second time; the deleter only matters if appending throws.
  return {::pclose(pipe.release()), output};
}

// Passing the bits instead of a decimal number keeps NaN payloads and -0 intact; 12.5 becomes
// 41480000.
std::string HexBits(float value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", Bits(value));
  return text;
}

// The oracle's notation for a profile: its read output, and its write arguments.
std::string AsText(const PlayerData& p) {
  return "level=" + std::to_string(p.level) + "\nhighscore=" + std::to_string(p.highscore) +
         "\ncoins=" + std::to_string(p.coins) + "\nmaxEnergy=" + HexBits(p.maxEnergy) +
         "\nenergyFillrate=" + HexBits(p.energyFillrate) + "\nmaxSpeed=" + HexBits(p.maxSpeed) +
         "\nacceleration=" + HexBits(p.acceleration) + "\ndeceleration=" + HexBits(p.deceleration) +
         "\nvibration=" + std::to_string(p.vibration) + "\ntutorialPlayed=" + std::to_string(p.tutorialPlayed) +
         "\nfailCounter=" + std::to_string(p.failCounter) + "\n";
}

// The arguments are positional, in the same member order as AsText. They hold only digits, minus
// signs and hex letters, so they need no quoting.
std::string AsArguments(const PlayerData& p) {
  return std::to_string(p.level) + " " + std::to_string(p.highscore) + " " + std::to_string(p.coins) + " " +
         HexBits(p.maxEnergy) + " " + HexBits(p.energyFillrate) + " " + HexBits(p.maxSpeed) + " " +
         HexBits(p.acceleration) + " " + HexBits(p.deceleration) + " " + std::to_string(p.vibration) + " " +
         std::to_string(p.tutorialPlayed) + " " + std::to_string(p.failCounter);
}

class ReferenceReaderTest : public ::testing::TestWithParam<ProfileCase> {
 protected:
  // Runs once for the whole suite, so the oracle is compiled a single time. A failure is stored in
  // problem_ and reported by SetUp in each test.
  static void SetUpTestSuite() {
    build_ = new TempFolder();
    const std::string mcs = FindTool("mcs");
    mono_ = FindTool("mono");
    if (mcs.empty() || mono_.empty()) {
      problem_ = "the reference reader needs Mono's mcs and mono on the PATH (Debian packages mono-mcs and "
                 "mono-runtime); scripts/setup installs them";
      return;
    }
    oracle_ = build_->File("ProfileOracle.exe");
    const CommandResult compiled = Shell(Quoted(mcs) + " -nologo -warnaserror+ -out:" + Quoted(oracle_) + " " +
                               Quoted(VELLMARK_PROFILE_ORACLE_SOURCE));
    if (compiled.status != 0) problem_ = "compiling the reference reader failed:\n" + compiled.output;
  }
  static void TearDownTestSuite() { delete build_; }

  // A fatal failure here makes GoogleTest skip the test body, so no test runs an oracle that was
  // not built.
  void SetUp() override { ASSERT_EQ(problem_, ""); }

  CommandResult Oracle(const std::string& arguments) { return Shell(Quoted(mono_) + " " + Quoted(oracle_) + " " + arguments); }

  // Must be declared before the two members below, which are initialised from it; destruction in
  // reverse order ends the path override before the folder goes.
  TempFolder folder;
  engine::ScopedPersistentDataPath dataPath{folder.path()};
  std::string savePath = folder.File("Vellmark.save");

  // Static because GoogleTest creates a new fixture object for each test, while the compiled
  // oracle has to outlast them all.
  static inline TempFolder* build_ = nullptr;
  static inline std::string mono_, oracle_, problem_;
};

TEST_P(ReferenceReaderTest, ReadsOurFileExactly) {
  WriteBytes(savePath, EncodeProfile(GetParam().profile));
  const CommandResult read = Oracle("read " + Quoted(savePath));
  ASSERT_EQ(read.status, 0) << read.output;
  EXPECT_EQ(read.output, AsText(GetParam().profile));
}

TEST_P(ReferenceReaderTest, ItsFileLoadsExactlyInOurs) {
  const CommandResult written = Oracle("write " + Quoted(savePath) + " " + AsArguments(GetParam().profile));
  ASSERT_EQ(written.status, 0) << written.output;
  // Capturing starts before the load so that a refusal can show its logged reason in the assertion
  // below.
  engine::LogCapture log;

  const std::optional<PlayerData> loaded = SaveSystem::LoadPlayer();
  ASSERT_TRUE(loaded) << (log.lines().empty() ? "" : log.lines()[0].text);
  ExpectSameProfile(*loaded, GetParam().profile);
  EXPECT_EQ(ReadBytes(savePath), EncodeProfile(GetParam().profile)) << "both writers emit the same bytes";
}

INSTANTIATE_TEST_SUITE_P(Profiles, ReferenceReaderTest, ::testing::ValuesIn(ProfileCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
