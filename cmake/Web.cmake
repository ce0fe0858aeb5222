# The browser build, configured by scripts/web through emcmake. Everything but the SDL2 libraries is
# the same code as the desktop game; the few differences sit behind __EMSCRIPTEN__ and
# platform/WebCompat.h.
if(NOT REPAIRSHOP_WEB_PREFIX)
  message(FATAL_ERROR "REPAIRSHOP_WEB_PREFIX must name the folder that scripts/web-libs built")
endif()
set(prefix ${REPAIRSHOP_WEB_PREFIX})

# What the compiler's C++ library lacks of C++20: a stand-in <coroutine> found before its own headers,
# and floating-point from_chars, included first in every file.
add_compile_options(-include ${CMAKE_SOURCE_DIR}/web/compat/WebCompat.h)
# clang 14 finds the coroutine traits through the stand-in, in std::experimental, and says on every
# coroutine that this will go in LLVM 15: true, and nothing to act on while the compiler is 14.
add_compile_options(-Wno-deprecated-experimental-coroutine)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
# Optimised for size rather than speed: a phone downloads the program before the menu, and the game's
# work per frame is small beside the drawing (the browser test prints both).
add_compile_options(-Os)
add_link_options(-Os)

file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS
  src/platform/*.cpp src/core/*.cpp src/kit/*.cpp src/screens/*.cpp src/ads/*.cpp src/levels/*.cpp
  src/app/*.cpp)
add_executable(repairshop ${WEB_SOURCES})
target_include_directories(repairshop PRIVATE src)
# The libraries' headers (glm among them) are not ours to warn about.
target_include_directories(repairshop SYSTEM PRIVATE ${prefix}/include ${prefix}/include/SDL2)
# stb_vorbis is one header, our mended copy: nothing to build for the web.
target_include_directories(repairshop SYSTEM PRIVATE ${CMAKE_SOURCE_DIR}/third_party/stb_vorbis)
target_compile_definitions(repairshop PRIVATE
  REPAIRSHOP_HAS_DESKTOP=1 REPAIRSHOP_SOURCE_ASSETS="/assets" GLM_ENABLE_EXPERIMENTAL)
target_link_libraries(repairshop PRIVATE
  ${prefix}/lib/libSDL2_ttf.a ${prefix}/lib/libSDL2_image.a
  ${prefix}/lib/libfreetype.a ${prefix}/lib/libSDL2.a)
set_target_properties(repairshop PROPERTIES SUFFIX ".js")

set(web_link
  # The browser calls one frame per animation frame; memory grows with the scenes' images.
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  # SDL's WebGL renderer, and the library functions its audio back end calls by name (web/sdl_deps.js).
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sFULL_ES2=1
  --js-library ${CMAKE_SOURCE_DIR}/web/sdl_deps.js "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[repairshop_sdl_deps]"
  # The sound goes out through the page's own AudioWorklet, not SDL's audio back end (web/audio.js).
  # (SHELL: keeps CMake from merging the second --js-library into the first.)
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/audio.js"
  # The preferences live in browser storage (IndexedDB), mounted by our page before main runs.
  -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall]" -sFORCE_FILESYSTEM=1
  # The menu's files travel in one package next to the program (web/stage.py lays it out), fetched
  # with a progress bar; every other scene's files are fetched when the game asks for the scene.
  --preload-file ${CMAKE_BINARY_DIR}/pack@/assets)
target_link_options(repairshop PRIVATE ${web_link})
set_property(TARGET repairshop APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/audio.js)

# The assets as the browser gets them: sprites re-encoded (kept in a per-user cache, so only a changed
# sprite is encoded again), split into the menu's package and the files fetched later, by the lists
# the game recorded (web/scene-files.json, written by tools/record-scene-files).
set(REPAIRSHOP_SPRITE_CACHE "$ENV{HOME}/.cache/tiny-repair-shop/web/sprites" CACHE PATH
    "Where the browser build keeps its re-encoded sprites")
find_program(PNGQUANT pngquant REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/stage.stamp
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/web/stage.py ${CMAKE_SOURCE_DIR}/assets
          ${CMAKE_SOURCE_DIR}/web/scene-files.json ${CMAKE_BINARY_DIR} ${REPAIRSHOP_SPRITE_CACHE}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/stage.stamp
  DEPENDS ${CMAKE_SOURCE_DIR}/web/stage.py ${CMAKE_SOURCE_DIR}/web/scene-files.json ${web_assets}
  COMMENT "Laying out the assets for the browser")
add_custom_target(web_assets DEPENDS ${CMAKE_BINARY_DIR}/stage.stamp)
add_dependencies(repairshop web_assets)
set_property(TARGET repairshop APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/stage.stamp)

# Our own page (the compiler's HTML step is not used), the loader, the service worker and the
# manifest, stamped with the build's version; compressed copies of everything served.
file(GLOB web_page CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js
     ${CMAKE_SOURCE_DIR}/web/*.webmanifest ${CMAKE_SOURCE_DIR}/web/*.png ${CMAKE_SOURCE_DIR}/web/icons/*
     ${CMAKE_SOURCE_DIR}/web/*.py)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/finish.stamp
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/web/finish.py ${CMAKE_SOURCE_DIR}/web ${CMAKE_BINARY_DIR}
          ${REPAIRSHOP_SPRITE_CACHE}/../compressed
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/finish.stamp
  DEPENDS repairshop $<TARGET_FILE:repairshop> ${CMAKE_BINARY_DIR}/stage.stamp ${web_page}
  COMMENT "Versioning and compressing the browser build")
add_custom_target(web_finish ALL DEPENDS ${CMAKE_BINARY_DIR}/finish.stamp)
