// The driver of the window's frame loop: a plain loop on the desktop; in a browser page the
// page's animation frames (frontend/web/main_loop.cpp).
#pragma once

#include <functional>

namespace sky {
class World;
}

namespace sky::frontend {

/// Calls `frame` until it returns false. On the desktop this returns then; in the browser it
/// returns never (the page calls `frame` once per animation frame after the caller's own frame is
/// gone), so what `frame` uses must not live on the caller's stack. `world` is the world the
/// frames run: with developer mode on, the browser page may look at it (skyProbe, for tests).
void runFrameLoop(World& world, std::function<bool()> frame);

/// Called from within a frame: whether `object` is safe from the loop's own frames (always on the
/// desktop; in the browser, false for an object on a part of the stack that was given up when the
/// loop started).
bool outlivesCaller(const void* object);

}  // namespace sky::frontend
