/*
 * Turns text into a zlib stream and back. Packing uses zlib at its highest compression level where
 * the build has it, and falls back to stored blocks when it is absent or reports an error.
 * Unpacking collects the output in chunks and returns it only if the stream reaches its end, stays
 * within the size limit and leaves no input over.
 */
#include "engine/platform/zlib_pack.h"

#include <algorithm>
#include <cstdint>

#include "engine/platform/inflate.h"

#ifdef SKY_HAVE_ZLIB
#include <zlib.h>
#endif

namespace sky {

std::string zlibStore(std::string_view text) {
  constexpr size_t kBlock = 65535;  // a stored block's most bytes
  std::string out;
  out.reserve(text.size() + text.size() / kBlock * 5 + 16);
  out += static_cast<char>(0x78);  // deflate, 32 KiB window
  out += static_cast<char>(0x01);  // no dictionary, fastest; (0x78 << 8 | 0x01) % 31 == 0
  size_t at = 0;
  // The body runs once even for empty text, since the stream needs a final block. 70000 bytes give
  // a block of 65535 with BFINAL 0, then one of 4465 with BFINAL 1.
  do {
    const size_t n = std::min(kBlock, text.size() - at);
    const bool last = at + n == text.size();
    out += static_cast<char>(last ? 1 : 0);  // BFINAL, BTYPE 00
    out += static_cast<char>(n & 0xff);
    out += static_cast<char>(n >> 8);
    // The length is followed by its one's complement, low byte first, which an inflater compares
    // with it.
    out += static_cast<char>(~n & 0xff);
    out += static_cast<char>((~n >> 8) & 0xff);
    out.append(text.substr(at, n));
    at += n;
  } while (at < text.size());
  // Adler-32 of the text, big-endian.
  uint32_t a = 1, b = 0;
  // Reducing at every byte keeps both sums below 65521, so each fits 16 bits of the result: the
  // text "a" gives a = 98 and b = 98, packed as 0x00620062.
  for (unsigned char c : text) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  const uint32_t adler = (b << 16) | a;
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((adler >> shift) & 0xff);
  return out;
}

bool zlibPackCompresses() {
#ifdef SKY_HAVE_ZLIB
  return true;
#else
  return false;
#endif
}

std::string zlibPack(std::string_view text) {
#ifdef SKY_HAVE_ZLIB
  // Holds the room available on the way in and the bytes written on the way out, hence the resize
  // after success.
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                Z_BEST_COMPRESSION) == Z_OK) {
    out.resize(size);
    return out;
  }
#endif
  return zlibStore(text);
}

std::optional<std::string> zlibUnpack(std::string_view data, size_t maxBytes) {
#ifdef SKY_HAVE_ZLIB
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  std::string out;
  char buf[1 << 16];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    out.append(buf, sizeof buf - z.avail_out);
    // Tested after every chunk, so output passes the limit by at most one 64 KiB buffer before the
    // data is refused, even if the stream has just ended.
    if (out.size() > maxBytes) rc = Z_MEM_ERROR;
    // Input used up and nothing more came out: the data stops short.
    else if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0)
      rc = Z_DATA_ERROR;
  }
  inflateEnd(&z);
  if (rc != Z_STREAM_END || z.avail_in != 0) return std::nullopt;
  return out;
#else
  return inflateZlibData(data, maxBytes);
#endif
}

}  // namespace sky
