# The game as a page's program: pursuit.js and pursuit.wasm, with the screen font packed beside
# them in pursuit.data. The page (web/index.html) starts it once the preference folder is loaded
# from the browser's storage and this tab holds the game.
file(GLOB_RECURSE WEB_APP_SOURCES CONFIGURE_DEPENDS src/app/web/*.cpp)
add_executable(pursuit ${WEB_APP_SOURCES})
target_compile_options(pursuit PRIVATE ${PURSUIT_WARNINGS})
target_link_libraries(pursuit PRIVATE app nlohmann_json::nlohmann_json SDL2::SDL2)
if(NOT PURSUIT_WEB_FONT)
  message(FATAL_ERROR "PURSUIT_WEB_FONT names the screen font to pack (scripts/web makes it)")
endif()
# Packed where the game looks for it (ScreenFont::kPath).
file(STRINGS ${CMAKE_SOURCE_DIR}/src/engine/render/ScreenFont.h _font_line REGEX "kPath = \"")
string(REGEX MATCH "\"([^\"]+)\"" _font_match "${_font_line}")
set(_font_path "${CMAKE_MATCH_1}")
if(NOT _font_path)
  message(FATAL_ERROR "No font path found in src/engine/render/ScreenFont.h")
endif()
set(_web_link
  -sENVIRONMENT=web
  -sUSE_SDL=0
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=[callMain,FS,IDBFS,UTF8ToString,ccall]
  -sEXPORTED_FUNCTIONS=[_main,_pursuit_snapshot,_pursuit_frame]
  # SDL's Web Audio and its callbacks reach these library functions by name (a file: their
  # names begin with a dollar, which make would take for its own).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-library-functions.json
  -lidbfs.js
  --preload-file "${PURSUIT_WEB_FONT}@${_font_path}")
target_link_options(pursuit PRIVATE ${_web_link})
set_target_properties(pursuit PROPERTIES SUFFIX ".js")
