// SDL2 built outside the compiler's own ports calls these library functions by name from its audio
// code; listing them as dependencies of one always-included function brings them into the build.
mergeInto(LibraryManager.library, {
  repairshop_sdl_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  repairshop_sdl_deps: function () {},
});
