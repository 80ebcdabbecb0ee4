# The libraries of a WebAssembly build, as the same targets the desktop build finds: static
# archives that scripts/web builds for wasm from Debian's sources, and the header-only libraries
# from the system's include folder (linked into PURSUIT_WEB_LIBS/include by scripts/web, so that
# no other host header is seen).
if(NOT PURSUIT_WEB_LIBS)
  message(FATAL_ERROR "A WebAssembly build is made by scripts/web (PURSUIT_WEB_LIBS is not set)")
endif()
set(_inc ${PURSUIT_WEB_LIBS}/include)

function(pursuit_web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LIBS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDE}"
                        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${ARG_INCLUDE}" INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
endfunction()

pursuit_web_library(SDL2::SDL2 INCLUDE ${_inc}/SDL2 LIBS ${PURSUIT_WEB_LIBS}/libSDL2.a)
pursuit_web_library(SDL2_mixer::SDL2_mixer INCLUDE ${_inc}/SDL2 LIBS ${PURSUIT_WEB_LIBS}/libSDL2_mixer.a)
pursuit_web_library(glm::glm INCLUDE ${_inc}/system)
pursuit_web_library(nlohmann_json::nlohmann_json INCLUDE ${_inc}/system)
pursuit_web_library(CLI11::CLI11 INCLUDE ${_inc}/system)
pursuit_web_library(SQLite::SQLite3 INCLUDE ${_inc}/sqlite LIBS ${PURSUIT_WEB_LIBS}/libsqlite3.a)
pursuit_web_library(PkgConfig::IMGUI INCLUDE ${_inc}/imgui LIBS ${PURSUIT_WEB_LIBS}/libimgui.a)
pursuit_web_library(PkgConfig::STB INCLUDE ${_inc}/system/stb LIBS ${PURSUIT_WEB_LIBS}/libstb.a)
set(BULLET_INCLUDE_DIRS ${_inc}/bullet)
set(BULLET_LIBRARIES ${PURSUIT_WEB_LIBS}/libbullet.a)

# What libc++ 13 lacks of C++20 (<coroutine>, std::bit_cast), filled in from what it has.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-include)
# The libraries report errors by exceptions (CLI11, nlohmann-json): wasm builds them only when asked.
add_compile_options(-fexceptions)
# The coroutine library under its standard names (cmake/web-include/coroutine) is the experimental one.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
