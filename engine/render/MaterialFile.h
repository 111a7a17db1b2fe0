// Material files: assets/materials/<name>.json holding {"shader": name, "color": [r, g, b, a]} and
// optionally "outline" (true or false), "outlineColor", "outlineWidth" (reference pixels, 0 to 16),
// "castsBlobShadow" and "receivesBlobShadows" (true or false).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.h"

namespace engine {

/// Reads a material file; on failure returns null and says why, naming the file.
std::shared_ptr<Material> LoadMaterialFile(const std::string& path, std::string& error);
/// Reads a material from the text of its file; on failure returns null and says why, naming `fileName`.
std::shared_ptr<Material> DecodeMaterial(std::string_view text, const std::string& fileName, std::string& error);

}  // namespace engine
