// The start-up controller of the scene "LOGO": shows the logo, asks for a language when none was
// chosen, and goes on to the lobby.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"

/// Language value of a profile that has not chosen one yet.
inline constexpr int kNoLanguage = 99;

class DataManager;

/// Starts Paten2 (the language panel) for a profile without a language, else Paten1 (the lobby).
/// A first start (no save file yet) takes the device's language when it is one of the five and
/// asks with the panel otherwise.
class StartupController : public sky::Component {
  SKY_COMPONENT(StartupController, "LOGO")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<StartupController>> routines();
  sky::ObjRef blackScreen;    ///< Black cover shown before the lobby loads.
  sky::ObjRef languagePanel;  ///< The language panel.

  /// Game time before the cover, and from the cover to the lobby load.
  static constexpr float kCoverWait = 0.1f;
  static constexpr float kLobbyWait = 0.7f;

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  /// The first start's language: the device's (the platform's preferred locales), or none chosen.
  void takeDeviceLanguage(DataManager& dm);

  /// Waits, shows the black cover, waits again and loads "LOBBY".
  sky::Routine phaseOne();
  /// Waits and shows the language panel.
  sky::Routine phaseTwo();
};
