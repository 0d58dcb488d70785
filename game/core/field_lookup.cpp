/*
 * Finds what a named reference field points to by running the component's own fields listing
 * through a visitor that keeps the matching reference. A field can therefore be found only if
 * fields lists it.
 */
#include "game/core/field_lookup.h"

namespace {

// Sees one reference field by name and passes over every other field.
class NamedRefFinder : public sky::FieldVisitor {
 public:
  explicit NamedRefFinder(std::string_view name) : name_(name) {}
  sky::GameObject* object = nullptr;
  sky::Component* component = nullptr;

  void field(const char* name, sky::ObjRef& v) override {
    // Compares the text, not the pointers. If a name is listed twice, the later reference replaces
    // the earlier one.
    if (name_ == name) object = v.get();
  }
  void field(const char* name, sky::ComponentRefBase& v) override {
    if (name_ == name) component = v.getBase();
  }
  void field(const char*, bool&) override {}
  void field(const char*, int32_t&, sky::FieldRange) override {}
  void field(const char*, float&, sky::FieldRange) override {}
  void field(const char*, std::string&) override {}
  void field(const char*, sky::Vec2&) override {}
  void field(const char*, sky::Vec3&) override {}
  void field(const char*, sky::Color&) override {}
  void field(const char*, sky::TemplateRef&) override {}
  void enumField(const char*, int32_t&, sky::EnumNames) override {}
  void list(const char*, sky::ListAccess&, sky::FieldRange) override {}

 private:
  // Only a view, so the caller's text must outlive the finder.
  std::string_view name_;
};

}  // namespace

sky::GameObject* objectFieldOf(sky::Component& c, std::string_view name) {
  NamedRefFinder finder(name);
  c.fields(finder);
  return finder.object;
}

// An object reference of the same name is not reported here, since the finder keeps the two kinds
// apart.
sky::Component* componentFieldOf(sky::Component& c, std::string_view name) {
  NamedRefFinder finder(name);
  c.fields(finder);
  return finder.component;
}
