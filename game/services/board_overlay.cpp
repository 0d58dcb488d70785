#include "game/services/board_overlay.h"

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "game/services/utc_text.h"

SKY_REGISTER_COMPONENT(BoardOverlay);

namespace {
constexpr const char* kScoresTitle = "services.board.scores";
constexpr const char* kAchievementsTitle = "services.board.achievements";
constexpr const char* kDay = "%Y-%m-%d";

sky::TextDisplay* textOf(sky::GameObject* row, const char* name) {
  sky::GameObject* o = row ? row->findChild(name) : nullptr;
  return o ? o->get<sky::TextDisplay>() : nullptr;
}
}  // namespace

void BoardOverlay::fields(sky::FieldVisitor& v) {
  v.field("TITLE", TITLE);
  v.field("EMPTY", EMPTY);
  v.field("ROWS", ROWS);
}

void BoardOverlay::update() {
  const sky::Input& in = world().input();
  if (in.pointerDown()) pressed_ = true;
  if (pressed_ && in.pointerUp()) world().destroy(&object());
}

void BoardOverlay::showScores(const std::vector<sky::LeaderboardScore>& scores,
                              std::string_view playerId) {
  auto row = [](const sky::LeaderboardScore& s, bool mine) {
    return Row{std::to_string(s.rank), s.playerName, sky::formatN0(static_cast<double>(s.value)),
               utcText(s.date, kDay),  false,        mine};
  };
  std::vector<Row> rows;
  const size_t fit = ROWS.size();
  for (size_t i = 0; i < scores.size() && rows.size() < fit; ++i)
    rows.push_back(row(scores[i], scores[i].playerId == playerId));
  // The player's own row always shows: in place, or instead of the last row.
  if (fit > 0 && scores.size() > fit)
    for (size_t i = fit; i < scores.size(); ++i)
      if (scores[i].playerId == playerId) {
        rows.back() = row(scores[i], true);
        break;
      }
  fill(kScoresTitle, std::move(rows));
}

void BoardOverlay::showAchievements(const std::vector<sky::AchievementState>& achievements,
                                    const std::vector<std::string>& nameKeys) {
  std::vector<Row> rows;
  for (size_t i = 0; i < achievements.size() && rows.size() < ROWS.size(); ++i) {
    const sky::AchievementState& a = achievements[i];
    Row r;
    r.rank = a.unlocked ? "★" : "☆";
    r.nameIsKey = i < nameKeys.size() && !nameKeys[i].empty();
    r.name = r.nameIsKey ? nameKeys[i] : a.id;
    r.value = a.unlocked ? "" : std::to_string(a.steps) + " / " + std::to_string(a.totalSteps);
    r.date = a.unlocked ? utcText(a.date, kDay) : "";
    r.mine = a.unlocked;
    rows.push_back(std::move(r));
  }
  fill(kAchievementsTitle, std::move(rows));
}

void BoardOverlay::showOffline(bool achievements) {
  fill(achievements ? kAchievementsTitle : kScoresTitle, {}, "services.board.offline");
}

void BoardOverlay::fill(const char* titleKey, std::vector<Row> rows, const char* emptyKey) {
  shown_ = std::move(rows);
  if (TITLE) TITLE->textKey = titleKey;
  if (EMPTY) {
    EMPTY->setActive(shown_.empty());
    if (sky::TextDisplay* t = EMPTY->get<sky::TextDisplay>())
      t->textKey = emptyKey ? emptyKey : "services.board.empty";
  }
  for (size_t i = 0; i < ROWS.size(); ++i) {
    sky::GameObject* row = ROWS[i].get();
    if (!row) continue;
    const bool used = i < shown_.size();
    row->setActive(used);
    if (!used) continue;
    const Row& r = shown_[i];
    auto set = [&](const char* part, const std::string& text, const char* key) {
      if (sky::TextDisplay* t = textOf(row, part)) {
        t->text = text;
        t->textKey = key;
      }
    };
    set("RANK", r.rank, "");
    set("NAME", r.nameIsKey ? "" : r.name, r.nameIsKey ? r.name.c_str() : "");
    set("VALUE", r.value, "");
    set("DATE", r.date, "");
    if (sky::GameObject* mark = row->findChild("MARK")) mark->setActive(r.mine);
  }
}
