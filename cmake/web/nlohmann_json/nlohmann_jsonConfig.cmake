# nlohmann/json for the browser build: the header-only library of Debian's nlohmann-json3-dev,
# through the folder of host headers that cmake/Web.cmake stages.
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
endif()
