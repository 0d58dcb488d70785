/*
 * Derives the account row afresh on each update from GameManager's sign-in flag and client. The
 * update sets the button's role and label, then the place line: a non-empty answer from the client
 * wins, otherwise the browser text or the local data folder is shown. Server and folder names pass
 * through shortenPlace, and setText writes a display only when something differs.
 */
#include "game/services/account_row.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/game_services.h"
#include "game/services/cloud_buttons.h"
#include "game/services/game_manager.h"

namespace {

/// Byte offsets of the UTF-8 characters of `s` (each character's first byte).
std::vector<std::size_t> characterStarts(std::string_view s) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes C3 A9
    // count as one character.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  return starts;
}

void setText(sky::TextDisplay* t, const char* key, std::string text) {
  if (!t) return;
  if (t->textKey != key || t->text != text) {
    t->textKey = key;
    t->text = std::move(text);
  }
}

}  // namespace

std::string shortenPlace(std::string_view place, std::string_view home, std::size_t maxChars) {
  std::string s;
  // The prefix must end at a '/' or at the end of the place: with home "/home/me", "/home/me/data"
  // becomes "~/data" but "/home/me2" stays whole.
  if (!home.empty() && place.substr(0, home.size()) == home &&
      (place.size() == home.size() || place[home.size()] == '/')) {
    s = "~" + std::string(place.substr(home.size()));
  } else {
    for (std::string_view scheme : {"https://", "http://"}) {
      if (place.substr(0, scheme.size()) == scheme) {
        place.remove_prefix(scheme.size());
        break;
      }
    }
    s = std::string(place);
  }
  if (s.size() > 1 && s.back() == '/') s.pop_back();
  const std::vector<std::size_t> starts = characterStarts(s);
  // Below 2 there is no room for the ellipsis and a character after it, so the text is returned
  // uncut.
  if (maxChars < 2 || starts.size() <= maxChars) return s;
  // Keep the last maxChars - 1 characters, from a '/' when one lies in the first third of them.
  std::size_t from = starts[starts.size() - (maxChars - 1)];
  const std::size_t slash = s.find('/', from);
  // With maxChars 10, "/data/games/profile" keeps 9 characters from offset 10; the '/' at 11 is 1
  // further on, within 9 / 3, so the result is "…/profile".
  if (slash != std::string::npos && slash - from <= (s.size() - from) / 3) from = slash;
  return "\xE2\x80\xA6" + s.substr(from);
}

void AccountRow::fields(sky::FieldVisitor& v) {
  v.field("whereText", whereText);
  v.field("button", button);
  v.field("buttonLabel", buttonLabel);
  v.field("placeChars", placeChars, {1, 200});
}

void AccountRow::update() {
  GameManager* gm = GameManager::instance(world());
  const bool in = gm && gm->signedInNow;
  if (SignInButton* b = button.get()) {
    b->signsOut = in;
    b->signsIn = !in;
  }
  setText(buttonLabel.get(), in ? "services.account.sign_out" : "services.account.sign_in", "");

  const std::size_t chars = static_cast<std::size_t>(placeChars);
  const std::string server = gm ? gm->client().keptAt() : std::string();
  if (!server.empty()) {
    setText(whereText.get(), "services.account.kept_on", shortenPlace(server, "", chars));
    return;
  }
#ifdef __EMSCRIPTEN__
  setText(whereText.get(), "services.account.kept_in_browser", "");
#else
  const char* home = std::getenv("HOME");
  // With an error code a failed lookup does not throw, and the folder is shown as storage gave it.
  std::error_code ec;
  std::string folder = world().platform().storage().folder();
  if (auto full = std::filesystem::absolute(folder, ec); !ec)
    folder = full.lexically_normal().string();
  setText(whereText.get(), "services.account.kept_in",
          shortenPlace(folder, home ? home : "", chars));
#endif
}
