// Readable C++ type names for messages.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// The type's name as written in code ("game::StackManager"), not the compiler's mangled form.
std::string TypeName(const std::type_info& type);

}  // namespace engine
