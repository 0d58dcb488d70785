#include "game/run/autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/physics/collider.h"
#include "game/presentation/rescue_town.h"

using namespace sky;

namespace {
constexpr float kTouchDistance = 22.f;  // the steering reads the finger at this distance
constexpr float kMaxPixelsPerTick = 28.f;
// Enemy shots to dodge, and what is worth collecting.
constexpr std::string_view kThreatTags[] = {"EP_MISSLE", "EP_MISSLE_HIDE"};
constexpr std::string_view kEnemyTag = "ENEMY_PLANE";
constexpr std::string_view kPickupTags[] = {"COIN",   "ITEM",     "ITEM_1",
                                            "ITEM_2", "ITEM_POW", "ITEM_LIFE"};
// The spots the pilot weighs: a grid of rows ahead and behind the craft body.
constexpr float kRowStep = 1.f, kRowReach = 3.f;     // 7 rows
constexpr float kSpotStep = 0.5f, kSpotReach = 4.f;  // 17 spots a row
constexpr int kRows = 7, kColumns = 17;
// Threats count when they can reach a spot within this distance of the craft body.
constexpr float kSearchRadius = 5.f;
constexpr float kPredict[] = {0.f, 0.12f, 0.25f, 0.4f, 0.6f};
constexpr float kShotRadius = 1.6f, kShotWeight = 10.f;
constexpr float kBodyRadius = 2.6f, kBodyWeight = 14.f;
// Pickups are wanted within this distance; enemies are lined up with this far ahead.
constexpr float kPickupReach = 10.f;
constexpr float kAheadMin = 3.f, kAheadMax = 30.f, kLineUp = 2.f;
// An enemy this close above the end volume, or this far out to the side (the side walls are end
// volumes too), is about to slip past; chasing it is worth this much per unit of line-up. A person
// to rescue is worth this much at the spot over them.
constexpr float kStragglerReach = 14.f, kStragglerSide = 4.f, kStragglerWorth = 5.f;
constexpr float kRescueReach = 14.f, kRescueWorth = 6.f, kRescueHover = 1.5f;
// What the pilot looks at around the craft: as far as a fast shot flies in the looked-ahead
// time, and the enemies ahead that it lines up with.
constexpr float kLookSide = 24.f, kLookBehind = 20.f, kLookAhead = kAheadMax + kRowReach + 1.f;
// Band of the screen's height (from the bottom) the pilot keeps the craft in.
constexpr float kScreenLow = 0.12f;
constexpr float kScreenHigh = 0.4f;
// The main camera is looked up again this often (it may change with the scene).
constexpr int64_t kCameraRefresh = 90;

enum class Kind { None, Shot, Enemy, Pickup };

Kind kindOf(const std::string& tag) {
  for (std::string_view t : kThreatTags)
    if (tag == t) return Kind::Shot;
  if (tag == kEnemyTag) return Kind::Enemy;
  for (std::string_view t : kPickupTags)
    if (tag == t) return Kind::Pickup;
  return Kind::None;
}

// How much a pickup is worth to the pilot: a missile item is a kill in a kill-count stage (only
// guided-missile kills count there), so it is worth more than a coin; so is a life.
float worthOf(const std::string& tag) {
  if (tag == "ITEM" || tag == "ITEM_1" || tag == "ITEM_2") return 4.f;
  if (tag == "ITEM_LIFE" || tag == "ITEM_POW") return 2.f;
  return 1.f;
}

uint64_t key(const GameObject* o) {
  return (uint64_t(o->id().index) << 32) | o->id().generation;
}
}  // namespace

Autopilot::Autopilot(uint64_t seed) : random_(seed * 0x9E3779B97F4A7C15ull + 0x5EED) {
  // The pilot's style: plans again every one to four frames (11 to 44 ms), aims a few hundredths
  // of a unit off, and takes any safe move within a few hundredths of the best one's score.
  reactMin_ = random_.range(1, 3);
  reactMax_ = reactMin_ + random_.range(0, 3);
  jitter_ = random_.range(0.02f, 0.08f);
  tol_ = random_.range(0.02f, 0.06f);
  // Scratch sized for a busy screen, so that flying does not allocate.
  near_.reserve(1024);
  seen_.reserve(512);
  seenBefore_.reserve(512);
  threats_.reserve(2048);
  pickups_.reserve(256);
  enemies_.reserve(256);
}

bool Autopilot::findCraft(World& world) {
  // Looked up by name once, and again only when what was found is gone or switched off.
  auto fresh = [&](ObjRef& ref, const char* name) {
    GameObject* o = ref.get();
    if (!o || !o->activeInHierarchy()) {
      o = world.find(name);
      ref = o;
    }
    return o != nullptr;
  };
  const bool craft = fresh(ctrl_, "PLAYER_CTRL") && fresh(body_, "PLAYER_PLANE");
  GameObject* camObject = cameraObject_.get();
  if (!camObject || !camObject->activeInHierarchy() || frame_ % kCameraRefresh == 0) {
    camera_ = world.mainCamera();
    cameraObject_ = camera_ ? &camera_->object() : nullptr;
  }
  return craft && camera_;
}

void Autopilot::observe(World& world, Vec3 here) {
  near_.clear();
  rescues_.clear();
  stragglers_.clear();
  float endZ = -1e9f;
  if (starSeeking_) {
    GameObject* end = end_.get();
    if (!end || !end->activeInHierarchy()) end_ = end = world.find("EP_END");
    if (end) endZ = end->position().z;
  }
  const Aabb region{Vec3(here.x - kLookSide, -1e9f, here.z - kLookBehind),
                    Vec3(here.x + kLookSide, 1e9f, here.z + kLookAhead)};
  world.physics().nearby(region, near_);
  // One entry per object (an object may carry several volumes), sorted for the velocity look-up.
  seen_.clear();
  for (Collider* c : near_) {
    // A volume stands for the nearest of its object and that object's parents that carries one
    // of the tags (a composite enemy's volumes sit on its parts).
    const GameObject* o = &c->object();
    if (starSeeking_) {
      const Rescue* person = o->get<Rescue>();
      if (person && !person->rescued) {
        rescues_.push_back(Point{o->position().x, o->position().z});
        continue;
      }
    }
    for (int up = 0; o && up < 4 && kindOf(o->tag()) == Kind::None; ++up) o = o->parent();
    if (o && kindOf(o->tag()) != Kind::None) seen_.push_back(Seen{key(o), Vec3(0)});
  }
  std::sort(seen_.begin(), seen_.end());
  seen_.erase(std::unique(seen_.begin(), seen_.end(),
                          [](const Seen& a, const Seen& b) { return a.key == b.key; }),
              seen_.end());

  const double now = world.time().time;
  const float dt = static_cast<float>(now - seenBeforeAt_);
  threats_.clear();
  pickups_.clear();
  enemies_.clear();
  for (Seen& s : seen_) {
    GameObject* o = world.resolve(ObjectId{uint32_t(s.key >> 32), uint32_t(s.key)});
    const Vec3 p = o->position();
    s.position = p;
    const Kind kind = kindOf(o->tag());
    if (kind == Kind::Pickup) {
      pickups_.push_back(Pickup{p.x, p.z, worthOf(o->tag())});
      continue;
    }
    if (kind == Kind::Enemy) {
      enemies_.push_back(Point{p.x, p.z});
      if (starSeeking_ && p.z > endZ &&
          (p.z - endZ < kStragglerReach || std::fabs(p.x) > kStragglerSide))
        stragglers_.push_back(Point{p.x, p.z});
    }
    // Where the shot or body will be: its velocity since the last look.
    Vec3 v(0);
    auto before = std::lower_bound(seenBefore_.begin(), seenBefore_.end(), s);
    if (before != seenBefore_.end() && before->key == s.key && dt > 1e-6f)
      v = (p - before->position) / dt;
    const float radius = kind == Kind::Shot ? kShotRadius : kBodyRadius;
    const float weight = kind == Kind::Shot ? kShotWeight : kBodyWeight;
    const float reach = kSearchRadius + radius;
    for (float t : kPredict) {
      const float x = p.x + v.x * t, z = p.z + v.z * t;
      // Only what can reach a spot the pilot considers.
      const float dx = x - here.x, dz = z - here.z;
      if (dx * dx + dz * dz > reach * reach) continue;
      threats_.push_back(Threat{x, z, radius, weight * (1.f - t)});
    }
  }
  seenBefore_.swap(seen_);
  seenBeforeAt_ = now;
}

float Autopilot::danger(float x, float z) const {
  float d = 0;
  for (const Threat& t : threats_) {
    const float dx = x - t.x, dz = z - t.z;
    const float d2 = dx * dx + dz * dz;
    if (d2 < t.radius * t.radius) d += t.weight * (t.radius - std::sqrt(d2)) / t.radius;
  }
  return d;
}

float Autopilot::reward(float x, float z, Vec3 from) const {
  float r = 0;
  for (const Pickup& p : pickups_) {
    const float dx = x - p.x, dz = z - p.z;
    const float d2 = dx * dx + dz * dz;
    if (d2 < kPickupReach * kPickupReach) r += 1.5f * p.worth / (1.f + std::sqrt(d2));
  }
  // Line up under enemies ahead so that the guns hit them; drift toward the nearest one when
  // none is lined up (the last parts of a boss may stand at the far side).
  float nearest = -1.f;
  for (const Point& e : enemies_) {
    const float ahead = e.z - z;
    if (ahead < kAheadMin || ahead > kAheadMax) continue;
    const float dx = std::fabs(e.x - x);
    if (dx < kLineUp) r += 0.6f * (kLineUp - dx);
    if (nearest < 0 || dx < nearest) nearest = dx;
  }
  if (nearest > 0) r -= 0.1f * nearest;
  // An enemy about to leave the screen: get under it while there is time for a burst.
  for (const Point& e : stragglers_) {
    const float ahead = e.z - z, dx = std::fabs(e.x - x);
    if (ahead > 0.5f && dx < kLineUp) r += kStragglerWorth * (kLineUp - dx);
  }
  // A person waiting for rescue: hover over them until the bar is full.
  for (const Point& p : rescues_) {
    const float dx = x - p.x, dz = z - p.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    if (d < kRescueHover)
      r += kRescueWorth;
    else if (d < kRescueReach)
      r += kRescueWorth * kRescueHover / (1.f + d);
  }
  // Prefer small moves and the middle of the band.
  const float mx = x - from.x, mz = z - from.z;
  r -= 0.08f * std::sqrt(mx * mx + mz * mz) + 0.03f * std::fabs(x);
  return r;
}

void Autopilot::plan(World& world, Vec3 here) {
  observe(world, here);
  const Vec2 screen = world.screenSize();
  // Every spot's score; the safe ones (no danger at all) are remembered too.
  std::array<float, kRows * kColumns> score;
  std::array<bool, kRows * kColumns> clear, safe;
  // The danger of every spot at once: each threat adds to the few spots within its reach, rather
  // than every spot looking at every threat.
  std::array<float, kColumns> spotX;
  for (int col = 0; col < kColumns; ++col)
    spotX[size_t(col)] =
        clampf(here.x - kSpotReach + kSpotStep * float(col), -kSideLimit, kSideLimit);
  std::array<float, kRows * kColumns> risk{};
  const float z0 = here.z - kRowReach;
  for (const Threat& t : threats_) {
    const int r0 = std::max(0, int(std::ceil((t.z - t.radius - z0) / kRowStep)));
    const int r1 = std::min(kRows - 1, int(std::floor((t.z + t.radius - z0) / kRowStep)));
    for (int row = r0; row <= r1; ++row) {
      const float dz = z0 + kRowStep * float(row) - t.z;
      for (int col = 0; col < kColumns; ++col) {
        const float dx = spotX[size_t(col)] - t.x;
        if (dx > t.radius) break;  // the columns only go further right
        const float d2 = dx * dx + dz * dz;
        if (d2 < t.radius * t.radius)
          risk[size_t(row * kColumns + col)] += t.weight * (t.radius - std::sqrt(d2)) / t.radius;
      }
    }
  }
  int best = 0;
  for (int row = 0; row < kRows; ++row) {
    const float dz = -kRowReach + kRowStep * float(row);
    // Height on screen of this row of spots (the camera does not roll, so x hardly matters).
    const float sy = camera_->worldToScreen(Vec3(here.x, here.y, here.z + dz)).y / screen.y;
    const float off =
        sy < kScreenLow ? kScreenLow - sy : (sy > kScreenHigh ? sy - kScreenHigh : 0.f);
    for (int col = 0; col < kColumns; ++col) {
      const float x = spotX[size_t(col)], z = here.z + dz;
      const int i = row * kColumns + col;
      const float d = risk[size_t(i)];
      score[size_t(i)] = reward(x, z, here) - d - 40.f * off;
      clear[size_t(i)] = d == 0.f;
      if (score[size_t(i)] > score[size_t(best)]) best = i;
    }
  }
  // A spot is safe when it and the spots around it are clear of every threat.
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) {
      bool ok = true;
      for (int r = std::max(0, row - 1); r <= std::min(kRows - 1, row + 1); ++r)
        for (int c = std::max(0, col - 1); c <= std::min(kColumns - 1, col + 1); ++c)
          ok = ok && clear[size_t(r * kColumns + c)];
      safe[size_t(row * kColumns + col)] = ok;
    }
  // Like a player, any of the safe moves about as good as the best one will do, and a move once
  // chosen is kept while it stays one of them.
  int chosen = best;
  if (hasGoal_ && safe[size_t(best)]) {
    const Vec3 kept = cameraObject_->position() + goal_;
    const float x = clampf(kept.x, -kSideLimit, kSideLimit);
    const float sy = camera_->worldToScreen(Vec3(x, here.y, kept.z)).y / screen.y;
    const float off =
        sy < kScreenLow ? kScreenLow - sy : (sy > kScreenHigh ? sy - kScreenHigh : 0.f);
    const float d = danger(x, kept.z);
    if (d == 0.f && reward(x, kept.z, here) - 40.f * off >= score[size_t(best)] - tol_) return;
  }
  if (safe[size_t(best)]) {
    const float kAsGood = tol_;
    int candidates = 0;
    for (int i = 0; i < kRows * kColumns; ++i)
      if (safe[size_t(i)] && score[size_t(i)] >= score[size_t(best)] - kAsGood) ++candidates;
    int pick = random_.range(0, candidates);
    for (int i = 0; i < kRows * kColumns; ++i)
      if (safe[size_t(i)] && score[size_t(i)] >= score[size_t(best)] - kAsGood && pick-- == 0) {
        chosen = i;
        break;
      }
  }
  const float dz = -kRowReach + kRowStep * float(chosen / kColumns);
  const float dx = -kSpotReach + kSpotStep * float(chosen % kColumns);
  Vec3 spot(clampf(here.x + dx, -kSideLimit, kSideLimit), here.y, here.z + dz);
  // The aim is a little off, where that does not lead into a threat.
  const Vec3 off(random_.range(-jitter_, jitter_), 0.f, random_.range(-jitter_, jitter_));
  const Vec3 aimed(clampf(spot.x + off.x, -kSideLimit, kSideLimit), spot.y, spot.z + off.z);
  if (danger(aimed.x, aimed.z) <= danger(spot.x, spot.z)) spot = aimed;
  goal_ = spot - cameraObject_->position();
  hasGoal_ = true;
}

bool Autopilot::want(World& world, Vec3& spotFromCamera) {
  ++frame_;
  if (!findCraft(world)) {
    hasGoal_ = false;
    return false;
  }
  if (!hasGoal_ || --untilPlan_ <= 0) {
    plan(world, body_.get()->position());
    untilPlan_ = random_.range(reactMin_, reactMax_ + 1);
  }
  spotFromCamera = goal_;
  return true;
}

Vec3 Autopilot::craftTarget() const {
  const GameObject* ctrl = ctrl_.get();
  return ctrl ? ctrl->position() : Vec3(0);
}

Vec3 Autopilot::cameraPosition() const {
  const GameObject* cam = cameraObject_.get();
  return cam ? cam->position() : Vec3(0);
}

Vec2 Autopilot::screenMoveFor(Vec2 at, Vec3 aim) const {
  if (!camera_) return Vec2(0);
  // Screen motion that moves the finger's world point by (aim.x, aim.z / 1.2).
  const Vec3 w0 = camera_->screenToWorld(at, kTouchDistance);
  const Vec3 wx = camera_->screenToWorld(at + Vec2(10, 0), kTouchDistance) - w0;
  const Vec3 wy = camera_->screenToWorld(at + Vec2(0, 10), kTouchDistance) - w0;
  const float a = wx.x / 10, b = wy.x / 10, c = wx.z / 10, d = wy.z / 10;
  const float det = a * d - b * c;
  if (std::fabs(det) <= 1e-9f) return Vec2(0);
  const float gx = aim.x, gz = aim.z / 1.2f;
  return Vec2((d * gx - b * gz) / det, (-c * gx + a * gz) / det);
}

void Autopilot::drive(World& world) {
  ++frame_;
  const Vec2 screen = world.screenSize();
  if (!findCraft(world)) {
    // Nothing to fly (result panels, other scenes): keep the finger down where it is.
    if (!holding_) last_ = PointerSample{true, {screen.x * 0.5f, screen.y * 0.3f}};
    holding_ = true;
    hasGoal_ = false;
    world.input().setPointer(last_.pressed, last_.position);
    return;
  }
  GameObject* ctrl = ctrl_.get();
  GameObject* body = body_.get();

  // Plans again once its reaction delay is over; in between it flies to the spot it chose.
  if (!hasGoal_ || --untilPlan_ <= 0) {
    plan(world, body->position());
    untilPlan_ = random_.range(reactMin_, reactMax_ + 1);
  }
  const Vec3 best = cameraObject_->position() + goal_;

  // Steer the target so that the body glides toward the chosen spot.
  const Vec3 aim = best - ctrl->position();

  if (!holding_) {
    last_ = PointerSample{true, {screen.x * 0.5f, screen.y * 0.35f}};
    holding_ = true;
    world.input().setPointer(true, last_.position);
    return;
  }
  const Vec2 p = last_.position;
  Vec2 move = screenMoveFor(p, aim);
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
