/*
 * Checks where Application puts its data folder: the default worked out from HOME and
 * XDG_DATA_HOME, a folder chosen through ScopedPersistentDataPath, and the problem text for a path
 * that cannot hold files. The environment and the chosen folder are shared by the whole process,
 * so the tests change them through scoped objects whose destructors put the old state back, even
 * when a failed assertion leaves the test early.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/Application.h"
#include "tests/engine/services/ServicesFixture.h"

namespace engine::testing {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change because setenv may invalidate the pointer getenv
    // returned. A variable that was unset leaves old_ empty, and the destructor then unsets it
    // again instead of leaving an empty string.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Held as a pointer, not a copy, so the name must outlive this object; the string literals used
  // here do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataPath, DefaultFollowsTheXdgRules) {
  ScopedEnv home("HOME", "/home/rider");
  struct Case {
    const char* xdg;
    const char* expected;
  };
  // A trailing slash must not double up in the result, and a relative XDG_DATA_HOME counts as
  // unset, so both of the last two cases fall back to HOME.
  for (Case c : {Case{"/data/xdg", "/data/xdg/Vellmark"}, Case{"/data/xdg/", "/data/xdg/Vellmark"},
                 Case{"relative/ignored", "/home/rider/.local/share/Vellmark"},
                 Case{nullptr, "/home/rider/.local/share/Vellmark"}}) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(Application::DefaultDataPath(), c.expected) << (c.xdg ? c.xdg : "unset");
  }
}

TEST(DataPath, ChosenFolderIsCreatedOnFirstUseAndRestoredAfterwards) {
  TempFolder folder;
  ScopedPersistentDataPath outer(folder.path() + "/outer");
  const std::string before = Application::persistentDataPath();
  {
    // Neither "a" nor "b" exists yet, so both levels have to be created, and the trailing slash
    // must be gone from the path reported back.
    ScopedPersistentDataPath chosen(folder.path() + "/a/b/");
    EXPECT_EQ(Application::persistentDataPath(), folder.path() + "/a/b");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "/a/b"));
  }
  EXPECT_EQ(Application::persistentDataPath(), before);
  EXPECT_EQ(before, folder.path() + "/outer");
}

TEST(DataPath, AFolderThatCannotHoldFilesIsNamedWithTheReason) {
  TempFolder folder;
  WriteText(folder.path() + "/file", "not a folder");
  const struct {
    std::string path;
    std::string problem;  // empty: usable
  } cases[] = {
      {folder.path() + "/new/folder", ""},
      {folder.path() + "/file", "data folder " + folder.path() + "/file: cannot create it (Not a directory)"},
      {folder.path() + "/file/inside",
       "data folder " + folder.path() + "/file/inside: cannot create it (Not a directory)"},
  };
  for (const auto& c : cases) {
    ScopedPersistentDataPath chosen(c.path);
    EXPECT_EQ(Application::CheckPersistentDataPath(), c.problem);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() + "/new/folder")) << "the probe file is removed";
}

}  // namespace
}  // namespace engine::testing
