#include "game/enemies/ep_ctrl.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(EP_CTRL);

namespace {
// Reads one object field of a component by its field name (the mirror target of a formation
// mover, whose class lives with the enemy movers).
class ObjFieldReader : public sky::FieldVisitor {
 public:
  explicit ObjFieldReader(const char* wanted) : wanted_(wanted) {}
  sky::GameObject* found = nullptr;
  void field(const char* name, sky::ObjRef& v) override {
    if (std::string_view(name) == wanted_) found = v.get();
  }
  void field(const char*, bool&) override {}
  void field(const char*, int32_t&, sky::FieldRange) override {}
  void field(const char*, float&, sky::FieldRange) override {}
  void field(const char*, std::string&) override {}
  void field(const char*, sky::Vec2&) override {}
  void field(const char*, sky::Vec3&) override {}
  void field(const char*, sky::Color&) override {}
  void field(const char*, sky::ComponentRefBase&) override {}
  void field(const char*, sky::TemplateRef&) override {}
  void enumField(const char*, int32_t&, sky::EnumNames) override {}
  void list(const char*, sky::ListAccess&, sky::FieldRange) override {}
  using sky::FieldVisitor::field;

 private:
  std::string_view wanted_;
};

sky::Component* findByTypeName(sky::GameObject& o, std::string_view type) {
  if (sky::Component* c = o.getByTypeName(type)) return c;
  for (sky::GameObject* child : o.children())
    if (sky::Component* c = findByTypeName(*child, type)) return c;
  return nullptr;
}
}  // namespace

void EP_CTRL::fields(sky::FieldVisitor& v) {
  v.field("EP", EP);
  v.field("Shotrate", Shotrate);
  v.field("Creat", Creat);
  v.field("EP_Count", EP_Count);
  v.field("EP_Count_Max", EP_Count_Max);
  v.field("on", on);
  v.field("READY_ON", READY_ON);
  v.field("LEFT_ON", LEFT_ON);
}

void EP_CTRL::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("EP_START")) return;
  if (LEFT_ON) {
    if (sky::GameObject* group = EP.get()) {
      if (sky::Component* mover = findByTypeName(*group, "EP_003_ASS")) {
        ObjFieldReader reader("target_ALL");
        mover->fields(reader);
        if (reader.found) reader.found->setLocalEulerAngles({0, 0, 180});
      }
    }
  }
  startRoutine("Paten1", Paten1());
  on = true;
}

sky::Routine EP_CTRL::Paten1() {
  co_await sky::wait(Shotrate);
  if (sky::GameObject* e = EP.get()) e->setActive(true);
}
