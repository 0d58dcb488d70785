// The touch drag probe, and what a coin contact does on the craft model: the effect restart and
// the coin sound.
#include <gtest/gtest.h>

#include "tests/support/craft_stage_fixture.h"

using namespace playertest;

namespace {

// --- drag probe ---

constexpr const char* kDragging = "드래그중이다!";
constexpr const char* kNotDragging = "드래그중이 아님";

// A probe 10 units below the rig's camera (70 above the ground, looking down), a source object
// PC and its marker COORDINATE.
struct ProbeStage {
  sky::World w;
  sky::TextMesh* text = nullptr;
  sky::GameObject* probe = nullptr;
  DragProbe* ctrl = nullptr;
  sky::GameObject* pc = nullptr;
  sky::GameObject* marker = nullptr;

  explicit ProbeStage(sky::Vec3 probeAt = {0, 60, 0}) {
    addRig(w, 0.f);
    text = w.create("DisplayText")->add<sky::TextMesh>();
    pc = w.create("PC");
    pc->setPosition({3, 5, 7});
    marker = w.create("COORDINATE");
    w.beginLoad();
    probe = w.create("PROBE");
    probe->setPosition(probeAt);
    probe->add<sky::BoxCollider>()->size = {2, 0.2f, 2};
    ctrl = probe->add<DragProbe>();
    ctrl->planeDistance = 10;
    ctrl->craftBody = pc;
    ctrl->marker = marker;
    w.endLoad();
    w.tick();
  }
  void touch(bool down, sky::Vec2 at = kCentre) {
    w.input().setPointer(down, at);
    w.tick();
  }
};

void expectAt(const sky::GameObject* o, sky::Vec3 p) {
  EXPECT_NEAR(o->position().x, p.x, 1e-4) << o->name();
  EXPECT_NEAR(o->position().y, p.y, 1e-4) << o->name();
  EXPECT_NEAR(o->position().z, p.z, 1e-4) << o->name();
}

TEST(DragProbe, FollowsTheFingerOnItsPlaneAndPlacesTheMarkerOncePerTouch) {
  ProbeStage s;
  s.touch(true);
  EXPECT_EQ(s.text->text, kDragging);
  expectAt(s.probe, {0, 60, 0});
  expectAt(s.marker, {3, -1, 7});
  EXPECT_FALSE(s.ctrl->a);

  // A quarter screen to the right: 0.5 × tan 30° × (584 / 1200) × 10 to the side, same plane.
  s.pc->setPosition({8, 5, 9});
  s.touch(true, {438, 600});
  expectAt(s.probe, {1.40492f, 60, 0});
  expectAt(s.marker, {3, -1, 7});  // placed only at the first drag frame of the touch

  s.touch(false, {438, 600});
  EXPECT_EQ(s.text->text, kNotDragging);
  EXPECT_TRUE(s.ctrl->a);
  expectAt(s.probe, {1.40492f, 60, 0});  // stays where it was let go

  s.touch(true, {438, 600});
  expectAt(s.marker, {8, -1, 9});
}

TEST(DragProbe, ReleaseOfATouchBegunElsewhereIsNotItsOwn) {
  ProbeStage s({0, 60, 5});  // off the centre ray
  s.touch(true);
  s.touch(true);
  expectAt(s.probe, {0, 60, 0});  // drags from anywhere on the screen
  s.touch(false);
  EXPECT_EQ(s.text->text, kDragging);
  EXPECT_FALSE(s.ctrl->a);
  s.pc->setPosition({8, 5, 9});
  s.touch(true);
  expectAt(s.marker, {3, -1, 7});  // not re-armed
}

TEST(DragProbe, WorksWithoutTextCameraOrMarker) {
  sky::World w;
  w.beginLoad();
  sky::GameObject* probe = w.create("PROBE");
  probe->setPosition({1, 2, 3});
  probe->add<DragProbe>();
  w.endLoad();
  w.input().setPointer(true, kCentre);
  w.run(3);
  expectAt(probe, {1, 2, 3});
  w.input().setPointer(false, kCentre);
  w.run(2);
}

// --- coin contact on the craft model ---

// Stand-in for the audio owner: the craft plays its track 4 by field name.
class AOUDIO_PUBLIC : public sky::Component {
  SKY_COMPONENT(AOUDIO_PUBLIC, "AOUDIO_PUBLIC")
 public:
  sky::Ref<sky::AudioSource> trackOne, trackFour;
  void fields(sky::FieldVisitor& v) override {
    v.field("audioSource_1", trackOne);
    v.field("audioSource_4", trackFour);
  }
};

struct CoinStage {
  sky::World w;
  sky::Template* craft = nullptr;
  sky::AudioSource* track1 = nullptr;
  sky::AudioSource* track4 = nullptr;
  CraftEnergy* energy = nullptr;
  sky::ParticleSystem* fx = nullptr;

  CoinStage(bool withFx, bool fxActive, bool withAudio) {
    w.platform().log().setEcho(false);
    if (withAudio) {
      sky::GameObject* speakers = w.create("AOUDIO_PUBLIC");
      track1 = speakers->add<sky::AudioSource>();
      track4 = speakers->add<sky::AudioSource>();
      auto* owner = speakers->add<AOUDIO_PUBLIC>();
      owner->trackOne = track1;
      owner->trackFour = track4;
    }
    craft = craftTemplate(w);
    if (withFx) {
      sky::GameObject* o = w.create("COIN_FX", craft->root());
      o->add<sky::ParticleSystem>();
      o->setActive(fxActive);
      craft->root()->get<CraftEnergy>()->coinEffect = o;
    }
    sky::GameObject* model = w.spawn(*craft, nullptr);
    energy = model->get<CraftEnergy>();
    if (withFx) fx = model->findChild("COIN_FX")->get<sky::ParticleSystem>();
    w.run(frames(1.f));
  }
  // A coin volume on the craft; the contact comes at the next physics step.
  sky::GameObject* coin() {
    sky::GameObject* c = w.create("COIN");
    c->setTag("COIN");
    c->setPosition(energy->object().position());
    c->add<sky::SphereCollider>()->radius = 0.3f;
    return c;
  }
};

TEST(CoinContact, RestartsTheEffectAndPlaysTrackFourOncePerCoin) {
  for (bool fxActive : {true, false}) {
    SCOPED_TRACE(fxActive ? "effect already on" : "effect off");
    CoinStage s(true, fxActive, true);
    const double before = s.fx->startedAt();
    sky::GameObject* first = s.coin();
    s.w.run(3);
    EXPECT_TRUE(s.fx->object().activeSelf());
    EXPECT_GT(s.fx->startedAt(), before);
    EXPECT_TRUE(s.fx->isPlaying());
    EXPECT_EQ(s.track4->playCount(), 1u);
    EXPECT_EQ(s.track1->playCount(), 0u);
    // A coin costs no energy and starts no hit blink.
    EXPECT_FLOAT_EQ(s.energy->energy, 100.f);
    EXPECT_EQ(s.energy->routineCount("Paten2"), 0);

    // A coin that stays in contact counts once; the next coin plays again.
    s.w.run(frames(0.5f));
    EXPECT_EQ(s.track4->playCount(), 1u);
    s.w.destroy(first);
    s.coin();
    s.w.run(3);
    EXPECT_EQ(s.track4->playCount(), 2u);
  }
}

TEST(CoinContact, MissingEffectOrAudioOwnerSkipsOnlyItsPart) {
  {
    SCOPED_TRACE("no audio owner");
    CoinStage s(true, false, false);
    s.coin();
    s.w.run(3);
    EXPECT_TRUE(s.fx->isPlaying());
  }
  {
    SCOPED_TRACE("no effect");
    CoinStage s(false, false, true);
    s.coin();
    s.w.run(3);
    EXPECT_EQ(s.track4->playCount(), 1u);
  }
}

}  // namespace
