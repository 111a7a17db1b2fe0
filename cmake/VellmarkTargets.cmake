# vellmark_library(name folder DEPS ...): one static library per source folder, named vellmark_<name>.
function(vellmark_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(vellmark_${name} STATIC ${sources})
  target_include_directories(vellmark_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(vellmark_${name} PUBLIC ${ARG_DEPS})
endfunction()
