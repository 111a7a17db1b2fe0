// The shared whole-file reader: only a regular file within its size cap is read, and anything
// else is refused at once with the reason, never read without end or waited on. The write
// listener that storage flushed by hand (the browser's IndexedDB) relies on.
#include "engine/services/FileIo.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/services/ServicesFixture.h"

namespace engine::testing {
namespace {

TEST(FileIo, ReadsOnlyARegularFileWithinItsCap) {
  TempFolder folder;
  const std::string path = folder.path() + "/file";
  struct Case {
    const char* what;
    // Puts the path into the state under test. It runs inside the loop, after the previous case
    // has been cleared away.
    std::function<void()> make;
    std::string error;  // empty: read whole
  };
  // The cap passed below is 10 bytes, so 10 is the largest size accepted and 11 the smallest
  // refused. Reading /dev/zero would never end and opening a pipe without a writer would block, so
  // the reader has to look at the kind of file first; otherwise these cases hang instead of
  // failing.
  const Case cases[] = {
      {"exactly the cap", [&] { WriteText(path, std::string(10, 'x')); }, ""},
      {"empty", [&] { WriteText(path, ""); }, ""},
      {"one byte over the cap", [&] { WriteText(path, std::string(11, 'x')); },
       "the file is 11 bytes, more than the 10 it may have"},
      {"missing", [] {}, "cannot open: No such file or directory"},
      {"folder", [&] { std::filesystem::create_directory(path); }, "it is a folder, not a file"},
      {"link to an endless device", [&] { std::filesystem::create_symlink("/dev/zero", path); },
       "it is not a regular file (a device, pipe or socket)"},
      {"named pipe without a writer", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
       "it is not a regular file (a device, pipe or socket)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case may have left a file, folder, link or pipe here. remove_all handles each
    // of them, and takes away the link itself rather than the device it points to.
    std::filesystem::remove_all(path);
    c.make();
    // A refused read must also clear what the caller's string held before, so it starts with text
    // that would show up in the last check.
    std::string contents = "stale";
    const FileResult read = ReadWholeFile(path, contents, 10);
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(read.ok, c.error.empty());
    EXPECT_EQ(read.missing, std::string(c.what) == "missing");
    EXPECT_EQ(contents, read.ok ? ReadText(path) : "");
  }
}

class FileWriteListenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFileWriteListener([this](const std::string& path) { written.push_back(path); });
  }
  // The listener captures this fixture, so it has to be removed before the fixture is destroyed; a
  // later write would otherwise push into a dead vector.
  void TearDown() override { SetFileWriteListener(nullptr); }

  TempFolder folder;
  std::vector<std::string> written;
};

TEST_F(FileWriteListenerTest, HearsOfEveryWriteAndAppendThatReachedTheFile) {
  const std::string save = folder.path() + "/Vellmark.save";
  const std::string log = folder.path() + "/analytics.jsonl";
  ASSERT_TRUE(WriteFileAtomically(save, "profile"));
  ASSERT_TRUE(AppendLine(log, "{}"));
  // The whole list is compared, so a second report for one write, or a report naming a temporary
  // file, would fail here as well as a missing one.
  EXPECT_EQ(written, (std::vector<std::string>{save, log}));
  EXPECT_EQ(ReadText(save), "profile") << "the file is whole when the listener hears of it";
}

TEST_F(FileWriteListenerTest, HearsNothingOfFailedWritesOrAfterRemoval) {
  const std::string missing = folder.path() + "/no-such-folder/Vellmark.save";
  EXPECT_FALSE(WriteFileAtomically(missing, "profile"));
  EXPECT_FALSE(AppendLine(missing, "line"));
  SetFileWriteListener(nullptr);
  // This write succeeds, so only the removed listener can explain the list staying empty. The two
  // calls before it had a listener but failed, as their folder does not exist.
  ASSERT_TRUE(WriteFileAtomically(folder.path() + "/prefs.json", "{}"));
  EXPECT_TRUE(written.empty());
}

}  // namespace
}  // namespace engine::testing
