// PostgreSQL through libpqxx: a fixed pool of connections shared by the request threads, and
// transactions that are retried when PostgreSQL asks for it (a deadlock or a serialization
// failure). A lost connection is opened again at its next use.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <pqxx/pqxx>
#include <string>
#include <vector>

#include "server/http/api.h"

namespace skyserver {

class Database {
 public:
  /// Opens `connections` connections to `url` (throws when the first cannot be opened).
  Database(std::string url, int connections);

  /// Runs `fn(pqxx::work&)` in a transaction and commits it; its result is returned. A database
  /// that cannot be reached answers ApiError 503.
  template <class F>
  auto transact(F&& fn) {
    for (int attempt = 0;; ++attempt) {
      Lease lease(*this);
      try {
        pqxx::work w(lease.connection());
        auto result = fn(w);
        w.commit();
        return result;
      } catch (const pqxx::transaction_rollback&) {
        if (attempt >= 3) throw ApiError(503, "the database is busy; try again");
      } catch (const pqxx::broken_connection&) {
        lease.drop();
        throw ApiError(503, "the database cannot be reached");
      } catch (const pqxx::sql_error& e) {
        // Only the error's code: its message may quote the values of the query.
        reportSqlError(e.sqlstate());
        throw ApiError(500, "internal error");
      }
    }
  }

 private:
  static void reportSqlError(const std::string& sqlstate);
  /// One connection taken from the pool for the life of the lease.
  class Lease {
   public:
    explicit Lease(Database& db);
    ~Lease();
    pqxx::connection& connection();
    /// The connection is broken: it is opened anew at its next use.
    void drop() { conn_.reset(); }

   private:
    Database& db_;
    std::unique_ptr<pqxx::connection> conn_;
  };

  std::string url_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<pqxx::connection>> idle_;
  int free_ = 0;
};

}  // namespace skyserver
