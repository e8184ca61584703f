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

# A library the programs link, as one interface target for both builds: natively through
# pkg-config (Debian's -dev package, module PKG); in the cross build the static libraries
# (STATIC, in link order) that scripts/cross-deps builds into QUILL_CROSS_PREFIX, with the folder
# that holds HEADER (below include/INCLUDE_SUBDIR), the definitions they need to be linked
# statically and the system libraries they call (LINK).
function(quill_external_library target)
  cmake_parse_arguments(ARG "" "HEADER;INCLUDE_SUBDIR;PKG" "STATIC;LINK;DEFINITIONS" ${ARGN})
  add_library(${target} INTERFACE)
  if(NOT CMAKE_CROSSCOMPILING)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(QUILL_PKG_${target} REQUIRED IMPORTED_TARGET ${ARG_PKG})
    target_link_libraries(${target} INTERFACE PkgConfig::QUILL_PKG_${target})
    return()
  endif()
  # Outside the MinGW root, which the toolchain would otherwise put in front of the hints.
  find_path(QUILL_${target}_INCLUDE ${ARG_HEADER}
    HINTS "${QUILL_CROSS_PREFIX}/include/${ARG_INCLUDE_SUBDIR}" NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH)
  set(libraries)
  foreach(name ${ARG_STATIC})
    find_library(QUILL_${target}_${name} ${name} HINTS "${QUILL_CROSS_PREFIX}/lib" NO_DEFAULT_PATH
      NO_CMAKE_FIND_ROOT_PATH)
    if(NOT QUILL_${target}_${name})
      message(FATAL_ERROR "cross-built ${name} not found in ${QUILL_CROSS_PREFIX}: run scripts/setup")
    endif()
    list(APPEND libraries "${QUILL_${target}_${name}}")
  endforeach()
  if(NOT QUILL_${target}_INCLUDE)
    message(FATAL_ERROR "cross-built ${ARG_HEADER} not found in ${QUILL_CROSS_PREFIX}: run scripts/setup")
  endif()
  target_include_directories(${target} SYSTEM INTERFACE "${QUILL_${target}_INCLUDE}")
  target_compile_definitions(${target} INTERFACE ${ARG_DEFINITIONS})
  target_link_libraries(${target} INTERFACE ${libraries} ${ARG_LINK})
endfunction()

# Cairo over pixman, which draws every figure in both builds (10-pixman, 20-cairo in the cross
# build, which need CAIRO_WIN32_STATIC_BUILD to be linked statically, and -lssp for the stack
# protector cairo was compiled with).
quill_external_library(quill_cairo PKG cairo HEADER cairo.h INCLUDE_SUBDIR cairo
  STATIC libcairo.a libpixman-1.a DEFINITIONS CAIRO_WIN32_STATIC_BUILD LINK gdi32 msimg32 ssp)
# speexdsp's resampler, which brings a capture's own rate to the analysis's 22050 Hz.
quill_external_library(quill_speexdsp PKG speexdsp HEADER speex/speex_resampler.h
  STATIC libspeexdsp.a)
# libwebp's animation encoder, with which the tool writes a figure dancing to a song, and its
# decoder and demuxer, with which the tests read the animations back (40-webp).
quill_external_library(quill_webp PKG libwebpmux HEADER webp/mux.h STATIC libwebpmux.a libwebp.a)
quill_external_library(quill_webp_demux PKG libwebpdemux HEADER webp/demux.h
  STATIC libwebpdemux.a LINK quill_webp)
