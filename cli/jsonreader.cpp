#include "cli/jsonreader.h"

#include <cctype>
#include <memory>
#include <set>
#include <vector>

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
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int follow = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (follow < 0 || c == 0xC0 || c == 0xC1 || c > 0xF4) return i;
    for (int k = 1; k <= follow; ++k)
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
    i += static_cast<size_t>(follow) + 1;
  }
  return std::string::npos;
}

// The parser's own messages are English; the reader says in German what stands where it stopped.
// The parser stops after the token it could not use: the message points at that token's start.
std::string GermanSyntaxError(const std::string& text, size_t byte) {
  size_t end = byte > 0 ? byte - 1 : 0;  // the last byte read, counted from 0
  if (end >= text.size()) return JsonPosition(text, text.size()) + ": der Text endet mitten im JSON-Dokument";
  const unsigned char c = static_cast<unsigned char>(text[end]);
  if (c < 0x20 && c != '\n' && c != '\r' && c != '\t')
    return JsonPosition(text, end) + ": ein Steuerzeichen, das in JSON nicht stehen darf";
  size_t start = end;
  std::string what;
  if (c == '"') {
    // back to the opening quote of the string just read
    start = end > 0 ? text.rfind('"', end - 1) : 0;
    if (start == std::string::npos) start = end;
    what = "unerwartete Zeichenkette " + text.substr(start, end - start + 1);
  } else if (std::isalnum(c) || c == '-' || c == '+' || c == '.') {
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '-' ||
                         text[start - 1] == '+' || text[start - 1] == '.'))
      --start;
    what = "unerwartet: " + text.substr(start, end - start + 1);
  } else {
    what = std::string("unerwartetes Zeichen \"") + static_cast<char>(c) + "\"";
  }
  return JsonPosition(text, start) + ": " + what;
}

// Remembers the keys of every open object, so that a key written twice is refused.
struct TKeyGuard {
  std::vector<std::set<std::string>> open;
  std::string duplicate;
  bool operator()(int, TJson::parse_event_t event, TJson& parsed) {
    switch (event) {
      case TJson::parse_event_t::object_start:
        open.emplace_back();
        break;
      case TJson::parse_event_t::object_end:
        if (!open.empty()) open.pop_back();
        break;
      case TJson::parse_event_t::key:
        if (!open.empty() && !open.back().insert(parsed.get<std::string>()).second && duplicate.empty())
          duplicate = parsed.get<std::string>();
        break;
      default:
        break;
    }
    return true;
  }
};

}  // namespace

TResult<TJson> ParseStrictJson(const std::string& text) {
  // A byte-order mark is no part of the document, but editors write one.
  size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  const std::string body = text.substr(start);
  if (const size_t bad = FirstBadUtf8(body); bad != std::string::npos)
    return TStatus::Fail(JsonPosition(body, bad) + ": ungültiges Zeichen (der Text ist kein UTF-8)");
  auto guard = std::make_shared<TKeyGuard>();
  TJson doc;
  try {
    doc = TJson::parse(
        body, [guard](int depth, TJson::parse_event_t event, TJson& parsed) { return (*guard)(depth, event, parsed); });
  } catch (const TJson::parse_error& e) {
    return TStatus::Fail(GermanSyntaxError(body, e.byte));
  } catch (const std::exception& e) {
    return TStatus::Fail(std::string("Das JSON-Dokument ist fehlerhaft: ") + e.what());
  }
  if (!guard->duplicate.empty())
    return TStatus::Fail("Der Schlüssel \"" + guard->duplicate + "\" steht zweimal im selben Objekt.");
  return doc;
}

}  // namespace ormel::cli
