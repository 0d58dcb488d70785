-- Stage runs sent with their recordings, re-flown by verifier processes before they count.
--
-- `runs` is both the record of every run and the verifiers' queue: a pending run is taken with
-- SELECT ... FOR UPDATE SKIP LOCKED and its row stays locked while it is re-flown, so two workers
-- never take the same run, and a worker that dies mid-run (its connection drops, its transaction
-- rolls back) leaves the run pending for the next one.
CREATE TABLE runs (
  id bigserial PRIMARY KEY,
  account_id bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  report_id text NOT NULL,
  scene text NOT NULL,
  hard boolean NOT NULL,
  content_hash text NOT NULL,
  -- The recording as sent: zlib-compressed JSON (engine/core/recording.h).
  recording bytea NOT NULL,
  -- What the game says happened.
  claimed_outcome text NOT NULL,
  claimed_coins bigint NOT NULL,
  claimed_stars integer NOT NULL,
  claimed_hash text NOT NULL,
  submitted_at timestamptz NOT NULL DEFAULT now(),
  -- 'pending', then 'verified' or 'refused' (with the reason a player reads).
  status text NOT NULL DEFAULT 'pending' CHECK (status IN ('pending', 'verified', 'refused')),
  reason text,
  -- What the verifier itself saw.
  clear_ms bigint,
  coins bigint,
  stars integer,
  total_score bigint,
  verified_at timestamptz,
  verified_by text,
  verifications integer NOT NULL DEFAULT 0,
  UNIQUE (account_id, report_id)
);
CREATE INDEX runs_pending ON runs (id) WHERE status = 'pending';

-- The boards of one stage and mode, from verified runs only: each player's best run per board
-- (kind 'time': the fastest clear, lower is better; 'coins': the most coins).
CREATE TABLE stage_bests (
  scene text NOT NULL,
  hard boolean NOT NULL,
  kind text NOT NULL CHECK (kind IN ('time', 'coins')),
  account_id bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  value bigint NOT NULL,
  run_id bigint NOT NULL REFERENCES runs (id) ON DELETE CASCADE,
  reached_at timestamptz NOT NULL,
  PRIMARY KEY (scene, hard, kind, account_id)
);
CREATE INDEX stage_bests_order ON stage_bests (scene, hard, kind, value, reached_at);

-- Each player's total score as the sum of what the verifiers saw (the verified board's value).
CREATE TABLE verified_totals (
  account_id bigint PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE,
  total bigint NOT NULL
);
