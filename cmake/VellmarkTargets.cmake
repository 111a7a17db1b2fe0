# vellmark_library(DEPS ...): the static library of the current source folder, named after the
# folder: engine/scene gives vellmark_engine_scene, game/stack vellmark_game_stack, platform
# vellmark_platform.
function(vellmark_library)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name "vellmark_${folder}")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${folder}/CMakeLists.txt: vellmark_library takes no name, its target is ${name}; "
                        "unexpected: ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()
