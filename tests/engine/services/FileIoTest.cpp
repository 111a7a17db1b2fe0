// The write listener that storage flushed by hand (the browser's IndexedDB) depends on: told of
// every write and append that reached the file, and of none that failed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/FileIo.h"
#include "tests/engine/services/ServicesFixture.h"

namespace engine {
namespace {

class FileWriteListenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFileWriteListener([this](const std::string& path) { written.push_back(path); });
  }
  void TearDown() override { SetFileWriteListener(nullptr); }

  testing::TemporaryFolder folder;
  std::vector<std::string> written;
};

TEST_F(FileWriteListenerTest, HearsOfEveryWriteAndAppendThatReachedTheFile) {
  const std::string save = folder.path() + "/Vellmark.save";
  const std::string log = folder.path() + "/analytics.jsonl";
  ASSERT_TRUE(WriteFileAtomically(save, "profile"));
  ASSERT_TRUE(AppendLine(log, "{}"));
  EXPECT_EQ(written, (std::vector<std::string>{save, log}));
  EXPECT_EQ(testing::ReadText(save), "profile") << "the file is whole when the listener hears of it";
}

TEST_F(FileWriteListenerTest, HearsNothingOfFailedWritesOrAfterRemoval) {
  const std::string missing = folder.path() + "/no-such-folder/Vellmark.save";
  EXPECT_FALSE(WriteFileAtomically(missing, "profile"));
  EXPECT_FALSE(AppendLine(missing, "line"));
  SetFileWriteListener(nullptr);
  ASSERT_TRUE(WriteFileAtomically(folder.path() + "/prefs.json", "{}"));
  EXPECT_TRUE(written.empty());
}

}  // namespace
}  // namespace engine
