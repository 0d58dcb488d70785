// "FRONTEND_TEST": a small scene that shows every kind of drawable and plays sounds, for checking
// the front end by eye and in screenshots.
#include <cmath>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/display/format.h"
#include "frontend/frontend.h"

namespace sky::frontend {
namespace {

/// Drives the demo: the craft circles (or follows the pointer while it is held), the bar fills
/// and empties, a touch sets off a burst with a sound, and a counter shows "N0" numbers.
class FrontendDemo : public Component {
  SKY_COMPONENT(FrontendDemo, "FrontendDemo")
 public:
  // Filled in by buildScene() after the component is added, so update() tests each reference
  // before using it.
  ObjRef craft, ground, bar, ring, wave, burst, counter;
  Ref<AudioSource> shotSound, boomSound;

  void update() override {
    const float t = static_cast<float>(world().time().time);
    Input& in = world().input();
    Camera* cam = world().mainCamera();
    if (GameObject* c = craft.get()) {
      // z swings twice as fast as x, which draws a figure of eight 10 units wide and 8 deep.
      Vec3 target{std::sin(t * 0.9f) * 5.f, 2.f, std::sin(t * 1.8f) * 4.f};
      if (in.pointerHeld() && cam) {
        // 28 is the camera's height of 30 less the craft's 2. The camera is tilted, so the height
        // of the result is dropped and 2 put in its place.
        Vec3 p = cam->screenToWorld(in.pointerPosition(), 28.f);
        target = {p.x, 2.f, p.z};
      }
      // The speed limit of 25 units a second makes the craft fly to a distant pointer instead of
      // jumping there.
      Vec3 pos = moveTowards(c->position(), target, 25.f * deltaTime());
      // The bank comes from the gap left after this step: 8 degrees per unit, reaching the 35
      // degree limit at 4.375 units. It returns to level once the craft has caught up with its
      // target.
      float bank = clampf((target.x - pos.x) * -8.f, -35.f, 35.f);
      c->setPosition(pos);
      c->setEulerAngles({0, 0, bank});
    }
    // One unit of offset is a whole repeat of the texture, so the wrap every 4 seconds does not
    // show, and the value stays small enough to keep its precision.
    if (GameObject* g = ground.get())
      if (auto* m = g->get<MeshRenderer>()) m->textureOffset.y = std::fmod(t * 0.25f, 1.f);
    // The sine is moved from -1..1 to 0..1, the range a fill amount takes.
    if (GameObject* b = bar.get())
      if (auto* img = b->get<UIImage>()) img->fillAmount = 0.5f + 0.5f * std::sin(t);
    if (GameObject* r = ring.get())
      if (auto* img = r->get<UIImage>()) img->fillAmount = std::fmod(t * 0.3f, 1.f);
    if (GameObject* w = wave.get())
      if (auto* line = w->get<LineRenderer>())
        for (int i = 0; i < line->positionCount(); ++i) {
          // Spreads the points evenly from x = -7 to 7: with 40 points, index 0 gives -7 and index
          // 39 gives 7. The line needs at least two points, as the divisor is the count less one.
          float x =
              -7.f + 14.f * static_cast<float>(i) / static_cast<float>(line->positionCount() - 1);
          line->positions[static_cast<size_t>(i)] = {x, 0.5f, -9.f + std::sin(x * 0.8f + t * 3.f)};
        }
    // The burst needs the camera to find its place, but the sound and the touch count do not.
    if (in.pointerDown()) {
      if (GameObject* b = burst.get(); b && cam) {
        Vec3 p = cam->screenToWorld(in.pointerPosition(), 28.f);
        b->setPosition({p.x, 2.f, p.z});
        if (auto* ps = b->get<ParticleSystem>()) ps->play();
      }
      if (AudioSource* s = boomSound.get()) s->play();
      touches_++;
    }
    // Limits a held pointer to one shot per 0.15 seconds, whatever the frame rate.
    if (in.pointerHeld() && t - lastShot_ > 0.15f) {
      lastShot_ = t;
      if (AudioSource* s = shotSound.get()) s->play();
    }
    if (GameObject* c = counter.get())
      if (auto* text = c->get<UIText>())
        text->text = "SCORE " + formatN0(t * 12345.0) + "   TOUCH " + formatN0(touches_);
  }

 private:
  // Starting below zero lets the first shot sound at once, even at time 0, where the gap is
  // already 1.
  float lastShot_ = -1;
  int touches_ = 0;
};

// The box is 1.5 times the font size high, and the object is returned so that a caller can change
// its text later.
GameObject* uiText(World& w, const char* name, std::string text, Vec2 anchor, Vec2 offset,
                   float size, Color color, int align = 1) {
  GameObject* o = w.create(name);
  auto* t = o->add<UIText>();
  t->text = std::move(text);
  t->rect.anchor = anchor;
  t->rect.offset = offset;
  t->rect.size = {540, size * 1.5f};
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  return o;
}

void buildScene(World& w) {
  w.render().fog = true;
  w.render().fogMode = FogMode::Linear;
  // The ground straight below the camera is 30 away and keeps (60 - 30) / (60 - 20) = 0.75 of its
  // colour. Past 60 only the fog colour is left, and the clear colour equals it, so the far ground
  // melts into the background.
  w.render().fogStart = 20.f;
  w.render().fogEnd = 60.f;
  w.render().fogColor = {0.1f, 0.12f, 0.2f, 1};
  w.render().clearColor = {0.1f, 0.12f, 0.2f, 1};

  GameObject* cam = w.create("Main Camera");
  cam->setTag("MainCamera");
  cam->add<Camera>()->fieldOfView = 60.f;
  cam->setPosition({0, 30, -6});
  // Looks down with a slight lean toward +z, which is up on the screen. From height 30 the view
  // axis moves 7.5 along z and meets the ground at z = 1.5.
  cam->setRotation(lookRotation({0, -1, 0.25f}, {0, 0, 1}));
  auto* music = cam->add<AudioSource>();
  music->clip = "music";
  music->loop = true;
  music->volume = 0.5f;
  music->playOnAwake = true;

  GameObject* ground = w.create("GROUND");
  auto* gm = ground->add<MeshRenderer>();
  gm->mesh = "quad";
  gm->texture = "checker";
  gm->textureScale = {8, 16};
  gm->color = {0.35f, 0.55f, 0.4f, 1};
  // The turn lays the quad flat with its local y along z. The scale of 60 is therefore the length
  // of the ground, and the 16 repeats run along it.
  ground->setRotation(angleAxis(90, kRight));
  ground->setLocalScale({24, 60, 1});

  GameObject* craft = w.create("CRAFT");
  craft->setPosition({0, 2, 0});
  // The parts are children of the craft, so update() moves and banks them together. The body has
  // its own object because a scale on the craft would stretch the other parts too.
  auto* body = w.create("BODY", craft);
  auto* bm = body->add<MeshRenderer>();
  bm->mesh = "wedge";
  bm->color = {0.85f, 0.9f, 1, 1};
  body->setLocalScale({1.4f, 0.6f, 3.f});
  for (float side : {-1.f, 1.f}) {
    auto* wing = w.create("WING", craft);
    auto* wm = wing->add<MeshRenderer>();
    wm->mesh = "box";
    wm->color = {0.3f, 0.5f, 0.95f, 1};
    wing->setLocalPosition({side * 1.4f, 0, -0.5f});
    wing->setLocalScale({1.6f, 0.15f, 1.2f});
    auto* engine = w.create("ENGINE", craft);
    auto* em = engine->add<MeshRenderer>();
    em->mesh = "cylinder";
    em->color = {0.2f, 0.2f, 0.25f, 1};
    em->emission = {1.f, 0.5f, 0.1f, 1};
    engine->setLocalPosition({side * 0.5f, 0, -1.6f});
    // Local y now runs along the craft, so the y scale of 0.5 sets the engine's length.
    engine->setLocalRotation(angleAxis(90, kRight));
    engine->setLocalScale({0.4f, 0.5f, 0.4f});
  }
  auto* nose = w.create("NOSE", craft);
  auto* nm = nose->add<MeshRenderer>();
  nm->mesh = "cone";
  nm->color = {1, 0.3f, 0.3f, 1};
  nose->setLocalPosition({0, 0, 1.8f});
  nose->setLocalRotation(angleAxis(90, kRight));
  nose->setLocalScale({0.5f, 0.8f, 0.5f});

  // A few props of the other kit shapes.
  const char* shapes[] = {"sphere", "box", "cylinder", "cone"};
  // Places the shapes at x = -6, -2, 2 and 6, while green falls from 0.75 to 0.3 and blue rises
  // from 0.3 to 0.9.
  for (int i = 0; i < 4; ++i) {
    auto* p = w.create(shapes[i]);
    auto* m = p->add<MeshRenderer>();
    m->mesh = shapes[i];
    m->color = {0.9f, 0.75f - 0.15f * static_cast<float>(i), 0.3f + 0.2f * static_cast<float>(i),
                1};
    p->setPosition({-6.f + 4.f * static_cast<float>(i), 1, 10});
    p->setLocalScale(Vec3(2));
  }

  auto* wave = w.create("WAVE");
  auto* line = wave->add<LineRenderer>();
  // Only the number of points is set here; FrontendDemo::update() writes their positions each
  // frame.
  line->setPositionCount(40);
  line->widthCurve = {0.1f, 1.f, 0.1f};
  line->widthMultiplier = 0.6f;
  line->color = {0.3f, 1, 0.9f, 1};
  line->emission = {0.2f, 0.8f, 0.7f, 1};

  auto* burst = w.create("BURST");
  burst->setPosition({0, 2, 6});
  auto* ps = burst->add<ParticleSystem>();
  ps->burst = 40;
  ps->speed = 6;
  ps->size = 0.8f;

  auto* label = w.create("LABEL");
  label->setPosition({0, 1.5f, -4});
  // Facing straight down with its top toward +z, the text reads upright for the camera above.
  label->setRotation(lookRotation({0, -1, 0}, {0, 0, 1}));
  auto* tm = label->add<TextMesh>();
  tm->text = "SKYFOLD";
  tm->characterSize = 1.5f;
  tm->color = {1, 0.95f, 0.6f, 1};

  const Color white{1, 1, 1, 1};
  // Font size 30 makes boxes 45 high, and the rows are 45 apart, so they meet without overlapping.
  uiText(w, "LANG_KO", "한국어  안녕하세요, 비행사!", {0.5f, 1}, {0, -60}, 30, white);
  uiText(w, "LANG_EN", "English  Hello, pilot!", {0.5f, 1}, {0, -105}, 30, white);
  uiText(w, "LANG_JA", "日本語  こんにちは、パイロット！", {0.5f, 1}, {0, -150}, 30, white);
  uiText(w, "LANG_ZH_HANS", "简体中文  你好，飞行员！", {0.5f, 1}, {0, -195}, 30, white);
  uiText(w, "LANG_ZH_HANT", "繁體中文  你好，飛行員！", {0.5f, 1}, {0, -240}, 30, white);
  auto* counter = uiText(w, "COUNTER", "", {0.5f, 1}, {0, -290}, 24, {1, 0.85f, 0.3f, 1});

  auto* frame = w.create("BAR_FRAME");
  auto* fi = frame->add<UIImage>();
  fi->color = {0, 0, 0, 0.6f};
  fi->rect = {{0.5f, 0}, {0, 60}, {500, 36}};
  auto* bar = w.create("BAR");
  auto* bi = bar->add<UIImage>();
  bi->color = {0.2f, 0.9f, 0.3f, 1};
  bi->rect = {{0.5f, 0}, {0, 60}, {490, 26}};
  // Draws the fill over its dark frame, which shows as a border of 5 units on each side.
  bi->sortingOrder = 1;
  auto* ring = w.create("RING");
  auto* ri = ring->add<UIImage>();
  ri->sprite = "circle";
  // Method 2 is the radial fill, which update() sweeps clockwise from the top.
  ri->fillMethod = 2;
  ri->color = {1, 0.6f, 0.2f, 0.9f};
  ri->rect = {{1, 0}, {-60, 140}, {80, 80}};
  uiText(w, "HINT", "Touch or click", {0.5f, 0}, {0, 110}, 22, {0.8f, 0.85f, 1, 1});

  auto* director = w.create("FRONTEND_DEMO");
  // Two sources sit on one object, so the demo keeps a reference to each instead of looking them
  // up by type.
  auto* shot = director->add<AudioSource>();
  shot->clip = "shot";
  shot->volume = 0.4f;
  auto* boom = director->add<AudioSource>();
  boom->clip = "explosion";
  auto* demo = director->add<FrontendDemo>();
  demo->craft = ObjRef(craft);
  demo->ground = ObjRef(ground);
  demo->bar = ObjRef(bar);
  demo->ring = ObjRef(ring);
  demo->wave = ObjRef(wave);
  demo->burst = ObjRef(burst);
  demo->counter = ObjRef(counter);
  demo->shotSound = shot;
  demo->boomSound = boom;
}

}  // namespace

// Passes buildScene itself and does not call it, so registering creates no objects here.
void registerFrontendTestScene(World& world) {
  world.registerScene("FRONTEND_TEST", buildScene);
}

}  // namespace sky::frontend
