#include "game/lobby/next_goal.h"

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/data_manager.h"
#include "game/core/profile_label.h"
#include "game/core/stage_scene_name.h"
#include "game/core/stage_table.h"
#include "game/lobby/hangar_rules.h"

SKY_REGISTER_COMPONENT(NEXT_GOAL);

namespace {
constexpr int kStagesPerArea = 7;
constexpr int kKingCraftStage = 119;  // the special craft 99's lock (docs/decisions/lobby.md)
constexpr int kStarMarks = 4;

void setKeyedText(sky::GameObject* o, const std::string& key, const std::string& fill) {
  if (!o) return;
  if (auto* t = o->get<sky::TextMesh>()) t->textKey = key;
  if (auto* t = o->get<sky::UIText>()) t->textKey = key;
  setObjectText(*o, fill);
}
}  // namespace

void NEXT_GOAL::fields(sky::FieldVisitor& v) {
  v.field("AREA", AREA);
  v.field("THEME", THEME);
  v.field("PICTURE", PICTURE);
  v.field("STARS", STARS);
  v.field("GOAL", GOAL);
}

std::pair<std::string, int> NEXT_GOAL::goalFor(int cleared) {
  for (const CraftUnlock& u : kCraftUnlocks)
    if (u.stage > cleared) return {u.wingman ? "lobby.goal.wingman" : "lobby.goal.craft", u.stage};
  if (cleared < kKingCraftStage) return {"lobby.goal.king", kKingCraftStage};
  return {"lobby.goal.done", 0};
}

void NEXT_GOAL::update() {
  DataManager* dm = DataManager::instance(world());
  if (!dm) return;
  const PlayerData& p = dm->nowPlayer;
  const int stage = stageNumberOf(checkedStageScene(world(), p.ST_NUMBER_d)).value_or(1);
  const bool hard = p.Stage_difficulty == 1;
  if (stage == shownStage_ && hard == shownHard_ && p.FINAL_NUM == shownCleared_) return;
  refresh(stage, hard, p.FINAL_NUM);
}

void NEXT_GOAL::refresh(int stage, bool hard, int cleared) {
  shownStage_ = stage;
  shownHard_ = hard;
  shownCleared_ = cleared;
  const PlayerData& p = DataManager::instance(world())->nowPlayer;

  setKeyedText(AREA.get(), "lobby.map.area", std::to_string((stage - 1) / kStagesPerArea + 1));

  // The map holds a picture of every stage; the card shows the same one with its land's name.
  const std::string map = "MAP_IMG_A_STAGE_" + std::to_string(stage);
  sky::GameObject* picture = world().find(map);
  sky::GameObject* art = picture ? picture->findChild("ART") : nullptr;
  sky::GameObject* land = picture ? picture->findChild("AREA") : nullptr;
  if (sky::GameObject* pic = PICTURE.get()) {
    auto* to = pic->get<sky::MeshRenderer>();
    auto* from = art ? art->get<sky::MeshRenderer>() : nullptr;
    if (to && from) {
      to->texture = from->texture;
      to->textureScale = from->textureScale;
      to->textureOffset = from->textureOffset;
    }
    pic->setActive(to && from);
  }
  if (sky::GameObject* t = THEME.get()) {
    auto* from = land ? land->get<sky::TextMesh>() : nullptr;
    setKeyedText(t, from ? from->textKey : "", "");
  }

  if (sky::GameObject* stars = STARS.get())
    for (int k = 1; k <= kStarMarks; ++k) {
      const std::vector<int32_t>* earned = p.starArray(k, hard);
      const bool full = earned && stageEntry(*earned, stage) != 0;
      if (sky::GameObject* mark = stars->findChild("STAR_" + std::to_string(k)))
        if (auto* s = mark->get<sky::SpriteRenderer>())
          s->sprite = full ? "art/star_full" : "art/star_empty";
    }

  const auto [key, number] = goalFor(cleared);
  setKeyedText(GOAL.get(), key, std::to_string(number));
}
