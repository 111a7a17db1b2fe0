// Reading the text of asset files and parsing it as JSON, with syntax errors reported as
// "file:line:column: reason" so that a person can find the spot in an editor.
#pragma once

#include <string>
#include <string_view>

#include "engine/assets/Json.h"

namespace engine {

/// Throws LoadError naming `fileName` and the line and column of a syntax error.
Json ParseJson(std::string_view text, const std::string& fileName);
/// The whole file; throws LoadError when it cannot be read.
std::string ReadTextFile(const std::string& path, const std::string& fileName);

}  // namespace engine
