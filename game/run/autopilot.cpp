#include "game/run/autopilot.h"

#include <cmath>
#include <string_view>

#include "engine/core/world.h"
#include "engine/display/display.h"

using namespace sky;

namespace {
constexpr float kTouchDistance = 22.f;  // the steering reads the finger at this distance
constexpr float kMaxPixelsPerTick = 28.f;
// Enemy shots to dodge, and what is worth collecting.
constexpr std::string_view kThreatTags[] = {"EP_MISSLE", "EP_MISSLE_HIDE"};
constexpr std::string_view kPickupTags[] = {"COIN",   "ITEM",     "ITEM_1",
                                            "ITEM_2", "ITEM_POW", "ITEM_LIFE"};
// The spots the pilot weighs lie within this distance of the craft body.
constexpr float kSearchRadius = 5.f;
constexpr float kPredict[] = {0.f, 0.12f, 0.25f, 0.4f, 0.6f};
// Band of the screen's height (from the bottom) the pilot keeps the craft in.
constexpr float kScreenLow = 0.12f;
constexpr float kScreenHigh = 0.4f;

uint64_t key(const GameObject* o) {
  return (uint64_t(o->id().index) << 32) | o->id().generation;
}

float flatDistance(Vec3 a, Vec3 b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

void Autopilot::observe(World& world) {
  shots_.clear();
  enemies_.clear();
  pickups_.clear();
  float dt = world.time().deltaTime;
  // One pass over the scene; what the pilot looks at is told apart by tag.
  for (GameObject* o : world.objects()) {
    if (!o || !o->activeInHierarchy()) continue;
    const std::string& tag = o->tag();
    std::vector<GameObject*>* list = nullptr;
    for (std::string_view t : kThreatTags)
      if (tag == t) list = &shots_;
    if (tag == std::string_view("ENEMY_PLANE")) list = &enemies_;
    for (std::string_view t : kPickupTags)
      if (tag == t) list = &pickups_;
    if (!list) continue;
    list->push_back(o);
    Vec3 p = o->position();
    auto it = tracks_.find(key(o));
    if (it == tracks_.end()) {
      tracks_.emplace(key(o), Track{p, Vec3(0), frame_});
    } else {
      if (dt > 1e-6f) it->second.velocity = (p - it->second.position) / dt;
      it->second.position = p;
      it->second.seenFrame = frame_;
    }
  }
}

void Autopilot::predictThreats(Vec3 around) {
  threats_.clear();
  auto add = [&](const GameObject* o, float radius, float weight) {
    auto it = tracks_.find(key(o));
    Vec3 v = it == tracks_.end() ? Vec3(0) : it->second.velocity;
    Vec3 p = o->position();
    for (float t : kPredict) {
      Vec3 q = p + v * t;
      // Only what can reach a spot the pilot considers this frame.
      if (flatDistance(q, around) > kSearchRadius + radius) continue;
      threats_.push_back(Threat{q, radius, weight * (1.f - t)});
    }
  };
  for (const GameObject* s : shots_) add(s, 1.6f, 10.f);
  for (const GameObject* e : enemies_) add(e, 2.6f, 14.f);
}

float Autopilot::danger(Vec3 at) const {
  float d = 0;
  for (const Threat& t : threats_) {
    float dist = flatDistance(at, t.position);
    if (dist < t.radius) d += t.weight * (t.radius - dist) / t.radius;
  }
  return d;
}

float Autopilot::reward(Vec3 at, Vec3 from) const {
  float r = 0;
  for (const GameObject* p : pickups_) {
    float dist = flatDistance(at, p->position());
    if (dist < 10.f) r += 1.5f / (1.f + dist);
  }
  // Line up under enemies ahead so that the guns hit them; drift toward the nearest one when
  // none is lined up (the last parts of a boss may stand at the far side).
  float nearest = -1.f;
  for (const GameObject* e : enemies_) {
    Vec3 ep = e->position();
    float ahead = ep.z - at.z;
    if (ahead < 3.f || ahead > 30.f) continue;
    float dx = std::fabs(ep.x - at.x);
    if (dx < 2.f) r += 0.6f * (2.f - dx);
    if (nearest < 0 || dx < nearest) nearest = dx;
  }
  if (nearest > 0) r -= 0.1f * nearest;
  // Prefer small moves and the middle of the band.
  r -= 0.08f * flatDistance(at, from) + 0.03f * std::fabs(at.x);
  return r;
}

void Autopilot::drive(World& world) {
  ++frame_;
  Camera* cam = world.mainCamera();
  GameObject* ctrl = world.find("PLAYER_CTRL");
  GameObject* body = world.find("PLAYER_PLANE");
  Vec2 screen = world.screenSize();
  if (!cam || !ctrl || !body) {
    // Nothing to fly (result panels, other scenes): keep the finger down where it is.
    if (!holding_) last_ = PointerSample{true, {screen.x * 0.5f, screen.y * 0.3f}};
    holding_ = true;
    world.input().setPointer(last_.pressed, last_.position);
    return;
  }

  observe(world);
  for (auto it = tracks_.begin(); it != tracks_.end();)
    it = it->second.seenFrame + 30 < frame_ ? tracks_.erase(it) : std::next(it);

  // Choose the best nearby spot for the craft body, staying in the lower part of the screen.
  Vec3 here = body->position();
  predictThreats(here);
  Vec3 best = here;
  float bestScore = -1e9f;
  for (float dz = -3.f; dz <= 3.01f; dz += 1.f) {
    // Height on screen of this row of spots (the camera does not roll, so x hardly matters).
    float sy = cam->worldToScreen(Vec3(here.x, here.y, here.z + dz)).y / screen.y;
    float off = sy < kScreenLow ? kScreenLow - sy : (sy > kScreenHigh ? sy - kScreenHigh : 0.f);
    for (float dx = -4.f; dx <= 4.01f; dx += 0.5f) {
      Vec3 c(clampf(here.x + dx, -kSideLimit, kSideLimit), here.y, here.z + dz);
      float s = reward(c, here) - danger(c) - 40.f * off;
      if (s > bestScore) {
        bestScore = s;
        best = c;
      }
    }
  }

  // Steer the target so that the body glides toward the chosen spot.
  Vec3 target = ctrl->position();
  Vec3 want = best - body->position();
  Vec3 aim = (body->position() + want) - target;

  if (!holding_) {
    last_ = PointerSample{true, {screen.x * 0.5f, screen.y * 0.35f}};
    holding_ = true;
    world.input().setPointer(true, last_.position);
    return;
  }
  // Screen motion that moves the finger's world point by (aim.x, aim.z / 1.2).
  Vec2 p = last_.position;
  Vec3 w0 = cam->screenToWorld(p, kTouchDistance);
  Vec3 wx = cam->screenToWorld(p + Vec2(10, 0), kTouchDistance) - w0;
  Vec3 wy = cam->screenToWorld(p + Vec2(0, 10), kTouchDistance) - w0;
  float a = wx.x / 10, b = wy.x / 10, c = wx.z / 10, d = wy.z / 10;
  float det = a * d - b * c;
  Vec2 move(0);
  if (std::fabs(det) > 1e-9f) {
    float gx = aim.x, gz = aim.z / 1.2f;
    move = Vec2((d * gx - b * gz) / det, (-c * gx + a * gz) / det);
  }
  float len = glm::length(move);
  if (len > kMaxPixelsPerTick) move *= kMaxPixelsPerTick / len;
  Vec2 next = p + move;
  // Re-grab near the screen's edge: lift for one tick and press again in the middle.
  const float margin = 24.f;
  if (next.x < margin || next.y < margin || next.x > screen.x - margin ||
      next.y > screen.y - margin) {
    last_ = PointerSample{false, p};
    holding_ = false;
    world.input().setPointer(false, p);
    return;
  }
  last_ = PointerSample{true, next};
  world.input().setPointer(true, next);
}
