-- Accounts, devices and sessions; saved games; score reports and the boards built from them;
-- achievements; events; the reports already applied (a repeated report changes nothing).

CREATE TABLE accounts (
  id bigserial PRIMARY KEY,
  -- What other players see of the account (boards): random, never the serial.
  public_id text NOT NULL UNIQUE,
  name text NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now()
);

-- A device signs in with its secret; only the secret's SHA-256 is kept.
CREATE TABLE devices (
  secret_hash bytea PRIMARY KEY,
  account_id bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  created_at timestamptz NOT NULL DEFAULT now(),
  last_sign_in timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX devices_by_account ON devices (account_id);

-- Session tokens by their SHA-256.
CREATE TABLE sessions (
  token_hash bytea PRIMARY KEY,
  account_id bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  created_at timestamptz NOT NULL DEFAULT now(),
  expires_at timestamptz NOT NULL
);
CREATE INDEX sessions_by_account ON sessions (account_id);
CREATE INDEX sessions_by_expiry ON sessions (expires_at);

-- One-use codes that attach another device to an account, by their SHA-256.
CREATE TABLE link_codes (
  code_hash bytea PRIMARY KEY,
  account_id bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  expires_at timestamptz NOT NULL
);

-- Saved games per account. `version` grows with every commit (and the delete, which leaves a
-- tombstone), so a commit made from an older version is refused.
CREATE TABLE saved_games (
  account_id bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  name text NOT NULL,
  version bigint NOT NULL,
  data bytea NOT NULL,
  crc32 bigint NOT NULL,
  played_ms bigint NOT NULL DEFAULT 0,
  deleted boolean NOT NULL DEFAULT false,
  modified_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (account_id, name)
);

-- Every score report as it arrived. The boards below are built from them.
CREATE TABLE score_reports (
  id bigserial PRIMARY KEY,
  account_id bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  board text NOT NULL,
  value bigint NOT NULL CHECK (value >= 0),
  reported_at timestamptz NOT NULL DEFAULT now(),
  report_id text NOT NULL,
  UNIQUE (account_id, report_id)
);
CREATE INDEX score_reports_by_board ON score_reports (board, reported_at);

-- Each player's best per board and period. span: 0 all time (period 0), 1 a UTC day (days since
-- 1970-01-01), 2 a UTC week from Monday (weeks since 1970-01-05).
CREATE TABLE board_bests (
  board text NOT NULL,
  span smallint NOT NULL,
  period integer NOT NULL,
  account_id bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  value bigint NOT NULL,
  reported_at timestamptz NOT NULL,
  PRIMARY KEY (board, span, period, account_id)
);
-- Pages in board order (best first, the earlier of equal scores first) and the count of the
-- scores above a player within one bucket.
CREATE INDEX board_bests_in_order
  ON board_bests (board, span, period, value DESC, reported_at, account_id);

-- How many players' bests fall in each value bucket (64 per power of two), so that a rank is the
-- sum of the buckets above plus a count inside one bucket, never a walk over the board.
CREATE TABLE board_buckets (
  board text NOT NULL,
  span smallint NOT NULL,
  period integer NOT NULL,
  bucket integer NOT NULL,
  players bigint NOT NULL,
  PRIMARY KEY (board, span, period, bucket)
);

CREATE TABLE achievements (
  account_id bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  achievement text NOT NULL,
  steps integer NOT NULL,
  total_steps integer NOT NULL,
  unlocked_at timestamptz,
  PRIMARY KEY (account_id, achievement)
);

CREATE TABLE events (
  account_id bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  event text NOT NULL,
  count bigint NOT NULL,
  PRIMARY KEY (account_id, event)
);

-- Reports of achievements and events already applied, by the id the game gave them.
CREATE TABLE applied_reports (
  account_id bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  report_id text NOT NULL,
  applied_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (account_id, report_id)
);
