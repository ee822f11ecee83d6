# The libraries of the browser build, built with emscripten by scripts/web into CONTRAIL_WEB_PREFIX,
# as the same targets and variables the desktop build gets from Debian's packages.

set(CONTRAIL_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the emscripten builds of the libraries")
if(NOT EXISTS "${CONTRAIL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "CONTRAIL_WEB_PREFIX does not hold the browser libraries; build with scripts/web build")
endif()
# Our code throws and catches (a handler's failure must not end the game), so exceptions stay on.
# Coroutines hand over to each other with tail calls (WebAssembly tail calls: Chrome 112, Firefox
# 121, Safari 18.2).
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)
set(_web_include "${CONTRAIL_WEB_PREFIX}/include")
set(_web_lib "${CONTRAIL_WEB_PREFIX}/lib")

function(contrail_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND libs "${_web_lib}/lib${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${libs}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
contrail_web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES "${_web_include}")
contrail_web_library(ZLIB::ZLIB LIBS z INCLUDES "${_web_include}")
contrail_web_library(fmt::fmt LIBS fmt INCLUDES "${_web_include}")
contrail_web_library(nlohmann_json::nlohmann_json INCLUDES "${_web_include}")
contrail_web_library(CLI11::CLI11 INCLUDES "${_web_include}")
contrail_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES "${_web_include}/SDL2")
contrail_web_library(PkgConfig::IMGUI LIBS imgui INCLUDES "${_web_include}/imgui" DEFINES IMGUI_IMPL_OPENGL_ES3)
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)   # WebGL 2 comes through emscripten's GLES3 headers
add_library(PkgConfig::STB INTERFACE IMPORTED GLOBAL)     # no PNG writing in the browser
set(BULLET_INCLUDE_DIRS "${_web_include}/bullet")
set(BULLET_LIBRARIES "${_web_lib}/libBulletDynamics.a;${_web_lib}/libBulletCollision.a;${_web_lib}/libLinearMath.a")
