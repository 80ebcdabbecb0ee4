# One implementation of the C library's inexact mathematics (sinf, atan2f, powf, ...) on every
# platform: musl's, from the sources Debian's emscripten package ships, which is the C library
# the browser build runs on. glibc's results differ from musl's in the last bits (and glibc picks
# among variants by CPU), and a chase grows those bits into a different run within seconds; with
# one implementation a recorded run replays the same on the desktop and in the browser.
#
# The functions are linked whole into every executable; defined there, they take the place of
# libm's for every library the program loads, Bullet's included. Exactly rounded functions (sqrt,
# floor, fmod, ...) give the same bits everywhere and stay the system's.
option(PURSUIT_PORTABLE_MATH "Use musl's mathematics on the desktop, as the browser build does" ON)
set(PURSUIT_MUSL_DIR /usr/share/emscripten/system/lib/libc/musl CACHE PATH
    "musl's source tree (Debian's emscripten package ships it)")

add_library(portable-math INTERFACE)
if(NOT PURSUIT_PORTABLE_MATH OR CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
  return()  # the browser's C library is musl already
endif()
if(NOT EXISTS "${PURSUIT_MUSL_DIR}/src/math/sinf.c")
  message(WARNING "No musl sources in ${PURSUIT_MUSL_DIR} (package emscripten): the desktop's "
                  "mathematics stays glibc's, and runs drift apart from the browser's")
  return()
endif()
enable_language(C)

set(_m "${PURSUIT_MUSL_DIR}/src/math")
set(_names
  sin cos tan sincos asin acos atan atan2 sinh cosh tanh asinh acosh atanh
  exp exp2 exp10 expm1 log log2 log10 log1p pow cbrt hypot)
set(_sources "")
foreach(_n IN LISTS _names)
  foreach(_f ${_n} ${_n}f)
    if(EXISTS "${_m}/${_f}.c")
      list(APPEND _sources "${_m}/${_f}.c")
    endif()
  endforeach()
endforeach()
# Their kernels, argument reduction, tables and error paths.
file(GLOB _kernels "${_m}/__*.c" "${_m}/*_data.c")
list(FILTER _kernels EXCLUDE REGEX "l\\.c$")  # the long double ones
list(APPEND _sources ${_kernels})

add_library(portable-math-objects STATIC ${_sources})
target_include_directories(portable-math-objects PRIVATE "${_m}" "${PURSUIT_MUSL_DIR}/src/internal"
                           "${PURSUIT_MUSL_DIR}/arch/generic")
# Built as musl builds them: no call replaced by a builtin, no contraction into fused operations.
target_compile_options(portable-math-objects PRIVATE
  -O2 -fno-builtin -ffp-contract=off -w
  -include "${CMAKE_CURRENT_LIST_DIR}/portable-math/musl_host.h")
set_target_properties(portable-math-objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(portable-math INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,portable-math-objects>")
