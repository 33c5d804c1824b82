# The libraries of the browser build, from the prefix scripts/web-deps fills, and the flags every object of it
# is compiled with.
set(MYSTERY_WEB_PREFIX "" CACHE PATH "The prefix scripts/web-deps printed")
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "MYSTERY_WEB needs the emscripten toolchain: configure with emcmake (./play --web does)")
endif()
if(NOT EXISTS "${MYSTERY_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "MYSTERY_WEB_PREFIX (\"${MYSTERY_WEB_PREFIX}\") holds no libraries: run scripts/web-deps")
endif()

# The toolchain's C++ library lacks a few C++20 parts the game uses; web/compat fills them in, looked at first.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
# Threads for the decoders, glyph workers and the save writer; exceptions, which the readers' error paths
# catch (without them a throw ends the page); tail calls, which coroutine resumption needs.
add_compile_options(-pthread -fexceptions -mtail-call)
add_link_options(-pthread -fexceptions -mtail-call)
# clang's -Wall counts a component's Start(param) beside the base's Start() as hiding it, which the engine means.
add_compile_options(-Wno-overloaded-virtual)
# The coroutines are the library's std::experimental ones (web/compat/coroutine) until the toolchain moves on.
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(web_libraries INTERFACE)
target_include_directories(web_libraries SYSTEM INTERFACE ${MYSTERY_WEB_PREFIX}/include
  ${MYSTERY_WEB_PREFIX}/include/SDL2 ${MYSTERY_WEB_PREFIX}/include/freetype2)
set(lib ${MYSTERY_WEB_PREFIX}/lib)
target_link_libraries(web_libraries INTERFACE ${lib}/libSDL2_ttf.a ${lib}/libSDL2_image.a ${lib}/libSDL2_mixer.a
  ${lib}/libSDL2.a ${lib}/libfreetype.a ${lib}/libpng16.a ${lib}/libz.a)
