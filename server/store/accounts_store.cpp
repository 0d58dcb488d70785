/*
 * Maps devices, sessions and link codes to accounts in PostgreSQL. A device signs in by its
 * secret's hash and gets an account at once; linkDevice later moves it to the account that made a
 * link code. The functions run in the caller's transaction and leave the commit to it, so a
 * sign-in and the session made for it can succeed or fail together. Expiry is judged by the
 * database's clock, both when it is set and when it is tested.
 */
#include "server/store/accounts_store.h"

#include "server/crypto.h"

namespace skyserver {

namespace {
// A hash is raw bytes and may contain zeros, so it is sent with its length as binary and not as
// text.
pqxx::binarystring bytea(const std::string& s) {
  return pqxx::binarystring(s.data(), s.size());
}

// exec_params1 throws unless exactly one row comes back, so the id must be that of an existing
// account.
Account accountById(pqxx::work& w, int64_t id) {
  const pqxx::row r = w.exec_params1("SELECT public_id, name FROM accounts WHERE id = $1", id);
  return {id, r[0].as<std::string>(), r[1].as<std::string>()};
}

// A device belongs to one account at a time: a known secret hash is moved to the new account
// instead of getting a second row.
void attach(pqxx::work& w, const std::string& secretHash, int64_t accountId) {
  w.exec_params(
      "INSERT INTO devices (secret_hash, account_id) VALUES ($1, $2) "
      "ON CONFLICT (secret_hash) DO UPDATE SET account_id = EXCLUDED.account_id, "
      "last_sign_in = now()",
      bytea(secretHash), accountId);
}
}  // namespace

Account signInDevice(pqxx::work& w, const std::string& secretHash, const std::string& name) {
  // Finds the device and marks the sign-in in one statement; no returned row means that the device
  // is new.
  pqxx::result known = w.exec_params(
      "UPDATE devices SET last_sign_in = now() WHERE secret_hash = $1 RETURNING account_id",
      bytea(secretHash));
  int64_t id = 0;
  if (!known.empty()) {
    id = known[0][0].as<int64_t>();
  } else {
    id = w.exec_params1("INSERT INTO accounts (public_id, name) VALUES ($1, $2) RETURNING id",
                        hexOf(randomBytes(12)), name.empty() ? "Player" : name)[0]
             .as<int64_t>();
    // The account has to exist first, since the device row holds its id. If another transaction is
    // inserting the same device, this waits for it to end, and an empty result means that the
    // other one won.
    pqxx::result mine = w.exec_params(
        "INSERT INTO devices (secret_hash, account_id) VALUES ($1, $2) "
        "ON CONFLICT (secret_hash) DO NOTHING RETURNING account_id",
        bytea(secretHash), id);
    if (mine.empty()) {
      // The same device signed in at the same moment elsewhere: its account stands.
      w.exec_params("DELETE FROM accounts WHERE id = $1", id);
      id = w.exec_params1("SELECT account_id FROM devices WHERE secret_hash = $1",
                          bytea(secretHash))[0]
               .as<int64_t>();
    }
  }
  // Renames a known account too. For an account just made with this name, renameAccount finds
  // nothing to change.
  if (!name.empty()) renameAccount(w, id, name);
  return accountById(w, id);
}

std::optional<Account> linkDevice(pqxx::work& w, const std::string& secretHash,
                                  const std::string& codeHash, const std::string& name) {
  // Deleting and reading the code in one statement makes it good for one use: of two devices that
  // send it at once, only one gets the row.
  pqxx::result code = w.exec_params(
      "DELETE FROM link_codes WHERE code_hash = $1 AND expires_at > now() RETURNING account_id",
      bytea(codeHash));
  if (code.empty()) return std::nullopt;
  const int64_t id = code[0][0].as<int64_t>();
  attach(w, secretHash, id);
  if (!name.empty()) renameAccount(w, id, name);
  return accountById(w, id);
}

int64_t createSession(pqxx::work& w, const std::string& tokenHash, int64_t accountId, int days) {
  return w
      .exec_params1(
          "INSERT INTO sessions (token_hash, account_id, expires_at) VALUES ($1, $2, "
          "now() + make_interval(days => $3)) RETURNING " SKY_MS("expires_at"),
          bytea(tokenHash), accountId, days)[0]
      .as<int64_t>();
}

std::optional<Account> sessionAccount(pqxx::work& w, const std::string& tokenHash) {
  pqxx::result r = w.exec_params(
      "SELECT a.id, a.public_id, a.name FROM sessions s JOIN accounts a ON a.id = s.account_id "
      "WHERE s.token_hash = $1 AND s.expires_at > now()",
      bytea(tokenHash));
  if (r.empty()) return std::nullopt;
  return Account{r[0][0].as<int64_t>(), r[0][1].as<std::string>(), r[0][2].as<std::string>()};
}

void endSession(pqxx::work& w, const std::string& tokenHash) {
  w.exec_params("DELETE FROM sessions WHERE token_hash = $1", bytea(tokenHash));
}

// The second condition skips the write when the name is already the same, which is common because
// a sign-in may send it each time.
void renameAccount(pqxx::work& w, int64_t accountId, const std::string& name) {
  w.exec_params("UPDATE accounts SET name = $2 WHERE id = $1 AND name <> $2", accountId, name);
}

int64_t createLinkCode(pqxx::work& w, const std::string& codeHash, int64_t accountId, int minutes) {
  // Expired codes of every account go as new ones come.
  w.exec("DELETE FROM link_codes WHERE expires_at <= now()");
  return w
      .exec_params1(
          "INSERT INTO link_codes (code_hash, account_id, expires_at) VALUES ($1, $2, "
          "now() + make_interval(mins => $3)) RETURNING " SKY_MS("expires_at"),
          bytea(codeHash), accountId, minutes)[0]
      .as<int64_t>();
}

}  // namespace skyserver
