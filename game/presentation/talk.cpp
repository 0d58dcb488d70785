#include "game/presentation/talk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/display/text_table.h"
#include "engine/display/ui_layout.h"
#include "game/core/data_manager.h"

SKY_REGISTER_COMPONENT(TALK);
SKY_REGISTER_COMPONENT(TALK_L);
SKY_REGISTER_COMPONENT(TARLK_GIRL);

void TALK::fields(sky::FieldVisitor& v) {
  v.field("FATHER", FATHER);
}

void TALK::start() {
  FATHER = find("Main Camera");
  sky::GameObject* camera = FATHER.get();
  if (!camera) {
    world().log("TALK on " + object().name() + ": no \"Main Camera\"; the bubble stays in place");
    return;
  }
  // The bubble's own local placement is its place in front of the camera.
  object().setParent(camera, false);
  sky::Vec3 p = object().localPosition();
  p.x = kLocalX;
  object().setLocalPosition(p);
}

void TALK_L::fields(sky::FieldVisitor& v) {
  v.field("K_text", K_text);
  v.field("E_text", E_text);
  v.field("J_text", J_text);
  v.field("C_text", C_text);
  v.field("T_text", T_text);
  v.field("K_TALK_TXT", K_TALK_TXT);
}

const std::string* TALK_L::line(int language) const {
  switch (language) {
    case 0:
      return &K_text;
    case 1:
      return &E_text;
    case 2:
      return &J_text;
    case 3:
      return &C_text;
    case 4:
      return T_text.empty() ? &C_text : &T_text;
    default:
      return nullptr;
  }
}

namespace {

// At a larger text size the bubble grows downwards from its top edge: a line is taller by the
// scale and holds fewer characters by it, so the text's room grows by its square. The panel
// under the text and the box that holds it grow together; the bubble stays on the screen.
void growBubble(sky::UIText& text, float scale, sky::Vec2 screen) {
  if (scale <= 1.f) return;
  sky::GameObject* panel = text.object().parent();
  sky::UIImage* panelImage = panel ? panel->get<sky::UIImage>() : nullptr;
  if (!panelImage || text.rect.size.y > 0 || panelImage->rect.size.y <= 0) return;
  const float room = panelImage->rect.size.y + text.rect.size.y;
  sky::GameObject* holder = panel->parent();
  sky::UIGroup* box = holder ? holder->get<sky::UIGroup>() : nullptr;
  float extra = room * (scale * scale - 1.f);
  if (box) {
    const sky::UiBox placed = sky::layoutUi(*holder, box->rect, screen);
    extra = std::min(extra, std::max(0.f, placed.min().y / std::fabs(placed.scale.y)));
    box->rect.size.y += extra;
    box->rect.offset.y -= extra * 0.5f;
  }
  panelImage->rect.size.y += extra;
}

}  // namespace

void TALK_L::start() {
  sky::TextDisplay* text = K_TALK_TXT.get();
  if (!text) return;
  sky::World& w = world();
  if (auto* ui = dynamic_cast<sky::UIText*>(text))
    growBubble(*ui, w.render().textScale, w.screenSize());
  if (!text->textKey.empty()) {
    const sky::TextTable& table = w.texts();
    if (table.has(text->textKey)) {
      std::string* texts[] = {&K_text, &E_text, &J_text, &C_text, &T_text};
      for (int i = 0; i < sky::kLanguageCount; ++i) *texts[i] = *table.find(text->textKey, i);
    } else {
      w.log("TALK_L on " + object().name() + ": the text table has no \"" + text->textKey +
            "\"; the bubble shows its own texts");
    }
  }
  // The profile's own value: a language not chosen yet (99) leaves the text mesh as it is.
  const DataManager* dm = DataManager::instance(w);
  const std::string* chosen = line(dm ? dm->nowPlayer.LANGUAGE : w.language());
  if (!chosen) return;
  text->textKey.clear();
  text->text = *chosen;
}

void TARLK_GIRL::fields(sky::FieldVisitor& v) {
  const sky::FieldRange time{0};
  v.field("FACE_PART_1", FACE_PART_1);
  v.field("FACE_PART_2", FACE_PART_2);
  v.field("FACE_PART_1_HIDE_TIME", FACE_PART_1_HIDE_TIME, time);
  v.field("FACE_PART_1_ENABLE_TIME", FACE_PART_1_ENABLE_TIME, time);
  v.field("FACE_PART_1_LONG_TIME", FACE_PART_1_LONG_TIME, time);
  v.field("FACE_PART_2_HIDE_TIME", FACE_PART_2_HIDE_TIME, time);
  v.field("FACE_PART_2_ENABLE_TIME", FACE_PART_2_ENABLE_TIME, time);
  v.field("FACE_PART_2_LONG_TIME", FACE_PART_2_LONG_TIME, time);
}

void TARLK_GIRL::onEnable() {
  startRoutine("Paten1", Paten1());
  startRoutine("Paten2", Paten2());
}

namespace {
void show(const sky::ObjRef& part, bool on) {
  if (sky::GameObject* o = part.get()) o->setActive(on);
}
}  // namespace

sky::Routine TARLK_GIRL::Paten1() {
  for (;;) {
    show(FACE_PART_1, false);
    co_await sky::wait(FACE_PART_1_HIDE_TIME);
    show(FACE_PART_1, true);
    co_await sky::wait(FACE_PART_1_ENABLE_TIME);
    show(FACE_PART_1, false);
    co_await sky::wait(FACE_PART_1_LONG_TIME);
  }
}

sky::Routine TARLK_GIRL::Paten2() {
  for (;;) {
    show(FACE_PART_2, false);
    co_await sky::wait(FACE_PART_2_HIDE_TIME);
    show(FACE_PART_2, true);
    co_await sky::wait(FACE_PART_2_ENABLE_TIME);
    show(FACE_PART_2, false);
    co_await sky::wait(FACE_PART_2_HIDE_TIME);
    show(FACE_PART_2, true);
    co_await sky::wait(FACE_PART_2_ENABLE_TIME);
    show(FACE_PART_2, false);
    co_await sky::wait(FACE_PART_2_LONG_TIME);
  }
}
