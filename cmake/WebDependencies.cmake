# The libraries of the browser build, compiled for WebAssembly by scripts/web-build.sh into
# ICETAG_WEB_PREFIX. They take the names the desktop build gets from its packages, so the
# targets below link the same way in both builds.
set(ICETAG_WEB_PREFIX "" CACHE PATH "Prefix holding the WebAssembly libraries")
if(NOT ICETAG_WEB_PREFIX OR NOT EXISTS "${ICETAG_WEB_PREFIX}/include/SDL2/SDL.h")
  message(FATAL_ERROR "ICETAG_WEB_PREFIX must name the libraries built by scripts/web-build.sh")
endif()
set(WEB_INCLUDE "${ICETAG_WEB_PREFIX}/include")
set(WEB_LIB "${ICETAG_WEB_PREFIX}/lib")

function(icetag_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM ARG_LIBS PREPEND "${WEB_LIB}/lib")
  list(TRANSFORM ARG_LIBS APPEND ".a")
  foreach(lib IN LISTS ARG_LIBS)
    if(NOT EXISTS "${lib}")
      message(FATAL_ERROR "missing ${lib}: run scripts/web-build.sh")
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
endfunction()

icetag_web_library(SDL2::SDL2 INCLUDES "${WEB_INCLUDE};${WEB_INCLUDE}/SDL2" LIBS SDL2)
icetag_web_library(PkgConfig::SDL2_MIXER INCLUDES "${WEB_INCLUDE}/SDL2" LIBS SDL2_mixer)
icetag_web_library(PkgConfig::BULLET INCLUDES "${WEB_INCLUDE}/bullet"
  LIBS BulletSoftBody BulletDynamics BulletCollision LinearMath)
icetag_web_library(PkgConfig::SQLITE INCLUDES "${WEB_INCLUDE}" LIBS sqlite3)
icetag_web_library(nlohmann_json::nlohmann_json INCLUDES "${WEB_INCLUDE}")
icetag_web_library(CLI11::CLI11 INCLUDES "${WEB_INCLUDE}")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set(RECAST_INCLUDE_DIR "${WEB_INCLUDE}/recastnavigation")
set(STB_INCLUDE_DIR "${WEB_INCLUDE}/stb")
set(RECAST_LIB "${WEB_LIB}/libRecast.a")
set(DETOUR_LIB "${WEB_LIB}/libDetour.a")
set(DETOUR_CROWD_LIB "${WEB_LIB}/libDetourCrowd.a")
set(DETOUR_TILECACHE_LIB "${WEB_LIB}/libDetourTileCache.a")
# WebGL 2 is OpenGL ES 3.0: emscripten supplies it at link time.
set(GLESV2_LIB "")
# Headers the browser build's older C++ library lacks (web/compat).
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
