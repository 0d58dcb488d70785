// The schema's migrations: numbered SQL files ("001_initial.sql", ...) in one folder, each
// applied once, in order, and recorded in the table schema_migrations. Copies of the server that
// start together take turns through an advisory lock.
#pragma once

#include <string>
#include <vector>

namespace skyserver {

class Database;

/// Applies the migrations of `folder` that the database lacks; the names applied now. Throws
/// with a reason when a file cannot be read or a migration fails (nothing of it stays).
std::vector<std::string> applyMigrations(Database& db, const std::string& folder);

}  // namespace skyserver
