/*
 * Turns the JSON text of a material file into a Material. LoadMaterialFile reads the text and
 * hands it to DecodeMaterial, which starts from a default Material and overwrites it field by
 * field through the small Read helpers. Problems end as a null result with a message in `error`,
 * and LoadError does not pass these two functions. On success `error` is left as it was, so
 * callers test the pointer.
 */
#include "engine/render/MaterialFile.h"

#include <cmath>
#include <optional>

#include "engine/assets/JsonFile.h"
#include "engine/assets/ReadContext.h"

namespace engine {
namespace {

// Writes `out` only after all components pass, so a refused value leaves the colour alone. With
// three numbers alpha stays 1: [0.2, 0.4, 0.6] gives (0.2, 0.4, 0.6, 1). Components are not
// limited to 0..1.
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

bool ReadWidth(const Json& value, float& out) {
  if (!value.is_number()) return false;
  const double width = value.get<double>();
  // Negated as a whole so that NaN, which fails both comparisons, is refused too. Both ends are
  // allowed: 0 and 16 pass, 16.5 does not.
  if (!(width >= 0.0 && width <= Material::kMaxOutlineWidth)) return false;
  out = static_cast<float>(width);
  return true;
}

bool ReadSwitch(const Json& value, bool& out) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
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
  auto fail = [&](const std::string& key, const char* expected) {
    error = fileName + ": " + key + ": " + expected;
    return nullptr;
  };
  // The shader decides whether the outline is on, unless the file says so itself.
  std::optional<bool> outline;
  // A misspelt or unknown key fails the whole load instead of being skipped, so a new material
  // field needs a branch here.
  for (const auto& [key, value] : json.items()) {
    if (key == "shader") {
      if (!value.is_string()) return fail(key, "expected a shader name");
      material->shader = Shader::Find(value.get<std::string>());
    } else if (key == "color") {
      if (!ReadColor(value, material->color)) return fail(key, "expected [r, g, b] or [r, g, b, a] numbers");
    } else if (key == "outline") {
      bool on = false;
      if (!ReadSwitch(value, on)) return fail(key, "expected true or false");
      outline = on;
    } else if (key == "outlineColor") {
      if (!ReadColor(value, material->outlineColor)) return fail(key, "expected [r, g, b] or [r, g, b, a] numbers");
    } else if (key == "outlineWidth") {
      if (!ReadWidth(value, material->outlineWidth)) return fail(key, "expected a width in pixels from 0 to 16");
    } else if (key == "castsBlobShadow") {
      if (!ReadSwitch(value, material->castsBlobShadow)) return fail(key, "expected true or false");
    } else if (key == "receivesBlobShadows") {
      if (!ReadSwitch(value, material->receivesBlobShadows)) return fail(key, "expected true or false");
    } else {
      return fail(key, "unknown field");
    }
  }
  // Settled after the loop so that "outline" and "shader" may come in either order. The
  // constructor chose the outline for "Diffuse", which may no longer be the shader.
  material->outline = outline.value_or(material->shader->outlinedByDefault());
  return material;
}

}  // namespace engine
