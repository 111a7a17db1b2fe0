/*
 * Pins down what ParseCommandLine returns: the option values for accepted arguments and the exact
 * error text for refused ones. Nothing is launched, so the tests need neither a window nor files.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace app {
namespace {

TEST(CommandLine, UnderstandsEveryFlag) {
  // Covers both ways to give a value, "--seed=7" in one argument and "--frames", "120" in two.
  ParseResult r = ParseCommandLine({"--frames", "120", "--seed=7", "--data-dir", "saves", "--scene", "a.json",
                                    "--screenshot", "shot.png", "--autoplay", "3", "--verbose", "--bot-loses-every", "3", "--size", "1280x720"});
  ASSERT_EQ(r.error, "");
  // Parsed by itself because --headless is refused together with the --screenshot above.
  EXPECT_TRUE(ParseCommandLine({"--headless"}).options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.dataDir, "saves");
  EXPECT_EQ(r.options.scene, "a.json");
  EXPECT_EQ(r.options.screenshot, "shot.png");
  EXPECT_EQ(r.options.autoplay, 3);
  EXPECT_EQ(r.options.botLosesEvery, 3);
  EXPECT_EQ(r.options.windowWidth, 1280);
  EXPECT_EQ(r.options.windowHeight, 720);
  EXPECT_TRUE(r.options.verbose);
}

TEST(CommandLine, RejectsWhatItDoesNotUnderstand) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Numbers are tried at their edges: 2147483648 is one more than a 32-bit int holds, and 0 is one
  // below the least frame count. "20x1280" shows that one short side is enough to refuse a size.
  const Case cases[] = {
      {{"--fly"}, "unknown option '--fly'"},
      {{"frames"}, "unknown option 'frames'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "--frames needs a whole number from 1 to 2147483647, not '0'"},
      {{"--frames", "12x"}, "--frames needs a whole number from 1 to 2147483647, not '12x'"},
      {{"--frames", "2147483648"}, "--frames needs a whole number from 1 to 2147483647, not '2147483648'"},
      {{"--seed", "-1"}, "--seed needs a number from 0 to 4294967295, not '-1'"},
      {{"--seed", "99999999999"}, "--seed needs a number from 0 to 4294967295, not '99999999999'"},
      {{"--data-dir="}, "--data-dir needs a value"},
      {{"--size", "720"}, "--size needs a width and a height of at least 64 pixels, as 720x1280, not '720'"},
      {{"--size", "20x1280"}, "--size needs a width and a height of at least 64 pixels, as 720x1280, not '20x1280'"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--record", "a", "--replay", "b"}, "--record and --replay cannot be used together"},
      {{"--screenshot", "a.png", "--headless"}, "--screenshot needs a window, so not --headless"},
  };
  // The first argument is printed on failure to tell which case broke.
  for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << c.args[0];
}

}  // namespace
}  // namespace app
