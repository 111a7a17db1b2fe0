// Reading the text of asset files and parsing it as JSON, with syntax errors reported as
// "file:line:column: reason" so that a person can find the spot in an editor.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/assets/Json.h"

namespace engine {

/// Bytes: the longest scene, template, data or material file read; the largest scene is ~40 KB.
inline constexpr std::size_t kLargestJsonFile = 16 << 20;

/// Arrays and objects inside one another, at most; the game's own files nest 16 deep. Deeper
/// text is refused before it is parsed, since parsing, copying and reading it recurse per level.
inline constexpr int kMaxJsonNesting = 100;

/// Throws LoadError naming `fileName` and the line and column of a syntax error or of the
/// bracket that nests deeper than kMaxJsonNesting.
Json ParseJson(std::string_view text, const std::string& fileName);
/// The whole file; throws LoadError naming `fileName` when it is missing, not a regular file,
/// longer than kLargestJsonFile or unreadable.
std::string ReadTextFile(const std::string& path, const std::string& fileName);

}  // namespace engine
