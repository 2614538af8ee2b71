/*
 * Converts text between single-byte Windows-1252 and UTF-8 and steps through UTF-8 by characters.
 * Both directions share the table for 0x80..0x9F, indexed when decoding bytes and searched when
 * encoding; the remaining byte values equal their code points. DecodeUtf8At is the lenient
 * decoder; the strict one adds range checks to it and decides what IsUtf8Text and ValidUtf8
 * accept. The conversions take malformed bytes one at a time instead of failing.
 */
#include "base/encoding.h"

#include <array>

namespace ormel {
namespace {

// Code points of the bytes 0x80..0x9F; the undefined bytes map to themselves.
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

// The lead byte gives the length and the top bits, and each further byte adds six: E2 82 AC runs
// through 0x2 and 0x82 to 0x20AC. The caller must pass i below text.size(). After a 0 return `cp`
// may hold a partial value.
size_t DecodeUtf8At(std::string_view text, size_t i, char32_t& cp) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  size_t len;
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  if ((c & 0xE0) == 0xC0) {
    len = 2;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    cp = c & 0x07;
  } else
    return 0;
  // Checked before the loop, so that a sequence cut off at the end of the text is not read past
  // it.
  if (i + len > text.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    unsigned char d = static_cast<unsigned char>(text[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  return len;
}

size_t DecodeStrictUtf8At(std::string_view text, size_t i, char32_t& cp) {
  char32_t c = 0;
  size_t len = DecodeUtf8At(text, i, c);
  if (len == 0) return 0;
  // Indexed by sequence length, the smallest code point that needs that many bytes: C0 80 decodes
  // to 0 with length 2, is below 0x80 and is refused as overlong.
  static constexpr char32_t kLowest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLowest[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  cp = c;
  return len;
}

bool IsUtf8Text(std::string_view bytes) {
  bool multiByte = false;
  for (size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t cp;
    size_t len = DecodeStrictUtf8At(bytes, i, cp);
    if (len == 0) return false;
    multiByte = true;
    i += len;
  }
  // Empty and purely ASCII input ends here with false.
  return multiByte;
}

std::string ValidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    char32_t cp;
    size_t len = DecodeStrictUtf8At(bytes, i, cp);
    if (len == 0) {
      out += Cp1252ToUtf8(bytes.substr(i, 1));
      // Only one byte is given up, so a valid sequence right behind a stray byte is still found:
      // FC C3 A4 becomes "üä".
      ++i;
    } else {
      out.append(bytes.substr(i, len));
      i += len;
    }
  }
  return out;
}

bool InCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return true;
  for (char32_t high : kHigh)
    if (high == cp) return true;
  return false;
}

void Cp1252ToUtf8(std::string_view bytes, std::string& out) {
  // `bytes` must not point into `out`, which is emptied before the first byte is read.
  out.clear();
  out.reserve(bytes.size() + bytes.size() / 8);
  size_t i = 0;
  while (i < bytes.size()) {
    // Runs of ASCII, most of every data line, are copied in one piece.
    size_t run = i;
    while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80) ++run;
    if (run > i) out.append(bytes.data() + i, run - i);
    if (run == bytes.size()) break;
    unsigned char c = static_cast<unsigned char>(bytes[run]);
    // Byte 0x80 takes kHigh[0], U+20AC, while 0xFC lies above the table and is its own code point.
    AppendUtf8(out, c < 0xA0 ? kHigh[c - 0x80] : c);
    i = run + 1;
  }
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  Cp1252ToUtf8(bytes, out);
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t cp;
    size_t len = DecodeUtf8At(text, i, cp);
    if (len == 0) {  // not UTF-8: keep the byte as it is
      out += text[i++];
      continue;
    }
    i += len;
    // U+0080..U+009F are left to the table: U+0081 is found there at index 1 and becomes byte 0x81
    // again.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
      continue;
    }
    char mapped = '?';
    for (size_t k = 0; k < kHigh.size(); ++k) {
      if (kHigh[k] == cp) {
        mapped = static_cast<char>(0x80 + k);
        break;
      }
    }
    out += mapped;
  }
  return out;
}

size_t CharCount(std::string_view text) {
  size_t n = 0;
  // Continuation bytes have the form 10xxxxxx; counting the others counts one per character.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

size_t CharOffset(std::string_view text, size_t chars) {
  size_t i = 0;
  while (i < text.size() && chars > 0) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    --chars;
  }
  return i;
}

std::string CharSubstr(std::string_view text, size_t first, size_t count) {
  size_t a = CharOffset(text, first);
  // The second offset is measured from `a` onwards and added to it. With `first` past the end, `a`
  // is the size and the result is empty.
  size_t b = count == std::string::npos ? text.size() : a + CharOffset(text.substr(a), count);
  return std::string(text.substr(a, b - a));
}

}  // namespace ormel
