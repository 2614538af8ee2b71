#include "cli/jsonreader.h"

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

// The parser's own messages are English; the reader says what it found in German.
std::string GermanSyntaxError(const std::string& text, size_t byte) {
  // nlohmann counts the byte it stopped at from 1.
  const size_t at = byte > 0 ? byte - 1 : 0;
  std::string what;
  if (at >= text.size()) {
    what = "der Text endet mitten im JSON-Dokument";
  } else {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c >= 0x80 || c < 0x20)
      what = "ungültiges Zeichen (kein UTF-8, oder ein Steuerzeichen in einer Zeichenkette)";
    else
      what = std::string("unerwartetes Zeichen \"") + static_cast<char>(c) + "\"";
  }
  return JsonPosition(text, at) + ": " + what;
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
