// Our own game services for the browser test: a throwaway PostgreSQL cluster (scripts/pg_cluster.sh,
// in a temporary folder), skyfold-server on a free loopback port that lets the page's origin call
// it, and one skyfold-verifier. `stop` ends all three and removes the cluster, whatever state the
// start reached.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// Starts the stack. `serverBuild`: the folder of skyfold-server and skyfold-verifier;
/// `content`: the content both check runs against; `origin`: the page's origin.
export async function startOnlineStack({ repo, serverBuild, content, origin }) {
  const stack = { dir: mkdtempSync(path.join(os.tmpdir(), 'skyfold-online-')), children: [], log: [] };
  stack.stop = () => stopOnlineStack(stack, repo);
  try {
    // A folder of its own beside ours (ours is closed to other users): as root the cluster runs
    // as the user postgres, who is given it.
    const cluster = mkdtempSync(path.join(os.tmpdir(), 'skyfold-online-pg-'));
    stack.cluster = cluster;
    stack.databaseUrl = execFileSync(path.join(repo, 'scripts', 'pg_cluster.sh'), ['start', cluster, '--fast'], {
      encoding: 'utf8',
    }).trim();
    const env = { ...process.env, DATABASE_URL: stack.databaseUrl };
    const portFile = path.join(stack.dir, 'port');
    const keep = (name, child) => {
      for (const s of [child.stdout, child.stderr]) s.on('data', (d) => stack.log.push(`${name}: ${String(d).trimEnd()}`));
      stack.children.push(child);
      return child;
    };
    const server = keep(
      'server',
      spawn(
        path.join(serverBuild, 'skyfold-server'),
        ['--port', '0', '--port-file', portFile, '--allow-origin', origin, '--content', content,
          '--migrations', path.join(repo, 'server', 'migrations')],
        { env, stdio: ['ignore', 'pipe', 'pipe'] },
      ),
    );
    for (const until = Date.now() + 30000; !existsSync(portFile) || !readFileSync(portFile, 'utf8').trim(); await sleep(50)) {
      if (server.exitCode !== null || Date.now() > until)
        throw new Error(`skyfold-server did not start:\n${stack.log.join('\n')}`);
    }
    stack.url = `http://127.0.0.1:${readFileSync(portFile, 'utf8').trim()}`;
    keep(
      'verifier',
      spawn(path.join(serverBuild, 'skyfold-verifier'), ['--content-dir', content, '--name', 'browser-test'], {
        env,
        stdio: ['ignore', 'pipe', 'pipe'],
      }),
    );
    return stack;
  } catch (e) {
    await stack.stop();
    throw e;
  }
}

async function stopOnlineStack(stack, repo) {
  for (const c of stack.children) if (c.exitCode === null && c.signalCode === null) c.kill('SIGTERM');
  for (const c of stack.children) {
    for (let i = 0; i < 100 && c.exitCode === null && c.signalCode === null; ++i) await sleep(50);
    if (c.exitCode === null && c.signalCode === null) c.kill('SIGKILL');
  }
  if (stack.cluster) {
    try {
      execFileSync(path.join(repo, 'scripts', 'pg_cluster.sh'), ['stop', stack.cluster, '--remove'], { stdio: 'ignore' });
    } catch {
      // Removed below all the same.
    }
    rmSync(stack.cluster, { recursive: true, force: true });
  }
  rmSync(stack.dir, { recursive: true, force: true });
}

/// One call to the server: [status, parsed body].
export async function callServer(stack, method, route, { token, body } = {}) {
  const headers = { 'Content-Type': 'application/json' };
  if (token) headers.Authorization = `Bearer ${token}`;
  const r = await fetch(stack.url + route, { method, headers, body: body && JSON.stringify(body) });
  const text = await r.text();
  let json = null;
  try {
    json = JSON.parse(text);
  } catch {
    json = { text };
  }
  return [r.status, json];
}

/// The stage runs the database holds, one line each (for a failure's message).
export function runsInDatabase(stack) {
  try {
    const bin = ['/usr/lib/postgresql'].flatMap((d) =>
      existsSync(d) ? execFileSync('ls', [d], { encoding: 'utf8' }).split('\n').filter(Boolean).map((v) => path.join(d, v, 'bin', 'psql')) : [],
    ).find((p) => existsSync(p)) || 'psql';
    return execFileSync(bin, [stack.databaseUrl, '-tAc', "SELECT id, scene, hard, status, coalesce(reason, '') FROM runs ORDER BY id"], {
      encoding: 'utf8',
    }).trim() || '(no runs)';
  } catch (e) {
    return `(the runs could not be read: ${String(e.message).split('\n')[0]})`;
  }
}
