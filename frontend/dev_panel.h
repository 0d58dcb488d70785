// The developer panel of the game services in the window: an immediate-mode panel (Dear ImGui)
// that draws the world's `Test` component, only when the game runs with --dev. Headless runs and
// builds without Dear ImGui never need it.
#pragma once

#include <memory>

union SDL_Event;
struct SDL_Window;

namespace sky {
class World;
}

namespace sky::frontend {

/// The panel over the game's picture.
class DevPanel {
 public:
  /// Starts Dear ImGui on the window's OpenGL context (`es`: an OpenGL ES context, which the
  /// panel leaves alone). `available()` says whether it could.
  DevPanel(SDL_Window* window, void* glContext, bool es);
  ~DevPanel();
  DevPanel(const DevPanel&) = delete;
  DevPanel& operator=(const DevPanel&) = delete;

  bool available() const { return started_; }
  /// Hands an event to the panel; true when the panel takes it (the game does not see it).
  bool event(const SDL_Event& e);
  /// Draws the panel over what the renderer drew this frame.
  void draw(World& world);

 private:
  bool started_ = false;
};

}  // namespace sky::frontend
