/*
 * Unpacks zlib data held in memory into a string and refuses it as a whole at the first thing that
 * does not fit. inflateZlibData checks the two header bytes, runs an Inflater over the rest and
 * compares the checksum behind the stream with one taken over the text. The Inflater reads block
 * after block through one BitReader, whose position and broken mark are shared by all block types;
 * Huffman blocks get their tables from buildCode and end in codes_. A read past the end gives zero
 * instead of stopping, so broken() has to be tested before a result is accepted.
 */
#include "engine/platform/inflate.h"

#include <array>
#include <cstdint>

namespace sky {

namespace {

constexpr int kMaxCodeBits = 15;

// Reads the deflate stream's bits, least significant first.
class BitReader {
 public:
  explicit BitReader(std::string_view data) : data_(data) {}
  // `count` (0..16) bits as a number; a read past the end marks the reader broken.
  uint32_t take(int count) {
    // Bytes are fetched only as needed, so fewer than eight bits are left after a take. toByte and
    // rest rely on this: at_ is then the first byte not yet begun. With counts up to 16, bits_
    // holds at most 23 bits.
    while (held_ < count) {
      if (at_ >= data_.size()) {
        broken_ = true;
        return 0;
      }
      bits_ |= static_cast<uint32_t>(static_cast<uint8_t>(data_[at_++])) << held_;
      held_ += 8;
    }
    const uint32_t v = bits_ & ((1u << count) - 1);
    bits_ >>= count;
    held_ -= count;
    return v;
  }
  // Drops the bits left of the current byte (a stored block starts on a byte).
  void toByte() {
    bits_ = 0;
    held_ = 0;
  }
  bool broken() const { return broken_; }
  size_t at() const { return at_; }
  void skip(size_t n) { at_ += n; }
  std::string_view rest() const { return data_.substr(at_); }

 private:
  std::string_view data_;
  size_t at_ = 0;
  uint32_t bits_ = 0;
  int held_ = 0;
  bool broken_ = false;
};

// A canonical Huffman code: how many codes of each length, and the symbols in code order.
struct HuffmanCode {
  std::array<uint16_t, kMaxCodeBits + 1> count{};
  std::array<uint16_t, 320> symbol{};
};

// False for lengths that describe no prefix code (over-subscribed). An incomplete code is
// allowed (a single distance code), as zlib allows it.
bool buildCode(HuffmanCode& h, const uint8_t* lengths, int n) {
  h.count.fill(0);
  for (int s = 0; s < n; ++s) ++h.count[lengths[s]];
  h.count[0] = 0;
  // The codes still free at each length: doubled with every bit, less the codes used. Three codes
  // of length 1 give 2 - 3 = -1 and fail; a single one leaves 1 and passes.
  int left = 1;
  for (int len = 1; len <= kMaxCodeBits; ++len) {
    left = (left << 1) - h.count[len];
    if (left < 0) return false;
  }
  std::array<uint16_t, kMaxCodeBits + 2> offset{};
  // Where the symbols of each length start. Lengths {2, 1, 3, 3} give offsets 0, 1 and 2 for
  // lengths 1, 2 and 3, so the symbols are stored as 1, 0, 2, 3: by length, then by value.
  for (int len = 1; len <= kMaxCodeBits; ++len) offset[len + 1] = offset[len] + h.count[len];
  for (int s = 0; s < n; ++s)
    if (lengths[s] != 0) h.symbol[offset[lengths[s]]++] = static_cast<uint16_t>(s);
  return true;
}

// The next symbol, or -1 for a code the table does not hold.
int decode(BitReader& in, const HuffmanCode& h) {
  // `first` is the lowest code of the current length, `index` the place of its symbol. With
  // lengths {2, 1, 3, 3} and the bits 1, 0: code 1 is past the only code of length 1, so index
  // becomes 1 and first 2; code 2 then matches and symbol[1] gives 0.
  int code = 0, first = 0, index = 0;
  for (int len = 1; len <= kMaxCodeBits; ++len) {
    code |= static_cast<int>(in.take(1));
    const int count = h.count[len];
    if (code - count < first) return h.symbol[static_cast<size_t>(index + (code - first))];
    index += count;
    first = (first + count) << 1;
    code <<= 1;
    // A match made with the zero of a failed read has already returned above, so callers test
    // broken() as well.
    if (in.broken()) return -1;
  }
  return -1;
}

constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                      67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistanceBase[30] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class Inflater {
 public:
  Inflater(std::string_view deflate, size_t maxBytes) : in_(deflate), max_(maxBytes) {}

  bool run() {
    for (bool last = false; !last;) {
      last = in_.take(1) == 1;
      const uint32_t type = in_.take(2);
      bool ok = false;
      if (type == 0)
        ok = stored();
      else if (type == 1)
        ok = fixedBlock();
      else if (type == 2)
        ok = dynamicBlock();
      if (!ok || in_.broken()) return false;
    }
    return true;
  }
  std::string& text() { return out_; }
  // The bytes after the deflate stream (the zlib frame's checksum).
  std::string_view rest() const { return in_.rest(); }

 private:
  bool stored() {
    in_.toByte();
    const std::string_view head = in_.rest();
    if (head.size() < 4) return false;
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(head[i])); };
    const uint32_t len = byte(0) | byte(1) << 8;
    // The length is followed by its complement: the bytes 05 00 FA FF give 5, as 5 ^ 0xffff is
    // 0xfffa.
    if ((len ^ 0xffffu) != (byte(2) | byte(3) << 8)) return false;
    if (head.size() < 4 + len || out_.size() + len > max_) return false;
    out_.append(head.substr(4, len));
    in_.skip(4 + len);
    return true;
  }

  bool fixedBlock() {
    // Built once, at the first fixed block. The 30 distance codes of 5 bits leave two of 32
    // unused, for which decode gives -1. Symbols 286 and 287 have codes too, but codes_ refuses
    // them.
    static const std::pair<HuffmanCode, HuffmanCode> codes = [] {
      std::pair<HuffmanCode, HuffmanCode> c;
      uint8_t lengths[288];
      for (int s = 0; s < 288; ++s) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
      buildCode(c.first, lengths, 288);
      for (int s = 0; s < 30; ++s) lengths[s] = 5;
      buildCode(c.second, lengths, 30);
      return c;
    }();
    return codes_(codes.first, codes.second);
  }

  bool dynamicBlock() {
    static constexpr uint8_t kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                           11, 4,  12, 3, 13, 2, 14, 1, 15};
    const int literals = static_cast<int>(in_.take(5)) + 257;
    const int distances = static_cast<int>(in_.take(5)) + 1;
    const int lengthCodes = static_cast<int>(in_.take(4)) + 4;
    if (literals > 286 || distances > 30) return false;
    // Used twice: for the lengths of the code-length code and, once lengthCode is built from
    // those, for the literal and distance lengths in one row.
    uint8_t lengths[320] = {};
    for (int i = 0; i < lengthCodes; ++i) lengths[kOrder[i]] = static_cast<uint8_t>(in_.take(3));
    HuffmanCode lengthCode;
    if (!buildCode(lengthCode, lengths, 19)) return false;
    int at = 0;
    while (at < literals + distances) {
      const int sym = decode(in_, lengthCode);
      if (sym < 0 || in_.broken()) return false;
      if (sym < 16) {
        lengths[at++] = static_cast<uint8_t>(sym);
        continue;
      }
      uint8_t value = 0;
      int repeat = 0;
      if (sym == 16) {
        if (at == 0) return false;
        value = lengths[at - 1];
        repeat = 3 + static_cast<int>(in_.take(2));
      } else if (sym == 17) {
        repeat = 3 + static_cast<int>(in_.take(3));
      } else {
        repeat = 11 + static_cast<int>(in_.take(7));
      }
      // A run may cross from the literal lengths into the distance lengths, but not pass the end
      // of both.
      if (at + repeat > literals + distances) return false;
      while (repeat-- > 0) lengths[at++] = value;
    }
    if (lengths[256] == 0) return false;  // no end of block
    HuffmanCode lit, dist;
    if (!buildCode(lit, lengths, literals) || !buildCode(dist, lengths + literals, distances))
      return false;
    return codes_(lit, dist);
  }

  bool codes_(const HuffmanCode& lit, const HuffmanCode& dist) {
    for (;;) {
      int sym = decode(in_, lit);
      if (sym < 0 || in_.broken()) return false;
      if (sym < 256) {
        if (out_.size() >= max_) return false;
        out_ += static_cast<char>(sym);
        continue;
      }
      if (sym == 256) return true;
      sym -= 257;
      if (sym >= 29) return false;
      // Symbol 266 has become 9 here: base 13 and one extra bit, so a length of 13 or 14.
      const size_t len = kLengthBase[sym] + in_.take(kLengthExtra[sym]);
      const int dsym = decode(in_, dist);
      if (dsym < 0 || dsym >= 30) return false;
      const size_t back = kDistanceBase[dsym] + in_.take(kDistanceExtra[dsym]);
      // The broken() test also covers the distance code and both sets of extra bits; a distance
      // beyond the text so far would point before its start.
      if (in_.broken() || back > out_.size() || out_.size() + len > max_) return false;
      // Byte by byte: a copy may overlap what it writes (a run of one byte).
      for (size_t i = 0, from = out_.size() - back; i < len; ++i) out_ += out_[from + i];
    }
  }

  BitReader in_;
  size_t max_;
  std::string out_;
};

uint32_t adler32(std::string_view text) {
  // Reducing at each step keeps both sums below 65521. The single letter "a" (97) gives a = 98 and
  // b = 98, so 0x00620062.
  uint32_t a = 1, b = 0;
  for (unsigned char c : text) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

}  // namespace

std::optional<std::string> inflateZlibData(std::string_view data, size_t maxBytes) {
  if (data.size() < 6) return std::nullopt;
  // The bytes 78 9C pass the test below: method 8, window 7, and 0x789c = 30876 = 31 * 996.
  const auto cmf = static_cast<uint8_t>(data[0]), flg = static_cast<uint8_t>(data[1]);
  // Deflate with a window of at most 32 KiB, a valid check, no preset dictionary.
  if ((cmf & 0x0f) != 8 || (cmf >> 4) > 7 || (cmf << 8 | flg) % 31 != 0 || (flg & 0x20))
    return std::nullopt;
  Inflater inflater(data.substr(2), maxBytes);
  if (!inflater.run()) return std::nullopt;
  const std::string_view tail = inflater.rest();
  // Exactly the checksum must remain; further bytes behind it make the data invalid. It is stored
  // highest byte first.
  if (tail.size() != 4) return std::nullopt;
  uint32_t sum = 0;
  for (char c : tail) sum = sum << 8 | static_cast<uint8_t>(c);
  if (sum != adler32(inflater.text())) return std::nullopt;
  return std::move(inflater.text());
}

}  // namespace sky
