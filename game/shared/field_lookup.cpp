#include "game/shared/field_lookup.h"

namespace {

// Sees one reference field by name and passes over every other field.
class NamedRefFinder : public sky::ReferenceVisitor {
 public:
  explicit NamedRefFinder(std::string_view name) : name_(name) {}
  sky::GameObject* object = nullptr;
  sky::Component* component = nullptr;

  void field(const char* name, sky::ObjRef& v) override {
    if (name_ == name) object = v.get();
  }
  void field(const char* name, sky::ComponentRefBase& v) override {
    if (name_ == name) component = v.getBase();
  }
  // Named fields only: elements of lists have no names of their own.
  void list(const char*, sky::ListAccess&, sky::FieldRange) override {}

 private:
  std::string_view name_;
};

}  // namespace

sky::GameObject* objectFieldOf(sky::Component& c, std::string_view name) {
  NamedRefFinder finder(name);
  c.fields(finder);
  return finder.object;
}

sky::Component* componentFieldOf(sky::Component& c, std::string_view name) {
  NamedRefFinder finder(name);
  c.fields(finder);
  return finder.component;
}
