// The lobby's links to the game services beyond the cloud copy: Leaderboard (the total score, its
// report and the leaderboard screens) and URL_RATING (the app's page in the store).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/display/display.h"

/// The store address that the rating link opens, before the package identifier.
inline constexpr const char* kRatingAddress = "market://details?id=";

/// Shows the profile's total score; on a touch release over it, shows the leaderboards and/or
/// reports the score, as its roles say. No sign-in or network check: the client handles it.
class LeaderboardButton : public sky::Component {
  SKY_COMPONENT(LeaderboardButton, "Leaderboard")
 public:
  /// The result of the last report ("True" or "False").
  std::string log;
  /// Role: show the screen of all leaderboards.
  bool showAll = false;
  /// Role: report the total score, then show the score leaderboard's screen.
  bool reportAndShow = false;
  /// Role: report the total score without a screen.
  bool reportOnly = false;
  /// The total score, format "N0".
  sky::Ref<sky::TextDisplay> scoreText;
  /// Not used.
  sky::ObjRef unused;

  void fields(sky::FieldVisitor& v) override;
  /// Shows the total score.
  void start() override;
  void onPointerUpAsButton() override;

 private:
  void report();
};

/// Opens the app's page in the store so that the player can rate it.
class RatingLink : public sky::Component {
  SKY_COMPONENT(RatingLink, "URL_RATING")
 public:
  /// Opens "market://details?id=" followed by the package identifier through the URL opener
  /// (signed in or not). A missing or malformed identifier, or a failure to open, is logged.
  void openStorePage();
  void onPointerUpAsButton() override { openStorePage(); }
};
