/*
 * Runs the story's talk bubbles through three independent components. One hangs the bubble under
 * the camera, one picks the line for the player's language, and one toggles two face parts on
 * timers. The line is chosen once, in start: the bubble is enlarged first, then the texts are
 * loaded from the table if the display has a key, and last the chosen text is written to the
 * display. A later change of language therefore does not reach a bubble that has already started.
 */
#include "game/presentation/talk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/display/text_table.h"
#include "engine/display/ui_layout.h"
#include "game/core/data_manager.h"

void TalkBubble::fields(sky::FieldVisitor& v) {
  v.field("FATHER", camera);
}

void TalkBubble::start() {
  // Replaces whatever the FATHER field was loaded with.
  camera = find("Main Camera");
  sky::GameObject* cameraObject = camera.get();
  if (!cameraObject) {
    world().log("TALK on " + object().name() + ": no \"Main Camera\"; the bubble stays in place");
    return;
  }
  // The bubble's own local placement is its place in front of the camera.
  object().setParent(cameraObject, false);
  sky::Vec3 p = object().localPosition();
  p.x = kLocalX;
  object().setLocalPosition(p);
}

void TalkLine::fields(sky::FieldVisitor& v) {
  v.field("K_text", koreanText);
  v.field("E_text", englishText);
  v.field("J_text", japaneseText);
  v.field("C_text", simplifiedChineseText);
  v.field("T_text", traditionalChineseText);
  v.field("K_TALK_TXT", briefingText);
}

const std::string* TalkLine::line(int language) const {
  switch (language) {
    case 0:
      return &koreanText;
    case 1:
      return &englishText;
    case 2:
      return &japaneseText;
    case 3:
      return &simplifiedChineseText;
    case 4:
      return traditionalChineseText.empty() ? &simplifiedChineseText : &traditionalChineseText;
    default:
      return nullptr;
  }
}

namespace {

// At a larger text size the bubble grows downwards from its top edge: a line is taller by the
// scale and holds fewer characters by it, so the text's room grows by its square. The panel
// under the text and the box that holds it grow together; the bubble stays on the screen.
void growBubble(sky::UIText& text, float scale, sky::Vec2 screen) {
  if (scale <= 1.f) return;
  sky::GameObject* panel = text.object().parent();
  sky::UIImage* panelImage = panel ? panel->get<sky::UIImage>() : nullptr;
  // A text height of zero or less counts as an inset from the panel's height, so the text grows
  // with the panel. A text with a height of its own would not, and is left alone.
  if (!panelImage || text.rect.size.y > 0 || panelImage->rect.size.y <= 0) return;
  const float room = panelImage->rect.size.y + text.rect.size.y;
  sky::GameObject* holder = panel->parent();
  sky::UIGroup* box = holder ? holder->get<sky::UIGroup>() : nullptr;
  // With a panel of 100, a text height of -20 and scale 1.5, room is 80 and extra is 80 × 1.25 =
  // 100. The panel becomes 200 and the text's room 180, which is 80 × 2.25.
  float extra = room * (scale * scale - 1.f);
  if (box) {
    const sky::UiBox placed = sky::layoutUi(*holder, box->rect, screen);
    // Growth is limited to the space below the box, converted from screen units to the box's own
    // by its scale. A box already past the bottom edge gets none.
    extra = std::min(extra, std::max(0.f, placed.min().y / std::fabs(placed.scale.y)));
    box->rect.size.y += extra;
    // Moving the centre down by half the growth keeps the top edge where it was.
    box->rect.offset.y -= extra * 0.5f;
  }
  panelImage->rect.size.y += extra;
}

}  // namespace

void TalkLine::start() {
  sky::TextDisplay* text = briefingText.get();
  if (!text) return;
  sky::World& w = world();
  if (auto* ui = dynamic_cast<sky::UIText*>(text))
    growBubble(*ui, w.render().textScale, w.screenSize());
  if (!text->textKey.empty()) {
    const sky::TextTable& table = w.texts();
    if (table.has(text->textKey)) {
      std::string* texts[] = {&koreanText, &englishText, &japaneseText, &simplifiedChineseText,
                              &traditionalChineseText};
      // The index serves both the table and the array, so the array's order must match the
      // language numbers in line().
      for (int i = 0; i < sky::kLanguageCount; ++i) *texts[i] = *table.find(text->textKey, i);
    } else {
      w.log("TALK_L on " + object().name() + ": the text table has no \"" + text->textKey +
            "\"; the bubble shows its own texts");
    }
  }
  // The profile's own value: a language not chosen yet (99) leaves the text mesh as it is.
  const DataManager* dm = DataManager::instance(w);
  // Without a data manager the world's language decides.
  const std::string* chosen = line(dm ? dm->nowPlayer.language : w.language());
  // Returning before the key is cleared leaves a keyed text keyed.
  if (!chosen) return;
  // The key is dropped so that the display shows the line written below and not its table entry.
  text->textKey.clear();
  text->text = *chosen;
}

void TalkingFace::fields(sky::FieldVisitor& v) {
  const sky::FieldRange time{0};
  v.field("FACE_PART_1", mouth);
  v.field("FACE_PART_2", eyelids);
  v.field("FACE_PART_1_HIDE_TIME", mouthClosedTime, time);
  v.field("FACE_PART_1_ENABLE_TIME", mouthOpenTime, time);
  v.field("FACE_PART_1_LONG_TIME", mouthPauseTime, time);
  v.field("FACE_PART_2_HIDE_TIME", eyelidsOpenTime, time);
  v.field("FACE_PART_2_ENABLE_TIME", eyelidsShutTime, time);
  v.field("FACE_PART_2_LONG_TIME", eyelidsPauseTime, time);
}

void TalkingFace::onEnable() {
  startRoutine(&TalkingFace::phaseOne);
  startRoutine(&TalkingFace::phaseTwo);
}

namespace {
void show(const sky::ObjRef& part, bool on) {
  if (sky::GameObject* o = part.get()) o->setActive(on);
}
}  // namespace

sky::Routine TalkingFace::phaseOne() {
  // With the default times a cycle lasts 0.2 + 0.2 + 1 = 1.4 seconds, and the mouth shows from 0.2
  // to 0.4.
  for (;;) {
    show(mouth, false);
    co_await sky::wait(mouthClosedTime);
    show(mouth, true);
    co_await sky::wait(mouthOpenTime);
    show(mouth, false);
    co_await sky::wait(mouthPauseTime);
  }
}

sky::Routine TalkingFace::phaseTwo() {
  // The default cycle is 4 × 0.2 + 1 = 1.8 seconds against the mouth's 1.4, so blinks and mouth
  // movements keep shifting against each other.
  for (;;) {
    show(eyelids, false);
    co_await sky::wait(eyelidsOpenTime);
    show(eyelids, true);
    co_await sky::wait(eyelidsShutTime);
    show(eyelids, false);
    co_await sky::wait(eyelidsOpenTime);
    show(eyelids, true);
    co_await sky::wait(eyelidsShutTime);
    show(eyelids, false);
    co_await sky::wait(eyelidsPauseTime);
  }
}

std::span<const sky::NamedRoutine<TalkingFace>> TalkingFace::routines() {
  static const sky::NamedRoutine<TalkingFace> kList[] = {{"Paten1", &TalkingFace::phaseOne},
                                                         {"Paten2", &TalkingFace::phaseTwo}};
  return kList;
}
