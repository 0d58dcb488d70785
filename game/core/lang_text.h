// Screen texts of the start-up and lobby scenes: a text in five languages chosen by the profile
// (LANG_TEXT) and a live profile number (PROFILE_LABEL).
#pragma once

#include <string>

#include "engine/core/component.h"

namespace sky {
class World;
}

/// The profile's language 0 .. 4; 0 when there is no profile or no language chosen yet.
int profileLanguage(sky::World& world);

/// Sets the text of its object's TextMesh or UIText to the profile language's text at start.
class LANG_TEXT : public sky::Component {
  SKY_COMPONENT(LANG_TEXT)
 public:
  std::string K_text, E_text, J_text, C_text, T_text;  ///< Languages 0 .. 4.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  /// The text of a language (0 .. 4).
  const std::string& textFor(int language) const;
};

/// Which profile number a PROFILE_LABEL shows.
/// ST_NUMBER_d shows the remembered stage's number (stage 1 when it names none).
enum class ProfileValue : int32_t { coin = 0, STAR_TOTAL = 1, TOTAL_SCORE = 2, ST_NUMBER_d = 3 };

/// Shows a number of the profile in its object's TextMesh or UIText ("N0"), kept current.
class PROFILE_LABEL : public sky::Component {
  SKY_COMPONENT(PROFILE_LABEL)
 public:
  ProfileValue VALUE = ProfileValue::coin;  ///< The number shown.

  void fields(sky::FieldVisitor& v) override;
  void update() override;
};

/// Sets the text of the object's TextMesh or UIText, whichever it has.
void setObjectText(sky::GameObject& object, const std::string& text);
