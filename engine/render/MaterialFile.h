// Material files: assets/materials/<name>.json holding {"shader": name, "color": [r, g, b, a]}.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Material.h"

namespace engine {

/// Reads a material file; on failure returns null and says why, naming the file.
std::shared_ptr<Material> LoadMaterialFile(const std::string& path, std::string& error);

}  // namespace engine
