/*
 * Carries values between a component's fields and JSON by sending visitors through the field list
 * the component itself declares. Reading looks up each visited name in the JSON object, checks
 * kind and range, and assigns only when both hold; afterwards it reports the keys that no field
 * asked for, so that step has to follow the visit. List elements have no key of their own: the
 * list code parks one element in a member, and the next `field` call takes it instead of looking
 * up its name. Writing uses the same idea with a parked output slot. Bad data adds a message to
 * the diagnostics and reading goes on.
 */
#include "engine/content/field_io.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/world.h"

namespace sky::content {

namespace {

// Looks for one name among a component's fields (nested list elements are not visited).
class FieldFinder : public FieldVisitor {
 public:
  explicit FieldFinder(const std::string& name) : name_(name) {}
  bool found = false;
  void field(const char* n, bool&) override { see(n); }
  void field(const char* n, int32_t&, FieldRange) override { see(n); }
  void field(const char* n, float&, FieldRange) override { see(n); }
  void field(const char* n, std::string&) override { see(n); }
  void field(const char* n, Vec2&) override { see(n); }
  void field(const char* n, Vec3&) override { see(n); }
  void field(const char* n, Color&) override { see(n); }
  void field(const char* n, ObjRef&) override { see(n); }
  void field(const char* n, ComponentRefBase&) override { see(n); }
  void field(const char* n, TemplateRef&) override { see(n); }
  void enumField(const char* n, int32_t&, EnumNames) override { see(n); }
  void list(const char* n, ListAccess&, FieldRange) override { see(n); }

 private:
  // Compares text, not pointers. The result is sticky because a visit cannot be stopped early, and
  // later fields must not clear an earlier match.
  void see(const char* n) { found = found || name_ == n; }
  // A reference, not a copy: the string given to the constructor must outlive the finder, as it
  // does in hasField.
  const std::string& name_;
};

}  // namespace

// Runs the whole field list with a visitor that only compares names. The component is not const
// because `fields()` hands out mutable references; the finder writes nothing through them.
bool hasField(Component& c, const std::string& name) {
  FieldFinder f(name);
  c.fields(f);
  return f.found;
}

std::string enumChoices(EnumNames names) {
  std::string s;
  for (int i = 0; i < names.count; ++i) {
    // The last name gets " or " before it and the middle ones a comma, so two names give "A or B".
    // A single name has no separator, and a count of zero gives an empty string.
    if (i) s += i + 1 == names.count ? " or " : ", ";
    s += names.names[i];
  }
  return s;
}

namespace {

std::string rangeText(FieldRange r) {
  auto num = [](double d) {
    std::string s = valueText(Json(d));
    return s;
  };
  // An infinite bound means that side is open, so only the other one is named: min 0 with an
  // infinite max reads "at least 0".
  if (std::isinf(r.max)) return "at least " + num(r.min);
  if (std::isinf(r.min)) return "at most " + num(r.max);
  return "from " + num(r.min) + " to " + num(r.max);
}

// Edit distance, for "did you mean" hints on misspelt field names.
size_t distance(std::string_view a, std::string_view b) {
  // One row of the edit table is enough: after step i, row[j] is the cost of turning the first i
  // characters of `a` into the first j of `b`. It starts as the cost of inserting j characters
  // into an empty string.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // `prev` is the diagonal cell, the previous row's value at j - 1. It must be saved before
    // row[0] is overwritten, just as `cur` saves row[j] below.
    size_t prev = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t cur = row[j];
      // Case is ignored, so "Speed" and "speed" are at distance 0. The cast is needed because
      // tolower is undefined for negative char values.
      bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                  std::tolower(static_cast<unsigned char>(b[j - 1]));
      // The cheapest of dropping a character of `a`, inserting one of `b`, or keeping or replacing
      // one along the diagonal. "sped" against "speed" ends at 1.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, prev + (same ? 0 : 1)});
      prev = cur;
    }
  }
  return row[b.size()];
}

// Accepts '#' with three or four pairs of hex digits in either case. `out` is written only once
// all digits have passed, so a bad string leaves the old colour.
bool parseHexColor(const std::string& s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float c[4] = {1, 1, 1, 1};
  // Pair i sits at characters 2i+1 and 2i+2. A 7-character string stops after i = 2 and keeps
  // alpha at 1; a 9-character one also reads i = 3. "#FF8000" gives 1, about 0.502 and 0.
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    unsigned v = 0;
    for (size_t k = 1; k <= 2; ++k) {
      char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i * 2 + k])));
      int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
      if (d < 0) return false;
      v = v * 16 + static_cast<unsigned>(d);
    }
    c[i] = static_cast<float>(v) / 255.f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

// Assigns JSON values to visited fields. A missing key is no error: the field simply keeps its
// value. The JSON, resolver, source and diagnostics are held by reference and must outlive the
// reader.
class Reader : public FieldVisitor {
 public:
  Reader(const Json& values, RefResolver& refs, const FieldSource& src, Diagnostics& diag)
      : values_(values), refs_(refs), src_(src), diag_(diag) {}

  void field(const char* name, bool& v) override {
    std::string label;
    if (const Json* j = take(name, label)) {
      if (j->is_boolean())
        v = j->get<bool>();
      else
        wrongKind(label, "true or false", *j);
    }
  }
  void field(const char* name, int32_t& v, FieldRange range) override {
    std::string label;
    const Json* j = take(name, label);
    if (!j) return;
    // The test is on how the number is stored, so 3.0 written as a floating-point literal and left
    // that way is refused although its value is whole.
    if (!j->is_number_integer()) return wrongKind(label, "a whole number", *j);
    // An unsigned value above INT64_MAX is clamped rather than converted: 18446744073709551615
    // would otherwise wrap to -1 and pass the 32-bit check below.
    int64_t i = j->is_number_unsigned() && j->get<uint64_t>() > INT64_MAX
                    ? std::numeric_limits<int64_t>::max()
                    : j->get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
      return error(label, valueText(*j) + " does not fit a 32-bit whole number");
    if (!inRange(label, static_cast<double>(i), range)) return;
    v = static_cast<int32_t>(i);
  }
  void field(const char* name, float& v, FieldRange range) override {
    std::string label;
    const Json* j = take(name, label);
    if (!j) return;
    if (!j->is_number()) return wrongKind(label, "a number", *j);
    // Must come before the cast at the end, since converting a double outside the float range is
    // undefined.
    if (!isFloatNumber(*j)) return error(label, valueText(*j) + " does not fit a float");
    double d = j->get<double>();
    if (!inRange(label, d, range)) return;
    v = static_cast<float>(d);
  }
  void field(const char* name, std::string& v) override {
    std::string label;
    if (const Json* j = take(name, label)) {
      if (j->is_string())
        v = j->get<std::string>();
      else
        wrongKind(label, "a string", *j);
    }
  }
  void field(const char* name, Vec2& v) override {
    std::string label;
    if (const Json* j = take(name, label)) numbers(label, *j, &v.x, 2, 2);
  }
  void field(const char* name, Vec3& v) override {
    std::string label;
    if (const Json* j = take(name, label)) numbers(label, *j, &v.x, 3, 3);
  }
  void field(const char* name, Color& v) override {
    std::string label;
    const Json* j = take(name, label);
    if (!j) return;
    if (j->is_string()) {
      if (!parseHexColor(j->get<std::string>(), v))
        error(label, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + describe(*j));
      return;
    }
    // Alpha starts at 1, not at the field's present alpha, so a list of three numbers gives an
    // opaque colour.
    float c[4] = {v.r, v.g, v.b, 1};
    if (numbers(label, *j, c, 3, 4)) v = {c[0], c[1], c[2], c[3]};
  }
  void field(const char* name, ObjRef& v) override {
    std::string label;
    const Json* j = take(name, label);
    if (!j) return;
    // An explicit null clears the reference, unlike a missing key, which leaves it as it was.
    if (j->is_null()) return v.reset();
    if (!j->is_string()) return wrongKind(label, "an object reference (string or null)", *j);
    std::string err;
    if (!refs_.object(j->get<std::string>(), v, err)) error(label, err);
  }
  void field(const char* name, ComponentRefBase& v) override {
    std::string label;
    const Json* j = take(name, label);
    if (!j) return;
    if (j->is_null()) {
      v.assign(nullptr);
      return;
    }
    if (!j->is_string())
      return wrongKind(label, std::string("a reference to a ") + v.targetType(), *j);
    std::string err;
    if (!refs_.component(j->get<std::string>(), v, err)) error(label, err);
  }
  void field(const char* name, TemplateRef& v) override {
    std::string label;
    const Json* j = take(name, label);
    if (!j) return;
    if (j->is_null()) {
      v = TemplateRef();
      return;
    }
    if (!j->is_string()) return wrongKind(label, "a template name (string or null)", *j);
    std::string err;
    if (!refs_.templ(j->get<std::string>(), v, err)) error(label, err);
  }
  void enumField(const char* name, int32_t& v, EnumNames names) override {
    std::string label;
    const Json* j = take(name, label);
    if (!j) return;
    // The stored value is the position in the name table. Matching is exact and case-sensitive; an
    // unknown name and a value that is not a string both end in the error below.
    if (j->is_string()) {
      const std::string& s = j->get_ref<const std::string&>();
      for (int i = 0; i < names.count; ++i)
        if (s == names.names[i]) {
          v = i;
          return;
        }
    }
    error(label, "expected " + enumChoices(names) + ", got " + describe(*j));
  }
  void list(const char* name, ListAccess& list, FieldRange) override {
    std::string label;
    const Json* j = take(name, label);
    if (!j) return;
    if (!j->is_array()) return wrongKind(label, "a list", *j);
    if (list.fixedSize() && list.size() != j->size())
      return error(label, "expected a list of exactly " + std::to_string(list.size()) +
                              " values, got " + std::to_string(j->size()));
    // Resized before the visits so that element i exists when it is filled. An empty JSON list
    // empties a list of variable size.
    list.resize(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
      // Parks the element for take(), which hands it to the next field call made by the visit. Its
      // label adds the index: the third element of "Gun.slots" is "Gun.slots[2]".
      element_ = &(*j)[i];
      elementLabel_ = label + "[" + std::to_string(i) + "]";
      list.visit(i, *this);
      // Cleared in case the visit asked for nothing; otherwise the next named field would receive
      // this element.
      element_ = nullptr;
    }
  }

  /// Reports every key that named no field.
  void reportUnknown() {
    for (auto it = values_.begin(); it != values_.end(); ++it) {
      const std::string& key = it.key();
      if (!key.empty() && key[0] == '$') continue;
      if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) continue;
      std::string msg = "unknown field of " + std::string(typeName(src_.component));
      std::string best;
      // Starting at 3 with a strict comparison offers only names at distance 2 or less, and on a
      // tie keeps the one visited first.
      size_t bestD = 3;
      for (const std::string& s : seen_)
        if (size_t d = distance(key, s); d < bestD) {
          bestD = d;
          best = s;
        }
      if (!best.empty()) msg += " (did you mean \"" + best + "\"?)";
      error(src_.component + "." + key, msg);
    }
  }

 private:
  // Drops the index: "Gun[1]" becomes "Gun". With no bracket, find gives npos and substr keeps the
  // whole name.
  static std::string_view typeName(std::string_view component) {
    return component.substr(0, component.find('['));
  }
  const Json* take(const char* name, std::string& label) {
    if (element_) {
      const Json* v = element_;
      element_ = nullptr;
      label = elementLabel_;
      return v;
    }
    // Names can be made for the call (numbered fields), so the seen ones are kept as copies;
    // the lookup compares in place.
    const std::string_view key(name);
    // Recorded even when the key is absent, so `seen_` lists the names the component asked for and
    // serves both as the known keys and as the pool of suggestions.
    seen_.emplace_back(key);
    for (const auto& [k, v] : values_.get_ref<const Json::object_t&>())
      if (k == key) {
        label = src_.component + "." + name;
        return &v;
      }
    return nullptr;
  }
  void error(const std::string& label, std::string msg) {
    diag_.add(src_.file, src_.path, label, std::move(msg));
  }
  void wrongKind(const std::string& label, const std::string& expected, const Json& got) {
    error(label, "expected " + expected + ", got " + describe(got));
  }
  bool inRange(const std::string& label, double d, FieldRange r) {
    // Tested before the range so that an infinity or NaN gets its own message whatever the bounds
    // are.
    if (!std::isfinite(d)) {
      error(label, "expected a finite number");
      return false;
    }
    if (r.contains(d)) return true;
    error(label, valueText(Json(d)) + " is out of range: must be " + rangeText(r));
    return false;
  }
  // Checks the whole list before writing, so a bad third number cannot leave a half-changed
  // vector. `out` must have room for maxN floats; on false it is untouched.
  bool numbers(const std::string& label, const Json& j, float* out, size_t minN, size_t maxN) {
    bool ok = j.is_array() && j.size() >= minN && j.size() <= maxN;
    for (size_t i = 0; ok && i < j.size(); ++i) ok = isFloatNumber(j[i]);
    if (!ok) {
      std::string n = minN == maxN ? std::to_string(minN)
                                   : std::to_string(minN) + " or " + std::to_string(maxN);
      wrongKind(label, "a list of " + n + " numbers", j);
      return false;
    }
    for (size_t i = 0; i < j.size(); ++i) out[i] = static_cast<float>(j[i].get<double>());
    return true;
  }

  const Json& values_;
  RefResolver& refs_;
  const FieldSource& src_;
  Diagnostics& diag_;
  const Json* element_ = nullptr;
  std::string elementLabel_;
  std::vector<std::string> seen_;
};

// Collects visited fields in `out`, or puts the value into the parked slot while a list element is
// being visited.
class Writer : public FieldVisitor {
 public:
  explicit Writer(RefWriter& refs) : refs_(refs) {}
  DumpJson out = DumpJson::object();

  void field(const char* name, bool& v) override { put(name, v); }
  void field(const char* name, int32_t& v, FieldRange) override { put(name, v); }
  void field(const char* name, float& v, FieldRange) override { put(name, v); }
  void field(const char* name, std::string& v) override { put(name, v); }
  void field(const char* name, Vec2& v) override { put(name, DumpJson::array({v.x, v.y})); }
  void field(const char* name, Vec3& v) override { put(name, DumpJson::array({v.x, v.y, v.z})); }
  void field(const char* name, Color& v) override {
    put(name, DumpJson::array({v.r, v.g, v.b, v.a}));
  }
  void field(const char* name, ObjRef& v) override { put(name, refs_.object(v.get())); }
  void field(const char* name, ComponentRefBase& v) override {
    // A component reference is written as the object that owns the component. getBase() is tested
    // first so an empty reference becomes a null object.
    put(name, refs_.object(v.getBase() ? v.object() : nullptr));
  }
  void field(const char* name, TemplateRef& v) override {
    put(name, v ? DumpJson(v->name()) : DumpJson());
  }
  // A value outside the name table is dumped as its number, which keeps it visible, although the
  // reader accepts only names.
  void enumField(const char* name, int32_t& v, EnumNames names) override {
    if (v >= 0 && v < names.count)
      put(name, names.names[v]);
    else
      put(name, v);
  }
  void list(const char* name, ListAccess& list, FieldRange) override {
    DumpJson arr = DumpJson::array();
    for (size_t i = 0; i < list.size(); ++i) {
      DumpJson e;
      element_ = &e;
      list.visit(i, *this);
      element_ = nullptr;
      arr.push_back(std::move(e));
    }
    put(name, std::move(arr));
  }

 private:
  void put(const char* name, DumpJson v) {
    if (element_) {
      *element_ = std::move(v);
      element_ = nullptr;
    } else {
      out[name] = std::move(v);
    }
  }
  RefWriter& refs_;
  DumpJson* element_ = nullptr;
};

}  // namespace

void readFields(Component& c, const Json& values, RefResolver& refs, const FieldSource& src,
                Diagnostics& diag) {
  // Refused here because take() asks for the underlying object, which throws for other JSON types.
  if (!values.is_object()) {
    diag.add(src.file, src.path, src.component,
             "expected an object of field values, got " + describe(values));
    return;
  }
  Reader r(values, refs, src, diag);
  c.fields(r);
  // Must follow the visit: before it `seen_` is empty and the keys would be reported as unknown.
  r.reportUnknown();
}

DumpJson writeFields(Component& c, RefWriter& refs) {
  Writer w(refs);
  c.fields(w);
  // A member of a local is not moved implicitly on return; without std::move the whole JSON would
  // be copied.
  return std::move(w.out);
}

}  // namespace sky::content
