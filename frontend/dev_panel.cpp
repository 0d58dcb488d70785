/*
 * Draws the developer panel offered by a component of the world, using Dear ImGui, or does nothing
 * in builds without it. The constructor sets started_ only when both back ends come up, and event
 * and draw do nothing until then. Each draw is one complete Dear ImGui frame that looks the panel
 * up afresh, so no pointer into the world is kept between frames.
 */
#include "frontend/dev_panel.h"

#include <SDL.h>

#include <string>

#include "engine/core/world.h"
#include "engine/platform/immediate_ui.h"

#ifdef SKY_HAVE_IMGUI
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#endif

namespace sky::frontend {

namespace {

// The first component of the scene that offers a developer panel.
[[maybe_unused]] DeveloperPanel* findPanel(World& world) {
  for (GameObject* o : world.objects()) {
    if (!o || !o->activeInHierarchy()) continue;
    // A null component makes `p` null, so `p` has to be tested before `c` is used.
    for (Component* c : o->components())
      if (auto* p = dynamic_cast<DeveloperPanel*>(c); p && !c->removed() && c->enabled()) return p;
  }
  return nullptr;
}

}  // namespace

#ifdef SKY_HAVE_IMGUI

namespace {
class ImGuiUi : public ImmediateUi {
 public:
  // Button needs a terminated string, which a string_view does not promise, hence the copy.
  bool button(std::string_view label) override {
    text_.assign(label);
    return ImGui::Button(text_.c_str());
  }
  void label(std::string_view text) override {
    // The text goes in as an argument with its length, so a "%" in it is not read as a format.
    ImGui::TextWrapped("%.*s", static_cast<int>(text.size()), text.data());
  }

 private:
  std::string text_;
};
}  // namespace

DevPanel::DevPanel(SDL_Window* window, void* glContext, bool es) {
  // The prebuilt OpenGL back end of Dear ImGui speaks desktop OpenGL 3 only.
  if (es) return;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // nothing written beside the game
  ImGui::StyleColorsDark();
  started_ =
      ImGui_ImplSDL2_InitForOpenGL(window, glContext) && ImGui_ImplOpenGL3_Init("#version 330");
}

DevPanel::~DevPanel() {
  // The back ends go before the context they work with. The context is checked by itself, as it
  // can exist without started_.
  if (started_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
}

bool DevPanel::event(const SDL_Event& e) {
  if (!started_) return false;
  ImGui_ImplSDL2_ProcessEvent(&e);
  const ImGuiIO& io = ImGui::GetIO();
  // Dear ImGui is shown each event, but only mouse buttons and the wheel can be kept from the
  // game; keys and motion reach both.
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    default:
      return false;
  }
}

void DevPanel::draw(World& world) {
  if (!started_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (DeveloperPanel* panel = findPanel(world)) {
    // Folded away at first so that the game shows; unfold it to use it.
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(440, 640), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowCollapsed(true, ImGuiCond_FirstUseEver);
    if (ImGui::Begin(panel->panelTitle())) {
      ImGui::SetWindowFontScale(panel->panelScale());
      ImGuiUi ui;
      panel->drawPanel(ui);
    }
    // Dear ImGui wants End after each Begin, even when a folded window makes Begin return false.
    ImGui::End();
  }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

#else

// started_ stays false, so available() reports no panel.
DevPanel::DevPanel(SDL_Window*, void*, bool) {}
DevPanel::~DevPanel() = default;
bool DevPanel::event(const SDL_Event&) {
  return false;
}
void DevPanel::draw(World&) {}

#endif

}  // namespace sky::frontend
