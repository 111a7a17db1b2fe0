#include "engine/assets/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/ReadContext.h"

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

}  // namespace

Json ParseJson(std::string_view text, const std::string& fileName) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    throw LoadError(fileName + ":" + LineAndColumn(text, e.byte) + ": " + Reason(e.what()));
  }
}

std::string ReadTextFile(const std::string& path, const std::string& fileName) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LoadError(fileName + ": cannot open the file");
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

}  // namespace engine
