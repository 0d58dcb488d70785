// Reading a reference field of a component by name, as the enemy formations and the craft's coin
// sound do for classes they do not include.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/shared/field_lookup.h"

namespace {

class RefHolder : public sky::Component {
  SKY_COMPONENT(RefHolder, "RefHolder")
 public:
  float target_SPEED = 0;
  sky::ObjRef waypointGroup, target_ONE;
  sky::Ref<sky::AudioSource> trackOne, trackFour;
  std::vector<sky::ObjRef> targets;

  void fields(sky::FieldVisitor& v) override {
    v.field("target_SPEED", target_SPEED);
    v.field("target_ALL", waypointGroup);
    v.field("target_ONE", target_ONE);
    v.field("audioSource_1", trackOne);
    v.field("audioSource_4", trackFour);
    v.field("targets", targets);
  }
};

}  // namespace

TEST(FieldLookup, FindsTheNamedReferenceAndNothingElse) {
  sky::World w;
  sky::GameObject* all = w.create("ALL");
  sky::GameObject* one = w.create("ONE");
  sky::GameObject* speakers = w.create("SPEAKERS");
  auto* track1 = speakers->add<sky::AudioSource>();
  auto* track4 = speakers->add<sky::AudioSource>();
  RefHolder* h = w.create("HOLDER")->add<RefHolder>();
  h->waypointGroup = all;
  h->target_ONE = one;
  h->trackOne = track1;
  h->trackFour = track4;
  h->targets = {sky::ObjRef(one)};

  EXPECT_EQ(objectFieldOf(*h, "target_ALL"), all);
  EXPECT_EQ(objectFieldOf(*h, "target_ONE"), one);
  EXPECT_EQ(componentFieldOf(*h, "audioSource_4"), track4);
  EXPECT_EQ(componentFieldOf(*h, "audioSource_1"), track1);
  // Unknown names, names of another kind of field, and list fields find nothing.
  EXPECT_EQ(objectFieldOf(*h, "target"), nullptr);
  EXPECT_EQ(objectFieldOf(*h, "audioSource_4"), nullptr);
  EXPECT_EQ(componentFieldOf(*h, "target_ALL"), nullptr);
  EXPECT_EQ(objectFieldOf(*h, "targets"), nullptr);

  // A destroyed object reads as empty.
  w.destroy(all);
  w.tick();
  EXPECT_EQ(objectFieldOf(*h, "target_ALL"), nullptr);
}
