// Packs PNG files smaller, in place: the image data inflated and deflated again at zlib's best
// level (the desktop's writer packs quickly, not tightly). Pixels, size and colour type are kept;
// ancillary chunks are dropped. A file that would not shrink, or is not a PNG, is left alone.
//
//   node web/repack_png.mjs DIR...   every *.png under each DIR
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

const signature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
/// The smaller file, or null when `png` is not a PNG or would not shrink.
export function repack(png) {
  if (png.length < 8 || !png.subarray(0, 8).equals(signature)) return null;
  const kept = [];
  const idat = [];
  for (let i = 8; i + 12 <= png.length; ) {
    const n = png.readUInt32BE(i);
    const type = png.toString('latin1', i + 4, i + 8);
    const data = png.subarray(i + 8, i + 8 + n);
    if (type === 'IDAT') idat.push(data);
    else if (type === 'IEND') break;
    // Critical chunks (upper-case first letter) and transparency are kept.
    else if (/^[A-Z]/.test(type) || type === 'tRNS') kept.push(chunk(type, data));
    i += 12 + n;
  }
  if (!idat.length) return null;
  const packed = zlib.deflateSync(zlib.inflateSync(Buffer.concat(idat)), { level: 9, memLevel: 9 });
  const out = Buffer.concat([signature, ...kept, chunk('IDAT', packed), chunk('IEND', Buffer.alloc(0))]);
  return out.length < png.length ? out : null;
}

const files = (dir) =>
  readdirSync(dir).flatMap((f) => {
    const p = path.join(dir, f);
    return statSync(p).isDirectory() ? files(p) : f.endsWith('.png') ? [p] : [];
  });
let before = 0;
let after = 0;
for (const dir of process.argv.slice(2)) {
  for (const f of files(dir)) {
    const png = readFileSync(f);
    const out = repack(png);
    before += png.length;
    after += out ? out.length : png.length;
    if (out) writeFileSync(f, out);
  }
}
console.log(`repack_png: ${(before / 1e6).toFixed(2)} MB of PNG -> ${(after / 1e6).toFixed(2)} MB`);
