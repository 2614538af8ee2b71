#include "base/sortkey.h"

#include <array>

#include "base/encoding.h"

namespace ormel {
namespace {

// The letters that the German order reads as other letters (upper case as lower case, accents
// dropped), as UTF-8: each character of `from` stands for `to`. The micro sign folds to the Greek
// letter, as case folding has it.
struct TFold {
  const char* from;
  const char* to;
};
constexpr TFold kFolds[] = {
    {"ÀÁÂÃÄÅàáâãäå", "a"}, {"Æ", "æ"},          {"Çç", "c"}, {"ÈÉÊËèéêë", "e"}, {"ÌÍÎÏìíîï", "i"}, {"Ð", "ð"},
    {"Ññ", "n"},           {"ÒÓÔÕÖòóôõö", "o"}, {"Ø", "ø"},  {"ÙÚÛÜùúûü", "u"}, {"ÝýÿŸ", "y"},     {"Þ", "þ"},
    {"ß", "ss"},           {"Šš", "s"},         {"Žž", "z"}, {"Œ", "œ"},        {"µ", "μ"},
};

// Every folded character lies below this code point.
constexpr char32_t kFoldLimit = 0x180;

// What a character stands for in the German order; null for a character that stands for itself.
const char* GermanFold(char32_t cp) {
  static const auto table = [] {
    std::array<const char*, kFoldLimit> t{};
    for (const TFold& f : kFolds) {
      const std::string_view from = f.from;
      for (size_t i = 0; i < from.size();) {
        char32_t c = 0;
        const size_t n = DecodeUtf8At(from, i, c);
        t[c] = f.to;
        i += n;
      }
    }
    return t;
  }();
  return cp < kFoldLimit ? table[cp] : nullptr;
}

}  // namespace

std::string GermanSortKey(std::string_view text) {
  std::string key;
  key.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c >= 'A' && c <= 'Z') {
      key += static_cast<char>(c - 'A' + 'a');
      ++i;
      continue;
    }
    char32_t cp = 0;
    const size_t n = DecodeUtf8At(text, i, cp);
    if (n == 0) {
      key += c;  // a byte that is no UTF-8 stands for itself
      ++i;
      continue;
    }
    if (const char* folded = GermanFold(cp))
      key += folded;
    else
      key.append(text.substr(i, n));
    i += n;
  }
  return key;
}

bool GermanLess(std::string_view a, std::string_view b) {
  const std::string ka = GermanSortKey(a), kb = GermanSortKey(b);
  if (ka != kb) return ka < kb;
  return a < b;
}

std::string NameSortKey(std::string_view name) {
  std::string key = Utf8ToCp1252(name);
  for (char& c : key) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u == 0xC4)
      c = 'A';
    else if (u == 0xD6)
      c = 'O';
    else if (u == 0xDC)
      c = 'U';
  }
  return key;
}

std::string IndexSortKey(std::string_view line) {
  std::string key = Utf8ToCp1252(line);
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return key;
}

}  // namespace ormel
