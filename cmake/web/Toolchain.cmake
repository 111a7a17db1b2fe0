# The browser build: emscripten from Debian's package (em-config knows where it lives).
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE emscripten_root OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE found)
if(NOT found EQUAL 0 OR NOT EXISTS "${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "emscripten not found: run scripts/setup web")
endif()
include("${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
# Header-only libraries come from the desktop's Debian packages, staged by cmake/Web.cmake;
# emscripten's find rules would look for them inside its own sysroot only.
set(nlohmann_json_DIR "${CMAKE_CURRENT_LIST_DIR}/nlohmann_json" CACHE PATH "" FORCE)
