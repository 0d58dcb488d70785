// Puts the page together beside the linked game (build-web/app: skyfold.js, .wasm, .data): the
// page, its manifest, icons and licence notices, the service worker stamped with this build's
// version and file list, and a gzip and a brotli copy of each file that shrinks, so that any
// static host can serve them compressed (web/serve.mjs does). Run by the build after each link.
//
//   node web/stamp.mjs APP_DIR [MUSIC_DIR]
// MUSIC_DIR: the music as Ogg Vorbis (NAME.ogg), served beside the page as music/NAME.ogg with
// their names in music/list.json; the page fetches them in the background.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import {
  copyFileSync,
  existsSync,
  mkdirSync,
  readdirSync,
  readFileSync,
  rmSync,
  statSync,
  writeFileSync,
} from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const top = path.join(here, '..');
const app = path.resolve(process.argv[2] || path.join(top, 'build-web', 'app'));

// The icons, from the game's own art (web/icon.svg): the home screen's sizes and the favicon.
const iconSizes = [192, 512];
mkdirSync(path.join(app, 'icons'), { recursive: true });
const rasterise = (size, out) =>
  execFileSync('rsvg-convert', ['-w', size, '-h', size, '-o', out, path.join(here, 'icon.svg')]);
for (const s of iconSizes) rasterise(String(s), path.join(app, 'icons', `icon-${s}.png`));
rasterise('48', path.join(app, 'favicon.png'));
rasterise('180', path.join(app, 'icons', 'apple-touch-icon.png'));

// The music, the old copies out first.
const musicDir = process.argv[3];
const music = [];
rmSync(path.join(app, 'music'), { recursive: true, force: true });
mkdirSync(path.join(app, 'music'));
if (musicDir) {
  for (const f of readdirSync(musicDir).filter((f) => f.endsWith('.ogg')).sort()) {
    copyFileSync(path.join(musicDir, f), path.join(app, 'music', f));
    music.push(f.slice(0, -4));
  }
}
writeFileSync(path.join(app, 'music', 'list.json'), JSON.stringify(music));

copyFileSync(path.join(here, 'index.html'), path.join(app, 'index.html'));
copyFileSync(path.join(here, 'manifest.webmanifest'), path.join(app, 'manifest.webmanifest'));
copyFileSync(path.join(top, 'THIRD_PARTY_NOTICES.md'), path.join(app, 'notices.txt'));
copyFileSync(path.join(top, 'LICENSE'), path.join(app, 'license.txt'));

// Everything the page needs to start and play, cached together by the service worker.
const files = [
  'index.html',
  'skyfold.js',
  'skyfold.wasm',
  'skyfold.data',
  'manifest.webmanifest',
  'favicon.png',
  'notices.txt',
  'license.txt',
  'icons/apple-touch-icon.png',
  ...iconSizes.map((s) => `icons/icon-${s}.png`),
  'music/list.json',
  ...music.map((m) => `music/${m}.ogg`),
];
const hash = createHash('sha256');
for (const f of files) {
  const file = path.join(app, f);
  if (!existsSync(file)) throw new Error(`stamp: ${file} is missing (is the game linked?)`);
  hash.update(f).update('\0').update(readFileSync(file));
}
const version = hash.digest('hex').slice(0, 16);
const worker = readFileSync(path.join(here, 'sw.js'), 'utf8')
  .replace('@VERSION@', version)
  .replace('@FILES@', JSON.stringify(files));
writeFileSync(path.join(app, 'sw.js'), worker);

// Compressed copies, kept only where they save at least a twentieth.
const compressible = [...files.filter((f) => !/\.(png|ogg)$/.test(f)), 'sw.js'];
let before = 0;
let after = 0;
for (const f of compressible) {
  const file = path.join(app, f);
  const raw = readFileSync(file);
  const brotli = zlib.brotliCompressSync(raw, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: raw.length > 4e6 ? 9 : 11,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length,
    },
  });
  const gzip = zlib.gzipSync(raw, { level: 9 });
  for (const [ext, body] of [['.br', brotli], ['.gz', gzip]]) {
    if (body.length < raw.length * 0.95) writeFileSync(file + ext, body);
    else rmSync(file + ext, { force: true });
  }
  before += raw.length;
  after += Math.min(raw.length, brotli.length);
}
const mb = (n) => (n / 1e6).toFixed(2);
console.log(`stamp: version ${version}; ${files.length} files, ${mb(before)} MB, ` +
  `${mb(after)} MB with brotli (${mb(statSync(path.join(app, 'skyfold.wasm')).size)} MB of wasm)`);
