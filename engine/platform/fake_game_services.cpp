/*
 * Imitates a game service in memory. A typical call logs itself in `calls`, takes its reply from
 * `next`, works out the result at once and hands the completion to `answer`, which queues it for a
 * later pump. Most state therefore changes during the call, whatever the latency; sign-in and
 * commits wait for the answer. Saved games need a sign-in, then an open, whose token the read and
 * commit check.
 */
#include "engine/platform/fake_game_services.h"

namespace sky {

void FakeGameServices::script(FakeCall call, FakeReply reply) {
  scripted_[call].push_back(reply);
}

void FakeGameServices::setDefault(FakeCall call, FakeReply reply) {
  defaults_[call] = reply;
}

// Matches by the start of the log line, so "load score" counts both "load scores ..." and "load
// score page ..." lines. An empty prefix counts every call.
int FakeGameServices::count(std::string_view prefix) const {
  int n = 0;
  for (const std::string& c : calls)
    if (c.starts_with(prefix)) ++n;
  return n;
}

// A scripted reply is used up, a default stays. With Refuse scripted once and NoNetwork as the
// default, the first call is refused and the later ones find no network. With neither, the call
// succeeds after one frame.
FakeReply FakeGameServices::next(FakeCall call) {
  auto& queue = scripted_[call];
  if (!queue.empty()) {
    FakeReply r = queue.front();
    queue.pop_front();
    return r;
  }
  auto it = defaults_.find(call);
  return it == defaults_.end() ? FakeReply{} : it->second;
}

void FakeGameServices::answer(const FakeReply& reply, std::function<void()> fn) {
  queue_.post(std::move(fn),
              reply.fault == FakeFault::Never ? CompletionQueue::kNever : reply.latency);
}

// The data faults and Never count as Success: the read picks its bytes by the fault itself, and
// Never only holds back the answer. A call that changes state at once, such as `reportScore`, thus
// still does so under Never.
SavedGameStatus FakeGameServices::statusOf(FakeFault f) {
  switch (f) {
    case FakeFault::Refuse:
      return SavedGameStatus::Internal;
    case FakeFault::NoNetwork:
      return SavedGameStatus::Network;
    default:
      return SavedGameStatus::Success;
  }
}

void FakeGameServices::configure(const ServicesConfig& c) {
  config = c;
  calls.push_back("configure");
}

// Goes through `authenticatePlayer`, so both variants share one log line, one scripted reply and
// the same change of sign-in state.
void FakeGameServices::authenticate(std::function<void(bool, std::string)> done) {
  authenticatePlayer([done = std::move(done)](bool ok, LocalPlayer) {
    if (done) done(ok, ok ? "" : "refused by the fake");
  });
}

void FakeGameServices::authenticatePlayer(std::function<void(bool, LocalPlayer)> done) {
  calls.push_back("authenticate");
  const FakeReply r = next(FakeCall::Authenticate);
  const bool ok = statusOf(r.fault) == SavedGameStatus::Success;
  // The flag turns when the answer arrives, as a real sign-in does.
  answer(r, [this, ok, done = std::move(done)] {
    if (ok) signedIn_ = true;
    LocalPlayer p;
    if (ok) p = {name, "fake:" + name, "Online", false};
    if (done) done(ok, p);
  });
}

void FakeGameServices::signOut() {
  calls.push_back("sign out");
  signedIn_ = false;
  // Handles from before the sign-out stay invalid after a new sign-in, because tokens are not
  // reused.
  opened_.clear();
}

void FakeGameServices::openSavedGame(std::string_view n, DataSource, ConflictRule,
                                     std::function<void(SavedGameStatus, SavedGame)> done) {
  calls.push_back("open " + std::string(n));
  const FakeReply r = next(FakeCall::Open);
  // Being signed out overrides the scripted fault, but the reply is still used up and its latency
  // still applies.
  SavedGameStatus status = signedIn_ ? statusOf(r.fault) : SavedGameStatus::Authentication;
  SavedGame game;
  if (status == SavedGameStatus::Success) {
    // Tokens start at 1 because 0 marks an empty handle. Opening the same name twice gives two
    // tokens, both valid.
    game = {std::string(n), nextToken_++};
    opened_[game.token] = game.name;
  }
  answer(r, [done = std::move(done), status, game] { done(status, game); });
}

void FakeGameServices::readSavedGame(const SavedGame& game,
                                     std::function<void(SavedGameStatus, Bytes)> done) {
  calls.push_back("read " + game.name);
  const FakeReply r = next(FakeCall::Read);
  SavedGameStatus status = statusOf(r.fault);
  // Overrides the scripted fault. Sign-in needs no check of its own, since `signOut` empties
  // `opened_`.
  if (!opened_.count(game.token)) status = SavedGameStatus::BadInput;
  Bytes bytes;
  if (status == SavedGameStatus::Success) {
    switch (r.fault) {
      case FakeFault::EmptyData:
        break;
      case FakeFault::CorruptBytes:
        bytes = corruptBytes;
        break;
      case FakeFault::ForeignRecord:
        bytes = foreignRecord;
        break;
      default:
        // A name never committed reads as success with no bytes, like a new saved game.
        if (auto it = savedGames.find(game.name); it != savedGames.end()) bytes = it->second;
    }
  }
  // The bytes were taken when the read was asked for. A read issued while a commit is still
  // waiting gets the old content, even if its own answer arrives after the commit's.
  answer(r, [done = std::move(done), status, bytes = std::move(bytes)]() mutable {
    done(status, std::move(bytes));
  });
}

void FakeGameServices::commitSavedGame(const SavedGame& game, const SavedGameUpdate&, Bytes bytes,
                                       std::function<void(SavedGameStatus, SavedGame)> done) {
  calls.push_back("commit " + game.name);
  const FakeReply r = next(FakeCall::Commit);
  SavedGameStatus status = statusOf(r.fault);
  if (!opened_.count(game.token)) status = SavedGameStatus::BadInput;
  // Stored when the answer arrives: an answer that never comes stores nothing.
  answer(r, [this, done = std::move(done), status, game, bytes = std::move(bytes)]() mutable {
    if (status == SavedGameStatus::Success) savedGames[game.name] = std::move(bytes);
    done(status, game);
  });
}

void FakeGameServices::reportScore(std::string_view board, int64_t score,
                                   std::function<void(bool)> done) {
  calls.push_back("report score " + std::to_string(score) + " to " + std::string(board));
  const FakeReply r = next(FakeCall::ReportScore);
  const bool ok = signedIn_ && statusOf(r.fault) == SavedGameStatus::Success;
  // One list serves all boards: the board's name goes only into the log.
  if (ok) reportedScores.push_back(score);
  answer(r, [done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void FakeGameServices::showLeaderboards() {
  screens.push_back("leaderboards");
}

void FakeGameServices::showLeaderboard(std::string_view board) {
  screens.push_back("leaderboard " + std::string(board));
}

void FakeGameServices::loadScores(std::string_view board,
                                  std::function<void(std::vector<LeaderboardScore>)> done) {
  calls.push_back("load scores " + std::string(board));
  const FakeReply r = next(FakeCall::LoadScores);
  std::vector<LeaderboardScore> rows;
  // Ranks follow the order of reporting: after reports of 1000 and 700, rank 1 is 1000 and rank 2
  // is 700. Failure shows only as an empty list, as this completion has no success flag.
  if (signedIn_ && statusOf(r.fault) == SavedGameStatus::Success)
    for (size_t i = 0; i < reportedScores.size(); ++i)
      rows.push_back({static_cast<int64_t>(i + 1), reportedScores[i], "fake:" + name, name, 0, ""});
  answer(r, [done = std::move(done), rows = std::move(rows)]() mutable { done(std::move(rows)); });
}

// Takes its reply from the same LoadScores queue as `loadScores`. Start and span are ignored: with
// three scores and `rows` 2 the page holds the first two reported, and with `rows` 0 or less it is
// empty but still succeeds.
void FakeGameServices::loadScorePage(
    std::string_view board, int rows, ScoreStart, TimeSpan,
    std::function<void(bool, std::vector<LeaderboardScore>)> done) {
  calls.push_back("load score page " + std::string(board));
  const FakeReply r = next(FakeCall::LoadScores);
  const bool ok = signedIn_ && statusOf(r.fault) == SavedGameStatus::Success;
  std::vector<LeaderboardScore> page;
  if (ok)
    for (size_t i = 0; i < reportedScores.size() && static_cast<int>(i) < rows; ++i)
      page.push_back({static_cast<int64_t>(i + 1), reportedScores[i], "fake:" + name, name, 0, ""});
  answer(r, [done = std::move(done), ok, page = std::move(page)]() mutable {
    done(ok, std::move(page));
  });
}

void FakeGameServices::showAchievements() {
  screens.push_back("achievements");
}

// Keeps no progress; a test sees the unlock in `calls` and through `done`.
void FakeGameServices::unlockAchievement(std::string_view id, std::function<void(bool)> done) {
  calls.push_back("unlock " + std::string(id));
  const FakeReply r = next(FakeCall::Achievement);
  const bool ok = signedIn_ && statusOf(r.fault) == SavedGameStatus::Success;
  answer(r, [done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void FakeGameServices::incrementAchievement(std::string_view id, int32_t steps,
                                            std::function<void(bool)> done) {
  calls.push_back("increment " + std::string(id) + " by " + std::to_string(steps));
  const FakeReply r = next(FakeCall::Achievement);
  const bool ok = signedIn_ && statusOf(r.fault) == SavedGameStatus::Success;
  answer(r, [done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void FakeGameServices::incrementEvent(std::string_view id, uint32_t amount) {
  calls.push_back("increment event " + std::string(id));
  // Has no completion and uses up no scripted reply. A new event starts from 0; while signed out
  // the call is logged but not counted.
  if (signedIn_) events_[std::string(id)] += amount;
}

void FakeGameServices::loadEvent(std::string_view id,
                                 std::function<void(bool, ServiceEvent)> done) {
  calls.push_back("load event " + std::string(id));
  const FakeReply r = next(FakeCall::Event);
  const bool ok = signedIn_ && statusOf(r.fault) == SavedGameStatus::Success;
  ServiceEvent e{std::string(id), std::string(id), 0};
  // An event never incremented loads successfully with count 0.
  if (auto it = events_.find(id); ok && it != events_.end()) e.count = it->second;
  answer(r, [done = std::move(done), ok, e] { done(ok, e); });
}

// Shares the Event replies with `loadEvent`. The events come sorted by id, the map's order.
void FakeGameServices::loadAllEvents(std::function<void(bool, std::vector<ServiceEvent>)> done) {
  calls.push_back("load events");
  const FakeReply r = next(FakeCall::Event);
  const bool ok = signedIn_ && statusOf(r.fault) == SavedGameStatus::Success;
  std::vector<ServiceEvent> all;
  if (ok)
    for (const auto& [id, n] : events_) all.push_back({id, id, n});
  answer(r, [done = std::move(done), ok, all = std::move(all)]() mutable {
    done(ok, std::move(all));
  });
}

void FakeGameServices::writeSlot(std::string_view n, std::string_view text,
                                 std::function<void(bool)> done) {
  calls.push_back("write slot " + std::string(n));
  const FakeReply r = next(FakeCall::Slot);
  const bool ok = signedIn_ && statusOf(r.fault) == SavedGameStatus::Success;
  // Stored at once, unlike a commit, so a slot write whose answer never comes still leaves its
  // text.
  if (ok) slots_[std::string(n)] = text;
  answer(r, [done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void FakeGameServices::readSlot(std::string_view n, std::function<void(bool, std::string)> done) {
  calls.push_back("read slot " + std::string(n));
  const FakeReply r = next(FakeCall::Slot);
  auto it = slots_.find(n);
  // A missing slot fails the read, while a slot holding empty text succeeds.
  const bool ok = signedIn_ && statusOf(r.fault) == SavedGameStatus::Success && it != slots_.end();
  std::string text = ok ? it->second : "";
  answer(r, [done = std::move(done), ok, text] { done(ok, text); });
}

void FakeGameServices::deleteSlot(std::string_view n, std::function<void(bool)> done) {
  calls.push_back("delete slot " + std::string(n));
  const FakeReply r = next(FakeCall::Slot);
  const bool ok = signedIn_ && statusOf(r.fault) == SavedGameStatus::Success;
  // Deleting a slot that does not exist also succeeds.
  if (ok) slots_.erase(std::string(n));
  answer(r, [done = std::move(done), ok] {
    if (done) done(ok);
  });
}

}  // namespace sky
