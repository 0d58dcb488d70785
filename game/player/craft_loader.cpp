/*
 * Turns a craft number, taken from the profile, a button or a request flag, into a model swap. The
 * number picks a routine name, and the routine saves the choice through the relay, destroys the
 * present copy, waits, then spawns the matching template under the craft body. awake and start
 * both resolve their numbers through chosenNumbers, so the copies reserved early are those of the
 * crafts spawned later. The craft body has to be looked up before a routine reaches its spawn,
 * because spawnModel takes position, rotation and parent from it.
 */
#include "game/player/craft_loader.h"

#include <array>
#include <cstdio>

#include "engine/physics/physics.h"

namespace {

// removeModel finds the old copy by these exact names, whatever the craft number, so a spawned
// model with another name would stay in the scene beside its successor.
constexpr const char* kMainModel = "PLAYER_PLANE_0(Clone)";
constexpr const char* kMiniModel = "MINI_PLAYER_PLANE_0(Clone)";
constexpr float kSwapDelay = 0.1f;
constexpr float kButtonRayLength = 1111.f;

// Routine names by craft number: index 0..10 for craft 1..11, 11 for 99, 12 for 999.
constexpr std::array<const char*, 13> kMainRoutines = {
    "PP_CHANGE_1",  "PP_CHANGE_2",  "PP_CHANGE_3",  "PP_CHANGE_4", "PP_CHANGE_5",
    "PP_CHANGE_6",  "PP_CHANGE_7",  "PP_CHANGE_8",  "PP_CHANGE_9", "PP_CHANGE_10",
    "PP_CHANGE_11", "PP_CHANGE_99", "PP_CHANGE_999"};
// Must keep the order of kMainRoutines: one index from routineIndex serves both tables, and
// startByName walks them together.
constexpr std::array<const char*, 13> kMiniRoutines = {
    "MINI_PP_CHANGE_1",  "MINI_PP_CHANGE_2",  "MINI_PP_CHANGE_3",  "MINI_PP_CHANGE_4",
    "MINI_PP_CHANGE_5",  "MINI_PP_CHANGE_6",  "MINI_PP_CHANGE_7",  "MINI_PP_CHANGE_8",
    "MINI_PP_CHANGE_9",  "MINI_PP_CHANGE_10", "MINI_PP_CHANGE_11", "MINI_PP_CHANGE_99",
    "MINI_PP_CHANGE_999"};

// Button object names and the craft numbers they select.
struct Button {
  const char* name;
  int number;
  bool wingman;
};
constexpr Button kButtons[] = {
    {"BUTTEON01", 1, false},      {"BUTTEON02", 2, false},      {"BUTTEON03", 3, false},
    {"BUTTEON04", 4, false},      {"BUTTEON05", 5, false},      {"BUTTEON06", 6, false},
    {"BUTTEON07", 7, false},      {"BUTTEON08", 8, false},      {"BUTTEON09", 9, false},
    {"BUTTEON10", 10, false},     {"BUTTEON11", 11, false},     {"BUTTEON99", 99, false},
    {"MINI_BUTTEON01", 1, true},  {"MINI_BUTTEON02", 2, true},  {"MINI_BUTTEON03", 3, true},
    {"MINI_BUTTEON04", 4, true},  {"MINI_BUTTEON05", 5, true},  {"MINI_BUTTEON06", 6, true},
    {"MINI_BUTTEON07", 7, true},  {"MINI_BUTTEON08", 8, true},  {"MINI_BUTTEON09", 9, true},
    {"MINI_BUTTEON10", 10, true}, {"MINI_BUTTEON11", 11, true},
};

// Index into the routine tables, or -1 for a number without a routine.
int routineIndex(int n) {
  if (n >= 1 && n <= 11) return n - 1;
  if (n == 99) return 11;
  if (n == 999) return 12;
  return -1;
}

}  // namespace

// --- PP_SELECT_MG ---

void CraftLoader::fields(sky::FieldVisitor& v) {
  v.field("PPN", craftInUse);
  v.field("MINI_PPN", wingmanInUse);
  v.field("PC", craftBody);
  v.field("KING_PLAY", flySpecialCraft);
  v.field("KING_PLAY_ENDING", flyEndingCraft);
  v.field("PP", mainModel);
  sky::numberedFields(v, "PP", craftTemplates, 1, {}, 2);
  v.field("PP99", specialTemplate);
  v.field("PP999", endingTemplate);
  v.field("MINI_PP", wingmanModel);
  sky::numberedFields(v, "MINI_PP", wingmanTemplates, 1, {}, 2);
  sky::numberedFields(v, "BUTTEON", craftButtons, 1, {}, 2);
  v.field("BUTTEON99", specialButton);
  sky::numberedFields(v, "MINI_BUTTEON0", wingmanButtons);
  v.field("PP07_ON", switchToCraft7);
  v.field("PP11_ON", switchToCraft11);
  v.field("PN", relay);
}

void CraftLoader::start() {
  reloadChosenCraft();
}

void CraftLoader::awake() {
  // The crafts the start will spawn are built now, with the pools of what they fire, so that
  // the stage's play builds none.
  int main = 0, mini = 0;
  chosenNumbers(main, mini);
  for (sky::Template* t : {mainTemplate(main), miniTemplate(mini)})
    if (t) world().reserveCopies(*t, 1);
}

// Later sources override earlier ones: the fields, the profile, then 99, then 999. A profile with
// main 0 and wingman 3 gives 1 and 3; with flySpecialCraft set both become 99, which has a routine
// and so passes the range checks unchanged.
void CraftLoader::chosenNumbers(int& main, int& mini) const {
  main = craftInUse;
  mini = wingmanInUse;
  if (DataManager* data = DataManager::instance(world())) {
    main = data->nowPlayer.craftNumber;
    mini = data->nowPlayer.wingmanNumber;
  }
  if (flySpecialCraft) main = mini = 99;
  // A number without a routine (0 in a fresh profile, or a bad file) flies craft 1, as the
  // relay PP_NOMAR and the hangar read it; for the wingman 99 and 999 still mean none.
  if (flyEndingCraft) {
    main = mini = 999;
  } else if (routineIndex(main) < 0) {
    main = 1;
  }
  if (routineIndex(mini) < 0) mini = 1;
}

void CraftLoader::reloadChosenCraft() {
  // The fields are passed as the outputs, so they hold the resolved numbers afterwards; without a
  // DataManager the numbers already in them carry over.
  chosenNumbers(craftInUse, wingmanInUse);
  craftBody = find("PLAYER_PLANE");
  mainModel = find("PLAYER_PLANE_0");
  startMainChange(craftInUse);
  startMiniChange(wingmanInUse);
}

sky::Template* CraftLoader::mainTemplate(int n) const {
  if (n == 99) return specialTemplate.get();
  if (n == 999) return endingTemplate.get();
  return n >= 1 && n <= kCraftCount ? craftTemplates[static_cast<size_t>(n - 1)].get() : nullptr;
}

sky::Template* CraftLoader::miniTemplate(int n) const {
  // 99 and 999 fall outside the range and give nullptr, so awake reserves no wingman copy for
  // them.
  return n >= 1 && n <= kCraftCount ? wingmanTemplates[static_cast<size_t>(n - 1)].get() : nullptr;
}

sky::Routine CraftLoader::changeMain(int n) {
  if (relay) {
    // 99 and 999 are not copied into the relay, which keeps its earlier craft number; the save
    // still runs.
    if (n >= 1 && n <= 11) relay->craftNumber = n;
    relay->saveCraftNumber();
  } else {
    world().log("PP_SELECT_MG: no PP_NOMAR set in PN; the craft choice is not saved");
  }
  // Removal has to come before the spawn: the search goes by name alone, so made afterwards it
  // could take the new copy instead of the old one.
  removeModel(mainModel, kMainModel);
  co_await sky::wait(kSwapDelay);
  spawnModel(mainTemplate(n), "main craft", n);
}

sky::Routine CraftLoader::changeMini(int n) {
  if (n == 99 || n == 999) {
    // No wingman is flown: the present copy stays, nothing is spawned.
    co_await sky::wait(1.f);
    // Leaving here also skips the relay, so its wingman number survives a scene that flies 99 or
    // 999.
    co_return;
  }
  if (relay) {
    relay->wingmanNumber = n;
    relay->saveWingmanNumber();
  } else {
    world().log("PP_SELECT_MG: no PP_NOMAR set in PN; the wingman choice is not saved");
  }
  removeModel(wingmanModel, kMiniModel);
  co_await sky::wait(kSwapDelay);
  spawnModel(miniTemplate(n), "wingman", n);
}

void CraftLoader::removeModel(sky::ObjRef& slot, const char* modelName) {
  // The slot is overwritten even when the search finds nothing, as on a first spawn; the change
  // then simply goes on to its wait.
  slot = find(modelName);
  if (slot) world().destroy(slot.get());
}

void CraftLoader::spawnModel(sky::Template* t, const char* what, int n) {
  if (!t) {
    char line[96];
    std::snprintf(line, sizeof line, "PP_SELECT_MG: no template for %s %d", what, n);
    world().log(line);
    return;
  }
  // The body is resolved after the swap delay, so the new model appears where the craft is now,
  // not where it was when the change began. With no body nothing is spawned, and no line is
  // logged.
  if (sky::GameObject* body = craftBody.get())
    world().spawn(*t, body->position(), body->rotation(), body);
}

// The index is checked before the routine is created, so a number such as 12 changes nothing and
// returns false, while 99 takes slot 11 and runs as "PP_CHANGE_99".
bool CraftLoader::startMainChange(int n) {
  const int i = routineIndex(n);
  if (i < 0) return false;
  startRoutine(kMainRoutines[i], changeMain(n));
  return true;
}

bool CraftLoader::startMiniChange(int n) {
  const int i = routineIndex(n);
  if (i < 0) return false;
  startRoutine(kMiniRoutines[i], changeMini(n));
  return true;
}

bool CraftLoader::startByName(std::string_view name) {
  // Listed in the order of the routine tables: "MINI_PP_CHANGE_3" matches at i = 2, and numbers[2]
  // is 3.
  const int numbers[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99, 999};
  for (int i = 0; i < 13; ++i) {
    if (name == kMainRoutines[i]) return startMainChange(numbers[i]);
    if (name == kMiniRoutines[i]) return startMiniChange(numbers[i]);
  }
  return false;
}

void CraftLoader::pressButton(std::string_view name) {
  // The ray can hit objects that are not buttons; their names match no entry and nothing starts.
  for (const Button& b : kButtons)
    if (name == b.name) b.wingman ? startMiniChange(b.number) : startMainChange(b.number);
}

void CraftLoader::update() {
  const sky::Input& in = world().input();
  // Developer shortcut: fast forward.
  if (in.keyDown(sky::Key::Developer)) world().setTimeScale(9.f);

  // The flag is cleared as soon as the change starts; left set, it would start another swap in
  // each following frame.
  if (switchToCraft7) {
    startMainChange(7);
    switchToCraft7 = false;
  }
  if (switchToCraft11) {
    startMainChange(11);
    switchToCraft11 = false;
  }

  if (in.pointerUp()) {
    sky::Camera* cam = world().mainCamera();
    // This leaves update altogether, so a step added below the pointer handling would be skipped
    // on a release without a main camera.
    if (!cam) return;
    sky::Vec3 origin, dir;
    cam->screenRay(in.pointerPosition(), origin, dir);
    sky::RayHit hit;
    if (world().physics().raycast(origin, dir, kButtonRayLength, hit) && hit.object)
      pressButton(hit.object->name());
  }
}
