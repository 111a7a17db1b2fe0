// The shared whole-file reader: only a regular file within its size cap is read, and anything
// else is refused at once with the reason, never read without end or waited on.
#include "engine/services/FileIo.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/engine/services/ServicesFixture.h"

namespace engine::testing {
namespace {

TEST(FileIo, ReadsOnlyARegularFileWithinItsCap) {
  TempFolder folder;
  const std::string path = folder.path() + "/file";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string error;  // empty: read whole
  };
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
    std::filesystem::remove_all(path);
    c.make();
    std::string contents = "stale";
    const FileResult read = ReadWholeFile(path, contents, 10);
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(read.ok, c.error.empty());
    EXPECT_EQ(read.missing, std::string(c.what) == "missing");
    EXPECT_EQ(contents, read.ok ? ReadText(path) : "");
  }
}

}  // namespace
}  // namespace engine::testing
