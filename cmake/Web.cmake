# Settings of the browser build (configured by the web preset with cmake/web/Toolchain.cmake):
# Bullet built for WebAssembly by scripts/setup web, the desktop's header-only libraries, the
# standard headers emscripten's libc++ lacks, C++ exceptions, which the loaders rely on, and tail calls.
set(VELLMARK_WEB_BULLET "" CACHE PATH "Bullet built for the browser; scripts/setup web builds and caches it")
if(NOT EXISTS "${VELLMARK_WEB_BULLET}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "Bullet for the browser not found in \"${VELLMARK_WEB_BULLET}\": run scripts/setup web")
endif()
foreach(lib BulletDynamics BulletCollision LinearMath)
  add_library(${lib} STATIC IMPORTED)
  set_target_properties(${lib} PROPERTIES IMPORTED_LOCATION "${VELLMARK_WEB_BULLET}/lib/lib${lib}.a"
                        INTERFACE_INCLUDE_DIRECTORIES "${VELLMARK_WEB_BULLET}/include/bullet")
endforeach()

# Only these folders of the host's headers: the whole of /usr/include would shadow emscripten's C library.
set(host_include "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${host_include}")
foreach(dir nlohmann stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} not found: run scripts/setup web")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${host_include}/${dir}" SYMBOLIC)
endforeach()
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/web/include")
include_directories(SYSTEM "${host_include}")

# Routines hand control to one another by symmetric transfer, which WebAssembly does as tail calls
# (Chrome 112, Firefox 121, Safari 18.2 and later).
# Emscripten's JavaScript optimizer needs Debian's node-acorn, which only Debian's own Node finds
# without help (another Node, such as a newer one from elsewhere, is pointed at it here).
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)
