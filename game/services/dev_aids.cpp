/*
 * Test controls for sign-in, craft energy, game speed and the profile, whose creation and touch
 * handlers return early unless the input reports developer mode. They act on the shared
 * GameManager client, DataManager and world, so their effects reach the whole game.
 */
#include "game/services/dev_aids.h"

#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/player/craft_energy.h"
#include "game/services/game_manager.h"

namespace {
bool developer(sky::World& w) {
  return w.input().developerMode();
}
}  // namespace

void SignInTest::fields(sky::FieldVisitor& v) {
  v.field("_status", status);
}

void SignInTest::awake() {
  GameManager* gm = GameManager::instance(world());
  if (!developer(world()) || !gm) return;
  sky::GameServicesClient& c = gm->client();
  c.signOut();
  c.configure(sky::ServicesConfig{false, true});
  if (c.authenticated()) return;
  // The answer may come after this object or the manager is gone, so the callback holds Refs and
  // checks both before use.
  sky::Ref<SignInTest> self(this);
  sky::Ref<GameManager> manager(gm);
  c.authenticate([self, manager](bool ok, std::string error) {
    SignInTest* t = self.get();
    GameManager* m = manager.get();
    if (!t || !t->status) return;
    t->status->text = ok ? (m ? m->client().playerName() : "") : error;
  });
}

void SignInTest::signOut() {
  if (GameManager* gm = GameManager::instance(world())) gm->client().signOut();
  if (status) status->text = "Logout";
}

void DeveloperCheatButton::fields(sky::FieldVisitor& v) {
  v.field("PP", craftEnergy);
  v.field("ENERGY_FULL", fillEnergy);
  v.field("SPEED_UP", speedUp);
}

void DeveloperCheatButton::onPointerUpAsButton() {
  if (!developer(world())) return;
  sky::GameObject* craft = find("PLAYER_PLANE_0(Clone)");
  // Looked up again at each touch, so a craft created since the last one is found; with no craft,
  // only the speed-up can act.
  craftEnergy = craft ? craft->get<CraftEnergy>() : nullptr;
  if (fillEnergy && craftEnergy) craftEnergy->energy = 99999;
  if (speedUp) world().setTimeScale(3);
}

void ReloadProfileButton::fields(sky::FieldVisitor& v) {
  v.field("level", level);
}

void ReloadProfileButton::onPointerDown() {
  if (!developer(world())) return;
  if (DataManager* dm = DataManager::instance(world())) dm->loadProfile();
  if (level) level->text = "good";
}
