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

file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS
  src/platform/*.cpp src/core/*.cpp src/kit/*.cpp src/screens/*.cpp src/ads/*.cpp src/levels/*.cpp
  src/app/*.cpp)
add_executable(repairshop ${WEB_SOURCES})
target_include_directories(repairshop PRIVATE src)
# The libraries' headers (glm among them) are not ours to warn about.
target_include_directories(repairshop SYSTEM PRIVATE ${prefix}/include ${prefix}/include/SDL2)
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
  # The preferences live in browser storage (IndexedDB), mounted by our page before main runs.
  -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall]" -sFORCE_FILESYSTEM=1
  # The assets travel in one package next to the program, fetched with a progress bar.
  --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets
  --exclude-file "*.md")
target_link_options(repairshop PRIVATE ${web_link})
# The asset package is made at link time: a changed scene, sprite or sound links again.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET repairshop APPEND PROPERTY LINK_DEPENDS ${web_assets})

# Our own page (the compiler's HTML step is not used) and the files served with it.
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/web/favicon.png ${CMAKE_BINARY_DIR}/favicon.png COPYONLY)
