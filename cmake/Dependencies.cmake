# Third-party pieces, found the same way in both builds where Debian allows it.

if(CMAKE_CROSSCOMPILING)
  # Header-only JSON: point the cross compiler at Debian's copy without exposing the rest
  # of the host's /usr/include.
  set(QUILL_JSON_INCLUDE "${CMAKE_BINARY_DIR}/host-headers")
  file(MAKE_DIRECTORY "${QUILL_JSON_INCLUDE}")
  file(CREATE_LINK /usr/include/nlohmann "${QUILL_JSON_INCLUDE}/nlohmann" SYMBOLIC)
  add_library(nlohmann_json INTERFACE)
  target_include_directories(nlohmann_json SYSTEM INTERFACE "${QUILL_JSON_INCLUDE}")
  add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
else()
  find_package(nlohmann_json 3 REQUIRED)
endif()
