#include "engine/render/MaterialFile.h"

#include <cmath>

#include "engine/assets/JsonFile.h"
#include "engine/assets/ReadContext.h"

namespace engine {
namespace {

bool ReadColor(const Json& value, Color& out) {
  if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
  float c[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return false;
    c[i] = static_cast<float>(value[i].get<double>());
    if (!std::isfinite(c[i])) return false;  // beyond the float range
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

}  // namespace

std::shared_ptr<Material> LoadMaterialFile(const std::string& path, std::string& error) {
  try {
    return DecodeMaterial(ReadTextFile(path, path), path, error);
  } catch (const LoadError& e) {
    error = e.what();
    return nullptr;
  }
}

std::shared_ptr<Material> DecodeMaterial(std::string_view text, const std::string& fileName, std::string& error) {
  Json json;
  try {
    json = ParseJson(text, fileName);
  } catch (const LoadError& e) {
    error = e.what();
    return nullptr;
  }
  if (!json.is_object()) {
    error = fileName + ": not a JSON object";
    return nullptr;
  }
  auto material = std::make_shared<Material>();
  for (const auto& [key, value] : json.items()) {
    if (key == "shader") {
      if (!value.is_string()) {
        error = fileName + ": shader: expected a shader name";
        return nullptr;
      }
      material->shader = Shader::Find(value.get<std::string>());
    } else if (key == "color") {
      if (!ReadColor(value, material->color)) {
        error = fileName + ": color: expected [r, g, b] or [r, g, b, a] numbers";
        return nullptr;
      }
    } else {
      error = fileName + ": " + key + ": unknown field";
      return nullptr;
    }
  }
  return material;
}

}  // namespace engine
