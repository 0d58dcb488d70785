/*
 * Draws pictures of content templates, singly or as a labelled contact sheet in a PNG file. For
 * each picture the template's visible components are copied into a small world of their own, a
 * Stage, which is given a camera, run briefly and drawn offscreen, so the content world is read
 * for its templates and otherwise just receives log lines. For a sheet, sheetRows first sorts the
 * templates into rows and leaves out those that draw nothing; writeContactSheet then sizes the
 * image from these rows, renders cell after cell and copies each into place.
 */
#include "frontend/model_sheet.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "frontend/frontend.h"
#include "frontend/mesh_kit.h"

namespace sky::frontend {
namespace {

// The stage camera looks down at this pitch; models are shown the way players see them.
constexpr float kPitch = 70.f;
constexpr float kFieldOfView = 30.f;
const Color kGround{0.13f, 0.15f, 0.19f, 1};
const Color kSheet{0.08f, 0.09f, 0.12f, 1};
constexpr int kTitleHeight = 44;
constexpr int kSheetWidth = 2600;  // rows longer than this wrap

bool startsWith(const std::string& s, const char* p) {
  return s.rfind(p, 0) == 0;
}
bool endsWith(const std::string& s, const char* p) {
  std::string_view t(p);
  // The length test must come first, as the subtraction would wrap around for a string shorter
  // than the suffix.
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// How a picture shows a template.
enum class Mode {
  Look,        // meshes lit, looping effects (engine flames)
  Silhouette,  // meshes unlit without glow on black
  Effect,      // every particle effect, a moment after it starts
};

// What a picture shows of a template: how, and at which power level the guns are (0: as the
// template has them).
struct View {
  Mode mode = Mode::Look;
  int power = 0;
};

// Whether a weapon set is active at a power level: the level's own set ("WP_POW_LV<k>") and
// every added set up to it ("WP_POW_PLUS_LV<k>"), as the power-up switches them.
bool activeAtPower(const GameObject& o, int power) {
  const std::string& n = o.name();
  // Gives 0 for another name or one without a number after the prefix; such objects keep their own
  // active state.
  auto level = [&](const char* prefix) {
    return startsWith(n, prefix) ? std::atoi(n.c_str() + std::strlen(prefix)) : 0;
  };
  if (power <= 0) return o.activeSelf();
  // At power 3 this shows the added sets 1 to 3, and the next line only level set 3.
  if (int k = level("WP_POW_PLUS_LV"); k > 0) return k <= power;
  if (int k = level("WP_POW_LV"); k > 0) return k == power;
  return o.activeSelf();
}

// Which row a template belongs to, by how content names and tags it; -1 for none.
int rowOf(const std::string& name, const GameObject& root) {
  // The first match wins, and the result is an index into the rows that sheetRows starts with, so
  // both must keep the same order.
  if (startsWith(name, "PP") && name.size() > 2 &&
      std::isdigit(static_cast<unsigned char>(name[2])))
    return 0;
  if (startsWith(name, "MINI_PP")) return 1;
  // Tested before the enemy tag, so a unit that also carries the tag lands among the bosses.
  if (endsWith(name, "_UNIT")) return 3;
  if (root.compareTag("ENEMY_PLANE")) return 2;
  if (root.compareTag("PP_MISSLE") || root.compareTag("EP_MISSLE") || startsWith(name, "ITEM_") ||
      startsWith(name, "ZZ_MISSILE") || name == "COIN_G")
    return 4;
  if (startsWith(name, "FX_") || name == "BOB" || name == "CHAIN") return 5;
  return -1;
}

void copyTree(World& into, const GameObject& src, GameObject* parent, const View& view,
              GameObject*& out) {
  // Only meshes and particle systems are copied, so whatever other components the template has do
  // not act in the picture.
  const Mode mode = view.mode;
  GameObject* o = into.create(src.name(), parent);
  o->setLocalPosition(src.localPosition());
  o->setLocalRotation(src.localRotation());
  o->setLocalScale(src.localScale());
  // The outermost call gets here first, so `out` ends up as the copy of the root and the recursive
  // calls leave it alone.
  if (!out) out = o;
  for (Component* c : src.components()) {
    if (c->removed() || !c->enabled()) continue;
    if (auto* m = dynamic_cast<MeshRenderer*>(c)) {
      auto* copy = static_cast<MeshRenderer*>(o->addComponent(m->clone()));
      // Plain white whatever the material; together with the black background of the Stage this
      // gives a clean mask.
      if (mode == Mode::Silhouette) {
        copy->color = {1, 1, 1, 1};
        copy->emission = {0, 0, 0, 1};
        copy->texture.clear();
        copy->unlit = true;
      }
    } else if (auto* p = dynamic_cast<ParticleSystem*>(c);
               p && (mode == Mode::Effect || (mode == Mode::Look && p->loop))) {
      o->addComponent(p->clone());  // engine flames and trails; bursts for effects
    }
  }
  // A hidden child is left out with everything below it. The root itself is not tested, so a
  // template whose root is inactive still shows.
  for (const GameObject* child : src.children())
    if (activeAtPower(*child, view.power)) copyTree(into, *child, o, view, out);
}

GameObject* copyLookOf(World& into, World& content, const std::string& name, const View& view) {
  // An unknown name gives nullptr and leaves `into` untouched.
  Template* t = content.findTemplate(name);
  if (!t) return nullptr;
  GameObject* root = nullptr;
  copyTree(into, *t->root(), nullptr, view, root);
  // A template root may sit anywhere; the picture centres on the model instead.
  root->setLocalPosition(Vec3(0));
  return root;
}

// Local bounds of a drawable mesh, cached by name.
bool meshBounds(const std::string& mesh, Vec3& lo, Vec3& hi) {
  // Lives as long as the program and is never refreshed, so a model should have its final parts
  // before its bounds are first asked for. Failures are not stored, and a name registered later is
  // still found.
  static std::map<std::string, std::pair<Vec3, Vec3>, std::less<>> cache;
  auto it = cache.find(mesh);
  if (it == cache.end()) {
    gfx::MeshData data;
    // Kit shapes come first, so a registered model with the name of a kit shape is not looked at
    // here.
    bool ok = gfx::buildKitMesh(mesh, data);
    if (!ok)
      if (const auto* parts = gfx::findModel(mesh)) ok = gfx::buildModel(*parts, data);
    if (!ok || data.vertices.empty()) return false;
    Vec3 a(1e30f), b(-1e30f);
    for (const gfx::MeshVertex& v : data.vertices) {
      a = glm::min(a, v.position);
      b = glm::max(b, v.position);
    }
    it = cache.emplace(mesh, std::make_pair(a, b)).first;
  }
  lo = it->second.first;
  hi = it->second.second;
  return true;
}

// World bounds of every mesh (and, for effects, every particle effect's reach) drawn by the
// world; false when it draws nothing.
bool drawnBounds(World& w, Vec3& lo, Vec3& hi, bool effects) {
  // Starts inside out so that the first point sets both ends; the values mean nothing when the
  // function returns false.
  lo = Vec3(1e30f);
  hi = Vec3(-1e30f);
  bool any = false;
  for (GameObject* o : w.objects()) {
    if (!o || !o->activeInHierarchy()) continue;
    if (auto* p = o->get<ParticleSystem>(); p && effects) {
      // Half the way a particle travels in its life, plus its size, in every direction: speed 4,
      // lifetime 1 and size 0.5 reach 2.5.
      const Vec3 reach(p->speed * p->lifetime * 0.5f + p->size);
      lo = glm::min(lo, o->position() - reach);
      hi = glm::max(hi, o->position() + reach);
      any = true;
    }
    auto* m = o->get<MeshRenderer>();
    Vec3 a, b;
    if (!m || !meshBounds(m->mesh, a, b)) continue;
    const Mat4& to = o->localToWorld();
    // All eight corners are transformed, since after a rotation the two extreme ones no longer
    // bound the box. The bits of k choose the ends: 5 takes the high x, low y and high z.
    for (int k = 0; k < 8; ++k) {
      Vec3 c(k & 1 ? b.x : a.x, k & 2 ? b.y : a.y, k & 4 ? b.z : a.z);
      Vec3 p(to * Vec4(c, 1));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    any = true;
  }
  return any;
}

// A world showing one model: camera at the stage pitch looking at the model's centre.
struct Stage {
  World w;
  // Stays false when the template is unknown or shows nothing; there is no camera then, so callers
  // must check it before drawing.
  bool drawn = false;
  Stage(World& content, const std::string& name, float extent, int width, int height,
        const View& view, const std::string& label) {
    const Mode mode = view.mode;
    w.platform().log().setEcho(false);
    // The same size as the picture to be rendered, so that the layout of the label matches its
    // pixels.
    w.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    w.render().postProcessing = mode != Mode::Silhouette;
    w.render().clearColor = mode == Mode::Silhouette ? Color{0, 0, 0, 1} : kGround;
    if (!copyLookOf(w, content, name, view)) return;
    w.tick();
    Vec3 lo, hi;
    if (!drawnBounds(w, lo, hi, mode == Mode::Effect)) return;
    drawn = true;
    // The model's centre in plan; its height does not move the view.
    Vec3 centre((lo.x + hi.x) * 0.5f, 0, (lo.z + hi.z) * 0.5f);
    GameObject* cam = w.create("Main Camera");
    cam->setTag("MainCamera");
    auto* c = cam->add<Camera>();
    c->fieldOfView = kFieldOfView;
    c->nearClip = 0.1f;
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Half the visible size at distance 1, along the shorter side of the picture. A 200 by 220
    // cell gives about 0.909 * 0.268 = 0.244, so an extent of 2.2 puts the camera about 9 units
    // away.
    float fit = std::min(aspect, 1.f) * std::tan(kFieldOfView * 0.5f * kDegToRad);
    float distance = extent / fit;
    c->farClip = distance * 4;
    Quat look = eulerToQuat({kPitch, 0, 0});
    cam->setRotation(look);
    // Steps back from the centre against the viewing direction, which leaves the centre in the
    // middle of the picture.
    cam->setPosition(centre - look * kForward * distance);
    if (!label.empty()) {
      auto* t = w.create("LABEL")->add<UIText>();
      t->text = label;
      t->fontSize = 17;
      t->color = {0.85f, 0.88f, 0.95f, 1};
      t->rect = {{0.5f, 0}, {0, 16}, {static_cast<float>(width) - 8, 24}};
    }
    // Looping effects (engine flames) need a moment to fill; bursts are shown in full flight.
    w.run(mode == Mode::Effect ? 14 : 20);
  }
};

void blit(std::vector<uint8_t>& dst, int dstW, const std::vector<uint8_t>& src, int w, int h,
          int x0, int y0) {
  // Copies row by row, four bytes a pixel. Nothing is clipped: the caller must see to it that the
  // rectangle fits into `dst`.
  for (int y = 0; y < h; ++y)
    std::copy_n(&src[static_cast<size_t>(y) * w * 4], static_cast<size_t>(w) * 4,
                &dst[(static_cast<size_t>(y0 + y) * dstW + x0) * 4]);
}

}  // namespace

std::vector<SheetRow> sheetRows(World& content, const std::vector<std::string>& templateNames) {
  auto row = [](const char* title, float extent, int w, int h, bool effects = false) {
    SheetRow r;
    r.title = title;
    r.extent = extent;
    r.cellWidth = w;
    r.cellHeight = h;
    r.effects = effects;
    return r;
  };
  // The order is what rowOf's numbers refer to. The gun row is therefore inserted only after the
  // templates have been sorted in.
  std::vector<SheetRow> rows{row("Crafts", 2.2f, 200, 220),
                             row("Wingmen", 1.6f, 160, 180),
                             row("Enemies", 2.4f, 200, 220),
                             row("Bosses", 8.f, 420, 400),
                             row("Shots, pickups and coins", 1.2f, 150, 170),
                             row("Effects", 4.f, 220, 220, true)};
  std::vector<std::string> names = templateNames;
  // Sorted so that the sheet looks the same whatever order the caller lists the names in.
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    Template* t = content.findTemplate(n);
    if (!t) continue;
    int r = rowOf(n, *t->root());
    if (r < 0) continue;
    // A trial copy, never rendered, that shows whether there is anything to draw. Without it, one
    // invisible template would make writeContactSheet give up the whole sheet.
    World probe;
    probe.platform().log().setEcho(false);
    const bool effects = rows[static_cast<size_t>(r)].effects;
    // Outside the effects row only meshes count, as in the Stage's own test, so a template made of
    // nothing but particles is left out there.
    copyLookOf(probe, content, n, View{effects ? Mode::Effect : Mode::Silhouette});
    Vec3 lo, hi;
    if (drawnBounds(probe, lo, hi, effects)) rows[static_cast<size_t>(r)].templates.push_back(n);
  }
  // The guns as they grow: two crafts at every power level.
  SheetRow power = row("Guns by power level", 2.2f, 200, 220);
  for (const char* craft : {"PP01", "PP08"})
    if (content.findTemplate(craft))
      for (int level = 1; level <= 6; ++level) {
        power.templates.push_back(craft);
        // Runs parallel to `templates`; rows that leave it empty are drawn at power 0.
        power.powers.push_back(level);
      }
  // Goes between the bosses and the shots. From here on positions no longer match rowOf, and
  // removing the empty rows shifts them further.
  rows.insert(rows.begin() + 4, std::move(power));
  rows.erase(std::remove_if(rows.begin(), rows.end(),
                            [](const SheetRow& r) { return r.templates.empty(); }),
             rows.end());
  return rows;
}

GameObject* copyLook(World& into, World& content, const std::string& templateName) {
  // The default view: lit meshes with looping effects, and the guns as the template has them.
  return copyLookOf(into, content, templateName, View{});
}

namespace {

bool renderIn(World& content, const std::string& name, float extent, int w, int h, const View& view,
              const std::string& label, std::vector<uint8_t>& rgba) {
  Stage s(content, name, extent, w, h, view, label);
  if (!s.drawn) {
    content.log("model picture: template \"" + name + "\" draws nothing");
    return false;
  }
  if (!renderOffscreen(s.w, w, h, rgba)) {
    // The stage's world ends with this function, so its messages are passed on to the log that
    // outlives it.
    for (const std::string& line : s.w.platform().log().lines()) content.log(line);
    return false;
  }
  return true;
}

}  // namespace

bool renderModel(World& content, const std::string& name, float extent, int w, int h,
                 bool silhouette, const std::string& label, std::vector<uint8_t>& rgba, int power) {
  return renderIn(content, name, extent, w, h,
                  View{silhouette ? Mode::Silhouette : Mode::Look, power}, label, rgba);
}

bool writeContactSheet(World& content, const std::vector<std::string>& templateNames,
                       const std::string& png, std::string& error) {
  const std::vector<SheetRow> rows = sheetRows(content, templateNames);
  if (rows.empty()) {
    error = "no models to show";
    return false;
  }
  // At least one, so that a cell wider than the sheet's limit does not lead to a division by zero
  // below.
  auto perLine = [](const SheetRow& r) { return std::max(1, kSheetWidth / r.cellWidth); };
  auto lines = [&](const SheetRow& r) {
    // Rounds up: cells 200 wide fit 13 to a line, so 30 templates take (30 + 12) / 13 = 3 lines.
    return (static_cast<int>(r.templates.size()) + perLine(r) - 1) / perLine(r);
  };
  int width = 0, height = 0;
  for (const SheetRow& r : rows) {
    // A row that does not fill its line counts only the cells it has, so the sheet is no wider
    // than its longest line.
    width =
        std::max(width, r.cellWidth * std::min(perLine(r), static_cast<int>(r.templates.size())));
    height += kTitleHeight + r.cellHeight * lines(r);
  }
  std::vector<uint8_t> sheet(static_cast<size_t>(width) * height * 4);
  // Filled beforehand because short lines leave space to their right that no cell covers.
  for (size_t i = 0; i < sheet.size(); i += 4) {
    sheet[i] = static_cast<uint8_t>(kSheet.r * 255);
    sheet[i + 1] = static_cast<uint8_t>(kSheet.g * 255);
    sheet[i + 2] = static_cast<uint8_t>(kSheet.b * 255);
    sheet[i + 3] = 255;
  }
  int y = 0;
  std::vector<uint8_t> px;
  for (const SheetRow& r : rows) {
    // The row's title on a strip of its own.
    World title;
    title.platform().log().setEcho(false);
    // As wide as the whole sheet, so blit can place the strip at column 0.
    title.setScreenSize({static_cast<float>(width), static_cast<float>(kTitleHeight)});
    title.render().postProcessing = false;
    title.render().clearColor = kSheet;
    auto* t = title.create("TITLE")->add<UIText>();
    t->text = r.title;
    t->fontSize = 26;
    t->alignment = 0;
    t->rect = {
        {0, 0.5f}, {static_cast<float>(width) * 0.5f + 12, 0}, {static_cast<float>(width), 34}};
    title.tick();
    if (!renderOffscreen(title, width, kTitleHeight, px)) {
      error = "no offscreen OpenGL on this machine";
      return false;
    }
    blit(sheet, width, px, width, kTitleHeight, 0, y);
    y += kTitleHeight;
    for (size_t k = 0; k < r.templates.size(); ++k) {
      const int power = k < r.powers.size() ? r.powers[k] : 0;
      const std::string label =
          power > 0 ? r.templates[k] + " power " + std::to_string(power) : r.templates[k];
      // One failed cell ends the work before the file is written; the details are in the content
      // world's log.
      if (!renderIn(content, r.templates[k], r.extent, r.cellWidth, r.cellHeight,
                    View{r.effects ? Mode::Effect : Mode::Look, power}, label, px)) {
        error = "cannot draw " + r.templates[k];
        return false;
      }
      const int column = static_cast<int>(k) % perLine(r), line = static_cast<int>(k) / perLine(r);
      blit(sheet, width, px, r.cellWidth, r.cellHeight, column * r.cellWidth,
           y + line * r.cellHeight);
    }
    // Skips all lines of the row, by the same count that went into the sheet's height.
    y += r.cellHeight * lines(r);
  }
  // The sheet is opaque: three channels, packed as tightly as the writer can.
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i)
    std::copy_n(&sheet[i * 4], 3, &rgb[i * 3]);
  // A global setting of the image writer, so it also applies to PNG files this program writes
  // later through the same copy of the library.
  stbi_write_png_compression_level = 9;
  if (!stbi_write_png(png.c_str(), width, height, 3, rgb.data(), width * 3)) {
    error = "cannot write " + png;
    return false;
  }
  return true;
}

}  // namespace sky::frontend
