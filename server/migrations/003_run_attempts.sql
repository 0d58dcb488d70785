-- How often a verifier began to re-fly a run. Each attempt is counted in a transaction of its own,
-- committed before the flight, so the count survives a verifier that crashes while it flies (its
-- lock on the run goes, the count stays); a run that stopped verifiers too often is refused
-- rather than handed to the next one for ever. No foreign key: the run's row is locked by the
-- verifier that counts, and a key check would wait for that lock.
CREATE TABLE run_attempts (
  run_id bigint PRIMARY KEY,
  attempts integer NOT NULL,
  last_by text NOT NULL,
  last_at timestamptz NOT NULL DEFAULT now()
);
