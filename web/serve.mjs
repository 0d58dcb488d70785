// Serves the browser build (build-web/app: index.html, skyfold.js, .wasm, .data) over HTTP with
// gzip, on 127.0.0.1 unless told another address. Node's own modules only.
//
//   node web/serve.mjs [--dir DIR] [--host ADDRESS] [--port N]
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import { createGzip } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
};

/// Starts the server; resolves to { server, url } once it listens.
export function serve({ dir, host = '127.0.0.1', port = 8080 }) {
  const root = path.resolve(dir);
  const server = createServer(async (req, res) => {
    try {
      const url = new URL(req.url, 'http://x');
      const name = decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname);
      const file = path.resolve(root, '.' + name);
      // Only files inside the build folder.
      if (file !== root && !file.startsWith(root + path.sep)) throw new Error('outside');
      const stat = await fs.stat(file);
      if (!stat.isFile()) throw new Error('not a file');
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      };
      // Text and code shrink; the packed files are mostly compressed already (PNG, Ogg Vorbis).
      const gzip =
        path.extname(file) !== '.data' && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      if (gzip) headers['Content-Encoding'] = 'gzip';
      else headers['Content-Length'] = stat.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') return res.end();
      const body = createReadStream(file);
      (gzip ? body.pipe(createGzip({ level: 6 })) : body).pipe(res);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found\n');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const { port: p } = server.address();
      resolve({ server, url: `http://${host.includes(':') ? `[${host}]` : host}:${p}/` });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const opt = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  const here = path.dirname(fileURLToPath(import.meta.url));
  const dir = opt('--dir', path.join(here, '..', 'build-web', 'app'));
  const host = opt('--host', '127.0.0.1');
  const port = Number(opt('--port', '8080'));
  const { url } = await serve({ dir, host, port });
  console.log(`Skyfold is served at ${url} (Ctrl+C stops)`);
}
