/*
 * Plays the online game services on this machine: scores, achievements and events go to store_,
 * saved games and slots to cloud_. Calls for them first pass usable, which needs the services
 * switched on and a sign-in, so authentication comes first; saved games also need configure with
 * savedGames on and a token from openSavedGame. The work is done within the call and its result is
 * captured in a task on queue_, so a callback gets the results as they were at the time of the
 * call. A refused call that has a callback answers through the same queue.
 */
#include "engine/platform/local_game_services.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/platform/platform.h"

namespace sky {

namespace {
// The simple cloud slot is a saved game of its own under this prefix.
constexpr std::string_view kSlotPrefix = "slot_";
}  // namespace

// Tries the full name, the login name, then USER, and gives "" when none is set. Each result is
// copied into a string at once, because a later getpwuid may overwrite what pw points to.
std::string localAccountName() {
  if (const passwd* pw = getpwuid(getuid())) {
    // The full name of the account when it has one (the first field of the comment).
    if (pw->pw_gecos && *pw->pw_gecos) {
      std::string full = pw->pw_gecos;
      // "Player One,Room 4" becomes "Player One"; without a comma find gives npos and the whole
      // text stays. A field that starts with a comma ends up empty and falls through to the login
      // name.
      full = full.substr(0, full.find(','));
      if (!full.empty()) return full;
    }
    if (pw->pw_name && *pw->pw_name) return pw->pw_name;
  }
  if (const char* user = std::getenv("USER"); user && *user) return user;
  return "";
}

// Wall-clock time, which can step back when the system time is set.
int64_t systemClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The parameter `options` is moved from, so cloud_ has to take its folder from options_. Members
// are initialised in the order of their declaration, so options_ must be declared before cloud_.
LocalGameServices::LocalGameServices(Storage& dataFolder, Log& log, LocalServicesOptions options,
                                     ServiceScreens* screens)
    : log_(log),
      options_(std::move(options)),
      screens_(screens),
      cloud_(options_.cloudFolder, &log, &dataFolder),
      store_(dataFolder, log) {
  // Only a copy that may save clears them (CloudFolder refuses otherwise).
  if (!options_.cloudFolder.empty()) cloud_.removeStaleTemporaries();
}

void LocalGameServices::defineAchievement(std::string id, int32_t totalSteps) {
  // At least one step, so a total of 0 or less is kept as 1; defining an id again replaces its
  // total.
  achievementSteps_[std::move(id)] = std::max(totalSteps, 1);
}

// Made from the name alone: with another playerName, loadScorePage no longer finds the rows
// reported under the old one.
std::string LocalGameServices::playerId() const {
  return "local:" + options_.playerName;
}

// A clock given in the options replaces the system's for score, achievement and saved game times.
int64_t LocalGameServices::now() const {
  return options_.clock ? options_.clock() : systemClockMs();
}

void LocalGameServices::debug(const std::string& line) const {
  if (config_.debugLog) log_.write("services: " + line);
}

// The gate of the service calls. It comes first in their conditions, so a refusal is logged and
// the stores stay untouched. Refusals are logged in any case, accepted calls only with debugLog
// on.
bool LocalGameServices::usable(const char* what) const {
  if (!options_.enabled) {
    log_.write(std::string("services: ") + what + " refused: the game services are switched off");
    return false;
  }
  if (!signedIn_) {
    log_.write(std::string("services: ") + what + " refused: not signed in");
    return false;
  }
  debug(what);
  return true;
}

// An achievement that was not defined counts as having a single step.
int32_t LocalGameServices::stepsOf(std::string_view id) const {
  auto it = achievementSteps_.find(id);
  return it == achievementSteps_.end() ? 1 : it->second;
}

// --- Sign-in ---

void LocalGameServices::configure(const ServicesConfig& config) {
  // Stored before the debug call, which reads config_.debugLog: the new setting already decides
  // about this line.
  config_ = config;
  debug(std::string("configured, saved games ") + (config.savedGames ? "on" : "off"));
}

void LocalGameServices::authenticate(std::function<void(bool, std::string)> done) {
  authenticatePlayer([done = std::move(done)](bool ok, LocalPlayer) {
    if (done) done(ok, ok ? "" : "the game services are switched off");
  });
}

void LocalGameServices::authenticatePlayer(std::function<void(bool, LocalPlayer)> done) {
  const bool ok = options_.enabled;
  // Set at once, not in the posted callback, so calls made before `done` has run already pass
  // usable.
  if (ok) signedIn_ = true;
  LocalPlayer player;
  if (ok) player = {options_.playerName, playerId(), "Online", false};
  debug(ok ? "signed in as the local player" : "sign-in refused: switched off");
  queue_.post([done = std::move(done), ok, player] {
    if (done) done(ok, player);
  });
}

std::string LocalGameServices::playerName() const {
  return signedIn_ ? options_.playerName : "";
}

void LocalGameServices::signOut() {
  signedIn_ = false;
  // Drops the tokens handed out so far: a saved game from before must be opened again after the
  // next sign-in. nextToken_ keeps counting, so an old token does not match a new opening.
  opened_.clear();
  debug("signed out");
}

// --- Saved games ---

void LocalGameServices::openSavedGame(std::string_view name, DataSource, ConflictRule,
                                      std::function<void(SavedGameStatus, SavedGame)> done) {
  // Opening only registers the name and does not look into cloud_, so a name without stored data
  // opens too. The data source and conflict rule are ignored. `done` must be callable, as it is
  // run without a test.
  SavedGameStatus status = SavedGameStatus::Success;
  SavedGame game;
  if (!usable("open saved game")) {
    // With the services on, usable can only have failed for want of a sign-in.
    status = options_.enabled ? SavedGameStatus::Authentication : SavedGameStatus::Internal;
  } else if (!config_.savedGames) {
    log_.write("services: open saved game refused: saved games are not configured");
    status = SavedGameStatus::Internal;
  } else if (!CloudFolder::validName(name)) {
    log_.write("services: open saved game refused: invalid name");
    status = SavedGameStatus::BadInput;
  } else {
    game.name = name;
    game.token = nextToken_++;
    opened_[game.token] = game.name;
  }
  queue_.post([done = std::move(done), status, game] { done(status, game); });
}

void LocalGameServices::readSavedGame(const SavedGame& game,
                                      std::function<void(SavedGameStatus, Bytes)> done) {
  SavedGameStatus status = SavedGameStatus::Success;
  Bytes bytes;
  auto it = opened_.find(game.token);
  if (!usable("read saved game")) {
    // Also the answer when the services are switched off, for which openSavedGame gives Internal.
    status = SavedGameStatus::Authentication;
  } else if (it == opened_.end() || it->second != game.name) {
    log_.write("services: read saved game refused: the saved game was not opened");
    status = SavedGameStatus::BadInput;
  } else if (auto stored = cloud_.read(game.name)) {
    // When cloud_.read yields nothing, the status stays Success, so callers must be ready for
    // empty bytes.
    bytes = std::move(*stored);
  }
  // Mutable so that the bytes can be moved on to `done`; the task can therefore deliver them only
  // once.
  queue_.post([done = std::move(done), status, bytes = std::move(bytes)]() mutable {
    done(status, std::move(bytes));
  });
}

void LocalGameServices::commitSavedGame(const SavedGame& game, const SavedGameUpdate&, Bytes bytes,
                                        std::function<void(SavedGameStatus, SavedGame)> done) {
  // The update's details are ignored; the time stored comes from now(). The token stays open
  // afterwards, so the same saved game can be committed again.
  SavedGameStatus status = SavedGameStatus::Success;
  auto it = opened_.find(game.token);
  std::string error;
  if (!usable("commit saved game")) {
    status = SavedGameStatus::Authentication;
  } else if (it == opened_.end() || it->second != game.name) {
    log_.write("services: commit refused: the saved game was not opened");
    status = SavedGameStatus::BadInput;
  } else if (!cloud_.write(game.name, bytes, now(), &error)) {
    log_.write("services: commit of \"" + game.name + "\" failed (" + error + ")");
    status = SavedGameStatus::Internal;
  }
  queue_.post([done = std::move(done), status, game] { done(status, game); });
}

// --- Leaderboards ---

void LocalGameServices::reportScore(std::string_view board, int64_t score,
                                    std::function<void(bool)> done) {
  bool ok = usable("report score") && !board.empty() &&
            store_.reportScore(board, playerId(), options_.playerName, score, now());
  // Only an accepted score changes the board that shownBoard falls back to.
  if (ok) lastBoard_ = board;
  queue_.post([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

std::string LocalGameServices::shownBoard(std::string_view board) {
  if (!board.empty()) return std::string(board);
  // The screen of all leaderboards shows the one reported to last, else the first one stored.
  if (!lastBoard_.empty()) return lastBoard_;
  std::vector<std::string> all = store_.boards();
  return all.empty() ? "" : all.front();
}

void LocalGameServices::showLeaderboards() {
  showLeaderboard("");
}

void LocalGameServices::showLeaderboard(std::string_view board) {
  // usable is asked before screens_, so a refusal is logged even where there is no screen.
  if (!usable("show leaderboard") || !screens_) return;
  const std::string shown = shownBoard(board);
  std::vector<LeaderboardScore> rows = store_.scores(shown, TimeSpan::AllTime, now());
  const std::string me = playerId();
  queue_.post([this, shown, rows = std::move(rows), me] {
    if (screens_) screens_->showScores(shown, rows, me);
  });
}

void LocalGameServices::loadScores(std::string_view board,
                                   std::function<void(std::vector<LeaderboardScore>)> done) {
  std::vector<LeaderboardScore> rows;
  // A refusal gives an empty list, the same as a board without scores; loadScorePage tells the two
  // apart with its bool.
  if (usable("load scores")) rows = store_.scores(board, TimeSpan::AllTime, now());
  queue_.post(
      [done = std::move(done), rows = std::move(rows)]() mutable { done(std::move(rows)); });
}

void LocalGameServices::loadScorePage(
    std::string_view board, int rows, ScoreStart start, TimeSpan span,
    std::function<void(bool, std::vector<LeaderboardScore>)> done) {
  // `rows` must be positive before the casts below, where a negative number would turn into a huge
  // size.
  bool ok = usable("load score page") && rows > 0;
  std::vector<LeaderboardScore> page;
  if (ok) {
    std::vector<LeaderboardScore> all = store_.scores(board, span, now());
    size_t first = 0;
    if (start == ScoreStart::PlayerCentered) {
      const std::string me = playerId();
      auto mine = std::find_if(all.begin(), all.end(),
                               [&](const LeaderboardScore& s) { return s.playerId == me; });
      if (mine != all.end()) {
        const size_t at = static_cast<size_t>(mine - all.begin());
        // Compared before subtracting, since size_t would wrap below zero. With rows = 5 and the
        // player at index 10 the page starts at 8; at index 1 it starts at 0.
        first = at > static_cast<size_t>(rows / 2) ? at - static_cast<size_t>(rows / 2) : 0;
      }
      // Keep the page full near the end of the board.
      if (all.size() > static_cast<size_t>(rows))
        first = std::min(first, all.size() - static_cast<size_t>(rows));
      else
        first = 0;
    }
    // Cut to the board's size: of 3 scores and rows = 5 all 3 are given. In the centred case with
    // 20 scores and the player at index 19, the start 17 was pulled back to 15, which fills the
    // page with 15 to 19.
    const size_t last = std::min(all.size(), first + static_cast<size_t>(rows));
    page.assign(all.begin() + static_cast<std::ptrdiff_t>(first),
                all.begin() + static_cast<std::ptrdiff_t>(last));
  }
  queue_.post([done = std::move(done), ok, page = std::move(page)]() mutable {
    done(ok, std::move(page));
  });
}

// --- Achievements ---

void LocalGameServices::showAchievements() {
  if (!usable("show achievements") || !screens_) return;
  std::vector<AchievementState> list;
  // Only achievements given to defineAchievement are listed; one unlocked without a definition
  // does not appear.
  for (const auto& [id, steps] : achievementSteps_) list.push_back(store_.achievement(id, steps));
  queue_.post([this, list = std::move(list)] {
    if (screens_) screens_->showAchievements(list);
  });
}

void LocalGameServices::unlockAchievement(std::string_view id, std::function<void(bool)> done) {
  bool ok = usable("unlock achievement") && !id.empty() && store_.unlock(id, stepsOf(id), now());
  queue_.post([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void LocalGameServices::incrementAchievement(std::string_view id, int32_t steps,
                                             std::function<void(bool)> done) {
  // `steps` goes to the store as it is; the total from stepsOf goes with it.
  bool ok = usable("increment achievement") && !id.empty() &&
            store_.increment(id, steps, stepsOf(id), now());
  queue_.post([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

// --- Events ---

void LocalGameServices::incrementEvent(std::string_view id, uint32_t amount) {
  // There is no callback, so a refusal shows only in the log, and an empty id is dropped without a
  // refusal line.
  if (usable("increment event") && !id.empty()) store_.incrementEvent(id, amount);
}

void LocalGameServices::loadEvent(std::string_view id,
                                  std::function<void(bool, ServiceEvent)> done) {
  bool ok = usable("load event") && !id.empty();
  ServiceEvent event{std::string(id), std::string(id), 0};
  // An event without a stored count is a success with count 0; `ok` is false only for a refusal or
  // an empty id.
  if (ok) event.count = store_.eventCount(id).value_or(0);
  queue_.post([done = std::move(done), ok, event] { done(ok, event); });
}

void LocalGameServices::loadAllEvents(std::function<void(bool, std::vector<ServiceEvent>)> done) {
  bool ok = usable("load events");
  std::vector<ServiceEvent> all;
  if (ok) all = store_.events();
  queue_.post(
      [done = std::move(done), ok, all = std::move(all)]() mutable { done(ok, std::move(all)); });
}

// --- The simple cloud slot ---

void LocalGameServices::writeSlot(std::string_view name, std::string_view text,
                                  std::function<void(bool)> done) {
  // The name "save1" becomes "slot_save1", and validName judges the name with its prefix. Slots
  // need neither an opened token nor savedGames switched on.
  const std::string file = std::string(kSlotPrefix) + std::string(name);
  std::string error;
  bool ok = usable("write slot") && CloudFolder::validName(file) &&
            cloud_.write(file, bytesOf(text), now(), &error);
  // Only cloud_.write can fill `error`, so an invalid name fails without this line.
  if (!error.empty())
    log_.write("services: slot \"" + std::string(name) + "\" not written (" + error + ")");
  queue_.post([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void LocalGameServices::readSlot(std::string_view name,
                                 std::function<void(bool, std::string)> done) {
  const std::string file = std::string(kSlotPrefix) + std::string(name);
  std::optional<Bytes> bytes;
  // The assignment runs only after the first two tests pass, and its result is the last test: `ok`
  // means that bytes holds a value, which the next line depends on. Unlike in readSavedGame,
  // finding nothing is a failure here.
  bool ok = usable("read slot") && CloudFolder::validName(file) && (bytes = cloud_.read(file));
  std::string text = ok ? textOf(*bytes) : "";
  queue_.post([done = std::move(done), ok, text] { done(ok, text); });
}

void LocalGameServices::deleteSlot(std::string_view name, std::function<void(bool)> done) {
  const std::string file = std::string(kSlotPrefix) + std::string(name);
  // Past the first two tests, the answer is whatever cloud_.remove reports.
  bool ok = usable("delete slot") && CloudFolder::validName(file) && cloud_.remove(file);
  queue_.post([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

}  // namespace sky
