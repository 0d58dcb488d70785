// Pictures of models alone: one template's look drawn under the stage camera's angle, as a
// labelled cell of the contact sheet or as a silhouette for image tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sky {
class World;
class GameObject;
}  // namespace sky

namespace sky::frontend {

/// A row of the contact sheet: a title, the templates shown and the half-width of the view
/// around each of them (world units), the same for the whole row so that sizes compare.
struct SheetRow {
  std::string title;
  std::vector<std::string> templates;
  float extent = 2.f;
  int cellWidth = 200, cellHeight = 220;
  /// The row shows effects (explosions) a moment after they start, not models.
  bool effects = false;
  /// Power levels of the guns, one per template (missing or 0: as the template has them).
  std::vector<int> powers;
};

/// The rows of the sheet from the named templates of a world with content: crafts, wingmen,
/// enemies, bosses, two crafts at each power level, shots and pickups, then effects, each in
/// name order. Templates that draw nothing, or
/// fit no row, are left out.
std::vector<SheetRow> sheetRows(World& content, const std::vector<std::string>& templateNames);

/// Copies what a template draws as it is first seen (its active objects with their placement,
/// mesh renderers and looping particle effects) under a new root of `into`; behaviours are left
/// out, so nothing runs. nullptr when there is no such template.
GameObject* copyLook(World& into, World& content, const std::string& templateName);

/// Draws one template alone at w × h pixels into `rgba` (rows from the top): the stage camera's
/// pitch, centred on the model, `extent` units around it visible. With `silhouette` every mesh is
/// drawn unlit in its own colours without glow on black (any pixel that is not black belongs to
/// the model) and effects are left out; otherwise the model is lit and glowing over a dark
/// ground colour with `label` written under it. With `power` 1..6 the weapon sets are those of
/// that power level ("WP_POW_LV<k>" alone, "WP_POW_PLUS_LV<k>" up to it). False without offscreen
/// GL or template.
bool renderModel(World& content, const std::string& templateName, float extent, int w, int h,
                 bool silhouette, const std::string& label, std::vector<uint8_t>& rgba,
                 int power = 0);

/// Writes every row's models side by side, labelled, into one PNG. False with `error` set.
bool writeContactSheet(World& content, const std::vector<std::string>& templateNames,
                       const std::string& png, std::string& error);

}  // namespace sky::frontend
