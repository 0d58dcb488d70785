/*
 * Keeps two selection frames over the lobby buttons of the main craft and wingman numbers held in
 * the settings. Each frame reads its number in awake, places itself in start, then hands over to a
 * routine that rereads the setting, waits and moves, and starts itself again.
 */
#include "game/lobby/pp_select_ui.h"

#include "engine/core/world.h"
#include "game/core/data_manager.h"

SKY_REGISTER_COMPONENT(PP_SELECT_UI);
SKY_REGISTER_COMPONENT(MINI_PP_SELECT_UI);

// --- CraftButtons ---

void CraftButtons::listButtons(sky::FieldVisitor& v) {
  sky::numberedFields(v, "PP", buttons, 1, {}, 2);
}

void CraftButtons::moveOntoButton(sky::GameObject& frame, int number) const {
  // Zero, the default when no number is stored, ends here, so the frame stays where it is; so does
  // 99.
  if (number < 1 || number > kCraftCount) return;
  if (const sky::ObjRef& b = buttons[static_cast<size_t>(number - 1)])
    frame.setPosition(b->position());
}

// --- PP_SELECT_UI ---

void PP_SELECT_UI::fields(sky::FieldVisitor& v) {
  v.field("PP_NUMBER", PP_NUMBER);
  listButtons(v);
  v.field("COIN_TOTAL_TXT", COIN_TOTAL_TXT);
}

void PP_SELECT_UI::awake() {
  PP_NUMBER = world().platform().settings().getInt(kSettingPpNumber, 0);
}

void PP_SELECT_UI::start() {
  moveOntoButton(object(), PP_NUMBER);
  startRoutine("PP_SELECT_BOX_MOVE", PP_SELECT_BOX_MOVE());
}

sky::Routine PP_SELECT_UI::PP_SELECT_BOX_MOVE() {
  // Read before the wait, so a change made during the 0.05 s is picked up by the next pass.
  PP_NUMBER = world().platform().settings().getInt(kSettingPpNumber, 0);
  co_await sky::wait(0.05f);
  moveOntoButton(object(), PP_NUMBER);
  startRoutine("PP_SELECT_BOX_MOVE", PP_SELECT_BOX_MOVE());
}

// --- MINI_PP_SELECT_UI ---

void MINI_PP_SELECT_UI::fields(sky::FieldVisitor& v) {
  v.field("MINI_PP_NUMBER", MINI_PP_NUMBER);
  listButtons(v);
}

void MINI_PP_SELECT_UI::awake() {
  MINI_PP_NUMBER = world().platform().settings().getInt(kSettingMiniPpNumber, 0);
}

void MINI_PP_SELECT_UI::start() {
  moveOntoButton(object(), MINI_PP_NUMBER);
  startRoutine("MINI_PP_SELECT_BOX_MOVE", MINI_PP_SELECT_BOX_MOVE());
}

sky::Routine MINI_PP_SELECT_UI::MINI_PP_SELECT_BOX_MOVE() {
  MINI_PP_NUMBER = world().platform().settings().getInt(kSettingMiniPpNumber, 0);
  co_await sky::wait(0.05f);
  moveOntoButton(object(), MINI_PP_NUMBER);
  // Each pass ends by starting its successor; without this the frame would stop following.
  startRoutine("MINI_PP_SELECT_BOX_MOVE", MINI_PP_SELECT_BOX_MOVE());
}
