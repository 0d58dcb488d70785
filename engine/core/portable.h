// The one place where the builds differ below the front end.
//
// 1. Standard library gaps. The browser build's C++ library (libc++ 13 of emscripten 3.1.6) lacks
//    a few C++20 pieces the game uses; each is supplied here under its standard name, and only
//    when the library's own feature-test macro (or header) says it is missing, so game code keeps
//    writing std::to_chars, std::ranges::any_of, std::bit_cast, std::format, <coroutine>... and
//    the desktop build compiles exactly what it did before. The browser build also includes this
//    header ahead of every file, so a file that forgets it still builds there.
// 2. Platform hooks: whether files written to the data folder must be handed to the page's
//    storage, and how a URL is opened.
#pragma once

#include <version>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

// --- <coroutine> ---
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::noop_coroutine_promise;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

// --- std::bit_cast ---
#include <bit>
#if !defined(__cpp_lib_bit_cast)
namespace std {
// The constraints reject a size mismatch or a type that cannot be copied bytewise at overload
// resolution. The builtin, unlike memcpy, also works in constant expressions, which keeps this
// constexpr.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

// --- <source_location> ---
#if __has_include(<source_location>)
#include <source_location>
#else
namespace std {
// Holds a call site captured at compile time. The two text pointers refer to static strings from
// the compiler, so copies are cheap and nothing is owned.
struct source_location {
  // The builtins sit in default arguments because those are evaluated where the call is written;
  // in the body they would report this header instead. A function that takes current() as its own
  // default argument therefore receives its caller's position.
  static consteval source_location current(const char* file = __builtin_FILE(),
                                           const char* function = __builtin_FUNCTION(),
                                           unsigned line = __builtin_LINE(),
                                           unsigned column = __builtin_COLUMN()) noexcept {
    source_location l;
    l.file_ = file;
    l.function_ = function;
    l.line_ = line;
    l.column_ = column;
    return l;
  }
  constexpr source_location() noexcept = default;
  constexpr unsigned line() const noexcept { return line_; }
  constexpr unsigned column() const noexcept { return column_; }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr const char* function_name() const noexcept { return function_; }

 private:
  const char* file_ = "";
  const char* function_ = "";
  unsigned line_ = 0, column_ = 0;
};
}  // namespace std
#endif

// --- floating-point std::to_chars / std::from_chars (the shortest text that reads back) ---
#if !defined(__cpp_lib_to_chars)
namespace sky::portable::detail {

// The shortest decimal digits of a finite, non-zero |v| that read back as v: digits without a
// point and the exponent of the first digit.
template <class T>
inline void shortestDigits(T v, std::string& digits, int& exponent) {
  char buf[48];
  // 9 and 17 significant digits are enough for a float and a double to read back exactly, so the
  // loop below ends with a usable text at the latest there.
  const int maxDigits = std::is_same_v<T, float> ? 9 : 17;
  for (int p = 1; p <= maxDigits; ++p) {
    // Tries one more significant digit per pass. For 1500 the first pass gives 2e+03, which reads
    // back wrong; the second gives 1.5e+03, so the result is digits "15" and exponent 3.
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(v));
    // A float is read back with strtof directly, since going through double could round twice and
    // accept or reject the wrong text.
    T back = std::is_same_v<T, float> ? static_cast<T>(std::strtof(buf, nullptr))
                                      : static_cast<T>(std::strtod(buf, nullptr));
    if (back == v || p == maxDigits) break;
  }
  const char* e = std::strchr(buf, 'e');
  digits.clear();
  // Stopping at the 'e' keeps the exponent's digits out, and the digit test drops the decimal
  // point.
  for (const char* c = buf; c < e; ++c)
    if (*c >= '0' && *c <= '9') digits += *c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  exponent = std::atoi(e + 1);
}

// The standard's plain format: fixed notation unless scientific is shorter.
template <class T>
inline std::to_chars_result shortestToChars(char* first, char* last, T value) {
  std::string out;
  // NaN, infinities and zero are settled first because shortestDigits needs a finite, non-zero
  // value. signbit is used for NaN and zero, where a comparison with 0 cannot see the sign.
  if (std::isnan(value)) {
    out = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    out = value < 0 ? "-inf" : "inf";
  } else if (value == 0) {
    out = std::signbit(value) ? "-0" : "0";
  } else {
    std::string d;
    int e = 0;
    shortestDigits(std::fabs(value), d, e);
    std::string sci = d.substr(0, 1);
    if (d.size() > 1) sci += "." + d.substr(1);
    char ex[8];
    // At least two exponent digits, as the standard's scientific form has: 1e+05, not 1e+5.
    std::snprintf(ex, sizeof ex, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    sci += ex;
    std::string fixed;
    if (e >= 0) {
      // With exponent e the integer part has e + 1 digits. Digits "15" with e = 3 are filled up to
      // "1500"; with e = 0 they are split into "1.5".
      const size_t intDigits = static_cast<size_t>(e) + 1;
      fixed = d.size() <= intDigits ? d + std::string(intDigits - d.size(), '0')
                                    : d.substr(0, intDigits) + "." + d.substr(intDigits);
    } else {
      // Below 1, -e - 1 zeros follow the point: digit "1" with e = -3 gives "0.001".
      fixed = "0." + std::string(static_cast<size_t>(-e - 1), '0') + d;
    }
    out = value < 0 ? "-" : "";
    // A tie goes to fixed notation: 0.001 and 1e-03 are both five characters, so 0.001 wins, while
    // 100000 loses to the shorter 1e+05. The sign is left out of the comparison, as it would
    // lengthen both alike.
    out += fixed.size() <= sci.size() ? fixed : sci;
  }
  // The text is built completely before this check, so a buffer that is too small is left
  // untouched. On success no terminating zero is written; the returned ptr marks the end.
  if (static_cast<size_t>(last - first) < out.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, out.data(), out.size());
  return {first + out.size(), std::errc()};
}

// The extent of a number in from_chars' general format: [-]digits[.digits][e[+-]digits], or
// inf, infinity, nan.
inline const char* numberEnd(const char* first, const char* last) {
  const char* p = first;
  if (p < last && *p == '-') ++p;
  auto word = [&](const char* w) {
    size_t n = std::strlen(w);
    if (static_cast<size_t>(last - p) < n) return false;
    // Setting bit 0x20 turns an upper-case ASCII letter into lower case, so "INF" and "NaN" match
    // too; w must be given in lower case.
    for (size_t i = 0; i < n; ++i)
      if ((p[i] | 0x20) != w[i]) return false;
    return true;
  };
  // The long word is tested first, otherwise "infinity" would end after "inf".
  if (word("infinity")) return p + 8;
  if (word("inf") || word("nan")) return p + 3;
  int digits = 0;
  while (p < last && *p >= '0' && *p <= '9') ++p, ++digits;
  if (p < last && *p == '.') {
    ++p;
    while (p < last && *p >= '0' && *p <= '9') ++p, ++digits;
  }
  // Returning first means no number was found. A lone "-" or "." ends here, while "5." and ".5"
  // pass because one digit on either side of the point is enough.
  if (digits == 0) return first;
  if (p < last && (*p == 'e' || *p == 'E')) {
    // The exponent counts only if a digit follows, so q looks ahead and p moves only on success:
    // in "2e+" the number ends after "2".
    const char* q = p + 1;
    if (q < last && (*q == '+' || *q == '-')) ++q;
    if (q < last && *q >= '0' && *q <= '9') {
      while (q < last && *q >= '0' && *q <= '9') ++q;
      p = q;
    }
  }
  return p;
}

// Lets numberEnd fix the extent before the C library converts. That keeps out forms strtod would
// take but from_chars does not, such as leading blanks, a leading '+' or hexadecimal. On either
// error value keeps what it held.
template <class T>
inline std::from_chars_result readFloat(const char* first, const char* last, T& value) {
  const char* end = numberEnd(first, last);
  if (end == first) return {first, std::errc::invalid_argument};
  // The C functions need a terminating zero, which the caller's range need not have, hence the
  // copy.
  std::string text(first, end);
  // strtof and strtod set errno on a range error but do not clear it on success, so an older
  // ERANGE would otherwise be mistaken for this call's.
  errno = 0;
  char* stop = nullptr;
  T v = std::is_same_v<T, float> ? static_cast<T>(std::strtof(text.c_str(), &stop))
                                 : static_cast<T>(std::strtod(text.c_str(), &stop));
  // ERANGE alone is not enough to fail: it may also be raised for a tiny subnormal result that is
  // still usable. Only overflow to infinity or underflow to zero is reported, with ptr past the
  // number.
  if (errno == ERANGE && (std::isinf(v) || v == 0)) return {end, std::errc::result_out_of_range};
  value = v;
  // stop points into the copy, so its offset is carried over to the caller's buffer.
  return {first + (stop - text.c_str()), std::errc()};
}

}  // namespace sky::portable::detail

namespace std {
// float and double need separate overloads: a float widened to double would be printed with the
// digits a double needs, 0.1f as 0.10000000149011612 instead of 0.1.
inline to_chars_result to_chars(char* first, char* last, double value) {
  return sky::portable::detail::shortestToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return sky::portable::detail::shortestToChars(first, last, value);
}
// The format argument is accepted for the standard signature but not consulted; parsing follows
// the general format.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return sky::portable::detail::readFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return sky::portable::detail::readFloat(first, last, value);
}
}  // namespace std
#endif

// --- the std::ranges algorithms the game uses ---
#if !defined(__cpp_lib_ranges)
namespace sky::portable::detail {

// Iterator type of the range taken as an lvalue. Iterators handed back by the algorithms below
// point into the caller's range, so that range must outlive them.
template <class R>
using RangeIterator = decltype(std::begin(std::declval<R&>()));

// The algorithms are function objects taking a whole range. std::invoke lets the predicate and the
// projection be member pointers as well as callables, and the scan stops at the first match. An
// empty range gives false.
struct AnyOf {
  template <class R, class Pred, class Proj = std::identity>
  constexpr bool operator()(R&& r, Pred pred, Proj proj = {}) const {
    for (auto&& x : r)
      if (std::invoke(pred, std::invoke(proj, x))) return true;
    return false;
  }
};
// True when no element fails the predicate, so it stops at the first failure and gives true for an
// empty range.
struct AllOf {
  template <class R, class Pred, class Proj = std::identity>
  constexpr bool operator()(R&& r, Pred pred, Proj proj = {}) const {
    return !AnyOf{}(
        r, [&](auto&& x) { return !std::invoke(pred, x); }, proj);
  }
};
struct NoneOf {
  template <class R, class Pred, class Proj = std::identity>
  constexpr bool operator()(R&& r, Pred pred, Proj proj = {}) const {
    return !AnyOf{}(r, pred, proj);
  }
};
// Gives the end iterator when nothing matches, so a caller must compare before dereferencing.
struct FindIf {
  template <class R, class Pred, class Proj = std::identity>
  constexpr RangeIterator<R> operator()(R&& r, Pred pred, Proj proj = {}) const {
    auto it = std::begin(r);
    for (auto end = std::end(r); it != end; ++it)
      if (std::invoke(pred, std::invoke(proj, *it))) break;
    return it;
  }
};
// Compares the projected element, not the element itself, with value, and returns an iterator to
// the element.
struct Find {
  template <class R, class T, class Proj = std::identity>
  constexpr RangeIterator<R> operator()(R&& r, const T& value, Proj proj = {}) const {
    return FindIf{}(
        r, [&](auto&& x) { return x == value; }, proj);
  }
};
struct CountIf {
  template <class R, class Pred, class Proj = std::identity>
  constexpr std::ptrdiff_t operator()(R&& r, Pred pred, Proj proj = {}) const {
    std::ptrdiff_t n = 0;
    for (auto&& x : r)
      if (std::invoke(pred, std::invoke(proj, x))) ++n;
    return n;
  }
};
// Both sides go through the projection before comp sees them, so sort(v, {}, &T::field) orders by
// one field with the default less. comp must be a strict weak ordering, as std::sort requires;
// elements with equal keys may change their order.
struct Sort {
  template <class R, class Comp = std::less<>, class Proj = std::identity>
  constexpr RangeIterator<R> operator()(R&& r, Comp comp = {}, Proj proj = {}) const {
    std::sort(std::begin(r), std::end(r), [&](auto&& a, auto&& b) {
      return std::invoke(comp, std::invoke(proj, a), std::invoke(proj, b));
    });
    return std::end(r);
  }
};
// Keeps elements with equal keys in their existing order. It is not constexpr because
// std::stable_sort is not in C++20.
struct StableSort {
  template <class R, class Comp = std::less<>, class Proj = std::identity>
  RangeIterator<R> operator()(R&& r, Comp comp = {}, Proj proj = {}) const {
    std::stable_sort(std::begin(r), std::end(r), [&](auto&& a, auto&& b) {
      return std::invoke(comp, std::invoke(proj, a), std::invoke(proj, b));
    });
    return std::end(r);
  }
};
// Among equal smallest elements the first is returned; an empty range gives its end iterator.
struct MinElement {
  template <class R, class Comp = std::less<>, class Proj = std::identity>
  constexpr RangeIterator<R> operator()(R&& r, Comp comp = {}, Proj proj = {}) const {
    return std::min_element(std::begin(r), std::end(r), [&](auto&& a, auto&& b) {
      return std::invoke(comp, std::invoke(proj, a), std::invoke(proj, b));
    });
  }
};
// comp still means "less" here, and among equal largest elements the first is returned.
struct MaxElement {
  template <class R, class Comp = std::less<>, class Proj = std::identity>
  constexpr RangeIterator<R> operator()(R&& r, Comp comp = {}, Proj proj = {}) const {
    return std::max_element(std::begin(r), std::end(r), [&](auto&& a, auto&& b) {
      return std::invoke(comp, std::invoke(proj, a), std::invoke(proj, b));
    });
  }
};

}  // namespace sky::portable::detail

namespace std::ranges {
// Inline constexpr objects can be defined in a header included by many sources and still be one
// entity in the program.
inline constexpr sky::portable::detail::AnyOf any_of{};
inline constexpr sky::portable::detail::AllOf all_of{};
inline constexpr sky::portable::detail::NoneOf none_of{};
inline constexpr sky::portable::detail::Find find{};
inline constexpr sky::portable::detail::FindIf find_if{};
inline constexpr sky::portable::detail::CountIf count_if{};
inline constexpr sky::portable::detail::Sort sort{};
inline constexpr sky::portable::detail::StableSort stable_sort{};
inline constexpr sky::portable::detail::MinElement min_element{};
inline constexpr sky::portable::detail::MaxElement max_element{};
}  // namespace std::ranges
#endif

// --- std::format (replacement fields "{}", "{N}", "{:[[fill]align][sign][0][width][.prec][type]}")
#if __has_include(<format>)
#include <format>
#endif
#if !defined(__cpp_lib_format)
#if !__has_include(<format>)
namespace std {
// Declared only where the library has no <format> header at all. A header that exists without
// announcing std::format has to bring its own format_error, and a second one would clash.
class format_error : public runtime_error {
 public:
  using runtime_error::runtime_error;
};
}  // namespace std
#endif

namespace sky::portable::detail {

// A parsed field specification. Zero in align or type and -1 in width or precision mean "not
// given", which the formatters tell apart from an explicit value such as precision 0.
struct FormatSpec {
  char fill = ' ', align = 0, sign = '-', type = 0;
  bool zero = false;
  int width = -1, precision = -1;
};

// Reads the parts strictly in their fixed order. "+08.3f" yields sign '+', zero padding, width 8,
// precision 3 and type 'f'.
inline FormatSpec parseSpec(std::string_view s) {
  FormatSpec f;
  size_t i = 0;
  auto isAlign = [](char c) { return c == '<' || c == '>' || c == '^'; };
  // The second character is examined first so that an alignment character can itself be the fill:
  // "<>5" fills with '<' and aligns right.
  if (s.size() >= 2 && isAlign(s[1])) {
    f.fill = s[0];
    f.align = s[1];
    i = 2;
  } else if (!s.empty() && isAlign(s[0])) {
    f.align = s[0];
    i = 1;
  }
  if (i < s.size() && (s[i] == '+' || s[i] == '-' || s[i] == ' ')) f.sign = s[i++];
  // The zero flag must be taken before the width: "05" is zero padding to width 5, while "10" does
  // not start with a zero and is simply width 10.
  if (i < s.size() && s[i] == '0') f.zero = true, ++i;
  auto number = [&]() {
    int n = 0;
    bool any = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') n = n * 10 + (s[i++] - '0'), any = true;
    return any ? n : -1;
  };
  f.width = number();
  if (i < s.size() && s[i] == '.') {
    ++i;
    f.precision = number();
    if (f.precision < 0) throw std::format_error("missing precision");
  }
  if (i < s.size()) f.type = s[i++];
  if (i != s.size()) throw std::format_error("unknown characters after the format type");
  return f;
}

// Appends body padded to the field width, counted in bytes. A longer body is never cut, and a
// missing width (-1) adds nothing.
inline void pad(std::string& out, std::string body, const FormatSpec& f, char defaultAlign) {
  const int len = static_cast<int>(body.size());
  if (f.width <= len) {
    out += body;
    return;
  }
  const size_t gap = static_cast<size_t>(f.width - len);
  if (f.zero && !f.align) {
    // Zeros go between the sign and the digits: -5 with "05" becomes -0005. An explicit alignment
    // switches this off and the fill character is used.
    size_t at = !body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ') ? 1 : 0;
    body.insert(at, gap, '0');
    out += body;
    return;
  }
  const char a = f.align ? f.align : defaultAlign;
  // Centring puts the odd character after the text: a gap of 5 gives 2 before and 3 after.
  const size_t before = a == '<' ? 0 : a == '>' ? gap : gap / 2;
  out.append(before, f.fill);
  out += body;
  out.append(gap - before, f.fill);
}

inline void formatArg(std::string& out, std::string_view v, const FormatSpec& f) {
  if (f.type && f.type != 's') throw std::format_error("bad type for a string");
  // For text the precision is a maximum length: "abcdef" with ".3" gives "abc". It is cut before
  // padding, so the width applies to the shortened text.
  pad(out, std::string(f.precision >= 0 ? v.substr(0, static_cast<size_t>(f.precision)) : v), f,
      '<');
}
inline void formatArg(std::string& out, const std::string& v, const FormatSpec& f) {
  formatArg(out, std::string_view(v), f);
}
inline void formatArg(std::string& out, const char* v, const FormatSpec& f) {
  formatArg(out, std::string_view(v), f);
}
// As a non-template this wins over the integer template below, so 'A' is written as a letter
// rather than 65; the bool overload works the same way. The view refers to the parameter, which
// lives until the call ends.
inline void formatArg(std::string& out, char v, const FormatSpec& f) {
  formatArg(out, std::string_view(&v, 1), f);
}
inline void formatArg(std::string& out, bool v, const FormatSpec& f) {
  formatArg(out, std::string_view(v ? "true" : "false"), f);
}

template <class T>
requires std::is_integral_v<T>
inline void formatArg(std::string& out, T v, const FormatSpec& f) {
  int base = 10;
  switch (f.type) {
    case 0:
    case 'd':
      break;
    case 'x':
    case 'X':
      base = 16;
      break;
    case 'b':
      base = 2;
      break;
    case 'o':
      base = 8;
      break;
    default:
      throw std::format_error("bad type for an integer");
  }
  // Room for the longest case, 64 binary digits and a sign.
  char buf[72];
  auto r = std::to_chars(buf, buf + sizeof buf, v, base);
  std::string body(buf, r.ptr);
  // std::to_chars writes lower-case digits, so 'X' raises them afterwards. No 0x prefix is added.
  if (f.type == 'X')
    for (char& c : body) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // A '+' or ' ' is put in before padding so that pad finds it as the sign: 42 with "+05" becomes
  // +42 and then +0042.
  if (body[0] != '-' && f.sign != '-') body.insert(body.begin(), f.sign);
  pad(out, body, f, '>');
}

template <class T>
requires std::is_floating_point_v<T>
inline void formatArg(std::string& out, T v, const FormatSpec& f) {
  char buf[512];
  std::string body;
  // With neither type nor precision the shortest text that reads back is used, so 0.1f prints as
  // 0.1. Giving either one switches to printf rules, with 'g' as the default type and 6 as the
  // default precision: 3.14159 with ".3" gives 3.14.
  if (!f.type && f.precision < 0) {
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    body.assign(buf, r.ptr);
  } else {
    const char type = f.type ? f.type : 'g';
    // The type must be checked before it becomes part of the printf pattern, where another letter
    // would read the argument as a different type.
    if (type != 'f' && type != 'e' && type != 'g' && type != 'F' && type != 'E' && type != 'G')
      throw std::format_error("bad type for a floating-point number");
    const char pattern[] = {'%', '.', '*', type, '\0'};
    std::snprintf(buf, sizeof buf, pattern, f.precision < 0 ? 6 : f.precision,
                  static_cast<double>(v));
    body = buf;
  }
  if (body[0] != '-' && f.sign != '-') body.insert(body.begin(), f.sign);
  pad(out, body, f, '>');
}

// Whatever converts to string_view (std::string, literals, character pointers) takes the one text
// path; other arguments are sorted out by formatArg's overloads.
template <class T>
void formatOne(std::string& out, const FormatSpec& f, const T& v) {
  if constexpr (std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, char>)
    formatArg(out, std::string_view(v), f);
  else
    formatArg(out, v, f);
}

// Copies plain text through and replaces each field in one pass. Malformed fields are found only
// when reached and raise format_error; the partial output is then discarded.
template <class... Args>
std::string format(std::string_view fmt, const Args&... args) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < fmt.size(); ++i) {
    const char c = fmt[i];
    if (c == '}') {
      // A doubled brace stands for one literal brace, and the extra ++i skips its twin. A single
      // '}' is an error here because a field's own closing brace is jumped over below.
      if (i + 1 < fmt.size() && fmt[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      throw std::format_error("unmatched '}'");
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    // The field ends at the first '}', so neither a nested field nor '}' as a fill character can
    // appear inside it.
    const size_t close = fmt.find('}', i);
    if (close == std::string_view::npos) throw std::format_error("unmatched '{'");
    std::string_view field = fmt.substr(i + 1, close - i - 1);
    const size_t colon = field.find(':');
    std::string_view index = field.substr(0, colon);
    // Takes the next position unless the field names one: "{1} {0}" picks argument 1, then
    // argument 0.
    size_t which = next++;
    if (!index.empty()) which = static_cast<size_t>(std::atoi(std::string(index).c_str()));
    const FormatSpec spec =
        parseSpec(colon == std::string_view::npos ? std::string_view() : field.substr(colon + 1));
    if (which >= sizeof...(Args)) throw std::format_error("argument index out of range");
    // A pack cannot be indexed at run time, so the fold walks the arguments from left to right,
    // counting in k, and formats only the one whose position equals which.
    size_t k = 0;
    ((k++ == which ? formatOne(out, spec, args) : void()), ...);
    // Moves to the closing brace; the loop's own ++i then steps past it.
    i = close;
  }
  return out;
}

}  // namespace sky::portable::detail

namespace std {
// The format text is an ordinary string_view, so it is checked while running, not while compiling:
// a wrong field throws format_error.
template <class... Args>
string format(string_view fmt, const Args&... args) {
  return sky::portable::detail::format(fmt, args...);
}
}  // namespace std
#endif

// --- platform hooks ---
namespace sky::portable {

/// True in the browser build.
#ifdef __EMSCRIPTEN__
inline constexpr bool kBrowser = true;
#else
// Being a constant and not a macro, it can be tested with if constexpr.
inline constexpr bool kBrowser = false;
#endif

/// Whether the build can start threads (the browser build has none).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreads = false;
#else
// An emscripten build compiled with pthreads support lands here too.
inline constexpr bool kThreads = true;
#endif

/// Called after a file of the data folder was replaced: the browser build copies the folder to
/// the page's lasting storage (IndexedDB); elsewhere the file system already keeps it.
inline void filesChanged() {
#ifdef __EMSCRIPTEN__
  // skyStorage is set up by the page (web/storage.js); a page without it keeps files in memory.
  EM_ASM({
    if (typeof skyStorage == 'object') skyStorage.changed();
  });
#endif
}

/// Opens a URL in a new page of the browser; false outside a browser (the desktop starts its own
/// opener).
inline bool openUrlInPage(const std::string& url) {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT(
             {
               const w = window.open(UTF8ToString($0), '_blank', 'noopener');
               return w ? 1 : 0;
             },
             url.c_str()) != 0;
#else
  (void)url;
  return false;
#endif
}

}  // namespace sky::portable
