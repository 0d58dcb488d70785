/*
 * Keeps the lobby card in step with the profile by polling: each update compares the remembered
 * stage, the mode and the highest cleared stage with what was last drawn, and redraws the whole
 * card when one differs. The picture and the land's name are borrowed from the stage map's
 * objects, found by name in the same world. The goal line reads the unlock table that the hangar
 * uses too.
 */
#include "game/lobby/next_goal.h"

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/data_manager.h"
#include "game/core/profile_label.h"
#include "game/core/stage_scene_name.h"
#include "game/core/stage_table.h"
#include "game/lobby/hangar_rules.h"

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

void NextGoalCard::fields(sky::FieldVisitor& v) {
  v.field("AREA", areaText);
  v.field("THEME", themeText);
  v.field("PICTURE", picture);
  v.field("STARS", starsText);
  v.field("GOAL", goalText);
}

// Takes the first table entry still locked, which is the nearest goal only while the table runs by
// rising stage. With the table used up, 118 cleared gives the king's goal at 119, and 119 gives
// the done text with 0.
std::pair<std::string, int> NextGoalCard::goalFor(int cleared) {
  for (const CraftUnlock& u : kCraftUnlocks)
    if (u.stage > cleared) return {u.wingman ? "lobby.goal.wingman" : "lobby.goal.craft", u.stage};
  if (cleared < kKingCraftStage) return {"lobby.goal.king", kKingCraftStage};
  return {"lobby.goal.done", 0};
}

void NextGoalCard::update() {
  DataManager* dm = DataManager::instance(world());
  if (!dm) return;
  const PlayerData& p = dm->nowPlayer;
  const int stage = stageNumberOf(checkedStageScene(world(), p.chosenStage)).value_or(1);
  const bool hard = p.difficulty == 1;
  if (stage == shownStage_ && hard == shownHard_ && p.highestCleared == shownCleared_) return;
  refresh(stage, hard, p.highestCleared);
}

// Uses the profile without a null check, so the DataManager must exist, as update has made sure.
void NextGoalCard::refresh(int stage, bool hard, int cleared) {
  shownStage_ = stage;
  shownHard_ = hard;
  shownCleared_ = cleared;
  const PlayerData& p = DataManager::instance(world())->nowPlayer;

  // Stages count from 1: stage 7 gives 6 / 7 + 1 = area 1, stage 8 gives 7 / 7 + 1 = area 2.
  setKeyedText(areaText.get(), "lobby.map.area", std::to_string((stage - 1) / kStagesPerArea + 1));

  // The map holds a picture of every stage; the card shows the same one with its land's name.
  const std::string map = "MAP_IMG_A_STAGE_" + std::to_string(stage);
  sky::GameObject* stagePicture = world().find(map);
  sky::GameObject* art = stagePicture ? stagePicture->findChild("ART") : nullptr;
  sky::GameObject* land = stagePicture ? stagePicture->findChild("AREA") : nullptr;
  if (sky::GameObject* pic = picture.get()) {
    auto* to = pic->get<sky::MeshRenderer>();
    auto* from = art ? art->get<sky::MeshRenderer>() : nullptr;
    if (to && from) {
      to->texture = from->texture;
      to->textureScale = from->textureScale;
      to->textureOffset = from->textureOffset;
    }
    // Without both a source and a target mesh the picture is hidden, so that it never keeps the
    // previous stage's image.
    pic->setActive(to && from);
  }
  if (sky::GameObject* t = themeText.get()) {
    auto* from = land ? land->get<sky::TextMesh>() : nullptr;
    setKeyedText(t, from ? from->textKey : "", "");
  }

  if (sky::GameObject* stars = starsText.get())
    for (int k = 1; k <= kStarMarks; ++k) {
      const std::vector<int32_t>* earned = p.starArray(k, hard);
      const bool full = earned && stageEntry(*earned, stage) != 0;
      if (sky::GameObject* mark = stars->findChild("STAR_" + std::to_string(k)))
        if (auto* s = mark->get<sky::SpriteRenderer>())
          s->sprite = full ? "art/star_full" : "art/star_empty";
    }

  const auto [key, number] = goalFor(cleared);
  setKeyedText(goalText.get(), key, std::to_string(number));
}
