// The contact pass finds exactly the pairs that a pair-by-pair test finds, whatever the mix of
// volumes: layer groups held in a grid or queried against it, groups touching themselves, tiny
// groups, stage-long volumes, far-away volumes that stretch the grid, turned and scaled children,
// spheres, volumes off the stage's plane and a broken (NaN) placement.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace {

using PairSet = std::set<std::pair<int, int>>;

/// Keeps the set of touching pairs up to date from the contact calls (lower index side).
class PairProbe : public sky::Component {
  SKY_COMPONENT(PairProbe, "PairProbe")
 public:
  int index = 0;
  PairSet* touching = nullptr;
  void onContactEnter(sky::GameObject& other) override {
    if (int o = otherIndex(other); o > index) {
      EXPECT_TRUE(touching->insert({index, o}).second);
    }
  }
  void onContactExit(sky::GameObject& other) override {
    if (int o = otherIndex(other); o > index) {
      EXPECT_EQ(touching->erase({index, o}), 1u);
    }
  }

 private:
  static int otherIndex(sky::GameObject& other) { return other.get<PairProbe>()->index; }
};

struct Volume {
  sky::GameObject* object;
  sky::Collider* collider;
};

/// A world holding just two volumes: the pair-by-pair answer for any two volumes of the scene,
/// copied with their world placement.
class Reference {
 public:
  Reference() {
    for (int k = 0; k < 2; ++k) {
      box_[k] = w_.create("BOX");
      box_[k]->add<sky::BoxCollider>();
      sphere_[k] = w_.create("SPHERE");
      sphere_[k]->add<sky::SphereCollider>();
      box_[k]->setActive(false);
      sphere_[k]->setActive(false);
    }
  }
  bool touching(const Volume& a, const Volume& b) {
    sky::GameObject* pa = copy(0, a);
    sky::GameObject* pb = copy(1, b);
    w_.physics().step();
    const bool hit = w_.physics().pairCount() == 1;
    pa->setActive(false);
    pb->setActive(false);
    return hit;
  }

 private:
  sky::GameObject* copy(int k, const Volume& v) {
    const sky::GameObject& o = *v.object;
    const bool sphere = v.collider->shape() == sky::Collider::Shape::Sphere;
    sky::GameObject* p = sphere ? sphere_[k] : box_[k];
    p->setActive(true);
    if (o.parent()) {
      p->setPosition(o.transformPoint(v.collider->center));
      p->setLocalRotation(o.rotation());
      p->setLocalScale(o.lossyScale());
      p->get<sky::Collider>()->center = sky::Vec3(0);
    } else {
      p->setPosition(o.localPosition());
      p->setLocalRotation(o.localRotation());
      p->setLocalScale(o.localScale());
      p->get<sky::Collider>()->center = v.collider->center;
    }
    if (sphere)
      p->get<sky::SphereCollider>()->radius = static_cast<sky::SphereCollider*>(v.collider)->radius;
    else
      p->get<sky::BoxCollider>()->size = static_cast<sky::BoxCollider*>(v.collider)->size;
    return p;
  }
  sky::World w_;
  sky::GameObject* box_[2];
  sky::GameObject* sphere_[2];
};

class BroadphaseTest : public ::testing::Test {
 protected:
  // Layers: 0 touches itself and everything; 8 and 9 touch each other but not themselves; 10
  // touches 9 only; 3 is a tiny group.
  void SetUp() override {
    sky::Physics& p = w.physics();
    p.setLayersCollide(8, 8, false);
    p.setLayersCollide(9, 9, false);
    p.setLayersCollide(10, 10, false);
    p.setLayersCollide(10, 8, false);
    p.setLayersCollide(10, 0, false);
  }

  Volume add(int layer, bool sphere, sky::GameObject* parent = nullptr) {
    sky::GameObject* o = w.create("V", parent);
    o->setLayer(layer);
    sky::Collider* c;
    if (sphere)
      c = o->add<sky::SphereCollider>();
    else
      c = o->add<sky::BoxCollider>();
    auto* probe = o->add<PairProbe>();
    probe->index = static_cast<int>(volumes.size());
    probe->touching = &touching;
    volumes.push_back({o, c});
    return volumes.back();
  }

  /// Gives every volume but the stage-long ones a new random placement and shape.
  void scatter(sky::Random& r) {
    auto spot = [&] { return sky::Vec3(r.range(-15.f, 15.f), r.range(-30.f, 30.f), 0); };
    for (size_t i = 0; i < volumes.size() && i < firstLong; ++i) {
      Volume& v = volumes[i];
      sky::GameObject& o = *v.object;
      const int kind = r.range(0, 10);
      sky::Vec3 pos = spot();
      if (kind == 0) pos.z = r.range(-2.f, 2.f);  // off the stage's plane
      if (o.parent())
        o.setLocalPosition({r.range(-2.f, 2.f), r.range(-2.f, 2.f), 0});
      else
        o.setPosition(pos);
      o.setLocalEulerAngles(
          kind <= 2 ? sky::Vec3(0, 0, r.range(0.f, 360.f))
                    : (kind == 3 ? sky::Vec3(r.range(0.f, 360.f), 40, 10) : sky::Vec3(0)));
      o.setLocalScale(kind == 4 ? sky::Vec3(r.range(0.5f, 2.f), r.range(0.5f, 2.f), 1)
                                : sky::Vec3(1));
      v.collider->center = kind == 5 ? sky::Vec3(r.range(-1.f, 1.f), 0.3f, 0) : sky::Vec3(0);
      if (auto* b = dynamic_cast<sky::BoxCollider*>(v.collider))
        b->size = {r.range(0.1f, 2.f), r.range(0.1f, 2.f), 1};
      else
        static_cast<sky::SphereCollider*>(v.collider)->radius = r.range(0.05f, 1.f);
    }
  }

  PairSet expected() {
    PairSet out;
    for (size_t i = 0; i < volumes.size(); ++i)
      for (size_t j = i + 1; j < volumes.size(); ++j) {
        const Volume &a = volumes[i], &b = volumes[j];
        if (!a.collider->isActiveAndEnabled() || !b.collider->isActiveAndEnabled()) continue;
        if (!w.physics().layersCollide(a.object->layer(), b.object->layer())) continue;
        if (reference.touching(a, b)) out.insert({int(i), int(j)});
      }
    return out;
  }

  sky::World w;
  std::vector<Volume> volumes;
  size_t firstLong = SIZE_MAX;  // stage-long volumes keep their placement
  PairSet touching;
  Reference reference;
};

TEST_F(BroadphaseTest, FindsExactlyThePairsOfAPairByPairTest) {
  sky::Random r(11);
  for (int i = 0; i < 40; ++i) add(8, i % 5 == 0);   // enemies: held in the grid
  for (int i = 0; i < 200; ++i) add(9, i % 7 == 0);  // shots: query the grid
  for (int i = 0; i < 60; ++i) add(0, i % 3 == 0);   // a group touching itself
  for (int i = 0; i < 30; ++i) add(10, i % 4 == 0);  // a second group against the shots
  for (int i = 0; i < 4; ++i) add(3, i % 2 == 0);    // a tiny group
  // Turned and scaled holders with children on several layers.
  for (int h = 0; h < 4; ++h) {
    sky::GameObject* holder = w.create("HOLDER");
    holder->setPosition({r.range(-10.f, 10.f), r.range(-20.f, 20.f), 0});
    holder->setLocalEulerAngles({0, 0, 30.f * float(h)});
    holder->setLocalScale({1.f + 0.3f * float(h), 1, 1});
    for (int layer : {8, 9, 0}) add(layer, h % 2 == 1, holder);
  }
  scatter(r);
  // Stage-long volumes: larger than the grid allows, on the held, queried and self groups.
  firstLong = volumes.size();
  for (int layer : {8, 9, 0, 10}) {
    Volume v = add(layer, false);
    v.object->setPosition({r.range(-10.f, 10.f), 0, 0});
    static_cast<sky::BoxCollider*>(v.collider)->size = {4, 90, 1};
  }

  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    if (round > 0) scatter(r);
    if (round == 2) {
      // Far-away volumes stretch the grids: two that touch each other far off and one on a
      // held group; a broken placement never touches anything.
      volumes[0].object->setPosition({1e6f, 1e6f, 0});
      volumes[40].object->setPosition({1e6f, 1e6f, 0});
      volumes[240].object->setPosition({-3e5f, 2e5f, 0});
      volumes[241].object->setPosition({-3e5f, 2e5f, 0});
      volumes[5].object->setPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    }
    w.physics().step();
    PairSet want = expected();
    EXPECT_GT(want.size(), 20u);
    EXPECT_EQ(touching, want);
    EXPECT_EQ(w.physics().pairCount(), want.size());
  }
}

}  // namespace
