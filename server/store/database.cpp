/*
 * Lends database connections from a fixed number of slots to the threads that ask: a lease waits
 * for a free slot, takes it, opens its connection if that is null or closed, and puts the slot
 * back when it ends.
 */
#include "server/store/database.h"

#include "server/server_log.h"

namespace skyserver {

void Database::reportSqlError(const std::string& sqlstate) {
  logLine("database error, SQLSTATE " + sqlstate);
}

Database::Database(std::string url, int connections) : url_(std::move(url)) {
  // The first connection proves the address; the others open when first used.
  idle_.push_back(std::make_unique<pqxx::connection>(url_));
  free_ = std::max(1, connections);
  for (int i = 1; i < free_; ++i) idle_.push_back(nullptr);
}

Database::Lease::Lease(Database& db) : db_(db) {
  std::unique_lock lock(db_.mutex_);
  db_.freed_.wait(lock, [&] { return db_.free_ > 0; });
  // free_ equals the size of idle_ whenever the mutex is released, so back() below has an element.
  --db_.free_;
  conn_ = std::move(db_.idle_.back());
  db_.idle_.pop_back();
}

Database::Lease::~Lease() {
  std::lock_guard lock(db_.mutex_);
  db_.idle_.push_back(std::move(conn_));
  ++db_.free_;
  db_.freed_.notify_one();
}

pqxx::connection& Database::Lease::connection() {
  if (!conn_ || !conn_->is_open()) {
    try {
      conn_ = std::make_unique<pqxx::connection>(db_.url_);
    } catch (const pqxx::broken_connection&) {
      conn_.reset();
      throw ApiError(503, "the database cannot be reached");
    }
  }
  return *conn_;
}

}  // namespace skyserver
