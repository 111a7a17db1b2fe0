#include "engine/render/MaterialFile.h"

#include <fstream>
#include <sstream>

#include "engine/assets/Json.h"

namespace engine {
namespace {

bool ReadColor(const Json& value, Color& out) {
  if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
  float c[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return false;
    c[i] = value[i].get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

}  // namespace

std::shared_ptr<Material> LoadMaterialFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  Json json = Json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    error = path + ": not a JSON object";
    return nullptr;
  }
  auto material = std::make_shared<Material>();
  for (const auto& [key, value] : json.items()) {
    if (key == "shader") {
      if (!value.is_string()) {
        error = path + ": shader: expected a shader name";
        return nullptr;
      }
      material->shader = Shader::Find(value.get<std::string>());
    } else if (key == "color") {
      if (!ReadColor(value, material->color)) {
        error = path + ": color: expected [r, g, b] or [r, g, b, a] numbers";
        return nullptr;
      }
    } else {
      error = path + ": " + key + ": unknown field";
      return nullptr;
    }
  }
  return material;
}

}  // namespace engine
