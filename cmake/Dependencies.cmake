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

# Static libraries cross-built from Debian's source packages by scripts/cross-deps live under one
# prefix, QUILL_CROSS_PREFIX, taken from the environment as scripts/setup takes it; find them
# there with find_library and find_path (HINTS "${QUILL_CROSS_PREFIX}").
if(CMAKE_CROSSCOMPILING)
  if(DEFINED ENV{QUILL_CROSS_PREFIX})
    set(QUILL_CROSS_PREFIX_DEFAULT "$ENV{QUILL_CROSS_PREFIX}")
  else()
    set(QUILL_CROSS_PREFIX_DEFAULT /opt/quillopade/i686)
  endif()
  set(QUILL_CROSS_PREFIX ${QUILL_CROSS_PREFIX_DEFAULT} CACHE PATH "cross-built static libraries")
endif()

# zlib and minizip's unzip, for figure packages. Debian has no MinGW minizip: the cross build
# compiles its source (fetched by scripts/setup) against the MinGW zlib. Its folder is
# QUILL_MINIZIP_DIR, taken from the environment as scripts/setup takes it.
if(CMAKE_CROSSCOMPILING)
  if(DEFINED ENV{QUILL_MINIZIP_DIR})
    set(QUILL_MINIZIP_DEFAULT "$ENV{QUILL_MINIZIP_DIR}")
  else()
    set(QUILL_MINIZIP_DEFAULT /opt/quillopade/minizip)
  endif()
  set(QUILL_MINIZIP_DIR ${QUILL_MINIZIP_DEFAULT} CACHE PATH "minizip source (unzip.c, ioapi.c)")
  # The static zlib: its import library would tie the saver to a zlib1.dll that Windows does
  # not have (Wine finds Debian's, so only a real Windows would show it).
  find_library(QUILL_ZLIB_STATIC NAMES libz.a REQUIRED)
  set(ZLIB_LIBRARY_RELEASE ${QUILL_ZLIB_STATIC})
  find_package(ZLIB REQUIRED)
  add_library(quill_minizip STATIC ${QUILL_MINIZIP_DIR}/unzip.c ${QUILL_MINIZIP_DIR}/ioapi.c)
  target_include_directories(quill_minizip SYSTEM PUBLIC ${QUILL_MINIZIP_DIR})
  target_compile_options(quill_minizip PRIVATE -w)
  target_link_libraries(quill_minizip PUBLIC ZLIB::ZLIB)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
  find_package(ZLIB REQUIRED)
  add_library(quill_minizip INTERFACE)
  target_link_libraries(quill_minizip INTERFACE PkgConfig::MINIZIP ZLIB::ZLIB)
endif()
