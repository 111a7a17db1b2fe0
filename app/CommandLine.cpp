/*
 * Turns the program's arguments into an options struct, or into one error message, and holds the
 * help text that describes them. One pass walks the list: each argument is split at "=" if it has
 * one, matched against the known flags, and its value is fetched and checked by small lambdas that
 * share the loop's index and the result. The first error in the pass ends it, so callers must look
 * at the error before using the options, which may be half filled. Pairs of options that exclude
 * each other are checked only after the pass, so their order on the line doesn't matter.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>

namespace app {
namespace {

// Accepts only text that is a number from end to end: "12x", " 12", "+12" and empty text all fail,
// and so does a value too large for Int. A number below min is still written to out, so out counts
// only when this returns true. Int is deduced from both out and min, so their types must match
// exactly, hence 0u for the seed.
template <class Int>
bool ParseNumber(const std::string& text, Int& out, Int min) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= min;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::string value;
    bool inlineValue = false;
    // Only the first "=" splits, so "--data-dir=a=b" gives the value "a=b". Single-dash arguments
    // are never split.
    if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
      inlineValue = true;
    }
    auto takeValue = [&](std::string& into) {
      if (inlineValue) {
        into = value;
      } else if (i + 1 < args.size()) {
        // Moving the loop's own index keeps the value from being read as a flag on the next turn.
        // It is taken as it stands, even if it begins with dashes.
        into = args[++i];
      } else {
        result.error = flag + " needs a value";
        return false;
      }
      if (into.empty()) {
        result.error = flag + " needs a value";
        return false;
      }
      return true;
    };
    // The option stays unset unless the number passes, and overflow gets the same message as a
    // value below min.
    auto takeInt = [&](std::optional<int>& into, int min) {
      std::string text;
      int n = 0;
      if (!takeValue(text)) return;
      if (!ParseNumber(text, n, min)) {
        result.error = flag + " needs a whole number from " + std::to_string(min) + " to " +
                       std::to_string(std::numeric_limits<int>::max()) + ", not '" + text + "'";
        return;
      }
      into = n;
    };
    bool takesNoValue = flag == "--help" || flag == "-h" || flag == "--version" || flag == "--headless" ||
                        flag == "--verbose";
    // Tested before the flags themselves, so "--headless=no" is an error instead of switching
    // headless on. A new flag without a value belongs in the list above too.
    if (takesNoValue && inlineValue) {
      result.error = flag + " takes no value";
    } else if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else if (flag == "--version") {
      o.version = true;
    } else if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--verbose") {
      o.verbose = true;
    } else if (flag == "--frames") {
      takeInt(o.frames, 1);
    } else if (flag == "--autoplay") {
      takeInt(o.autoplay, 1);
    } else if (flag == "--bot-loses-every") {
      takeInt(o.botLosesEvery, 1);
    } else if (flag == "--size") {
      std::string text;
      if (takeValue(text)) {
        const std::size_t x = text.find('x');
        int w = 0, h = 0;
        // For "720x1280x2" the height text is "1280x2", which fails as a number.
        if (x == std::string::npos || !ParseNumber(text.substr(0, x), w, 64) || !ParseNumber(text.substr(x + 1), h, 64)) {
          result.error = "--size needs a width and a height of at least 64 pixels, as 720x1280, not '" + text + "'";
        } else {
          o.windowWidth = w;
          o.windowHeight = h;
        }
      }
    } else if (flag == "--seed") {
      std::string text;
      uint32_t s = 0;
      if (takeValue(text)) {
        if (ParseNumber(text, s, 0u)) {
          o.seed = s;
        } else {
          result.error = "--seed needs a number from 0 to 4294967295, not '" + text + "'";
        }
      }
    } else if (flag == "--data-dir") {
      takeValue(o.dataDir);
    } else if (flag == "--scene") {
      takeValue(o.scene);
    } else if (flag == "--screenshot") {
      takeValue(o.screenshot);
    } else if (flag == "--record") {
      takeValue(o.record);
    } else if (flag == "--replay") {
      takeValue(o.replay);
    } else if (flag == "--dump-scene") {
      takeValue(o.dumpScene);
    } else {
      // Quotes the whole argument, since flag has already lost any "=value" part.
      result.error = "unknown option '" + args[i] + "'";
    }
    if (!result.error.empty()) return result;
  }
  if (!o.record.empty() && !o.replay.empty()) result.error = "--record and --replay cannot be used together";
  if (!o.screenshot.empty() && o.headless) result.error = "--screenshot needs a window, so not --headless";
  return result;
}

std::string Usage(const std::string& program) {
  return "usage: " + program + " [options]\n"
         "\n"
         "  --help             show this text and exit\n"
         "  --version          print the version and exit\n"
         "  --headless         run without a window (also chosen when there is no display)\n"
         "  --frames N         stop after N frames\n"
         "  --autoplay N       let the bot play N levels and print each result\n"
         "  --bot-loses-every N  the bot gives up every Nth try, to play the fail screen and retries\n"
         "  --size WxH         open the window at W by H pixels (540x960 unless told)\n"
         "  --seed S           seed the shared random generator (0..4294967295)\n"
         "  --data-dir DIR     keep the save file and settings in DIR\n"
         "  --scene FILE       show this scene file, or one of the game's scenes by name (samples, demo)\n"
         "  --screenshot PATH  save the last frame as a PNG, then exit (needs a window)\n"
         "  --record FILE      record the input of this run\n"
         "  --replay FILE      play back recorded input\n"
         "  --dump-scene FILE  print a scene file as the loader understands it, then exit\n"
         "  --verbose          print haptics and other platform events\n";
}

}  // namespace app
