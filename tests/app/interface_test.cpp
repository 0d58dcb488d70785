// The stage interface as a player meets it: every text readable on a phone and, at the largest
// text size too, inside its frame without covering a neighbour in every language, the pause
// panel's buttons, and the finger overlay kept off the result panels.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/display/display.h"
#include "engine/display/ui_layout.h"
#include "frontend/frame.h"
#include "game/player/craft_energy.h"
#include "game/run/game_over_panel.h"
#include "game/run/stage_clear.h"
#include "tests/support/stage_world.h"

using e2e::StageWorld;
using sky::Vec2;

namespace {

// Builds frames of a world without drawing them, listing where every interface text went.
struct Layout {
  sky::gfx::ResourceTable resources;
  sky::gfx::FontAtlas font;
  sky::gfx::FrameBuilder builder{resources, font};
  sky::gfx::Frame frame;
  std::vector<sky::gfx::TextPlacement> texts;
  Layout() {
    font.loadDefault();
    builder.recordTexts(&texts);
  }
  void build(sky::World& w) { builder.build(w, 584.f / 1200.f, frame); }
  const sky::gfx::TextPlacement* of(const sky::GameObject* o) const {
    for (const auto& t : texts)
      if (&t.text->object() == o) return &t;
    return nullptr;
  }
};

void forTree(sky::GameObject* o, const std::function<void(sky::GameObject&)>& f) {
  f(*o);
  for (sky::GameObject* c : o->children()) forTree(c, f);
}

// Shows a whole interface tree, parts that wait for their moment included, without running
// the behaviours on its root.
void showAll(sky::GameObject* root) {
  for (sky::Component* c : root->components())
    if (!dynamic_cast<sky::UIImage*>(c) && !dynamic_cast<sky::TextDisplay*>(c))
      c->setEnabled(false);
  forTree(root, [](sky::GameObject& o) {
    o.setActive(true);
    for (sky::Component* c : o.components())
      if (dynamic_cast<sky::UIImage*>(c) || dynamic_cast<sky::TextDisplay*>(c)) c->setEnabled(true);
  });
}

const sky::GameObject* rootOf(const sky::GameObject& o) {
  const sky::GameObject* r = &o;
  while (r->parent()) r = r->parent();
  return r;
}

// The box of the nearest ancestor that draws a frame (a UIImage), or the screen.
sky::UiBox frameOf(const sky::GameObject& o) {
  for (const sky::GameObject* a = o.parent(); a; a = a->parent())
    if (auto* img = a->get<sky::UIImage>()) return sky::layoutUi(*a, img->rect, {584, 1200});
  return {{292, 600}, {584, 1200}, Vec2(1)};
}

bool inside(Vec2 lo, Vec2 hi, const sky::UiBox& box, float tolerance) {
  return lo.x >= box.min().x - tolerance && lo.y >= box.min().y - tolerance &&
         hi.x <= box.max().x + tolerance && hi.y <= box.max().y + tolerance;
}

// Screen centre of an interface element.
Vec2 centreOf(const sky::GameObject* o) {
  return sky::layoutUi(*o, o->get<sky::UIImage>()->rect, {584, 1200}).centre;
}

}  // namespace

TEST(Interface, EveryTextStaysInsideItsFrameInEveryLanguage) {
  const char* clearBanner[] = {"미션 클리어", "MISSION CLEAR", "ミッションクリア", "任务完成",
                               "任務完成"};
  // At the usual size every text reads on a phone (12 CSS pixels of a 390 x 844 phone, in
  // reference pixels); at the largest size it still keeps inside its frame.
  // Texts of one panel that cover each other at the usual size (a dark copy under its text)
  // may; the largest size must add none.
  std::vector<std::set<std::pair<std::string, std::string>>> usualCovers(5);
  for (const auto& [scale, smallest] : {std::pair{1.f, 19.5f}, std::pair{1.3f, 0.f}})
    for (int lang = 0; lang < 5; ++lang) {
      SCOPED_TRACE("language " + std::to_string(lang) + " at " + std::to_string(scale));
      const std::string arg = std::to_string(lang);
      StageWorld s("A_STAGE_4", {"--language", arg.c_str()});  // a kill stage: the most HUD
      s.w.render().textScale = scale;
      s.hold({292, 300});
      s.runSeconds(0.5f);
      for (const char* root : {"MISSION_CLEAR", "DEAD_PANNEL_1", "HUD", "KILL_HUD"})
        showAll(s.at(root));
      s.runSeconds(1.f);  // the panels have popped in
      // The longest numbers each display may show.
      for (const auto& [path, value] : std::vector<std::pair<const char*, const char*>>{
               {"MISSION_CLEAR/UI/PANEL/COIN_PLUS_TXT", "1,234,567"},
               {"MISSION_CLEAR/UI/PANEL/STAGE_TXT", "119"},
               {"MISSION_CLEAR/UI/PANEL/CRAFT_TXT", "M11"},
               {"DEAD_PANNEL_1/DEAD_PANNEL/UI/PANEL/COIN_PLUS_TXT", "1,234,567"},
               {"DEAD_PANNEL_1/DEAD_PANNEL/UI/PANEL/STAGE_TXT", "119"},
               {"HUD/STAGE_TXT", "119"},
               {"HUD/ProgressIndicator_TOP", "99,999"},
               {"HUD/COIN_TXT", "123,456"},
               {"HUD/TIME_TEXT", "1,234"},
               {"KILL_HUD/ProgressIndicator_TOP_1", "53"},
               {"KILL_HUD/TIME_SCORE_TXT", "123"}})
        s.at(path)->get<sky::TextDisplay>()->text = value;

      Layout layout;
      ASSERT_TRUE(layout.font.loaded()) << "no font at " << sky::gfx::FontAtlas::defaultFont().path;
      layout.build(s.w);
      int checked = 0;
      for (const auto& t : layout.texts) {
        const sky::GameObject& o = t.text->object();
        const sky::UiBox own{(t.boxMin + t.boxMax) * 0.5f, t.boxMax - t.boxMin, Vec2(1)};
        EXPECT_TRUE(inside(t.inkMin, t.inkMax, own, 1.f))
            << o.name() << " \"" << t.text->shownText() << "\" leaves its box";
        EXPECT_TRUE(inside(t.inkMin, t.inkMax, frameOf(o), 1.f))
            << o.name() << " \"" << t.text->shownText() << "\" leaves its frame";
        EXPECT_GE(t.emPixels, smallest)
            << o.name() << " \"" << t.text->shownText() << "\" draws at " << t.emPixels << " px";
        ++checked;
      }
      EXPECT_GT(checked, 30);
      for (const auto& a : layout.texts)
        for (const auto& b : layout.texts) {
          const sky::GameObject &oa = a.text->object(), &ob = b.text->object();
          if (&a >= &b || rootOf(oa) != rootOf(ob)) continue;
          const Vec2 lo = glm::max(a.inkMin, b.inkMin), hi = glm::min(a.inkMax, b.inkMax);
          if (hi.x - lo.x <= 0.5f || hi.y - lo.y <= 0.5f) continue;
          const std::pair<std::string, std::string> pair{oa.name(), ob.name()};
          if (scale == 1.f)
            usualCovers[static_cast<size_t>(lang)].insert(pair);
          else
            EXPECT_TRUE(usualCovers[static_cast<size_t>(lang)].contains(pair))
                << pair.first << " covers " << pair.second << " only at the largest size";
        }
      // Keyed texts are drawn in the chosen language.
      EXPECT_EQ(
          s.at("MISSION_CLEAR/UI/PANEL/BANNER/CLEAR_MENT")->get<sky::TextDisplay>()->shownText(),
          clearBanner[lang]);
    }
}

TEST(Interface, TheStageDrawsNoTextInTheWorld) {
  StageWorld s("A_STAGE_1");
  std::vector<sky::GameObject*> roots;
  s.w.roots(roots);
  for (sky::GameObject* r : roots)
    forTree(r, [](sky::GameObject& o) {
      EXPECT_EQ(o.get<sky::TextMesh>(), nullptr) << o.name() << ": texts belong to the interface";
    });
}

TEST(Interface, PausePanelResumesReplaysGoesToTheLobbyAndSwitchesTheSound) {
  StageWorld s("A_STAGE_1");
  s.hold({292, 300});
  s.runSeconds(1.f);
  s.lift({292, 300});
  sky::GameObject* pause = s.at("HUD/POUSE");
  sky::GameObject* panel = s.at("HUD/POUSE_PANNEL");
  s.tap(centreOf(pause));
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(s.w.timeScale(), 0.f);
  s.runSeconds(0.5f);  // the panel has popped in

  // The sound switch mutes and unmutes, and remembers.
  sky::GameObject* sound = s.at("HUD/POUSE_PANNEL/PANEL/SOUND_BUTTON");
  s.tap(centreOf(sound));
  EXPECT_TRUE(s.w.render().audioPaused);
  EXPECT_EQ(s.w.platform().settings().getString("AOUDIO_STOP"), "OFF");
  EXPECT_TRUE(s.at("HUD/POUSE_PANNEL/PANEL/SOUND_BUTTON/SOUND_OFF")->activeSelf());
  s.tap(centreOf(sound));
  EXPECT_FALSE(s.w.render().audioPaused);
  EXPECT_EQ(s.w.platform().settings().getString("AOUDIO_STOP"), "ON");

  // Resume: the panel closes and the lifted finger slows the game as usual.
  s.tap(centreOf(s.at("HUD/POUSE_PANNEL/PANEL/RESUME_BUTTON")));
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(s.w.timeScale(), 0.1f);

  // Replay from the pause panel: the stage starts again.
  s.tap(centreOf(pause));
  ASSERT_TRUE(panel->activeSelf());
  s.runSeconds(0.5f);
  const sky::ObjRef before = s.at("HUD");
  s.tap(centreOf(s.at("HUD/POUSE_PANNEL/PANEL/REPLAY_BUTTON")));
  s.runSeconds(2.f);
  EXPECT_FALSE(before) << "the scene was loaded again";
  EXPECT_EQ(s.w.activeSceneName(), "A_STAGE_1");
  ASSERT_FALSE(s.at("HUD/POUSE_PANNEL")->activeSelf());

  // And back to the lobby from the pause panel.
  s.tap(centreOf(s.at("HUD/POUSE")));
  ASSERT_TRUE(s.at("HUD/POUSE_PANNEL")->activeSelf());
  s.runSeconds(0.5f);
  s.tap(centreOf(s.at("HUD/POUSE_PANNEL/PANEL/LOBBY_BUTTON")));
  s.runSeconds(2.f);
  EXPECT_EQ(s.w.activeSceneName(), "LOBBY");
}

TEST(Interface, TheFingerOverlayNeverShowsOverAResultPanel) {
  for (bool cleared : {true, false}) {
    SCOPED_TRACE(cleared ? "clear" : "game over");
    StageWorld s("A_STAGE_1");
    s.hold({292, 300});
    s.runSeconds(1.f);
    if (cleared) {
      s.at("MISSION_CLEAR")->setActive(true);
    } else {
      s.w.find("PLAYER_PLANE_0(Clone)")->get<CraftEnergy>()->startByName("PP_DEAD");
      s.runSeconds(1.f);
      ASSERT_TRUE(s.at("DEAD_PANNEL_1/DEAD_PANNEL")->activeSelf());
    }
    s.lift({292, 300});
    s.runSeconds(0.5f);
    EXPECT_TRUE(s.at("HUD/NO_TOUCH_BUTTON")->activeSelf()) << "the steering shows it at the lift";
    Layout layout;
    layout.build(s.w);
    EXPECT_EQ(layout.of(s.at("HUD/NO_TOUCH_BUTTON/HINT_BACK/HINT")), nullptr)
        << "the hint is not drawn";
    forTree(s.at("HUD/NO_TOUCH_BUTTON"), [](sky::GameObject& o) {
      if (auto* img = o.get<sky::UIImage>()) {
        EXPECT_FALSE(img->isActiveAndEnabled()) << o.name();
      }
    });
  }
}
