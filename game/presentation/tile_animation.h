// Texture-sheet animation of a mesh: the mesh shows one tile of a tileX × tileY sheet at a time,
// left to right, then row by row downward from the top row, `frame` tiles per second.
//
// The mesh's texture coordinates are kept as those of its four corners (the kit meshes map their
// faces into the unit square, and a tile is an affine map of it), and the current ones are handed
// to the mesh drawable as its texture scale and offset.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/display/display.h"

/// Plays maxTileCount tiles of a sheet on its own mesh, once or in a loop.
class TileAnimation : public sky::Component {
  SKY_COMPONENT(TileAnimation, "TileAnimation")
 public:
  int32_t tileX = 1;                 ///< Sheet columns.
  int32_t tileY = 1;                 ///< Sheet rows.
  int32_t maxTileCount = 10;         ///< Tiles played.
  int32_t frame = 10;                ///< Tiles per second.
  bool loop = false;                 ///< Start over after the last tile (else it stays).
  float tileSizeX = 0;               ///< 1 / tileX.
  float tileSizeY = 0;               ///< 1 / tileY.
  sky::Ref<sky::MeshRenderer> mesh;  ///< Its own mesh drawable.
  std::vector<sky::Vec2> vertices;   ///< The mesh's own texture coordinates at its corners.
  std::vector<sky::Vec2> defUV;      ///< The corners on the top-left tile.
  std::vector<sky::Vec2> newUV;      ///< The corners on the current tile.
  float changeTime = 0;              ///< Seconds per tile.
  int32_t tileIndex = 0;             ///< Next tile.

  void fields(sky::FieldVisitor& v) override;
  /// Rewinds and schedules the first tile change.
  void onEnable() override;
  /// Cancels the scheduled changes.
  void onDisable() override;
  /// InitVariable.
  void start() override;

  /// Tile sizes, the mesh and its corners on the top-left tile.
  void initTiles();
  /// Shows tile tileIndex, advances, and schedules the next change (unless it stopped).
  void showNextTile();

 private:
  void apply(const std::vector<sky::Vec2>& uv);
};
