/*
 * Moves the main craft and wingman selection frames onto the buttons matching the numbers in the
 * settings. Both frames share the button lookup in CraftButtons and differ in the setting they
 * read. After the first placement in start, a routine per frame repeats read, wait and move by
 * starting itself again.
 */
#include "game/lobby/selection_frames.h"

#include "engine/core/world.h"
#include "game/core/data_manager.h"

// --- CraftButtons ---

void CraftButtons::listButtons(sky::FieldVisitor& v) {
  sky::numberedFields(v, "PP", buttons, 1, {}, 2);
}

void CraftButtons::moveOntoButton(sky::GameObject& frame, int number) const {
  if (number < 1 || number > kCraftCount) return;
  // Craft numbers count from 1 and the array from 0: craft 7 takes buttons[6], which is PP07. An
  // unset button leaves the frame in place.
  if (const sky::ObjRef& b = buttons[static_cast<size_t>(number - 1)])
    frame.setPosition(b->position());
}

// --- PP_SELECT_UI ---

void CraftSelectionFrame::fields(sky::FieldVisitor& v) {
  v.field("PP_NUMBER", craftNumber);
  listButtons(v);
  v.field("COIN_TOTAL_TXT", coinTotalText);
}

void CraftSelectionFrame::awake() {
  craftNumber = world().platform().settings().getInt(kSettingPpNumber, 0);
}

void CraftSelectionFrame::start() {
  moveOntoButton(object(), craftNumber);
  startRoutine(&CraftSelectionFrame::followStoredCraft);
}

sky::Routine CraftSelectionFrame::followStoredCraft() {
  craftNumber = world().platform().settings().getInt(kSettingPpNumber, 0);
  co_await sky::wait(0.05f);
  // Uses the number read before the wait, so the frame trails the setting by at least 0.05 s.
  moveOntoButton(object(), craftNumber);
  startRoutine(&CraftSelectionFrame::followStoredCraft);
}

// --- MINI_PP_SELECT_UI ---

void WingmanSelectionFrame::fields(sky::FieldVisitor& v) {
  v.field("MINI_PP_NUMBER", wingmanNumber);
  listButtons(v);
}

void WingmanSelectionFrame::awake() {
  wingmanNumber = world().platform().settings().getInt(kSettingMiniPpNumber, 0);
}

void WingmanSelectionFrame::start() {
  moveOntoButton(object(), wingmanNumber);
  startRoutine(&WingmanSelectionFrame::followStoredWingman);
}

sky::Routine WingmanSelectionFrame::followStoredWingman() {
  // Overwrites the member on each pass, so a value set elsewhere lasts only until the next read.
  wingmanNumber = world().platform().settings().getInt(kSettingMiniPpNumber, 0);
  co_await sky::wait(0.05f);
  moveOntoButton(object(), wingmanNumber);
  startRoutine(&WingmanSelectionFrame::followStoredWingman);
}

std::span<const sky::NamedRoutine<WingmanSelectionFrame>> WingmanSelectionFrame::routines() {
  // Static, because the returned span refers to this array and must stay valid after the call.
  static const sky::NamedRoutine<WingmanSelectionFrame> kList[] = {
      {"MINI_PP_SELECT_BOX_MOVE", &WingmanSelectionFrame::followStoredWingman}};
  return kList;
}

std::span<const sky::NamedRoutine<CraftSelectionFrame>> CraftSelectionFrame::routines() {
  static const sky::NamedRoutine<CraftSelectionFrame> kList[] = {
      {"PP_SELECT_BOX_MOVE", &CraftSelectionFrame::followStoredCraft}};
  return kList;
}
