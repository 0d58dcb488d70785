// The display model: plain components that behaviours set and the front end draws or plays.
// Headless runs keep the same state without drawing anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace sky {

/// Meshes and sprites on this sorting layer or above are drawn over the interface layer (a craft
/// model shown on a panel), with a depth of their own and no fog.
inline constexpr int32_t kInterfaceSortingLayer = 100;
/// Interface elements of this sorting order or above are drawn over those meshes too (the black
/// screen of a scene change).
inline constexpr int32_t kAboveInterfaceMeshesOrder = 100;

/// A perspective camera; it looks along its object's forward axis.
class Camera : public Component {
  SKY_COMPONENT(Camera, "Camera")
 public:
  /// Vertical field of view in degrees.
  float fieldOfView = 60.f;
  float nearClip = 0.3f;
  float farClip = 1000.f;
  /// Drawing order among cameras (higher draws later, on top).
  int32_t depth = 0;
  void fields(FieldVisitor& v) override;

  /// Ray from the camera through a screen point (pixels, origin bottom-left): unit direction.
  void screenRay(Vec2 screen, Vec3& origin, Vec3& direction) const;
  /// World point on the ray through `screen`, `distance` in front of the camera.
  Vec3 screenToWorld(Vec2 screen, float distance) const;
  /// Screen point (pixels) of a world point; z is the distance in front of the camera.
  Vec3 worldToScreen(Vec3 world) const;
  Mat4 projection(float aspect) const;
  /// View matrix mapping world to camera space (x right, y up, z forward).
  Mat4 view() const;
};

/// A mesh from the mesh kit ("box", "wedge", "cylinder", "cone", "sphere", "quad") or a composite
/// model of the content catalogue, drawn in its material colour with emission.
class MeshRenderer : public Component {
  SKY_COMPONENT(MeshRenderer, "MeshRenderer")
 public:
  std::string mesh = "box";
  Color color{1, 1, 1, 1};
  Color emission{0, 0, 0, 1};
  /// Offset of texture coordinates (sheet animations, scrolling ground).
  Vec2 textureOffset{0};
  Vec2 textureScale{1};
  /// Texture name in the content catalogue ("" for plain colour).
  std::string texture;
  /// Drawing layer and order within it (higher draws later).
  int32_t sortingLayer = 0;
  int32_t sortingOrder = 0;
  bool unlit = false;
  void fields(FieldVisitor& v) override;
};

/// A flat image facing the camera or lying in its object's plane.
class SpriteRenderer : public Component {
  SKY_COMPONENT(SpriteRenderer, "SpriteRenderer")
 public:
  std::string sprite;
  Color color{1, 1, 1, 1};
  Vec2 size{1, 1};
  bool billboard = false;
  int32_t sortingLayer = 0;
  int32_t sortingOrder = 0;
  void fields(FieldVisitor& v) override;
};

/// What every text display shares: its text and colour, and an optional key of the world's text
/// table that gives the text in the current language.
class TextDisplay : public Component {
 public:
  static constexpr const char* kTypeName = "TextDisplay";
  /// The text shown when `textKey` is empty; with a key, what replaces the key's "{0}".
  std::string text;
  /// Key of the text table ("" for none).
  std::string textKey;
  Color color{1, 1, 1, 1};

  /// The text as drawn now: the keyed text in the world's language with "{0}" filled from `text`
  /// (nothing while `text` is empty), or `text` itself without a key (or when the table lacks
  /// the key). `scratch` holds the result
  /// when it has to be built.
  std::string_view shownText(std::string& scratch) const;
  /// The same as a new string.
  std::string shownText() const;

 protected:
  /// Lists text, textKey and color.
  void textFields(FieldVisitor& v);
};

/// Text placed in the world (labels over the stage).
class TextMesh : public TextDisplay {
  SKY_COMPONENT(TextMesh, "TextMesh")
 public:
  float characterSize = 1.f;
  /// 0 left, 1 centre, 2 right.
  int32_t alignment = 1;
  int32_t sortingOrder = 0;
  /// Width in the object's own units at which lines wrap (between words, or between any two
  /// characters of CJK text); 0 keeps each line whole.
  float wrapWidth = 0.f;
  /// The box the text may fill, in the object's own units, around its anchor as its alignment
  /// places the lines (x from the anchor for left-aligned text, to it for right-aligned, centred
  /// otherwise; y centred). A text that would leave it (the player's larger text size, a long
  /// language) shrinks into it. 0 in x or y: no box, the text is drawn at its size.
  Vec2 fitSize{0};
  void fields(FieldVisitor& v) override;
};

/// Placement of an interface element, in pixels of the 584 × 1200 reference screen, inside its
/// container: the box of the nearest ancestor that lays out its children (a UIImage or UIGroup),
/// or the screen. `anchor` is a point of the container (0..1), `offset` moves from it, `size` is
/// the box; a size of 0 or less in x or y is the container's size plus that amount (0 fills it).
/// The local scales of the element's object and of its ancestors scale the box (and the offsets
/// of the elements inside it), so a panel scales as one piece (see ui_layout.h).
struct UiRect {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 offset{0};
  Vec2 size{100, 40};
};

/// Interface text in screen space. It wraps at the box width (between words, or between any two
/// characters of CJK text) and shrinks when it would still leave its box, so no text spills out
/// of its panel in any language.
class UIText : public TextDisplay {
  SKY_COMPONENT(UIText, "UIText")
 public:
  float fontSize = 32.f;
  /// 0 left, 1 centre, 2 right.
  int32_t alignment = 1;
  UiRect rect;
  int32_t sortingOrder = 0;
  void fields(FieldVisitor& v) override;
};

/// Interface image or panel in screen space; `fillAmount` cuts it (fill bars).
class UIImage : public Component {
  SKY_COMPONENT(UIImage, "UIImage")
 public:
  /// Image name: "" plain colour, "art/NAME" the content's vector art (content/art/NAME.svg),
  /// other names as for mesh textures.
  std::string sprite;
  Color color{1, 1, 1, 1};
  /// 0 horizontal (from the left), 1 vertical (from the bottom), 2 radial.
  int32_t fillMethod = 0;
  float fillAmount = 1.f;
  /// The edge a horizontal or vertical fill grows from: 0 the left (bottom), 1 the right (top).
  int32_t fillOrigin = 0;
  UiRect rect;
  int32_t sortingOrder = 0;
  /// Nine-slice drawing: the fraction of the image on each side (0 .. 0.5) that keeps its shape,
  /// drawn `sliceSize` reference pixels wide, while the middle stretches. 0: the whole image
  /// stretches. A sliced image fills by its width (or height) rather than by cutting.
  float slice = 0.f;
  float sliceSize = 0.f;
  /// The element takes touches: the pointer over its box goes to its object (before any object
  /// in the stage behind it).
  bool raycastTarget = false;
  void fields(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;
};

/// A layout box that draws nothing: the container of the interface elements below it.
class UIGroup : public Component {
  SKY_COMPONENT(UIGroup, "UIGroup")
 public:
  UiRect rect;
  void fields(FieldVisitor& v) override;
};

/// A line through points, its width following a curve along its length.
class LineRenderer : public Component {
  SKY_COMPONENT(LineRenderer, "LineRenderer")
 public:
  std::vector<Vec3> positions;
  /// Width at evenly spaced points along the line (one value: constant width).
  std::vector<float> widthCurve{1.f};
  float widthMultiplier = 1.f;
  Color color{1, 1, 1, 1};
  Color emission{0, 0, 0, 1};
  bool useWorldSpace = true;
  /// Texture laid along the line (u along its length, v across), "" for plain colour.
  std::string texture;
  Vec2 textureScale{1};
  Vec2 textureOffset{0};
  /// Drawing layer and order within it (higher draws later).
  int32_t sortingLayer = 0;
  int32_t sortingOrder = 0;
  void fields(FieldVisitor& v) override;
  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPositionCount(int n) { positions.resize(n < 0 ? 0 : n); }
  /// Width at fraction t (0..1) along the line.
  float widthAt(float t) const;
};

/// A particle effect that the front end simulates and draws while it plays.
class ParticleSystem : public Component {
  SKY_COMPONENT(ParticleSystem, "ParticleSystem")
 public:
  Color color{1, 0.7f, 0.2f, 1};
  Color emission{1, 0.5f, 0.1f, 1};
  float lifetime = 0.6f;
  float speed = 4.f;
  float size = 0.4f;
  int32_t burst = 20;
  float rate = 0.f;  // particles per second while playing
  float duration = 0.5f;
  bool loop = false;
  bool playOnEnable = true;
  void fields(FieldVisitor& v) override;
  void onEnable() override;
  void play();
  void stop();
  void clear();
  bool isPlaying() const;
  /// Game time the effect last started, and how many clears it has seen (for the front end).
  double startedAt() const { return startedAt_; }
  uint32_t clearCount() const { return clears_; }

 private:
  bool playing_ = false;
  double startedAt_ = -1;
  uint32_t clears_ = 0;
};

/// Animation player: named triggers, bools, floats and the current state name. A scene can give
/// it tracks (state name, duration, next state) so state changes are data.
class Animator : public Component {
  SKY_COMPONENT(Animator, "Animator")
 public:
  std::string state = "Idle";
  /// Transitions "TRIGGER:STATE" that a trigger follows.
  std::vector<std::string> transitions;
  void fields(FieldVisitor& v) override;
  void setTrigger(std::string_view name);
  void setBool(std::string_view name, bool v);
  bool getBool(std::string_view name) const;
  void setFloat(std::string_view name, float v);
  float getFloat(std::string_view name) const;
  void setInteger(std::string_view name, int v);
  void play(std::string_view stateName);
  /// Triggers set so far (for tests and the front end).
  const std::vector<std::string>& triggers() const { return triggers_; }

 private:
  std::vector<std::string> triggers_;
  std::vector<std::pair<std::string, float>> values_;
};

/// A sound player: a clip of the content catalogue, looping music or restarting effects.
class AudioSource : public Component {
  SKY_COMPONENT(AudioSource, "AudioSource")
 public:
  std::string clip;
  float volume = 1.f;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  /// Length of the clip in seconds (set by the content or the mixer; used headless).
  float clipLength = 1.f;
  void fields(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;
  /// Plays from the start (a playing sound restarts).
  void play();
  void stop();
  bool isPlaying() const;
  /// Starts counted by the mixer (each play() increments it).
  uint32_t playCount() const { return plays_; }
  double startedAt() const { return startedAt_; }

 private:
  bool playing_ = false;
  double startedAt_ = 0;
  uint32_t plays_ = 0;
};

}  // namespace sky
