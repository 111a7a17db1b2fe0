/*
 * Records scripted input while one world runs, plays the recording back in a second world, and
 * checks that both runs see the same input. The recorder stands between a source and the input
 * system and writes frames with their lengths. The replay is a source itself, and also tells the
 * caller how long the next frame must be, so the caller asks for that length before it ticks. The
 * remaining tests feed an unwritable path and hand-written files through the same calls, and
 * compare the exact error text, how often it is logged and what the input reads afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Log.h"
#include "engine/scene/World.h"
#include "tests/support/TempFolder.h"

namespace engine::testing {
namespace {

// Every field in exact float bits, independent of the recording's own formatting.
std::string Describe(const RawInput& in) {
  char text[160];
  std::string out;
  // %a prints a float in hexadecimal without rounding, so two texts match only when the values do;
  // even -0 and 0 differ.
  std::snprintf(text, sizeof text, "screen %dx%d mouse %a,%a buttons %d%d%d stick %a,%a keys %s", in.screenWidth,
                in.screenHeight, in.mousePosition.x, in.mousePosition.y, in.mouseButtons[0], in.mouseButtons[1],
                in.mouseButtons[2], in.stick.x, in.stick.y, in.keys.to_string().c_str());
  out = text;
  // Touches are written in list order, so the same fingers in another order count as a difference.
  for (const RawTouch& t : in.touches) {
    std::snprintf(text, sizeof text, " touch %d %a,%a%s", t.fingerId, t.position.x, t.position.y,
                  t.canceled ? " canceled" : "");
    out += text;
  }
  return out;
}

class InputRecordingTest : public ::testing::Test {
 protected:
  // Must stay above file: members are initialised in declaration order, and file is built from it.
  TempFolder folder;
  std::filesystem::path file = folder.File("run.input");
  // The temporary stream closes at the end of the statement, so the text is written out before a
  // replay opens the file. Binary mode keeps each newline a single byte.
  void Write(const std::string& content) { std::ofstream(file, std::ios::binary) << content; }
};

TEST_F(InputRecordingTest, ReplayGivesBackEveryFrameBitForBitWithItsLength) {
  // Frames 0 and 6 stay at their defaults. Frame 6 thereby checks that the keys and the finger
  // held in frame 5 are dropped again.
  std::vector<RawInput> frames(8);
  frames[1].SetKey(KeyCode::W, true);
  frames[1].SetKey(KeyCode::LeftShift, true);
  frames[1].mousePosition = {0.1f, 1919.75f};
  frames[1].mouseButtons = {true, false, false};
  frames[2].mouseButtons = {false, true, true};
  // -1/3 has no short decimal form, so the recording must keep enough digits to give the same
  // float back.
  frames[2].stick = {-1.0f / 3.0f, 1.0f};
  frames[2].screenWidth = 540;
  frames[2].screenHeight = 960;
  // One tiny value and one close to the largest float test the number format at both ends.
  frames[3].touches = {{0, {10.5f, 20.25f}, false}, {7, {1e-7f, 3.4e38f}, false}};
  // Finger 7 is canceled while finger 0 only moves, so the flag has to be kept per finger.
  frames[4].touches = {{0, {11.5f, 19.0f}, false}, {7, {1e-7f, 3.4e38f}, true}};
  frames[5].touches = {{0, {11.5f, 19.0f}, false}};
  frames[5].SetKey(KeyCode::A, true);  // first and last key names
  frames[5].SetKey(KeyCode::F12, true);
  frames[7].mousePosition = {-5.0f, -7.125f};
  frames[7].SetKey(KeyCode::Space, true);
  frames[7].mouseButtons = {true, false, false};
  frames[7].stick = {0.5f, -0.25f};
  frames[7].touches = {{3, {1.0f, 2.0f}, false}};
  const std::vector<float> lengths = {1.0f / 60.0f, 1.0f / 30.0f, 0.0123f, 1.0f / 144.0f, 0.5f, 0.0f, 1.0f / 60.0f,
                                      0.1f};

  // Holds what the input system saw during recording; the replay is compared with this rather than
  // with the scripted frames.
  std::vector<std::string> recorded;
  {
    // The block destroys the first world and the recorder before the replay opens the same file.
    World world;
    ScriptedInput script;
    for (const RawInput& f : frames) script.Enqueue(f);
    InputRecorder recorder(file.string(), script, world.clock());
    world.System<InputSystem>().SetSource(&recorder);
    for (float length : lengths) {
      world.Tick(length);
      recorded.push_back(Describe(world.System<InputSystem>().raw()));
    }
    recorder.Finish();
    EXPECT_EQ(recorder.framesWritten(), 8);
    EXPECT_EQ(recorder.error(), "");
  }

  World world;
  InputReplay replay(file.string());
  InputSystem& input = world.System<InputSystem>();
  input.SetSource(&replay);
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_FALSE(replay.finished());
    // Compared exactly, not within a tolerance. The length is read twice before the Tick, so
    // asking for it must not use up the frame.
    EXPECT_EQ(replay.nextFrameLength(), lengths[i]);
    world.Tick(replay.nextFrameLength());
    EXPECT_EQ(Describe(input.raw()), recorded[i]);
  }
  EXPECT_TRUE(replay.finished());
  EXPECT_EQ(replay.error(), "");
  EXPECT_EQ(replay.framesPlayed(), 8);

  // The last frame held a key, a button, a finger and the stick: after it all is let go.
  world.Tick(1.0f / 60.0f);
  // Only the mouse position is carried over from the last frame. The screen size can stay at its
  // default because frame 7 never changed it.
  RawInput released;
  released.mousePosition = frames[7].mousePosition;
  EXPECT_EQ(Describe(input.raw()), Describe(released));
}

TEST_F(InputRecordingTest, AnUnwritableRecordingIsReportedOnceAndInputStillPassesThrough) {
  LogCapture log;
  World world;
  ScriptedInput script;
  script.SetKey(KeyCode::Space, true);
  // Uses the recording's own file name as a folder and adds a folder that the test never creates,
  // so opening the path fails.
  const std::string path = (file / "no-such-folder" / "run.input").string();
  InputRecorder recorder(path, script, world.clock());
  world.System<InputSystem>().SetSource(&recorder);
  world.Run(3);
  EXPECT_EQ(recorder.error(), "cannot write the input recording " + path);
  // Three frames have run by now, yet the failure is logged once and not per frame.
  EXPECT_EQ(log.Count(path), 1);
  EXPECT_TRUE(world.System<InputSystem>().KeyHeld(KeyCode::Space));
}

// Holds R, so a test can tell by that key whether this frame has played. The length is 1/60 s.
constexpr const char* kGoodLine = "dt=0.016666668 screen=1080x1920 mouse=540,960 buttons=000 stick=0,0 keys=R";

// The second test that uses this type puts a whole file into line and starts problem with the line
// number.
struct BadLine {
  std::string line;
  std::string problem;
};

TEST_F(InputRecordingTest, ABadLineIsReportedOnceWithFileAndLineAndTheReplayEndsThere) {
  // A valid remainder, so that in the cases using it only the dt field is at fault.
  const std::string rest = " screen=1080x1920 mouse=540,960 buttons=000 stick=0,0 keys=-";
  // Fields are expected in a fixed order and the first wrong one is named. In 0x10 the x is the
  // separator, so it means width 0 and height 10, and the width is below 1.
  const std::vector<BadLine> cases = {
      {"", "expected \"dt=\" but the line ends"},
      {"dt=abc" + rest, "\"dt\" needs a frame length of 0 seconds or more, not \"abc\""},
      {"dt=-0.5" + rest, "\"dt\" needs a frame length of 0 seconds or more, not \"-0.5\""},
      {"dt=nan" + rest, "\"dt\" needs a frame length of 0 seconds or more, not \"nan\""},
      {"dt=0.02 mouse=1,2", "expected \"screen=\" but found \"mouse=1,2\""},
      {"dt=0.02 screen=0x10", "\"screen\" needs WIDTHxHEIGHT in whole pixels of at least 1, not \"0x10\""},
      {"dt=0.02 screen=1080x1920 mouse=5", "\"mouse\" needs X,Y in pixels, not \"5\""},
      {"dt=0.02 screen=1080x1920 mouse=540,9", "expected \"buttons=\" but the line ends"},
      {"dt=0.02 screen=1080x1920 mouse=1,2 buttons=12",
       "\"buttons\" needs three digits 0 or 1 (left, right, middle), not \"12\""},
      {"dt=0.02 screen=1080x1920 mouse=1,2 buttons=100 stick=a,b", "\"stick\" needs X,Y, not \"a,b\""},
      {"dt=0.02 screen=1080x1920 mouse=1,2 buttons=100 stick=0,0 keys=R,Nope", "unknown key \"Nope\" in \"keys\""},
      {"dt=0.02 screen=1080x1920 mouse=1,2 buttons=100 stick=0,0 keys=",
       "\"keys\" needs key names separated by commas, or - for none"},
      {"dt=0.02 screen=1080x1920 mouse=1,2 buttons=100 stick=0,0 keys=- touch=0@1",
       "\"touch\" needs ID@X,Y or ID@X,Y,canceled, not \"0@1\""},
      {"dt=0.02 screen=1080x1920 mouse=1,2 buttons=100 stick=0,0 keys=- touch=0@1,2,lifted",
       "\"touch\" needs ID@X,Y or ID@X,Y,canceled, not \"0@1,2,lifted\""},
      {"dt=0.02 screen=1080x1920 mouse=1,2 buttons=100 stick=0,0 keys=- mouse=3,4",
       "unexpected \"mouse=3,4\": only \"touch=\" may follow \"keys\""},
  };
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.line);
    Write("vellmark-input 1\n" + std::string(kGoodLine) + "\n" + c.line + "\n" + kGoodLine + "\n");
    LogCapture log;
    World world;
    InputReplay replay(file.string());
    InputSystem& input = world.System<InputSystem>();
    input.SetSource(&replay);
    world.Tick(replay.nextFrameLength());
    EXPECT_TRUE(input.KeyHeld(KeyCode::R)) << "the frame before the bad line plays";
    // True right after the good frame, so the bad line has been found before anyone asks to play
    // it.
    EXPECT_TRUE(replay.finished());
    const std::string expected = file.string() + ":3: " + c.problem;
    EXPECT_EQ(replay.error(), expected);
    // Two more frames must release R, leave the count of played frames at 1 and add no second log
    // line.
    world.Run(2);
    EXPECT_FALSE(input.KeyHeld(KeyCode::R));
    EXPECT_EQ(replay.framesPlayed(), 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Input replay: " + expected + "; the replay ends here");
  }
}

TEST_F(InputRecordingTest, AMissingOrForeignFileEndsTheReplayBeforeTheFirstFrame) {
  const std::vector<BadLine> cases = {
      {"", ":1: the file is empty; an input recording starts with \"vellmark-input 1\""},
      {"hello\n", ":1: not an input recording: the first line should read \"vellmark-input 1\""},
      {"vellmark-input one\n", ":1: not an input recording: the first line should read \"vellmark-input 1\""},
      {"vellmark-input 2\n" + std::string(kGoodLine) + "\n",
       ":1: input recording version 2 is not supported; this build reads version 1"},
      {"vellmark-input 1\ndt=0.02\n", ":2: expected \"screen=\" but the line ends"},
  };
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.line);
    Write(c.line);
    LogCapture log;
    InputReplay replay(file.string());
    EXPECT_TRUE(replay.finished());
    EXPECT_EQ(replay.error(), file.string() + c.problem);
    EXPECT_EQ(log.lines().size(), 1u);
  }
  // The file still exists from the last case, so it has to be removed to reach the error for a
  // missing file.
  std::filesystem::remove(file);
  LogCapture log;
  InputReplay missing(file.string());
  EXPECT_TRUE(missing.finished());
  EXPECT_EQ(missing.error(), file.string() + ": cannot open: No such file or directory");
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace engine::testing
