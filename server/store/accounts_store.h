// Accounts, the devices that sign in to them, sessions and link codes. Secrets, tokens and codes
// arrive here only as their SHA-256.
#pragma once

#include <cstdint>
#include <optional>
#include <pqxx/pqxx>
#include <string>

namespace skyserver {

struct Account {
  int64_t id = 0;
  /// What other players see (the boards' player id).
  std::string publicId;
  std::string name;
};

/// The account of the device whose secret hashes to `secretHash`, made at its first sign-in.
/// A non-empty `name` becomes the account's name (a new account without one is "Player").
Account signInDevice(pqxx::work& w, const std::string& secretHash, const std::string& name);
/// Attaches the device to the account of an unexpired link code (used up by this), or nothing
/// when the code is unknown or expired.
std::optional<Account> linkDevice(pqxx::work& w, const std::string& secretHash,
                                  const std::string& codeHash, const std::string& name);

/// Stores a session; when it expires (milliseconds since 1970).
int64_t createSession(pqxx::work& w, const std::string& tokenHash, int64_t accountId, int days);
/// The account of an unexpired session.
std::optional<Account> sessionAccount(pqxx::work& w, const std::string& tokenHash);
void endSession(pqxx::work& w, const std::string& tokenHash);

void renameAccount(pqxx::work& w, int64_t accountId, const std::string& name);
/// Stores a link code of `accountId` for `minutes`; when it expires.
int64_t createLinkCode(pqxx::work& w, const std::string& codeHash, int64_t accountId, int minutes);

/// A timestamptz column as milliseconds since 1970, for a query's select list.
#define SKY_MS(column) "(extract(epoch from " column ") * 1000)::bigint"

}  // namespace skyserver
