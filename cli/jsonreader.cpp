/*
 * Turns script text into a TJson document and answers the first error with a German message that
 * starts with line and column. The text, less a byte-order mark, is checked once as UTF-8, then
 * read by recursive descent: one cursor moves over the bytes, and containers call back into the
 * value reader with the depth raised by one. The caller's limits bound nesting, number of values
 * and number range while reading, so an oversized document stops early. Beyond plain JSON it
 * refuses duplicate keys and numbers that are not whole.
 */
#include "cli/jsonreader.h"

#include <cctype>
#include <unordered_set>
#include <utility>

namespace ormel::cli {

std::string JsonPosition(const std::string& text, size_t offset) {
  if (offset > text.size()) offset = text.size();
  int line = 1, column = 1;
  for (size_t i = 0; i < offset; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++column;  // continuation bytes belong to the character before
    }
  }
  return "Zeile " + std::to_string(line) + ", Spalte " + std::to_string(column);
}

namespace {

// The offset of the first byte that is no part of a well-formed UTF-8 sequence, or npos.
size_t FirstBadUtf8(const std::string& text) {
  // A sequence that breaks off or has a wrong follow byte is reported at its lead byte, so the
  // position names the start of the character.
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int follow = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // 0xC0 and 0xC1 match the two-byte pattern but could encode nothing beyond ASCII; lead bytes
    // above 0xF4 would lie past U+10FFFF.
    if (follow < 0 || c == 0xC0 || c == 0xC1 || c > 0xF4) return i;
    for (int k = 1; k <= follow; ++k)
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
    i += static_cast<size_t>(follow) + 1;
  }
  return std::string::npos;
}

// Sign and point count as word bytes so that a message quotes something like -1.5e+3 in one piece.
// The parameter is unsigned because isalnum must not get a negative char.
bool IsWordByte(unsigned char c) { return std::isalnum(c) || c == '-' || c == '+' || c == '.'; }

// A piece of the text for a message: long pieces are cut, never inside a character.
std::string Short(const std::string& piece) {
  // Pieces up to 28 bytes stay whole, as the appended note would be longer than what it replaces.
  // 40 ASCII letters become the first 24 and "… (40 Zeichen)".
  constexpr size_t kShown = 24;
  if (piece.size() <= kShown + 4) return piece;
  size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(piece[cut]) & 0xC0) == 0x80) --cut;
  return piece.substr(0, cut) + "… (" + std::to_string(piece.size()) + " Zeichen)";
}

// Each reading method expects p_ on the first byte of its construct and on success leaves it just
// behind the last. The counters are never reset, so one reader serves one document; text and
// limits are held by reference and must outlive it.
class TReader {
 public:
  TReader(const std::string& text, const TJsonLimits& limits) : t_(text), limits_(limits) {}

  TStatus Document(TJson& out) {
    Space();
    ORMEL_RETURN_IF_FAILED(Value(out, 1));
    Space();
    // After the one top-level value nothing but whitespace may follow; "1 2" fails at the 2.
    if (p_ < t_.size()) return Unexpected();
    return TStatus::Ok();
  }
  size_t Work() const { return work_ + p_; }

 private:
  TStatus Fail(size_t at, const std::string& what) const { return TStatus::Fail(JsonPosition(t_, at) + ": " + what); }

  void Space() {
    while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\n' || t_[p_] == '\r')) ++p_;
  }

  // What stands at p_ where something else was expected.
  TStatus Unexpected() const {
    if (p_ >= t_.size()) return Fail(t_.size(), "der Text endet mitten im JSON-Dokument");
    const unsigned char c = static_cast<unsigned char>(t_[p_]);
    if (c < 0x20) return Fail(p_, "ein Steuerzeichen, das in JSON nicht stehen darf");
    if (c == '"') {
      // A backslash skips the byte after it too, so an escaped quote does not end the piece. With
      // a backslash as the last byte, end lands one past the text, which the min below takes back.
      size_t end = p_ + 1;
      while (end < t_.size() && t_[end] != '"' && t_[end] != '\n') end += t_[end] == '\\' ? 2 : 1;
      // With its closing quote; a string that runs to the end of the line or text without one.
      const size_t length = end < t_.size() && t_[end] == '"' ? end - p_ + 1 : std::min(end, t_.size()) - p_;
      return Fail(p_, "unerwartete Zeichenkette " + Short(t_.substr(p_, length)));
    }
    if (IsWordByte(c)) {
      // Looks backwards as well, since p_ may stand in the middle of a word: for "trueish" it is
      // on the i, yet the message quotes and locates the whole word.
      size_t start = p_, end = p_;
      while (start > 0 && IsWordByte(static_cast<unsigned char>(t_[start - 1]))) --start;
      while (end < t_.size() && IsWordByte(static_cast<unsigned char>(t_[end]))) ++end;
      return Fail(start, "unerwartet: " + Short(t_.substr(start, end - start)));
    }
    size_t len = 1;
    while (p_ + len < t_.size() && (static_cast<unsigned char>(t_[p_ + len]) & 0xC0) == 0x80) ++len;
    return Fail(p_, "unerwartetes Zeichen \"" + t_.substr(p_, len) + "\"");
  }

  // Containers count as well as what they hold, object keys do not. With maxValues 3, [1,2] passes
  // and [1,2,3] fails at the 3, before that value is read.
  TStatus Counted(size_t at) {
    if (++values_ > limits_.maxValues)
      return Fail(at, "das Dokument hat mehr als " + std::to_string(limits_.maxValues) +
                          " Werte; so viele braucht kein Skript");
    return TStatus::Ok();
  }

  TStatus Value(TJson& out, int depth) {
    if (p_ >= t_.size()) return Unexpected();
    ORMEL_RETURN_IF_FAILED(Counted(p_));
    const char c = t_[p_];
    if (c == '{' || c == '[') {
      // Bounds the recursion and with it the stack. Scalars are exempt: with maxDepth 2, [[1]]
      // passes and [[[]]] fails at the third bracket.
      if (depth > limits_.maxDepth)
        return Fail(p_, "das Dokument ist tiefer als " + std::to_string(limits_.maxDepth) +
                            " Ebenen geschachtelt; so tief braucht kein Skript");
      return c == '{' ? Object(out, depth) : Array(out, depth);
    }
    if (c == '"') {
      std::string s;
      ORMEL_RETURN_IF_FAILED(String(s));
      out = std::move(s);
      return TStatus::Ok();
    }
    if (c == '-' || (c >= '0' && c <= '9')) return Number(out);
    // A matching prefix is enough here; letters glued to the word are refused by whoever reads on,
    // as no comma, bracket or end of text follows.
    for (const char* word : {"true", "false", "null"}) {
      const size_t n = std::char_traits<char>::length(word);
      if (t_.compare(p_, n, word) == 0) {
        p_ += n;
        if (word[0] == 'n')
          out = nullptr;
        else
          out = word[0] == 't';
        return TStatus::Ok();
      }
    }
    return Unexpected();
  }

  TStatus Object(TJson& out, int depth) {
    out = TJson::object();
    // Appended directly: the ordered map's own insertion looks up the key first, one by one.
    auto& members = static_cast<TJson::object_t::Container&>(out.get_ref<TJson::object_t&>());
    // Takes over the duplicate check that appending straight to the container bypasses; without it
    // both members would end up in the object.
    std::unordered_set<std::string> keys;
    ++p_;
    Space();
    if (p_ < t_.size() && t_[p_] == '}') {
      ++p_;
      return TStatus::Ok();
    }
    for (;;) {
      Space();
      if (p_ >= t_.size() || t_[p_] != '"') return Unexpected();
      const size_t keyAt = p_;
      std::string key;
      ORMEL_RETURN_IF_FAILED(String(key));
      if (!keys.insert(key).second)
        return Fail(keyAt, "Der Schlüssel \"" + Short(key) + "\" steht zweimal im selben Objekt.");
      Space();
      if (p_ >= t_.size() || t_[p_] != ':') return Unexpected();
      ++p_;
      Space();
      TJson member;
      ORMEL_RETURN_IF_FAILED(Value(member, depth + 1));
      members.emplace_back(std::move(key), std::move(member));
      ++work_;
      Space();
      // After a comma the loop demands another key, which refuses a trailing comma: {"a":1,} fails
      // at the brace.
      if (p_ < t_.size() && t_[p_] == ',') {
        ++p_;
        continue;
      }
      if (p_ < t_.size() && t_[p_] == '}') {
        ++p_;
        return TStatus::Ok();
      }
      return Unexpected();
    }
  }

  TStatus Array(TJson& out, int depth) {
    out = TJson::array();
    auto& items = out.get_ref<TJson::array_t&>();
    ++p_;
    Space();
    if (p_ < t_.size() && t_[p_] == ']') {
      ++p_;
      return TStatus::Ok();
    }
    for (;;) {
      Space();
      TJson item;
      // Value refuses a closing bracket, so [1,] fails here while [] was already dealt with above.
      ORMEL_RETURN_IF_FAILED(Value(item, depth + 1));
      items.push_back(std::move(item));
      ++work_;
      Space();
      if (p_ < t_.size() && t_[p_] == ',') {
        ++p_;
        continue;
      }
      if (p_ < t_.size() && t_[p_] == ']') {
        ++p_;
        return TStatus::Ok();
      }
      return Unexpected();
    }
  }

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Four hex digits after "\u" at p_; -1 when they are none.
  long Code(size_t at) const {
    // Reads from the given offset without moving p_, so String can look at a second escape before
    // consuming it.
    if (at + 4 > t_.size()) return -1;
    long v = 0;
    for (size_t i = at; i < at + 4; ++i) {
      const int h = Hex(t_[i]);
      if (h < 0) return -1;
      v = v * 16 + h;
    }
    return v;
  }

  // Expects a code point up to 0x10FFFF that is no surrogate half; String sorts those out first.
  // Example: 0xFC gives 0xC0|3 and 0x80|0x3C, the bytes C3 BC.
  static void AppendUtf8(std::string& s, long cp) {
    if (cp < 0x80) {
      s += static_cast<char>(cp);
    } else if (cp < 0x800) {
      s += static_cast<char>(0xC0 | (cp >> 6));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += static_cast<char>(0xE0 | (cp >> 12));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (cp >> 18));
      s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  TStatus String(std::string& s) {
    ++p_;  // the opening quote
    for (;;) {
      if (p_ >= t_.size()) return Unexpected();
      const unsigned char c = static_cast<unsigned char>(t_[p_]);
      if (c == '"') {
        ++p_;
        return TStatus::Ok();
      }
      // Raw control characters, line breaks included, must be written as escapes. Other bytes are
      // copied one by one, which keeps multi-byte characters intact because the text has passed
      // the UTF-8 check.
      if (c < 0x20) return Unexpected();
      if (c != '\\') {
        s += static_cast<char>(c);
        ++p_;
        continue;
      }
      // Kept for the messages, which point at the backslash although p_ has moved on.
      const size_t at = p_;
      if (p_ + 1 >= t_.size()) return Fail(t_.size(), "der Text endet mitten im JSON-Dokument");
      const char e = t_[p_ + 1];
      p_ += 2;
      switch (e) {
        case '"':
          s += '"';
          break;
        case '\\':
          s += '\\';
          break;
        case '/':
          s += '/';
          break;
        case 'b':
          s += '\b';
          break;
        case 'f':
          s += '\f';
          break;
        case 'n':
          s += '\n';
          break;
        case 'r':
          s += '\r';
          break;
        case 't':
          s += '\t';
          break;
        case 'u': {
          long cp = Code(p_);
          if (cp < 0) return Fail(at, "nach \"\\u\" müssen vier Hexadezimalziffern stehen");
          p_ += 4;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail(at, "ein halbes Zeichen (\\u-Ersatzzeichen ohne Anfang)");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            const long low = p_ + 1 < t_.size() && t_[p_] == '\\' && t_[p_ + 1] == 'u' ? Code(p_ + 2) : -1;
            if (low < 0xDC00 || low > 0xDFFF) return Fail(at, "ein halbes Zeichen (\\u-Ersatzzeichen ohne Ende)");
            p_ += 6;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(s, cp);
          break;
        }
        default:
          return Fail(at, "unbekannte Escape-Folge \"\\" + std::string(1, e) + "\"");
      }
    }
  }

  TStatus Number(TJson& out) {
    const size_t start = p_;
    auto digits = [&] {
      const size_t from = p_;
      while (p_ < t_.size() && t_[p_] >= '0' && t_[p_] <= '9') ++p_;
      return p_ - from;
    };
    if (t_[p_] == '-') ++p_;
    const size_t firstDigit = p_;
    const size_t whole = digits();
    // At least one digit, and no leading zero: 0 and -0 pass, 007 does not.
    if (whole == 0 || (whole > 1 && t_[firstDigit] == '0')) return UnexpectedAt(start);
    bool integral = true;
    if (p_ < t_.size() && t_[p_] == '.') {
      ++p_;
      if (digits() == 0) return UnexpectedAt(start);
      // Fraction and exponent are still read to their end so that the refusal below can quote the
      // full number. The notation decides, not the value: 1.0 and 1e2 are refused too.
      integral = false;
    }
    if (p_ < t_.size() && (t_[p_] == 'e' || t_[p_] == 'E')) {
      ++p_;
      if (p_ < t_.size() && (t_[p_] == '+' || t_[p_] == '-')) ++p_;
      if (digits() == 0) return UnexpectedAt(start);
      integral = false;
    }
    // A letter straight after the number belongs to the same wrong word ("11O").
    if (p_ < t_.size() && IsWordByte(static_cast<unsigned char>(t_[p_]))) return Unexpected();
    const std::string token = t_.substr(start, p_ - start);
    const std::string range = " von " + std::to_string(limits_.minNumber) + " bis " + std::to_string(limits_.maxNumber);
    if (!integral) return Fail(start, "die Zahl " + Short(token) + " ist keine ganze Zahl im Bereich" + range);
    // More than 18 digits never fit; fewer fit into a long long.
    long long value = 0;
    // The sign is not counted in whole. The length test comes first because std::stoll throws on a
    // number too large for long long.
    bool fits = whole <= 18;
    if (fits) {
      value = std::stoll(token);
      fits = value >= limits_.minNumber && value <= limits_.maxNumber;
    }
    if (!fits) return Fail(start, "die Zahl " + Short(token) + " liegt außerhalb des Bereichs" + range);
    out = value;
    return TStatus::Ok();
  }

  // A number that breaks off: the message quotes the whole word from its start.
  TStatus UnexpectedAt(size_t at) {
    // start lies on a minus or a digit, so Unexpected takes its word branch.
    p_ = at;
    return Unexpected();
  }

  const std::string& t_;
  const TJsonLimits& limits_;
  size_t p_ = 0;
  size_t values_ = 0;
  size_t work_ = 0;
};

}  // namespace

TResult<TJson> ParseStrictJson(const std::string& text, const TJsonLimits& limits, size_t* work) {
  // A byte-order mark is no part of the document, but editors write one.
  size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  // Positions are counted in this copy, so a byte-order mark takes up no column. It has to live as
  // long as the reader, which refers to it.
  const std::string body = text.substr(start);
  if (const size_t bad = FirstBadUtf8(body); bad != std::string::npos)
    return TStatus::Fail(JsonPosition(body, bad) + ": ungültiges Zeichen (der Text ist kein UTF-8)");
  TReader reader(body, limits);
  TJson doc;
  TStatus read = reader.Document(doc);
  // Set before the result is looked at, so a caller learns the effort of a failed reading as well;
  // text that fails the UTF-8 check returns earlier and leaves work untouched.
  if (work) *work = reader.Work() + body.size();
  if (!read) return read;
  return doc;
}

}  // namespace ormel::cli
