/*
 * Supplies the behaviour behind what a scene shows and plays: camera projection, drawable
 * components, text lookup, particle, animation and sound state. Each component lists its
 * persistent values by name through a FieldVisitor, while runtime state such as start times,
 * triggers and play counts stays out of those lists. No drawing or mixing happens here; the
 * methods change or report state. Effects and sounds keep no countdown: starting one stores the
 * world's clock, and whether it still plays is worked out from that stamp when asked. Components
 * reach the clock, screen size and texts through their world.
 */
#include "engine/display/display.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/display/text_table.h"

namespace sky {

static void rectFields(FieldVisitor& v, UiRect& r) {
  v.field("anchor", r.anchor);
  v.field("offset", r.offset);
  v.field("size", r.size);
}

// --- Camera ---

void Camera::fields(FieldVisitor& v) {
  // The range stays inside 0 to 180 degrees because the tangent of the half angle, which the
  // screen conversions multiply or divide by, is zero or unbounded at those ends.
  v.field("fieldOfView", fieldOfView, FieldRange{1, 179});
  v.field("nearClip", nearClip, FieldRange{0.001});
  v.field("farClip", farClip, FieldRange{0.01});
  v.field("depth", depth);
}

// The field of view is vertical, so x is also scaled by the aspect ratio. Screen y grows upwards:
// 0 maps to -1 at the bottom and the full height to 1 at the top. The middle of the screen gives
// the camera's forward axis.
void Camera::screenRay(Vec2 screen, Vec3& origin, Vec3& direction) const {
  Vec2 size = world().screenSize();
  float aspect = size.x / size.y;
  float t = tanOf(fieldOfView * 0.5f * kDegToRad);
  float nx = (screen.x / size.x) * 2.f - 1.f;
  float ny = (screen.y / size.y) * 2.f - 1.f;
  Vec3 local(nx * t * aspect, ny * t, 1.f);
  origin = object().position();
  direction = glm::normalize(object().rotation() * local);
}

// `distance` is depth along the forward axis, not length along the ray, so points away from the
// centre lie farther from the camera than `distance`. This makes it the inverse of worldToScreen,
// whose z is that same depth.
Vec3 Camera::screenToWorld(Vec2 screen, float distance) const {
  Vec2 size = world().screenSize();
  float aspect = size.x / size.y;
  float t = tanOf(fieldOfView * 0.5f * kDegToRad);
  float nx = (screen.x / size.x) * 2.f - 1.f;
  float ny = (screen.y / size.y) * 2.f - 1.f;
  // A point `distance` along the camera's forward axis, like a plane at that depth.
  Vec3 local(nx * t * aspect * distance, ny * t * distance, distance);
  return object().position() + object().rotation() * local;
}

Vec3 Camera::worldToScreen(Vec3 p) const {
  Vec2 size = world().screenSize();
  float aspect = size.x / size.y;
  float t = tanOf(fieldOfView * 0.5f * kDegToRad);
  Vec3 local = glm::inverse(object().rotation()) * (p - object().position());
  // At the camera's own depth the perspective division has no usable result, so all three values
  // come back as zero.
  if (std::fabs(local.z) < 1e-6f) return {0, 0, 0};
  float nx = local.x / (local.z * t * aspect);
  float ny = local.y / (local.z * t);
  // With a 90 degree field of view and a 584 x 1200 screen, the camera-space point (0, 5, 10)
  // gives ny = 0.5 and so (292, 900, 10). A negative z means the point is behind the camera; its x
  // and y are then mirrored.
  return {(nx + 1.f) * 0.5f * size.x, (ny + 1.f) * 0.5f * size.y, local.z};
}

// Left-handed with clip depth from -1 to 1, matching the +z forward axis used by the screen
// conversions.
Mat4 Camera::projection(float aspect) const {
  return glm::perspectiveLH_NO(fieldOfView * kDegToRad, aspect, nearClip, farClip);
}

// Built from position and rotation only, so the object's scale does not affect the view.
Mat4 Camera::view() const {
  Mat4 m = glm::mat4_cast(glm::inverse(object().rotation()));
  return m * glm::translate(Mat4(1), -object().position());
}

// --- drawables ---

void MeshRenderer::fields(FieldVisitor& v) {
  v.field("mesh", mesh);
  v.field("color", color);
  v.field("emission", emission);
  v.field("textureOffset", textureOffset);
  v.field("textureScale", textureScale);
  v.field("texture", texture);
  v.field("sortingLayer", sortingLayer);
  v.field("sortingOrder", sortingOrder);
  v.field("unlit", unlit);
}

void SpriteRenderer::fields(FieldVisitor& v) {
  v.field("sprite", sprite);
  v.field("color", color);
  v.field("size", size);
  v.field("billboard", billboard);
  v.field("sortingLayer", sortingLayer);
  v.field("sortingOrder", sortingOrder);
}

void TextDisplay::textFields(FieldVisitor& v) {
  v.field("text", text);
  v.field("textKey", textKey);
  v.field("color", color);
}

// The view may point into `text`, the text table or `scratch`, so use it before any of them
// changes or goes away. An unknown key falls back to `text`; a keyed text without a slot ignores
// `text`.
std::string_view TextDisplay::shownText(std::string& scratch) const {
  if (textKey.empty()) return text;
  const std::string* keyed = world().texts().find(textKey, world().language());
  if (!keyed) return text;
  if (keyed->find(kTextSlot) == std::string::npos) return *keyed;
  // A keyed text whose number is not set (yet) shows nothing rather than half a sentence.
  if (text.empty()) return text;
  scratch = fillTextSlot(*keyed, text);
  return scratch;
}

// Copies the result because the view may point into the local scratch string.
std::string TextDisplay::shownText() const {
  std::string scratch;
  return std::string(shownText(scratch));
}

void TextMesh::fields(FieldVisitor& v) {
  textFields(v);
  v.field("characterSize", characterSize);
  v.field("alignment", alignment, FieldRange{0, 2});
  v.field("sortingOrder", sortingOrder);
  v.field("wrapWidth", wrapWidth, FieldRange{0});
  v.field("fitSize", fitSize);
}

void UIText::fields(FieldVisitor& v) {
  textFields(v);
  v.field("fontSize", fontSize, FieldRange{1});
  v.field("alignment", alignment, FieldRange{0, 2});
  rectFields(v, rect);
  v.field("sortingOrder", sortingOrder);
}

void UIImage::fields(FieldVisitor& v) {
  v.field("sprite", sprite);
  v.field("color", color);
  v.field("fillMethod", fillMethod, FieldRange{0, 2});
  v.field("fillAmount", fillAmount, FieldRange{0, 1});
  v.field("fillOrigin", fillOrigin, FieldRange{0, 1});
  rectFields(v, rect);
  v.field("sortingOrder", sortingOrder);
  v.field("slice", slice, FieldRange{0, 0.5});
  v.field("sliceSize", sliceSize, FieldRange{0});
  v.field("raycastTarget", raycastTarget);
}

// Registers whatever `raycastTarget` says, so that flag can change while the image stays enabled.
void UIImage::onEnable() {
  world().addScreenTarget(this);
}

void UIImage::onDisable() {
  world().removeScreenTarget(this);
}

void UIGroup::fields(FieldVisitor& v) {
  rectFields(v, rect);
}

void LineRenderer::fields(FieldVisitor& v) {
  v.field("positions", positions);
  v.field("widthCurve", widthCurve);
  v.field("widthMultiplier", widthMultiplier);
  v.field("color", color);
  v.field("emission", emission);
  v.field("useWorldSpace", useWorldSpace);
  v.field("texture", texture);
  v.field("textureScale", textureScale);
  v.field("textureOffset", textureOffset);
  v.field("sortingLayer", sortingLayer);
  v.field("sortingOrder", sortingOrder);
}

// Curve values are spread evenly over t from 0 to 1 and joined linearly. For {0, 2, 1} with
// multiplier 0.5, t = 0.75 gives x = 1.5, i = 1, f = 0.5 and a width of 0.75.
float LineRenderer::widthAt(float t) const {
  if (widthCurve.empty()) return widthMultiplier;
  if (widthCurve.size() == 1) return widthCurve[0] * widthMultiplier;
  float x = clampf(t, 0, 1) * static_cast<float>(widthCurve.size() - 1);
  // At t = 1 the index must stop one short of the last value so that i + 1 exists; f is then 1 and
  // yields the last value. The subtraction cannot wrap, as shorter curves have already returned.
  size_t i = std::min(static_cast<size_t>(x), widthCurve.size() - 2);
  float f = x - static_cast<float>(i);
  return (widthCurve[i] + (widthCurve[i + 1] - widthCurve[i]) * f) * widthMultiplier;
}

// --- effects ---

void ParticleSystem::fields(FieldVisitor& v) {
  v.field("color", color);
  v.field("emission", emission);
  v.field("lifetime", lifetime, FieldRange{0});
  v.field("speed", speed);
  v.field("size", size, FieldRange{0});
  v.field("burst", burst, FieldRange{0});
  v.field("rate", rate, FieldRange{0});
  v.field("duration", duration, FieldRange{0});
  v.field("loop", loop);
  v.field("playOnEnable", playOnEnable);
}

void ParticleSystem::onEnable() {
  if (playOnEnable) play();
}

void ParticleSystem::play() {
  playing_ = true;
  // Uses scaled time, so a time scale of zero also holds the effect's progress. Playing again
  // restarts the count.
  startedAt_ = world().time().time;
}

void ParticleSystem::stop() {
  playing_ = false;
}

// Leaves `playing_` alone, so a looping effect that was playing still reports that it plays.
void ParticleSystem::clear() {
  ++clears_;
  startedAt_ = -1;
}

bool ParticleSystem::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  // Adds the lifetime so that particles emitted at the very end can live out: duration 1 and
  // lifetime 0.5 count as playing for 1.5 seconds.
  return world().time().time - startedAt_ < duration + lifetime;
}

void Animator::fields(FieldVisitor& v) {
  v.field("state", state);
  v.field("transitions", transitions);
}

// Transitions are "trigger:state" strings, and the first match wins whatever the current state is:
// "hit:Stagger" turns trigger "hit" into state "Stagger". The name is recorded even when nothing
// matches.
void Animator::setTrigger(std::string_view name) {
  triggers_.emplace_back(name);
  // The colon is part of the prefix so that "hit" does not match "hitHard:...".
  std::string prefix = std::string(name) + ":";
  for (const std::string& t : transitions)
    if (t.rfind(prefix, 0) == 0) {
      state = t.substr(prefix.size());
      break;
    }
}

// The pointer goes into the vector, so it must not be kept across an insertion.
static float* findValue(std::vector<std::pair<std::string, float>>& vals, std::string_view n) {
  for (auto& [k, v] : vals)
    if (k == n) return &v;
  return nullptr;
}

void Animator::setFloat(std::string_view name, float v) {
  if (float* p = findValue(values_, name))
    *p = v;
  else
    values_.emplace_back(std::string(name), v);
}

float Animator::getFloat(std::string_view name) const {
  for (auto& [k, v] : values_)
    if (k == name) return v;
  return 0.f;
}

// Floats, bools and integers share one store, so setting the same name through another type
// overwrites it. A name never set reads as 0 or false.
void Animator::setBool(std::string_view name, bool v) {
  setFloat(name, v ? 1.f : 0.f);
}
bool Animator::getBool(std::string_view name) const {
  return getFloat(name) != 0.f;
}
void Animator::setInteger(std::string_view name, int v) {
  setFloat(name, static_cast<float>(v));
}
void Animator::play(std::string_view stateName) {
  state = std::string(stateName);
}

void AudioSource::fields(FieldVisitor& v) {
  v.field("clip", clip);
  v.field("volume", volume, FieldRange{0, 1});
  v.field("loop", loop);
  v.field("playOnAwake", playOnAwake);
  v.field("mute", mute);
  v.field("clipLength", clipLength, FieldRange{0});
}

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() {
  playing_ = false;
}

void AudioSource::play() {
  playing_ = true;
  // Uses unscaled time, so slowing or stopping the game clock does not stretch a sound.
  startedAt_ = world().time().unscaledTime;
  ++plays_;
}

void AudioSource::stop() {
  playing_ = false;
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  // A clip that does not loop and has length 0 is reported as finished at once.
  return world().time().unscaledTime - startedAt_ < clipLength;
}

}  // namespace sky
