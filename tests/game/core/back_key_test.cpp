// The back key on a screen of buttons: which mark answers it, and how it touches its button.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/physics/collider.h"
#include "game/core/back_key.h"
#include "game/core/quit_button.h"

namespace {

/// Counts the touch releases over its object.
class Presses : public sky::Component {
  SKY_COMPONENT(Presses, "Presses")
 public:
  int count = 0;
  void onPointerUpAsButton() override { ++count; }
};

/// A camera at the origin looking along +z, and buttons 10 ahead of it.
struct Screen {
  sky::World w;
  Screen() {
    w.platform().log().setEcho(false);
    sky::GameObject* cam = w.create("Main Camera");
    cam->setTag("MainCamera");
    cam->add<sky::Camera>();
  }
  /// A button at (x, y) in the plane 10 ahead (x ±2.8 is the edge of the view).
  Presses* button(const char* name, float x, float y, int order) {
    sky::GameObject* b = w.create(name);
    b->setPosition({x, y, 10});
    b->add<sky::BoxCollider>()->size = sky::Vec3(1, 1, 0.2f);
    b->add<BackKey>()->order = order;
    return b->add<Presses>();
  }
  /// The back key goes down and up; then two frames for the touch.
  void back() {
    w.input().setKey(sky::Key::Escape, true);
    w.tick();
    w.input().setKey(sky::Key::Escape, false);
    w.run(3);
  }
};

}  // namespace

TEST(BackKey, TheHighestMarkThatCanActTouchesItsButtonOnce) {
  Screen s;
  Presses* low = s.button("LOW", 0, 2, 0);
  Presses* high = s.button("HIGH", 0, -2, 2);
  Presses* away = s.button("AWAY", 30, 0, 5);  // out of the camera's view
  Presses* hidden = s.button("HIDDEN", 0, 0, 9);
  hidden->object().setActive(false);
  s.w.tick();

  s.back();
  EXPECT_EQ(high->count, 1);
  EXPECT_EQ(low->count + away->count + hidden->count, 0);

  // A finger held down keeps the pointer: the key waits for a free one.
  s.w.input().setPointer(true, {50, 50});
  s.w.tick();
  s.back();
  EXPECT_EQ(high->count, 1);
  s.w.input().setPointer(false, {50, 50});
  s.w.tick();

  // On a tie the latest made answers (an overlay over its screen).
  Presses* overlay = s.button("OVERLAY", 1.5f, 0, 2);
  s.w.tick();
  s.back();
  EXPECT_EQ(overlay->count, 1);
  EXPECT_EQ(high->count, 1);
}

TEST(BackKey, AMarkThatShowsTheQuitQuestionWhereTheAppCanBeLeft) {
  for (bool canLeave : {true, false}) {
    SCOPED_TRACE(canLeave ? "desktop" : "browser page");
    Screen s;
    s.w.platform().exit().setAvailable(canLeave);
    Presses* button = s.button("BUTTON", 0, -2, 0);
    // The question, shown by a mark of its own (on the screen, but no button).
    sky::GameObject* question = s.w.create("QUESTION");
    question->setActive(false);
    sky::GameObject* askObject = s.w.create("ASK");
    askObject->setPosition({0, 2, 10});
    BackKey* ask = askObject->add<BackKey>();
    ask->order = 1;
    ask->showInstead = question;
    ask->quitsApp = true;
    auto* yes = s.w.create("YES", question)->add<QuitButton>();
    yes->quitsApp = true;
    yes->question = question;
    auto* no = s.w.create("NO", question)->add<QuitButton>();
    no->question = question;
    s.w.tick();

    s.back();
    // A browser page is never left dead: no question, the key goes to the next mark.
    EXPECT_EQ(question->activeSelf(), canLeave);
    EXPECT_EQ(button->count, canLeave ? 0 : 1);
    question->setActive(true);
    no->onPointerUpAsButton();
    EXPECT_FALSE(question->activeSelf());
    question->setActive(true);
    yes->onPointerUpAsButton();
    EXPECT_EQ(s.w.platform().exit().requested(), canLeave);
    EXPECT_EQ(question->activeSelf(), canLeave) << "where it cannot quit, it closes";
  }
}
