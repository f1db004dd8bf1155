# The web build's libraries: static emscripten builds in ORVANE_WEB_LIBS (made by tools/web-libs.sh),
# under the same target names the native build finds on the system, so the rest of the build is
# one description for both.
if(NOT ORVANE_WEB_LIBS OR NOT EXISTS "${ORVANE_WEB_LIBS}/.complete")
  message(FATAL_ERROR "ORVANE_WEB_LIBS must name a finished tools/web-libs.sh prefix (got '${ORVANE_WEB_LIBS}')")
endif()
set(_web "${ORVANE_WEB_LIBS}")

function(orvane_web_target name)
  cmake_parse_arguments(T "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM T_LIBS PREPEND "${_web}/lib/")
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_web}/include;${T_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${T_LIBS}")
endfunction()

orvane_web_target(SDL2::SDL2 INCLUDES "${_web}/include/SDL2" LIBS libSDL2.a)
orvane_web_target(PkgConfig::SDL2_MIXER INCLUDES "${_web}/include/SDL2" LIBS libSDL2_mixer.a)
orvane_web_target(PkgConfig::BULLET INCLUDES "${_web}/include/bullet"
                  LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a)
orvane_web_target(SQLite::SQLite3 LIBS libsqlite3.a)
orvane_web_target(fmt::fmt LIBS libfmt.a)
orvane_web_target(glm::glm)
orvane_web_target(nlohmann_json::nlohmann_json)
orvane_web_target(PkgConfig::GLES)  # WebGL 2 through emscripten's own GLES 3 headers
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)  # -pthread, on every object below

# Threads (the store's checkpoint, the analytics writer) need -pthread everywhere; C++ exceptions
# use WebAssembly's own; coroutines' symmetric transfer needs tail calls. libc++ 13 has its
# coroutine types in std::experimental only, which clang 14 accepts with a warning per routine.
add_compile_options(-pthread -fwasm-exceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-pthread -fwasm-exceptions -mtail-call)

# wasm-ld takes GNU ld's whole-archive switches; CMake knows no default for this platform.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
