// The lobby front's card of what comes next: the remembered stage with its area, its picture from
// the stage map and the stars earned in the chosen mode, and the next goal of the progress (the
// stage whose first clear unlocks the next craft).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"

/// Fills the card's texts, picture and star marks from the profile, and again whenever the
/// remembered stage, the mode or the highest cleared stage changes.
class NextGoalCard : public sky::Component {
  SKY_COMPONENT(NextGoalCard, "NEXT_GOAL")
 public:
  sky::ObjRef areaText;   ///< Text: the stage's area and number, "AREA {0}".
  sky::ObjRef themeText;  ///< Text: the name of the area's land, taken from the map's picture.
  sky::ObjRef picture;    ///< Mesh showing the stage's picture of the stage map.
  sky::ObjRef starsText;  ///< Its children STAR_1 … STAR_4 show full or empty stars.
  sky::ObjRef goalText;   ///< Text: the next goal.

  void fields(sky::FieldVisitor& v) override;
  void update() override;

  /// The text key and number of the next goal for a profile whose highest cleared stage is
  /// `cleared`: the next craft or wingman unlock, then the king's craft, then none left.
  static std::pair<std::string, int> goalFor(int cleared);

 private:
  void refresh(int stage, bool hard, int cleared);
  int shownStage_ = -1;
  bool shownHard_ = false;
  int shownCleared_ = -1;
};
