// Reading component fields from content JSON and writing them back, through the one field list
// each component declares in `fields()`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/diagnostics.h"
#include "engine/content/json.h"
#include "engine/core/component.h"

namespace sky::content {

/// Turns the reference strings of a file into objects, components and templates.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  /// Sets `out` from a reference string; false with a message when it resolves to nothing.
  virtual bool object(const std::string& ref, ObjRef& out, std::string& error) = 0;
  /// Sets a component reference; false when the object is missing or lacks that class.
  virtual bool component(const std::string& ref, ComponentRefBase& out, std::string& error) = 0;
  /// Sets a template reference by name; false when the catalogue has no such template.
  virtual bool templ(const std::string& name, TemplateRef& out, std::string& error) = 0;
};

/// Where the values of one component come from, for error messages.
struct FieldSource {
  std::string file;
  std::string path;       // object path
  std::string component;  // class name (and index when an object has several)
};

/// Sets the fields of `c` from `values` (an object of field name -> value). Every key must name a
/// field; values must have the field's kind and lie in its range. Errors go to `diag`; a field in
/// error keeps its old value. Keys starting with '$' are left to the caller.
void readFields(Component& c, const Json& values, RefResolver& refs, const FieldSource& src,
                Diagnostics& diag);

/// Writes how a reference appears in a dump; returns null JSON for no object.
class RefWriter {
 public:
  virtual ~RefWriter() = default;
  virtual DumpJson object(const GameObject* o) = 0;
};

/// Every field of `c` as JSON, in declaration order.
DumpJson writeFields(Component& c, RefWriter& refs);

/// Whether `c` lists a field of that name.
bool hasField(Component& c, const std::string& name);

/// Names of the enum values, for messages ("A, B or C").
std::string enumChoices(EnumNames names);

}  // namespace sky::content
