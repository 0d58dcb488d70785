# The browser build (WebAssembly + WebGL2), configured with Debian's emscripten through
# scripts/web.sh. The same engine, behaviours and content as the desktop; what the desktop makes at
# load time with libraries the browser lacks (vector art, music, the glyph atlas) comes pre-made
# from the desktop tool (`skyfold --export-web DIR`, given here as SKY_WEB_ASSETS).
#
# Three steps, called from the top-level CMakeLists.txt:
#   sky_web_dependencies()  before the engine: header-only json/glm/stb, SDL2 from Debian's source
#   sky_web_frontend()      after the engine: the front end without EGL, librsvg and FluidSynth
#   sky_web_page()          after the app: link flags, packed content, the page

set(SKY_SDL2_SOURCE "" CACHE PATH "Debian's SDL2 source tree (apt-get source libsdl2)")
set(SKY_WEB_ASSETS "" CACHE PATH "Assets made by `skyfold --export-web DIR` on the desktop")
option(SKY_WEB_PROFILING "Keep the functions' names in the wasm (Chromium's profiler shows them)" OFF)

# Compile flags of every target: exceptions on (nlohmann-json reports errors by throwing), no
# threads. The portability header goes ahead of every file so the standard library's gaps are
# filled everywhere. emscripten's clang warns that <experimental/coroutine> is deprecated.
enable_language(C)
# -Os: small to download, fast enough; clang 14 crashes splitting some of our coroutines at -O2.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-fexceptions;-Wno-deprecated-experimental-coroutine;-Wno-infinite-recursion>"
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/engine/core/portable.h>")
add_link_options(-fexceptions)

macro(sky_web_dependencies)
  set(SKY_FRONTEND OFF CACHE BOOL "" FORCE)
  set(SKY_TESTS OFF CACHE BOOL "" FORCE)
  set(SKY_BENCH OFF CACHE BOOL "" FORCE)

  # Debian's CMake packages of nlohmann-json and glm add -isystem /usr/include, which would put
  # the desktop's C library ahead of emscripten's: only their own folders are shared here.
  set(SKY_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
  file(MAKE_DIRECTORY ${SKY_WEB_INCLUDE})
  foreach(dir nlohmann glm stb)
    if(NOT EXISTS /usr/include/${dir})
      message(FATAL_ERROR "/usr/include/${dir} is missing (install scripts/packages.txt)")
    endif()
    file(CREATE_LINK /usr/include/${dir} ${SKY_WEB_INCLUDE}/${dir} SYMBOLIC)
  endforeach()
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${SKY_WEB_INCLUDE})
  add_library(glm::glm INTERFACE IMPORTED)
  target_include_directories(glm::glm INTERFACE ${SKY_WEB_INCLUDE})

  # SDL2 from Debian's own source, its emscripten back ends only (the list emscripten's SDL2 port
  # builds, for this version). Its configure step would run 300 compiler probes through emcc; the
  # source carries a ready configuration for emscripten (SDL_config_emscripten.h).
  if(NOT EXISTS ${SKY_SDL2_SOURCE}/include/SDL_config_emscripten.h)
    message(FATAL_ERROR "SKY_SDL2_SOURCE must name Debian's SDL2 source (scripts/web.sh fetches it)")
  endif()
  set(sdl ${SKY_SDL2_SOURCE}/src)
  set(SKY_SDL2_FILES
    SDL.c SDL_assert.c SDL_dataqueue.c SDL_error.c SDL_guid.c SDL_hints.c SDL_list.c SDL_log.c
    SDL_utils.c atomic/SDL_atomic.c atomic/SDL_spinlock.c
    audio/SDL_audio.c audio/SDL_audiocvt.c audio/SDL_audiodev.c audio/SDL_audiotypecvt.c
    audio/SDL_mixer.c audio/SDL_wave.c audio/emscripten/SDL_emscriptenaudio.c
    audio/disk/SDL_diskaudio.c audio/dummy/SDL_dummyaudio.c
    cpuinfo/SDL_cpuinfo.c dynapi/SDL_dynapi.c
    events/SDL_clipboardevents.c events/SDL_displayevents.c events/SDL_dropevents.c
    events/SDL_events.c events/SDL_gesture.c events/SDL_keyboard.c events/SDL_keysym_to_scancode.c
    events/SDL_mouse.c events/SDL_quit.c events/SDL_scancode_tables.c events/SDL_touch.c
    events/SDL_windowevents.c events/imKStoUCS.c
    file/SDL_rwops.c filesystem/emscripten/SDL_sysfilesystem.c
    haptic/SDL_haptic.c haptic/dummy/SDL_syshaptic.c
    joystick/SDL_gamecontroller.c joystick/SDL_joystick.c joystick/controller_type.c
    joystick/emscripten/SDL_sysjoystick.c joystick/virtual/SDL_virtualjoystick.c
    loadso/dlopen/SDL_sysloadso.c locale/SDL_locale.c locale/emscripten/SDL_syslocale.c
    main/dummy/SDL_dummy_main.c misc/SDL_url.c misc/emscripten/SDL_sysurl.c
    power/SDL_power.c power/emscripten/SDL_syspower.c
    render/SDL_d3dmath.c render/SDL_render.c render/SDL_yuv_sw.c
    render/opengles2/SDL_render_gles2.c render/opengles2/SDL_shaders_gles2.c
    render/software/SDL_blendfillrect.c render/software/SDL_blendline.c
    render/software/SDL_blendpoint.c render/software/SDL_drawline.c
    render/software/SDL_drawpoint.c render/software/SDL_render_sw.c render/software/SDL_rotate.c
    render/software/SDL_triangle.c
    sensor/SDL_sensor.c sensor/dummy/SDL_dummysensor.c
    stdlib/SDL_crc16.c stdlib/SDL_crc32.c stdlib/SDL_getenv.c stdlib/SDL_iconv.c
    stdlib/SDL_malloc.c stdlib/SDL_mslibc.c stdlib/SDL_qsort.c stdlib/SDL_stdlib.c
    stdlib/SDL_string.c stdlib/SDL_strtokr.c
    thread/SDL_thread.c thread/generic/SDL_syscond.c thread/generic/SDL_sysmutex.c
    thread/generic/SDL_syssem.c thread/generic/SDL_systhread.c thread/generic/SDL_systls.c
    timer/SDL_timer.c timer/unix/SDL_systimer.c
    video/SDL_RLEaccel.c video/SDL_blit.c video/SDL_blit_0.c video/SDL_blit_1.c video/SDL_blit_A.c
    video/SDL_blit_N.c video/SDL_blit_auto.c video/SDL_blit_copy.c video/SDL_blit_slow.c
    video/SDL_bmp.c video/SDL_clipboard.c video/SDL_egl.c video/SDL_fillrect.c video/SDL_pixels.c
    video/SDL_rect.c video/SDL_shape.c video/SDL_stretch.c video/SDL_surface.c video/SDL_video.c
    video/SDL_vulkan_utils.c video/SDL_yuv.c
    video/emscripten/SDL_emscriptenevents.c video/emscripten/SDL_emscriptenframebuffer.c
    video/emscripten/SDL_emscriptenmouse.c video/emscripten/SDL_emscriptenopengles.c
    video/emscripten/SDL_emscriptenvideo.c
    video/dummy/SDL_nullevents.c video/dummy/SDL_nullframebuffer.c video/dummy/SDL_nullvideo.c
    video/yuv2rgb/yuv_rgb.c)
  list(TRANSFORM SKY_SDL2_FILES PREPEND ${sdl}/)
  add_library(sdl2_web STATIC ${SKY_SDL2_FILES})
  target_include_directories(sdl2_web PUBLIC ${SKY_SDL2_SOURCE}/include)
  target_include_directories(sdl2_web PRIVATE ${sdl})
  # SDL's own code, not ours: built optimised and without our warnings.
  target_compile_options(sdl2_web PRIVATE -O2 -w)
  add_library(SDL2::SDL2 ALIAS sdl2_web)
endmacro()

macro(sky_web_frontend)
  # The desktop front end minus what needs EGL (offscreen drawing, screenshots, the contact sheet),
  # librsvg (art.cpp) and FluidSynth; the web's own files replace them.
  file(GLOB SKY_WEB_FRONTEND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/frontend/*.cpp
    ${CMAKE_SOURCE_DIR}/frontend/web/*.cpp)
  foreach(desktopOnly art.cpp offscreen.cpp screenshot.cpp model_sheet.cpp main_loop.cpp device.cpp)
    list(REMOVE_ITEM SKY_WEB_FRONTEND_SOURCES ${CMAKE_SOURCE_DIR}/frontend/${desktopOnly})
  endforeach()
  add_library(sky_frontend STATIC ${SKY_WEB_FRONTEND_SOURCES})
  target_link_libraries(sky_frontend PUBLIC sky_engine PRIVATE SDL2::SDL2)
  target_include_directories(sky_frontend PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_definitions(sky_frontend PRIVATE SKY_PRERENDERED_MUSIC=1)
endmacro()

macro(sky_web_page)
  if(NOT IS_DIRECTORY "${SKY_WEB_ASSETS}/art")
    message(FATAL_ERROR "SKY_WEB_ASSETS must name the folder `skyfold --export-web DIR` wrote")
  endif()
  set_target_properties(skyfold PROPERTIES SUFFIX ".js")
  # SDL's audio needs two of emscripten's library functions (what -sUSE_SDL=2 would add); in a
  # file, as '$' does not survive CMake's link scripts.
  set(funcs ${CMAKE_BINARY_DIR}/web-library-funcs.txt)
  file(WRITE ${funcs} "$autoResumeAudioContext\n$dynCall\n")
  target_link_libraries(skyfold PRIVATE SDL2::SDL2 idbfs.js)
  if(SKY_WEB_PROFILING)
    target_link_options(skyfold PRIVATE --profiling-funcs)
  endif()
  target_link_options(skyfold PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs}
    "SHELL:-sEXPORTED_RUNTIME_METHODS=['FS','ccall']"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${SKY_WEB_ASSETS}/art@/prebuilt/art"
    "SHELL:--preload-file ${SKY_WEB_ASSETS}/font@/prebuilt/font"
    "SHELL:--preload-file ${SKY_WEB_ASSETS}/content.stamp@/prebuilt/content.stamp")
  # The packed files are part of the link: a changed content file or asset packs again.
  file(GLOB_RECURSE SKY_WEB_PACKED CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*
    ${SKY_WEB_ASSETS}/art/* ${SKY_WEB_ASSETS}/font/* ${SKY_WEB_ASSETS}/content.stamp)
  set_property(TARGET skyfold APPEND PROPERTY LINK_DEPENDS ${SKY_WEB_PACKED}
    ${CMAKE_SOURCE_DIR}/web/storage.js)
  # The page beside skyfold.js: its files, the service worker stamped with this build's version and
  # the compressed copies (web/stamp.mjs), after every link. scripts/web.sh builds this target.
  file(GLOB SKY_WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html
    ${CMAKE_SOURCE_DIR}/web/*.svg ${CMAKE_SOURCE_DIR}/web/*.webmanifest ${CMAKE_SOURCE_DIR}/web/sw.js
    ${CMAKE_SOURCE_DIR}/web/stamp.mjs)
  set(SKY_WEB_APP ${CMAKE_BINARY_DIR}/app)
  file(GLOB SKY_WEB_MUSIC CONFIGURE_DEPENDS ${SKY_WEB_ASSETS}/music/*.ogg)
  add_custom_command(OUTPUT ${SKY_WEB_APP}/sw.js
    COMMAND node ${CMAKE_SOURCE_DIR}/web/stamp.mjs ${SKY_WEB_APP} ${SKY_WEB_ASSETS}/music
    DEPENDS skyfold ${SKY_WEB_PAGE_FILES} ${SKY_WEB_MUSIC} ${CMAKE_SOURCE_DIR}/THIRD_PARTY_NOTICES.md
      ${CMAKE_SOURCE_DIR}/LICENSE
    COMMENT "Stamping the page")
  add_custom_target(skyfold_page ALL DEPENDS ${SKY_WEB_APP}/sw.js)
endmacro()
