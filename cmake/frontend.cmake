# Front end: SDL2 window and input, OpenGL (through libepoxy) renderer, SDL audio, EGL offscreen
# drawing for screenshots and image tests.
find_package(SDL2 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# Vector art (content/art/*.svg) is rasterised with librsvg when first drawn.
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)

file(GLOB SKY_FRONTEND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/frontend/*.cpp)
add_library(sky_frontend STATIC ${SKY_FRONTEND_SOURCES})
target_link_libraries(sky_frontend PUBLIC sky_engine PRIVATE SDL2::SDL2 PkgConfig::EPOXY
  PkgConfig::RSVG)
target_include_directories(sky_frontend PUBLIC ${CMAKE_SOURCE_DIR})

# Music: FluidSynth renders the scores with a General MIDI sound font; without it the built-in
# chip synthesiser plays them.
pkg_check_modules(FLUIDSYNTH IMPORTED_TARGET fluidsynth)
if(FLUIDSYNTH_FOUND)
  target_link_libraries(sky_frontend PRIVATE PkgConfig::FLUIDSYNTH)
  target_compile_definitions(sky_frontend PRIVATE SKY_HAVE_FLUIDSYNTH=1)
else()
  message(STATUS "FluidSynth not found: music plays through the chip synthesiser")
endif()

# The developer panel (--dev) is drawn by Dear ImGui when it is installed; without it (or with
# SKY_DEV_PANEL off, as a browser build wants) the panel is left out.
option(SKY_DEV_PANEL "Draw the developer panel with Dear ImGui" ON)
pkg_check_modules(IMGUI IMPORTED_TARGET imgui)
if(SKY_DEV_PANEL AND IMGUI_FOUND)
  target_link_libraries(sky_frontend PRIVATE PkgConfig::IMGUI ${CMAKE_DL_LIBS})
  target_compile_definitions(sky_frontend PRIVATE SKY_HAVE_IMGUI=1)
else()
  message(STATUS "Developer panel left out (Dear ImGui not found or SKY_DEV_PANEL off)")
endif()
