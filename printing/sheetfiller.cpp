#include "printing/sheetfiller.h"

#include <algorithm>

#include "base/encoding.h"
#include "base/runwide.h"
#include "base/textfile.h"

namespace ormel {
namespace {

void AppendUnicodeEscape(std::string& out, char32_t cp) {
  auto unit = [&](unsigned v) {
    // RTF writes a 16-bit unit as a signed number, followed by the one-character fallback.
    int n = v > 0x7FFF ? static_cast<int>(v) - 0x10000 : static_cast<int>(v);
    out += "\\u" + std::to_string(n) + "?";
  };
  if (cp > 0xFFFF) {
    char32_t v = cp - 0x10000;
    unit(0xD800 + static_cast<unsigned>(v >> 10));
    unit(0xDC00 + static_cast<unsigned>(v & 0x3FF));
  } else {
    unit(static_cast<unsigned>(cp));
  }
}

// The escaping table. Applying its rows one after the other, each to every occurrence of its
// character, gives the same text as this single scan: no row's output contains a character that
// a later row replaces (the backslash row comes first).
const char* EscapeOf(char32_t cp) {
  switch (cp) {
    case U'\\':
      return "\\\\";
    case U'\'':
      return "\\lquote ";
    case U'ä':
      return "\\'e4";
    case U'Ä':
      return "\\'c4";
    case U'ö':
      return "\\'f6";
    case U'Ö':
      return "\\'d6";
    case U'ü':
      return "\\'fc";
    case U'Ü':
      return "\\'dc";
    case U'ß':
      return "\\'df";
    case U'{':
      return "\\{";
    case U'}':
      return "\\}";
    case U'§':
      return "\\'a7";
    case U'²':
      return "\\'b2";
    case U'³':
      return "\\'b3";
    case U'"':
      return "\\rdblquote ";
    case U'°':
      return "\\'b0";
    case U'!':
      // A value never makes a placeholder: a hero named "!rasse!" shows those characters, and a
      // text full of placeholders does not grow with every pass.
      return "\\'21";
    default:
      return nullptr;
  }
}

}  // namespace

std::string SheetCreatedQuestion(const std::string& fileName) {
  return "Datei \"" + fileName + "\" wurde erzeugt! Jetzt anzeigen?";
}

std::string EscapeRtf(std::string_view value) {
  std::string out;
  out.reserve(value.size() + 8);
  for (size_t i = 0; i < value.size();) {
    char32_t cp;
    size_t len = DecodeUtf8At(value, i, cp);
    if (len == 0) {  // a stray byte: pass it on as it is
      out += value[i++];
      continue;
    }
    if (const char* esc = EscapeOf(cp)) {
      out += esc;
    } else if (InCp1252(cp)) {
      out.append(value.substr(i, len));
    } else {
      AppendUnicodeEscape(out, cp);
    }
    i += len;
  }
  return out;
}

std::string SafeFileStem(const std::string& heroName) {
  std::string name;
  for (size_t i = 0; i < heroName.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(heroName[i]);
    bool bad =
        c < 0x20 || c == 0x7F || std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
    name += bad ? '_' : static_cast<char>(c);
  }
  // Blanks at the ends do not survive on every file system; a leading "." would hide the file.
  while (!name.empty() && name.back() == ' ') name.pop_back();
  size_t lead = name.find_first_not_of(' ');
  name.erase(0, lead == std::string::npos ? name.size() : lead);
  if (!name.empty() && name[0] == '.') name[0] = '_';
  if (name.empty()) name = "Held";
  // File names have at most 255 bytes; cut on a character boundary.
  constexpr size_t kMax = 200;
  if (name.size() > kMax) {
    size_t cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return name;
}

std::string SheetFileName(const std::string& heroName) { return SafeFileStem(heroName) + ".rtf"; }

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

TSheetFiller::TSheetFiller(std::vector<std::string> templateLines, TSheetProgress progress, TSheetSearch search)
    : template_(std::move(templateLines)), progress_(std::move(progress)), search_(search) {
  Advance();  // shows 0 before the first line
  handled_ = 0;
  for (size_t i = 0; i < template_.size(); ++i) {
    if (template_[i].find('!') != std::string::npos) {
      if (search_ == TSheetSearch::Indexed) IndexLine(block_.lines.size(), template_[i]);
      block_.lines.push_back(template_[i]);
      block_.lineNumbers.push_back(static_cast<int32_t>(i));
    }
    ++handled_;
    Advance();
  }
  if (search_ == TSheetSearch::Indexed) {
    stamp_.assign(block_.lines.size(), 0);
    prev_.assign(block_.lines.size(), kNone);
    next_.assign(block_.lines.size(), kNone);
  }
}

bool TSheetFiller::IsIndexable(std::string_view token) {
  return token.size() >= 2 && token.size() <= kMaxIndexed && token.front() == '!' && token.back() == '!' &&
         token.substr(1, token.size() - 2).find('!') == std::string_view::npos;
}

void TSheetFiller::AddToIndex(std::string_view placeholder, size_t k) {
  auto found = index_.find(placeholder);
  if (found == index_.end()) found = index_.emplace(std::string(placeholder), std::vector<size_t>()).first;
  std::vector<size_t>& lines = found->second;
  if (lines.empty() || lines.back() < k) {
    lines.push_back(k);
    return;
  }
  auto at = std::lower_bound(lines.begin(), lines.end(), k);
  if (*at != k) lines.insert(at, k);
}

void TSheetFiller::IndexLine(size_t k, std::string_view line) {
  // A placeholder "!x!" without an inner "!" starts and ends at two neighbouring "!" of its line.
  size_t a = line.find('!');
  while (a != std::string_view::npos) {
    size_t b = line.find('!', a + 1);
    if (b == std::string_view::npos) break;
    if (b - a + 1 <= kMaxIndexed) AddToIndex(line.substr(a, b - a + 1), k);
    a = b;
  }
}

void TSheetFiller::IndexEdit(size_t k, std::string_view line, size_t from, size_t to) {
  // The text [from, to) is new: only the pairs of neighbouring "!" from the last one before it to
  // the first one behind it can be new; every other pair of the line stood there before.
  size_t a = from == 0 ? std::string_view::npos : line.rfind('!', from - 1);
  if (a == std::string_view::npos) a = line.find('!', from);
  while (a != std::string_view::npos) {
    size_t b = line.find('!', a + 1);
    if (b == std::string_view::npos) break;
    if (b - a + 1 <= kMaxIndexed) AddToIndex(line.substr(a, b - a + 1), k);
    if (b >= to) break;
    a = b;
  }
}

void TSheetFiller::Touch(size_t k) {
  if (stamp_[k] != 0) {
    // Out of its place in the list ...
    const size_t before = prev_[k], after = next_[k];
    if (before != kNone) next_[before] = after;
    if (after != kNone)
      prev_[after] = before;
    else
      tail_ = before;
  }
  // ... and to its end.
  prev_[k] = tail_;
  next_[k] = kNone;
  if (tail_ != kNone) next_[tail_] = k;
  tail_ = k;
  stamp_[k] = ++clock_;
}

void TSheetFiller::Advance() {
  if (!progress_.percent) return;
  int64_t total = 2 * static_cast<int64_t>(template_.size());
  int percent = total == 0 ? 100 : static_cast<int>((handled_ * 200 + total) / (2 * total));
  if (percent != lastPercent_) {
    lastPercent_ = percent;
    progress_.percent(percent);
  }
}

bool TSheetFiller::Replace(const std::string& token, const std::string& value, bool once) {
  // Escaping is a pure function of the value, so escaping it before knowing whether the token
  // occurs changes nothing in the result.
  return ReplaceRaw(token, escape_(value), once);
}

bool TSheetFiller::ReplaceRaw(const std::string& token, const std::string& text, bool once) {
  if (progress_.idle) progress_.idle();
  if (token.empty()) return false;
  if (search_ == TSheetSearch::Plain) return ReplacePlain(token, text, once);
  // A token's first operation searches every line; none of them was edited since.
  auto [entry, fresh] = cursors_.try_emplace(token);
  TCursor& cur = entry->second;
  if (fresh) cur = TCursor{0, clock_};
  const bool indexed = IsIndexable(token);

  size_t first = std::string::npos;
  bool stop = false;
  auto visit = [&](size_t k) {
    std::string& line = block_.lines[k];
    size_t pos = line.find(token);
    if (pos == std::string::npos) return;
    if (first == std::string::npos) first = k;
    while (pos != std::string::npos) {
      line.replace(pos, token.size(), text);
      IndexEdit(k, line, pos, pos + text.size());
      if (once) break;
      // The search goes on behind the inserted text, which is never searched again.
      pos = line.find(token, pos + text.size());
    }
    Touch(k);
    stop = once;
  };

  if (indexed) {
    // The lines that ever held the placeholder, in line order; before the cursor only those edited
    // since the token's last operation. (A copy: the visits may add lines to the index.)
    auto found = index_.find(token);
    if (found != index_.end()) {
      const std::vector<size_t> lines = found->second;
      const bool editedSince = clock_ > cur.seen;
      auto k = editedSince ? lines.begin() : std::lower_bound(lines.begin(), lines.end(), cur.line);
      for (; !stop && k != lines.end(); ++k)
        if (*k >= cur.line || stamp_[*k] > cur.seen) visit(*k);
    }
  } else {
    // Before the cursor the token can only stand in lines edited since its last operation.
    std::vector<size_t> dirty;
    for (size_t k = tail_; k != kNone && stamp_[k] > cur.seen; k = prev_[k])
      if (k < cur.line) dirty.push_back(k);
    std::sort(dirty.begin(), dirty.end());
    for (size_t k : dirty) {
      visit(k);
      if (stop) break;
    }
    for (size_t k = cur.line; !stop && k < block_.lines.size(); ++k) visit(k);
  }

  // No line before `first` holds the token now; without a hit no line holds it at all.
  cur.line = first == std::string::npos ? block_.lines.size() : first;
  cur.seen = clock_;
  return first != std::string::npos;
}

bool TSheetFiller::ReplacePlain(const std::string& token, const std::string& text, bool once) {
  bool any = false;
  for (std::string& line : block_.lines) {
    size_t pos = line.find(token);
    while (pos != std::string::npos) {
      line.replace(pos, token.size(), text);
      any = true;
      if (once) return true;
      pos = line.find(token, pos + text.size());
    }
  }
  return any;
}

void TSheetFiller::CleanUp(const std::vector<std::string>& cleanupList) {
  // An empty line of the list would erase nothing; it is passed over.
  for (const auto& entry : cleanupList) {
    if (!entry.empty()) ReplaceRaw(entry, std::string(), false);
  }
}

void SplitAtLineMarks(const std::string& line, std::vector<std::string>& out) {
  std::string rest = line;
  size_t pos;
  while ((pos = rest.find("$$$")) != std::string::npos) {
    out.push_back(rest.substr(0, pos));
    rest = "\\par " + rest.substr(pos + 3);
  }
  out.push_back(std::move(rest));
}

std::vector<std::string> TSheetFiller::Output() {
  std::vector<std::string> out;
  out.reserve(template_.size());
  size_t next = 0;  // next stored line
  for (size_t i = 0; i < template_.size(); ++i) {
    if (next < block_.lines.size() && block_.lineNumbers[next] == static_cast<int32_t>(i)) {
      SplitAtLineMarks(block_.lines[next], out);
      ++next;
    } else {
      out.push_back(template_[i]);
    }
    ++handled_;
    Advance();
  }
  return out;
}

TStatus LoadCleanupList(std::vector<std::string>& lines) {
  TStatus read = ReadLines(DataPath("daten\\as.dat"), lines);
  if (!read) lines.clear();
  return read;
}

}  // namespace ormel
