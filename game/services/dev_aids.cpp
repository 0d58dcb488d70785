#include "game/services/dev_aids.h"

#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/player/pp_energy.h"
#include "game/services/game_manager.h"

SKY_REGISTER_COMPONENT(testlogin);
SKY_REGISTER_COMPONENT(SAVE_DELETE);
// The class is named "delete" in scenes, a word C++ keeps for itself.
static ::sky::detail::Registrar<delete_> sky_registrar_delete;

namespace {
bool developer(sky::World& w) {
  return w.input().developerMode();
}
}  // namespace

void testlogin::fields(sky::FieldVisitor& v) {
  v.field("_status", _status);
}

void testlogin::awake() {
  GameManager* gm = GameManager::instance(world());
  if (!developer(world()) || !gm) return;
  sky::GameServicesClient& c = gm->client();
  c.signOut();
  c.configure(sky::ServicesConfig{false, true});
  if (c.authenticated()) return;
  sky::Ref<testlogin> self(this);
  sky::Ref<GameManager> manager(gm);
  c.authenticate([self, manager](bool ok, std::string error) {
    testlogin* t = self.get();
    GameManager* m = manager.get();
    if (!t || !t->_status) return;
    t->_status->text = ok ? (m ? m->client().playerName() : "") : error;
  });
}

void testlogin::PlayLogout() {
  if (GameManager* gm = GameManager::instance(world())) gm->client().signOut();
  if (_status) _status->text = "Logout";
}

void SAVE_DELETE::fields(sky::FieldVisitor& v) {
  v.field("PP", PP);
  v.field("ENERGY_FULL", ENERGY_FULL);
  v.field("SPEED_UP", SPEED_UP);
}

void SAVE_DELETE::onPointerUpAsButton() {
  if (!developer(world())) return;
  sky::GameObject* craft = find("PLAYER_PLANE_0(Clone)");
  PP = craft ? craft->get<PP_ENERGY>() : nullptr;
  if (ENERGY_FULL && PP) PP->PP_ENEGY = 99999;
  if (SPEED_UP) world().setTimeScale(3);
}

void delete_::fields(sky::FieldVisitor& v) {
  v.field("level", level);
}

void delete_::onPointerDown() {
  if (!developer(world())) return;
  if (DataManager* dm = DataManager::instance(world())) dm->LoadData();
  if (level) level->text = "good";
}
