/*
 * Packs a recording's JSON text with zlib and unpacks it again, wholly in memory. Packing reports
 * failure as an empty string, unpacking as no value.
 */
#include "server/verifier/recording_codec.h"

#include <zlib.h>

namespace skyverify {

std::string compressRecording(const std::string& json) {
  // The worst-case size, so one call is enough; compress2 then overwrites `size` with the real
  // length.
  uLongf size = compressBound(static_cast<uLong>(json.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(json.data()), static_cast<uLong>(json.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

std::optional<std::string> inflateRecording(const std::string& compressed, size_t maxBytes) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  z.avail_in = static_cast<uInt>(compressed.size());
  std::string out;
  char buf[1 << 16];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    out.append(buf, sizeof buf - z.avail_out);
    // Checked after each piece, so `out` exceeds the limit by at most one 64 KiB buffer.
    if (out.size() > maxBytes) {
      rc = Z_MEM_ERROR;
      break;
    }
    if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) rc = Z_DATA_ERROR;  // truncated
  }
  inflateEnd(&z);
  // Bytes left over after the end of the stream are refused too.
  if (rc != Z_STREAM_END || z.avail_in != 0) return std::nullopt;
  return out;
}

}  // namespace skyverify
