// The persistent managers of the game services and advertisements for a game started directly in
// a stage (the start-up scene "LOGO" places them otherwise).
#pragma once

namespace sky {
class World;
}

/// Template holding GameManager, AdmobManager, the status display and the developer panel.
inline constexpr const char* kServiceManagersTemplate = "SERVICES_MANAGERS";

/// Spawns the service managers when none exist yet and the content has their template.
void bootServiceManagers(sky::World& world);
