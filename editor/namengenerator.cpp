#include "editor/namengenerator.h"

#include <algorithm>
#include <atomic>

#include "base/encoding.h"
#include "base/random.h"
#include "base/safefile.h"
#include "base/textfile.h"

namespace ormel {
namespace {

// One pick from a list: a uniformly drawn element, or nothing (and no draw) for an empty list.
bool Pick(const TStrings& list, const TDraw& draw, std::string& out) {
  if (list.empty()) return false;
  int i = draw(static_cast<int>(list.size()));
  if (i < 0 || i >= static_cast<int>(list.size())) i = 0;
  out = list[i];
  return true;
}

std::string PickOr(const TStrings& list, const TDraw& draw, const std::string& fallback) {
  std::string s;
  return Pick(list, draw, s) ? s : fallback;
}

// A chance "of 50 or more": the upper half of a draw from 0 to 99.
bool UpperHalf(const TDraw& draw) { return draw(100) >= 50; }

// The first character of a UTF-8 text (a whole character), or "" for an empty text.
std::string FirstChar(const std::string& s) {
  if (s.empty()) return {};
  char32_t cp = 0;
  size_t n = DecodeUtf8At(s, 0, cp);
  return s.substr(0, n ? n : 1);
}

}  // namespace

int DrawFromProgramRandom(int n) { return RandomBelow(n); }

std::string NameFileError(int line) { return "Fehler beim Einlesen von Namen.dat in Zeile " + IntToStr(line); }

TStatus TNamenGenerator::Load(const std::string& path) {
  regions_.clear();
  std::vector<std::string> lines;
  if (TStatus read = ::ormel::ReadLines(path, lines); !read) {
    return TStatus::Fail("Die Namenstabelle \"" + path + "\" konnte nicht gelesen werden: " + ReadFailureReason(read) +
                         ".");
  }
  return ReadLines(lines);
}

TStatus TNamenGenerator::ReadLines(const std::vector<std::string>& lines) {
  regions_.clear();
  int counted = 0;  // lines read that are no comment, the list lines included
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (!line.empty() && line[0] == '/') continue;
    ++counted;
    if (line.empty()) return TStatus::Fail(NameFileError(counted));
    if (line[0] == '#') {
      TStrings f = Split(std::string_view(line).substr(1), '\\');
      TNamensRegion r;
      r.id = f.size() > 0 ? f[0] : std::string();
      r.name = f.size() > 1 ? f[1] : std::string();
      r.generator = this;
      regions_.push_back(std::move(r));
    } else if (line[0] == ':') {
      if (regions_.empty()) return TStatus::Fail(NameFileError(counted));
      // The next line, whatever it holds, is the list; a file that ends here lacks it.
      if (i + 1 >= lines.size()) return TStatus::Fail(NameFileError(counted));
      const std::string& listLine = lines[++i];
      ++counted;
      TNamensRegion& r = regions_.back();
      TStrings* list = nullptr;
      switch (line.size() > 1 ? line[1] : '\0') {
        case 'M':
          list = &r.male;
          break;
        case 'W':
          list = &r.female;
          break;
        case 'N':
          list = &r.family;
          break;
        case 'm':
          list = &r.maleExtra;
          break;
        case 'w':
          list = &r.femaleExtra;
          break;
        case 'A':
          list = &r.noble;
          break;
        default:
          break;  // an unknown list: its line is read and dropped
      }
      if (list) *list = Split(listLine, ';');
    }
    // Any other line is ignored.
  }
  SortByName();
  return TStatus::Ok();
}

namespace {
std::atomic<size_t> gSortComparisons{0};
}

void TNamenGenerator::SortByName() {
  // By the Windows-1252 bytes of the names (no umlaut folding), as the region menu has always
  // listed them. Regions of equal names keep their order in the file.
  std::vector<std::pair<std::string, size_t>> keys;
  keys.reserve(regions_.size());
  for (size_t i = 0; i < regions_.size(); ++i) keys.emplace_back(Utf8ToCp1252(regions_[i].name), i);
  size_t comparisons = 0;
  std::stable_sort(keys.begin(), keys.end(), [&comparisons](const auto& a, const auto& b) {
    ++comparisons;
    return a.first < b.first;
  });
  gSortComparisons += comparisons;
  std::vector<TNamensRegion> sorted;
  sorted.reserve(regions_.size());
  for (const auto& k : keys) sorted.push_back(std::move(regions_[k.second]));
  regions_ = std::move(sorted);
}

size_t TNamenGenerator::SortComparisons() { return gSortComparisons; }

const TNamensRegion* TNamenGenerator::Find(const std::string& id) const {
  const TNamensRegion* found = nullptr;
  for (const TNamensRegion& r : regions_)
    if (r.id == id) found = &r;
  return found;
}

std::string TNamenGenerator::Generate(const std::string& regionID, bool male, const std::string& birthplace, bool noble,
                                      const TDraw& draw) const {
  std::string result = "Alrik";
  for (const TNamensRegion& r : regions_)
    if (r.id == regionID) result = Apply(r, male, birthplace, noble, draw);
  return result;
}

std::string TNamenGenerator::Apply(const TNamensRegion& r, bool male, const std::string& birthplaceIn, bool noble,
                                   const TDraw& draw) const {
  const std::string& id = r.id;
  std::string n = "Alrik";
  const TStrings* own = male ? &r.male : &r.female;
  std::string s;

  // 1. First name and family name.
  if (Contains("NM_GARE,NM_ALBE,NM_BORN,NM_NORB,NM_ZAHO,NM_ALAN", id)) {
    n = PickOr(*own, draw, n);
    if (Pick(r.family, draw, s)) n += " " + s;
  }
  // 2. First name, second name, family name and, for nobles, a noble part.
  if (id == "NM_ALMA") {
    n = PickOr(*own, draw, n);
    if (Pick(male ? r.maleExtra : r.femaleExtra, draw, s)) n += " " + s;
    if (Pick(r.family, draw, s)) n += " " + s;
    if (noble && Pick(r.noble, draw, s)) n += " " + s;
  }
  // 3. The family name of a woman ends in "in".
  if (id == "NM_ANDE") {
    n = PickOr(*own, draw, n);
    if (Pick(r.family, draw, s)) {
      n += " " + s;
      if (!male) n += "in";
    }
  }
  // 4. A first name of the south or of the middle, joined to an own ending; now and then a family name.
  if (id == "NM_MARA") {
    const TNamensRegion* q = UpperHalf(draw) ? Find("NM_NOTU") : Find("NM_GARE");
    if (q) {
      const TStrings& qList = male ? q->male : q->female;
      if (Pick(qList, draw, s)) {
        n = s;
        if (Pick(*own, draw, s)) n += s;
      }
    }
    if (draw(100) < 6) {
      const TNamensRegion* g = Find("NM_GARE");
      if (g && Pick(g->family, draw, s)) {
        n += " " + s;
        if (Pick(r.family, draw, s)) n += s;
      }
    }
  }
  // 5. An own first name with a family name of the middle.
  if (id == "NM_NOST") {
    n = PickOr(*own, draw, n);
    const TNamensRegion* g = Find("NM_GARE");
    if (g && Pick(g->family, draw, s)) n += " " + s;
  }
  // 6. A family name made from a parent's first name.
  if (id == "NM_SUED") {
    n = PickOr(*own, draw, n);
    const TStrings& parents = UpperHalf(draw) ? r.female : r.male;
    if (Pick(parents, draw, s)) {
      const char last = s.empty() ? '\0' : s.back();
      if (last == 'a' || last == 'e' || last == 'i' || last == 'o' || last == 'u') {
        s.pop_back();
        s += UpperHalf(draw) ? "uez" : "ez";
      }
      n += " " + s;
    }
  }
  // 7. Nobles are named after their birthplace.
  if (id == "NM_WEID") {
    n = PickOr(*own, draw, n);
    const std::string birthplace = birthplaceIn.empty() ? "..." : birthplaceIn;
    if (noble) n += " von " + birthplace;
  }
  // 8. A family name, for nobles behind a particle.
  if (id == "NM_HORA") {
    n = PickOr(*own, draw, n);
    if (!r.family.empty()) {
      static const char* const kParticles[] = {" ya", " di", " de", " du", " della"};
      if (noble) {
        int k = draw(5);
        n += kParticles[k >= 0 && k < 5 ? k : 0];
      }
      Pick(r.family, draw, s);
      n += " " + s;
    }
  }
  // 9. The birthplace behind "A'".
  if (id == "NM_ZYKL") {
    n = PickOr(*own, draw, n);
    if (!birthplaceIn.empty()) n += " A'" + birthplaceIn;
  }
  // 10. The name of a parent with "son", "dottir" or "dotter".
  if (id == "NM_THOR") {
    n = PickOr(*own, draw, n);
    const TStrings& parents = UpperHalf(draw) ? r.female : r.male;
    if (Pick(parents, draw, s)) {
      n += " " + s;
      n += male ? "son" : (UpperHalf(draw) ? "dottir" : "dotter");
    }
  }
  // 11. A first name alone; orcs and lizards take the male list for both sexes.
  if (Contains("NM_GJAL,NM_FJAR,NM_TROL,NM_WALD,NM_UTUL,NM_TOCA,NM_ORKS,NM_GOBL,NM_ACHA", id)) {
    const TStrings* list = Contains("NM_ORKS,NM_ACHA", id) ? &r.male : own;
    n = PickOr(*list, draw, n);
  }
  // 12. The tribe named after its founder.
  if (id == "NM_NIVE") {
    n = PickOr(*own, draw, n);
    if (Pick(r.male, draw, s)) n += " aus " + s + "s Stamm";
  }
  // 13. Son or daughter of a father; nobles add a second name.
  if (id == "NM_NOTU") {
    n = PickOr(*own, draw, n);
    if (!r.male.empty()) {
      if (male) {
        n += UpperHalf(draw) ? " ibn" : " ben";
        Pick(r.male, draw, s);
        n += " " + s;
      } else if (UpperHalf(draw)) {
        static const char* const kEndings[] = {"suni", "sunni", "sunya"};
        Pick(r.male, draw, s);
        int k = draw(3);
        n += " " + s + kEndings[k >= 0 && k < 3 ? k : 0];
      } else {
        Pick(r.male, draw, s);
        n += " saba " + s;
      }
    }
    if (noble && Pick(male ? r.maleExtra : r.femaleExtra, draw, s)) n += " " + s;
  }
  // 14. The father's name with "iban", or behind a word for "daughter of".
  if (id == "NM_FERK") {
    n = PickOr(*own, draw, n);
    if (!r.male.empty()) {
      if (male) {
        Pick(r.male, draw, s);
        n += " " + s + "iban";
      } else {
        static const char* const kParts[] = {" sabu ", " zawsh ", " zawsh-i-"};
        int k = draw(3);
        Pick(r.male, draw, s);
        n += kParts[k >= 0 && k < 3 ? k : 0] + s;
      }
    }
  }
  // 15. One list for both sexes; now and then an ending, set before a part in parentheses.
  if (id == "NM_WALD" && !r.male.empty()) {
    Pick(r.male, draw, n);
    if (draw(100) < 35) {
      std::string ending = male ? (UpperHalf(draw) ? "-Ha" : "-Hapa") : (UpperHalf(draw) ? "-Ca" : "-Cawe");
      size_t paren = n.find('(');
      if (paren == std::string::npos) {
        n += ending;
      } else {
        n.insert(paren > 0 ? paren - 1 : 0, ending);
      }
    }
  }
  // 16. Son or daughter of a parent whose name begins with the same letter.
  if (id == "NM_ZWER" && !own->empty()) {
    Pick(*own, draw, n);
    std::string parent;
    std::string t;
    bool found = false;
    for (int k = 0; k < 50; ++k) {
      Pick(*own, draw, t);
      if (FirstChar(t) == FirstChar(n) && t != n) {
        parent = t;
        found = true;
      }
    }
    if (!found) parent = t;
    n += (male ? ", Sohn des" : ", Tochter der") + std::string(" ") + parent;
  }
  // 17. A family name with a noble ending.
  if (id == "NM_ELFE") {
    n = PickOr(*own, draw, n);
    if (Pick(r.family, draw, s)) {
      n += " " + s;
      if (Pick(r.noble, draw, s)) n += s;
    }
  }
  return n;
}

}  // namespace ormel
