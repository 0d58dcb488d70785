// Serves the browser build (build-web/app: the page, skyfold.js, .wasm, .data, the service worker)
// over HTTP, on 127.0.0.1 unless told another address. Compressed copies made by the build
// (NAME.br, NAME.gz: web/stamp.mjs) are sent as they are to a browser that takes them, as any
// static host can do. Node's own modules only.
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
  '.svg': 'image/svg+xml',
};

/// The copy of `file` to send for the request's Accept-Encoding: [path, encoding or ''].
async function pickEncoding(file, accept) {
  for (const [enc, ext] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!new RegExp(`\\b${enc}\\b`).test(accept)) continue;
    const stat = await fs.stat(file + ext).catch(() => null);
    if (stat && stat.isFile()) return [file + ext, enc, stat];
  }
  return [file, '', await fs.stat(file)];
}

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
      const [send, encoding, sent] = await pickEncoding(file, req.headers['accept-encoding'] || '');
      // Checked again on each load, answered "not modified" while the file is the same.
      const tag = `"${sent.size.toString(36)}-${Math.floor(sent.mtimeMs).toString(36)}-${encoding}"`;
      if (req.headers['if-none-match'] === tag) {
        res.writeHead(304, { ETag: tag, 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding' });
        return res.end();
      }
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'Content-Length': sent.size,
        ETag: tag,
        Vary: 'Accept-Encoding',
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') return res.end();
      createReadStream(send).pipe(res);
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
