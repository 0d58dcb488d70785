/*
 * Plays a texture sheet by moving a mesh's texture offset and scale from tile to tile. initTiles
 * computes the corners of the top-left tile once, and showNextTile shifts them by whole columns
 * and rows. Each step schedules the next under one invoke name, so the chain runs until a
 * non-looping sheet ends or the component is disabled.
 */
#include "game/presentation/tile_animation.h"

#include "engine/core/world.h"

void TileAnimation::fields(sky::FieldVisitor& v) {
  // Counts that divide or bound the sheet.
  v.field("tileX", tileX, sky::FieldRange{1});
  v.field("tileY", tileY, sky::FieldRange{1});
  v.field("maxTileCount", maxTileCount, sky::FieldRange{1});
  v.field("frame", frame, sky::FieldRange{1});
  v.field("loop", loop);
  v.field("tileSizeX", tileSizeX);
  v.field("tileSizeY", tileSizeY);
  v.field("mesh", mesh);
  v.field("vertices", vertices);
  v.field("defUV", defUV);
  v.field("newUV", newUV);
  v.field("changeTime", changeTime);
  v.field("tileIndex", tileIndex);
}

void TileAnimation::start() {
  initTiles();
}

void TileAnimation::initTiles() {
  tileSizeX = 1.f / static_cast<float>(tileX);
  tileSizeY = 1.f / static_cast<float>(tileY);
  mesh = object().get<sky::MeshRenderer>();
  vertices = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  defUV.resize(vertices.size());
  // V grows upward, so the top row has the highest v. On a 4 × 2 sheet the corners run from (0,
  // 0.5) to (0.25, 1).
  for (size_t i = 0; i < vertices.size(); ++i)
    defUV[i] = {vertices[i].x * tileSizeX,
                vertices[i].y * tileSizeY + tileSizeY * static_cast<float>(tileY - 1)};
  newUV.assign(vertices.size(), sky::Vec2(0));
  apply(defUV);
}

void TileAnimation::onEnable() {
  tileIndex = 0;
  // Computed only here, so a new frame value takes effect at the next enabling.
  changeTime = 1.f / static_cast<float>(frame);
  invoke("UpdateRepeat", changeTime, [this] { showNextTile(); });
}

void TileAnimation::onDisable() {
  // A step left pending would run beside the chain that the next onEnable starts.
  cancelInvoke();
}

void TileAnimation::apply(const std::vector<sky::Vec2>& uv) {
  sky::MeshRenderer* m = mesh.get();
  if (!m || uv.size() < 4) return;
  // Corners 0, 1, 2 are (0,0), (1,0), (0,1) of the mesh's own coordinates.
  m->textureOffset = uv[0];
  m->textureScale = {uv[1].x - uv[0].x, uv[2].y - uv[0].y};
}

void TileAnimation::showNextTile() {
  // The row is counted in whole numbers: tileIndex × tileSizeX in floats can fall just short of
  // a whole row for some sheet widths.
  const int32_t column = tileIndex % tileX;
  // With 4 columns, tileIndex 5 gives column 1, row 1.
  const int32_t row = tileIndex / tileX;
  if (newUV.size() != defUV.size()) newUV.resize(defUV.size());
  for (size_t i = 0; i < defUV.size(); ++i)
    newUV[i] = {defUV[i].x + tileSizeX * static_cast<float>(column),
                defUV[i].y - tileSizeY * static_cast<float>(row)};
  apply(newUV);
  tileIndex += 1;
  if (tileIndex == maxTileCount) {
    // The last tile stays up, and nothing more is scheduled until onEnable rewinds.
    if (!loop) return;
    tileIndex = 0;
  }
  invoke("UpdateRepeat", changeTime, [this] { showNextTile(); });
}
