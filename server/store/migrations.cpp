/*
 * Brings the schema up to date from a folder of numbered SQL files. The folder is read, sorted and
 * checked before the transaction starts; then one transaction takes the lock, creates the record
 * table if needed and runs the files whose number is not in it. A failing file therefore undoes
 * the files run before it in the same call too.
 */
#include "server/store/migrations.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "server/store/database.h"

namespace skyserver {

namespace {
// The advisory lock's key: "SKYF" in ASCII.
constexpr int64_t kMigrationLock = 0x534B5946;

struct Migration {
  int number = 0;
  std::string name;
  std::string sql;
};

std::vector<Migration> readFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec))
    throw std::runtime_error("the migrations folder " + folder + " does not exist");
  static const std::regex kName(R"((\d+)_[A-Za-z0-9_]+\.sql)");
  std::vector<Migration> all;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    std::smatch m;
    // The whole name must match: 002_add_index.sql counts, while 002_add.sql.bak is passed over
    // without an error.
    if (!std::regex_match(file, m, kName)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) throw std::runtime_error("cannot read the migration " + file);
    all.push_back({std::stoi(m[1].str()), file, text.str()});
  }
  std::sort(all.begin(), all.end(),
            [](const Migration& a, const Migration& b) { return a.number < b.number; });
  // After the sort equal numbers are neighbours; 1_a.sql and 001_b.sql clash, as both parse to 1.
  for (size_t i = 1; i < all.size(); ++i)
    if (all[i].number == all[i - 1].number)
      throw std::runtime_error("two migrations are numbered " + std::to_string(all[i].number));
  return all;
}
}  // namespace

std::vector<std::string> applyMigrations(Database& db, const std::string& folder) {
  const std::vector<Migration> all = readFolder(folder);
  return db.transact([&](pqxx::work& w) {
    // Held until the transaction ends, so the lookups below see what a copy that went first has
    // committed.
    w.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
    w.exec(
        "CREATE TABLE IF NOT EXISTS schema_migrations (number integer PRIMARY KEY, name text NOT "
        "NULL, applied_at timestamptz NOT NULL DEFAULT now())");
    std::vector<std::string> applied;
    for (const Migration& m : all) {
      if (!w.exec_params("SELECT 1 FROM schema_migrations WHERE number = $1", m.number).empty())
        continue;
      try {
        w.exec(m.sql);
      } catch (const pqxx::sql_error& e) {
        throw std::runtime_error("the migration " + m.name + " failed: " + e.what());
      }
      w.exec_params("INSERT INTO schema_migrations (number, name) VALUES ($1, $2)", m.number,
                    m.name);
      applied.push_back(m.name);
    }
    return applied;
  });
}

}  // namespace skyserver
