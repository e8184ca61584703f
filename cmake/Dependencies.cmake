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

# A folder that scripts/setup fills: taken from the environment as the script takes it, else
# the script's default.
function(quill_setup_folder name default description)
  if(DEFINED ENV{${name}})
    set(default "$ENV{${name}}")
  endif()
  set(${name} ${default} CACHE PATH "${description}")
endfunction()

# Static libraries cross-built from Debian's source packages by scripts/cross-deps live under one
# prefix, QUILL_CROSS_PREFIX; find them there with find_library and find_path
# (HINTS "${QUILL_CROSS_PREFIX}").
if(CMAKE_CROSSCOMPILING)
  quill_setup_folder(QUILL_CROSS_PREFIX /opt/quillopade/i686 "cross-built static libraries")
endif()

# zlib and minizip's unzip, for figure packages. Both builds compile the same minizip source,
# Debian's source package (fetched by scripts/setup), so that a damaged package is read alike
# everywhere: the system's libminizip is another version of it, and answered some packages
# differently from the Windows build. Its folder is QUILL_MINIZIP_DIR.
quill_setup_folder(QUILL_MINIZIP_DIR /opt/quillopade/minizip "minizip source (unzip.c, ioapi.c)")
if(CMAKE_CROSSCOMPILING)
  # The static zlib: its import library would tie the saver to a zlib1.dll that Windows does
  # not have (Wine finds Debian's, so only a real Windows would show it).
  find_library(QUILL_ZLIB_STATIC NAMES libz.a REQUIRED)
  set(ZLIB_LIBRARY_RELEASE ${QUILL_ZLIB_STATIC})
endif()
find_package(ZLIB REQUIRED)
# minizip takes a zip64 extra field's value where the 32-bit field holds
# (ZPOS64_T)(unsigned long)-1: 0xFFFFFFFF on Windows, but never on 64-bit Linux, where
# unsigned long is 64 bits wide, so natively such a member kept the marker for its size. The
# build compiles a copy that compares with the 32-bit marker the format defines.
file(READ ${QUILL_MINIZIP_DIR}/unzip.c QUILL_UNZIP_SOURCE)
string(REPLACE "(ZPOS64_T)(unsigned long)-1" "(ZPOS64_T)0xffffffffu" QUILL_UNZIP_SOURCE
  "${QUILL_UNZIP_SOURCE}")
set(QUILL_UNZIP_COPY ${CMAKE_BINARY_DIR}/minizip/unzip.c)
if(EXISTS ${QUILL_UNZIP_COPY})
  file(READ ${QUILL_UNZIP_COPY} QUILL_UNZIP_COPIED)
endif()
if(NOT QUILL_UNZIP_COPIED STREQUAL QUILL_UNZIP_SOURCE)
  file(WRITE ${QUILL_UNZIP_COPY} "${QUILL_UNZIP_SOURCE}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUILL_MINIZIP_DIR}/unzip.c)
add_library(quill_minizip STATIC ${QUILL_UNZIP_COPY} ${QUILL_MINIZIP_DIR}/ioapi.c)
target_include_directories(quill_minizip SYSTEM PUBLIC ${QUILL_MINIZIP_DIR})
target_compile_options(quill_minizip PRIVATE -w)
target_link_libraries(quill_minizip PUBLIC ZLIB::ZLIB)
# minizip's zip writer, for the benchmarks that make packages of their own.
add_library(quill_minizip_writer STATIC EXCLUDE_FROM_ALL ${QUILL_MINIZIP_DIR}/zip.c)
target_compile_options(quill_minizip_writer PRIVATE -w)
target_link_libraries(quill_minizip_writer PUBLIC quill_minizip)

# Cairo over pixman, which draws every figure in both builds. Natively Debian's libcairo2-dev;
# the cross build links the static libraries scripts/cross-deps builds (10-pixman, 20-cairo),
# which need CAIRO_WIN32_STATIC_BUILD to be linked statically, and -lssp for the stack
# protector cairo was compiled with.
if(CMAKE_CROSSCOMPILING)
  find_path(QUILL_CAIRO_INCLUDE cairo.h HINTS "${QUILL_CROSS_PREFIX}/include/cairo" NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH)
  find_library(QUILL_CAIRO_LIBRARY libcairo.a HINTS "${QUILL_CROSS_PREFIX}/lib" NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH)
  find_library(QUILL_PIXMAN_LIBRARY libpixman-1.a HINTS "${QUILL_CROSS_PREFIX}/lib" NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH)
  if(NOT QUILL_CAIRO_INCLUDE OR NOT QUILL_CAIRO_LIBRARY OR NOT QUILL_PIXMAN_LIBRARY)
    message(FATAL_ERROR "cross-built cairo and pixman not found in ${QUILL_CROSS_PREFIX}: run scripts/setup")
  endif()
  add_library(quill_cairo INTERFACE)
  target_include_directories(quill_cairo SYSTEM INTERFACE "${QUILL_CAIRO_INCLUDE}")
  target_compile_definitions(quill_cairo INTERFACE CAIRO_WIN32_STATIC_BUILD)
  target_link_libraries(quill_cairo INTERFACE "${QUILL_CAIRO_LIBRARY}" "${QUILL_PIXMAN_LIBRARY}"
    gdi32 msimg32 ssp)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(QUILL_CAIRO REQUIRED IMPORTED_TARGET cairo)
  add_library(quill_cairo INTERFACE)
  target_link_libraries(quill_cairo INTERFACE PkgConfig::QUILL_CAIRO)
endif()

# speexdsp's resampler, which brings a capture's own rate to the analysis's 22050 Hz. Debian
# has no MinGW speexdsp: scripts/cross-deps/speexdsp cross-builds it into QUILL_CROSS_PREFIX.
if(CMAKE_CROSSCOMPILING)
  # Outside the MinGW root, which the toolchain would otherwise put in front of the hints.
  find_library(QUILL_SPEEXDSP_LIBRARY libspeexdsp.a HINTS "${QUILL_CROSS_PREFIX}/lib"
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  find_path(QUILL_SPEEXDSP_INCLUDE speex/speex_resampler.h HINTS "${QUILL_CROSS_PREFIX}/include"
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT QUILL_SPEEXDSP_LIBRARY OR NOT QUILL_SPEEXDSP_INCLUDE)
    message(FATAL_ERROR "cross-built speexdsp not found in ${QUILL_CROSS_PREFIX}: run scripts/setup")
  endif()
  add_library(quill_speexdsp STATIC IMPORTED)
  set_target_properties(quill_speexdsp PROPERTIES IMPORTED_LOCATION "${QUILL_SPEEXDSP_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${QUILL_SPEEXDSP_INCLUDE}")
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SPEEXDSP REQUIRED IMPORTED_TARGET speexdsp)
  add_library(quill_speexdsp INTERFACE)
  target_link_libraries(quill_speexdsp INTERFACE PkgConfig::SPEEXDSP)
endif()

# libwebp's animation encoder, with which the tool writes a figure dancing to a song, and its
# decoder and demuxer, with which the tests read the animations back. Natively Debian's
# libwebp-dev; the cross build links the static libraries of scripts/cross-deps/40-webp.
if(CMAKE_CROSSCOMPILING)
  find_path(QUILL_WEBP_INCLUDE webp/mux.h HINTS "${QUILL_CROSS_PREFIX}/include" NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH)
  foreach(lib webp webpmux webpdemux)
    find_library(QUILL_LIB${lib} lib${lib}.a HINTS "${QUILL_CROSS_PREFIX}/lib" NO_DEFAULT_PATH
      NO_CMAKE_FIND_ROOT_PATH)
    if(NOT QUILL_WEBP_INCLUDE OR NOT QUILL_LIB${lib})
      message(FATAL_ERROR "cross-built lib${lib} not found in ${QUILL_CROSS_PREFIX}: run scripts/setup")
    endif()
  endforeach()
  add_library(quill_webp INTERFACE)
  target_include_directories(quill_webp SYSTEM INTERFACE "${QUILL_WEBP_INCLUDE}")
  target_link_libraries(quill_webp INTERFACE "${QUILL_LIBwebpmux}" "${QUILL_LIBwebp}")
  add_library(quill_webp_demux INTERFACE)
  target_link_libraries(quill_webp_demux INTERFACE "${QUILL_LIBwebpdemux}" quill_webp)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(QUILL_WEBP REQUIRED IMPORTED_TARGET libwebpmux)
  pkg_check_modules(QUILL_WEBP_DEMUX REQUIRED IMPORTED_TARGET libwebpdemux)
  add_library(quill_webp INTERFACE)
  target_link_libraries(quill_webp INTERFACE PkgConfig::QUILL_WEBP)
  add_library(quill_webp_demux INTERFACE)
  target_link_libraries(quill_webp_demux INTERFACE PkgConfig::QUILL_WEBP_DEMUX)
endif()
