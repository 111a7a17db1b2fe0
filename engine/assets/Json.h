// The JSON value type of scene, template and data files. Ordered, so that a dump lists fields
// in the order their types declared them and a file reads back in the order it was written.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

}  // namespace engine
