// The one list of a behaviour's fields. Each component lists its fields once in `fields()`; the
// scene loader, the debug dump, the state hash and template copying all walk that list.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/refs.h"

namespace sky {

class Template;
class World;

/// Allowed range of a numeric field (inclusive). Counts used as ring sizes or divisors say {1}.
struct FieldRange {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool contains(double v) const { return v >= min && v <= max; }
};

/// Names of an enum's values, in value order starting at 0.
struct EnumNames {
  const char* const* names;
  int count;
};

/// A reference to a template of the content catalogue, by name.
class TemplateRef {
 public:
  TemplateRef() = default;
  TemplateRef(Template* t) : tpl_(t) {}  // NOLINT
  Template* get() const { return tpl_; }
  Template* operator->() const { return tpl_; }
  explicit operator bool() const { return tpl_ != nullptr; }
  bool operator==(const TemplateRef&) const = default;

 private:
  Template* tpl_ = nullptr;
};

class FieldVisitor;

/// Access to a list field's elements for visitors.
class ListAccess {
 public:
  virtual ~ListAccess() = default;
  virtual size_t size() const = 0;
  /// Resizes the list; fixed-size arrays return false when n differs from their size.
  virtual bool resize(size_t n) = 0;
  virtual bool fixedSize() const = 0;
  /// Visits element i as a field named by its index.
  virtual void visit(size_t i, FieldVisitor& v) = 0;
};

/// Visitor over the fields of a component. Overrides see each field with its name and kind.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void field(const char* name, bool& v) = 0;
  virtual void field(const char* name, int32_t& v, FieldRange range = {}) = 0;
  virtual void field(const char* name, float& v, FieldRange range = {}) = 0;
  virtual void field(const char* name, std::string& v) = 0;
  virtual void field(const char* name, Vec2& v) = 0;
  virtual void field(const char* name, Vec3& v) = 0;
  virtual void field(const char* name, Color& v) = 0;
  /// Object and transform references.
  virtual void field(const char* name, ObjRef& v) = 0;
  /// Component references of a given class (`v.targetType()`).
  virtual void field(const char* name, ComponentRefBase& v) = 0;
  virtual void field(const char* name, TemplateRef& v) = 0;
  /// Enum stored as its integer value, written in data by name.
  virtual void enumField(const char* name, int32_t& v, EnumNames names) = 0;
  /// Lists and arrays of any field kind above.
  virtual void list(const char* name, ListAccess& list, FieldRange elementRange) = 0;

  template <class E>
  requires std::is_enum_v<E>
  void field(const char* name, E& v, EnumNames names) {
    int32_t i = static_cast<int32_t>(v);
    enumField(name, i, names);
    v = static_cast<E>(i);
  }
  template <class T>
  void field(const char* name, std::vector<T>& v, FieldRange range = {});
  template <class T, size_t N>
  void field(const char* name, std::array<T, N>& v, FieldRange range = {});
};

/// A visitor that sees only reference fields (objects, transforms, components) and passes over
/// every value; list elements are walked, so references inside lists are seen too.
class ReferenceVisitor : public FieldVisitor {
 public:
  void field(const char*, ObjRef&) override {}
  void field(const char*, ComponentRefBase&) override {}
  void field(const char*, bool&) override {}
  void field(const char*, int32_t&, FieldRange) override {}
  void field(const char*, float&, FieldRange) override {}
  void field(const char*, std::string&) override {}
  void field(const char*, Vec2&) override {}
  void field(const char*, Vec3&) override {}
  void field(const char*, Color&) override {}
  void field(const char*, TemplateRef&) override {}
  void enumField(const char*, int32_t&, EnumNames) override {}
  void list(const char*, ListAccess& l, FieldRange) override {
    for (size_t i = 0; i < l.size(); ++i) l.visit(i, *this);
  }
};

namespace detail {
template <class T>
void visitElement(FieldVisitor& fv, const char* name, T& e, FieldRange r) {
  if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, float>) {
    fv.field(name, e, r);
  } else {
    (void)r;
    fv.field(name, e);
  }
}

inline const char* indexName(size_t i) {
  static thread_local char buf[24];
  std::snprintf(buf, sizeof buf, "%zu", i);
  return buf;
}

template <class C>
class ContainerAccess : public ListAccess {
 public:
  ContainerAccess(C& c, FieldRange r) : c_(c), r_(r) {}
  size_t size() const override { return c_.size(); }
  bool resize(size_t n) override {
    if constexpr (requires { c_.resize(n); }) {
      c_.resize(n);
      return true;
    } else {
      return n == c_.size();
    }
  }
  bool fixedSize() const override {
    return !requires {
      c_.resize(0);
    };
  }
  void visit(size_t i, FieldVisitor& v) override { visitElement(v, indexName(i), c_[i], r_); }

 private:
  C& c_;
  FieldRange r_;
};
}  // namespace detail

template <class T>
void FieldVisitor::field(const char* name, std::vector<T>& v, FieldRange range) {
  static_assert(!std::is_same_v<T, bool>, "use std::vector<int32_t> or std::array<bool>");
  detail::ContainerAccess<std::vector<T>> a(v, range);
  list(name, a, range);
}

template <class T, size_t N>
void FieldVisitor::field(const char* name, std::array<T, N>& v, FieldRange range) {
  detail::ContainerAccess<std::array<T, N>> a(v, range);
  list(name, a, range);
}

/// A numbered field name: "<prefix><k><suffix>", k written with at least `width` digits ("WP1",
/// "PP01_LV", "target01_SPEED"). The text stays valid for the whole run; asking again for a name
/// already made does not allocate.
const char* numberedName(std::string_view prefix, int k, std::string_view suffix = {},
                         int width = 0);

/// Lists the array `values` under numbered names, as data writes numbered fields: element i is
/// the field numberedName(prefix, first + i, suffix, width).
template <class T, size_t N>
void numberedFields(FieldVisitor& v, std::string_view prefix, std::array<T, N>& values,
                    int first = 1, std::string_view suffix = {}, int width = 0,
                    FieldRange range = {}) {
  for (size_t i = 0; i < N; ++i)
    detail::visitElement(v, numberedName(prefix, first + static_cast<int>(i), suffix, width),
                         values[i], range);
}

}  // namespace sky
