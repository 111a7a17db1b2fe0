# The browser build's page: index.html, index.js, index.wasm and index.data (the assets and the
# font, preloaded into the page's file system while the loading bar fills), in the build folder.
set(VELLMARK_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "Font the page ships for text labels")
if(NOT EXISTS ${VELLMARK_WEB_FONT})
  message(FATAL_ERROR "${VELLMARK_WEB_FONT} not found: install fonts-dejavu-core (scripts/setup web does)")
endif()

add_executable(vellmark WebMain.cpp)
target_link_libraries(vellmark PRIVATE vellmark_app vellmark_platform_web)
set_target_properties(vellmark PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(vellmark PRIVATE
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${VELLMARK_WEB_FONT}@/fonts/DejaVuSans.ttf")
# The preloaded data changes with any asset file: relink then.
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET vellmark APPEND PROPERTY LINK_DEPENDS ${asset_files})
