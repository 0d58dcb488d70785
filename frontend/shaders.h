// GLSL sources of the renderer, written in the subset shared by GLSL ES 3.00 and GLSL 3.30 core;
// the version line is prepended for the context at hand.
#pragma once

namespace sky::gfx::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kFullscreenVertex;
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;

}  // namespace sky::gfx::shaders
