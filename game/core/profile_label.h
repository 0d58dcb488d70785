// A live number of the profile on screen (the lobby's coins, stars and chosen stage).
#pragma once

#include <string>

#include "engine/core/component.h"

/// Which profile number a PROFILE_LABEL shows.
/// ST_NUMBER_d shows the remembered stage's number (stage 1 when it names none).
enum class ProfileValue : int32_t { Coins = 0, StarTotal = 1, TotalScore = 2, ChosenStage = 3 };

/// Shows a number of the profile in its object's TextMesh or UIText ("N0"), kept current; with a
/// text key the number fills the keyed text's "{0}".
class ProfileLabel : public sky::Component {
  SKY_COMPONENT(ProfileLabel, "PROFILE_LABEL")
 public:
  ProfileValue value = ProfileValue::Coins;  ///< The number shown.

  void fields(sky::FieldVisitor& v) override;
  void update() override;
};

/// Sets the text of the object's TextMesh or UIText, whichever it has.
void setObjectText(sky::GameObject& object, const std::string& text);
