#include "engine/assets/JsonFile.h"

#include <algorithm>

#include "engine/assets/ReadContext.h"
#include "engine/services/FileIo.h"

namespace engine {
namespace {

// nlohmann reports the byte offset just past the character where parsing stopped (1-based).
std::string LineAndColumn(std::string_view text, std::size_t byte) {
  std::size_t at = std::min(byte == 0 ? 0 : byte - 1, text.size());
  std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n'));
  std::size_t lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
  lineStart = (lineStart == std::string_view::npos || at == 0) ? 0 : lineStart + 1;
  return std::to_string(line) + ":" + std::to_string(at - lineStart + 1);
}

// The reason without nlohmann's prefix and its own position text.
std::string Reason(const char* what) {
  std::string text = what;
  std::size_t column = text.find("column ");
  std::size_t colon = text.find(": ", column == std::string::npos ? 0 : column);
  return colon == std::string::npos ? text : text.substr(colon + 2);
}

// The byte offset (1-based, as nlohmann counts) of the first bracket nested deeper than the
// maximum, or 0. Brackets inside strings do not count; text that is not JSON at all is left to
// the parser to report.
std::size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonNesting) return i + 1;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return 0;
}

}  // namespace

Json ParseJson(std::string_view text, const std::string& fileName) {
  if (std::size_t at = TooDeepAt(text); at != 0) {
    throw LoadError(fileName + ":" + LineAndColumn(text, at) + ": arrays and objects nest deeper than " +
                    std::to_string(kMaxJsonNesting) + " levels");
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    throw LoadError(fileName + ":" + LineAndColumn(text, e.byte) + ": " + Reason(e.what()));
  }
}

std::string ReadTextFile(const std::string& path, const std::string& fileName) {
  std::string contents;
  if (FileResult read = ReadWholeFile(path, contents, kLargestJsonFile); !read)
    throw LoadError(fileName + ": " + read.error);
  return contents;
}

}  // namespace engine
