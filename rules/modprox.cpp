#include "rules/modprox.h"

#include <vector>

#include "base/textutil.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/wertecontainer.h"
#include "rules/held.h"

namespace ormel {
namespace {

using namespace bonusmark;

std::string Signed(int v) { return v < 0 ? IntToStr(v) : "+" + IntToStr(v); }

// The marker part with its content and both markers, as it stood in the entry.
std::string Part(const char* marker, const std::string& inner) { return marker + inner + marker; }

// Takes out the first marker part and returns it whole ("" when the marker does not occur).
std::string CutPart(std::string& text, const char* marker) {
  if (!Contains(text, marker)) return {};
  return Part(marker, CutBetween(text, marker));
}

// The concrete alternatives a code stands for (without suffix). `placeholder` is false for a
// code that is no placeholder (or one left for later) and stays as it is.
std::vector<std::string> Alternatives(const std::string& code, const twertecontainer& hero, const TTalent* lastLanguage,
                                      const twertecontainer& catalog, bool& placeholder) {
  placeholder = true;
  std::vector<std::string> out;
  auto talents = [](const TOBContainer& list, auto&& keep) {
    std::vector<std::string> ids;
    for (const TTalent& t : list.As<TTalent>())
      if (keep(t)) ids.push_back(t.id);
    return ids;
  };
  auto motherTongues = [&](auto&& field) {
    std::vector<std::string> texts;
    for (const TTalent& t : hero.talente.As<TTalent>())
      if (t.motherTongue && !t.secondLanguage && !field(t).empty()) texts.push_back(field(t));
    return texts;
  };
  if (StartsWith(code, "[T_") && DigitAt(code, 3) >= 0) {
    int g = DigitAt(code, 3);
    return talents(catalog.talente, [g](const TTalent& t) { return t.group == g; });
  }
  if ((StartsWith(code, "[TG_") && DigitAt(code, 4) >= 0) || (StartsWith(code, "[BTG_") && DigitAt(code, 5) >= 0)) {
    int g = DigitAt(code, StartsWith(code, "[TG_") ? 4 : 5);
    // Group digits beyond the table name the languages, as in the display of these codes.
    if (g <= kGroupScripts) return {kTalentGroups[g]};
    if (g >= kGroupDigitLanguages) return {"Sprachen"};
    placeholder = false;
    return {};
  }
  if (code == "[L_MUT]")
    return talents(hero.talente, [](const TTalent& t) { return t.motherTongue && !t.secondLanguage; });
  if (code == "[L_ZWE]")
    return talents(hero.talente, [](const TTalent& t) { return t.secondLanguage && !t.motherTongue; });
  if (code == "[L_AMU]") return motherTongues([](const TTalent& t) -> const std::string& { return t.oldForm; });
  if (code == "[S_MUT]") return motherTongues([](const TTalent& t) -> const std::string& { return t.script; });
  if (code == "[L_V*]" || code == "[L_*]" || code == "[L_B*]" || code == "[L_H*]" || code == "[L_T*]")
    return talents(hero.talente, [](const TTalent& t) { return t.group == kGroupLanguages; });
  if (code == "[S_*]" || code == "[S_H*]")
    return talents(hero.talente, [](const TTalent& t) { return t.group == kGroupScripts; });
  if (code == "[L_F*]") {
    return talents(hero.talente, [](const TTalent& t) {
      const TWert& v = t.value;
      return t.group == kGroupLanguages && v.current <= 0 && !t.motherTongue && !t.secondLanguage &&
             v.base + v.profession + v.culture + v.race + v.modifier <= 0;
    });
  }
  if (code == "[S_G*]") {
    // The placeholder reads "script of the language chosen last": it grants that language's
    // script, not the language itself. Before any language was chosen it stays as it is, so that
    // step 2a can defer the entry until the language choice before it is made.
    if (!lastLanguage) {
      placeholder = false;
      return out;
    }
    if (!lastLanguage->script.empty()) out.push_back(lastLanguage->script);
    return out;
  }
  placeholder = false;
  return out;
}

}  // namespace

std::string BonusNumberProblem(const std::string& entry) {
  auto problem = [&](const std::string& number) {
    return "die Zahl " + number + " im Eintrag \"" + entry + "\" liegt außerhalb des erlaubten Bereichs " +
           FileNumberRange();
  };
  for (const char* marker : {kWert, kZahl, kCount}) {
    const size_t length = std::string(marker).size();
    for (size_t at = entry.find(marker); at != std::string::npos;) {
      const size_t start = at + length;
      const size_t end = entry.find(marker, start);
      const std::string part = entry.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (IsOutOfRangeNumber(part)) return problem(part);
      at = end == std::string::npos ? end : entry.find(marker, end + length);
    }
  }
  std::string text = StartsWith(entry, "!") ? entry.substr(1) : entry;
  if (size_t gt = text.find('>'); gt != std::string::npos) {
    std::string prefix = text.substr(0, gt);
    if (StartsWith(prefix, "#")) prefix.erase(0, 1);
    for (const std::string& value : Split(prefix, '|'))
      for (const std::string& part : Split(value, '^'))
        if (IsOutOfRangeNumber(part)) return problem(part);
  }
  return {};
}

Tbonus ParseBonus(const std::string& element) {
  Tbonus b;
  std::string text = element;
  b.lmark = Contains(text, kLMark);
  ReplaceText(text, kLMark, "", true);
  b.zahl = SafeInt(CutBetween(text, kZahl));
  b.wert = SafeInt(CutBetween(text, kWert));
  b.detail1 = CutBetween(text, kDetail1);
  b.detail2 = CutBetween(text, kDetail2);
  b.repr = CutBetween(text, kRepr);
  b.code = text;
  return b;
}

std::string ComposeBonus(const Tbonus& b) {
  std::string text = b.code;
  if (!b.detail1.empty()) text += Part(kDetail1, b.detail1);
  if (b.wert != 0) text += Part(kWert, IntToStr(b.wert));
  if (b.zahl != 0) text += Part(kZahl, IntToStr(b.zahl));
  if (!b.detail2.empty()) text += Part(kDetail2, b.detail2);
  if (!b.repr.empty()) text += Part(kRepr, b.repr);
  if (b.lmark) text += kLMark;
  return text;
}

std::string DescribeBonusWith(const std::string& entry, bool withPrefix, bool shortMark, const TBonusNamer& namer) {
  std::string text = entry;
  if (StartsWith(text, "!")) text.erase(0, 1);
  bool hasNote = Contains(text, kNote);
  std::string note = CutBetween(text, kNote);
  int n = SafeInt(CutBetween(text, kCount));
  std::string out;
  if (n > 1) out = IntToStr(n) + " Einträge wählen aus: ";
  std::string kept;
  bool haveKept = false;
  if (Contains(text, ">")) {
    size_t gt = text.find('>');
    std::string prefix = text.substr(0, gt);
    text = text.substr(gt + 1);
    if (StartsWith(prefix, "#")) {
      std::string points = prefix.substr(1);
      std::string most;
      if (Contains(points, "^")) {
        size_t caret = points.find('^');
        most = "(je max. " + points.substr(caret + 1) + ") ";
        points = points.substr(0, caret);
      }
      // "1 Punkt", but "2 Punkte" and "-2 Punkte".
      const bool one = points == "1" || points == "-1" || points == "+1";
      out = points + (one ? " Punkt " : " Punkte ") + most + "verteilen auf: ";
    } else {
      TStrings values = Split(prefix, '|');
      std::string joined;
      for (size_t i = 0; i < values.size(); ++i) {
        if (i) joined += " / ";
        joined += StartsWith(values[i], "-") ? values[i] : "+" + values[i];
      }
      out += joined;
      // An empty prefix (">" first) holds no value: neither the rule for one value nor the one
      // for several applies, and the description stays as it is.
      if (values.size() >= 2) {
        out += " verteilen auf: ";
      } else if (values.size() == 1) {
        kept = out;
        haveKept = true;
        out.clear();
      }
    }
  }
  TStrings alternatives = Split(text, '|');
  for (size_t a = 0; a < alternatives.size(); ++a) {
    TStrings elements = Split(alternatives[a], '&');
    for (size_t e = 0; e < elements.size(); ++e) {
      if (e > 0)
        out += " und ";
      else if (a > 0)
        out += " oder ";
      Tbonus b = ParseBonus(elements[e]);
      std::string value = b.wert != 0 ? " " + Signed(b.wert) : std::string();
      if (!b.detail1.empty()) {
        std::string name = namer(b.code, withPrefix, shortMark || a > 0);
        size_t bracket = name.find('[');
        if (bracket != std::string::npos) name.erase(bracket);
        out += name + ": " + namer(b.detail1, withPrefix, false) + value;
        if (!b.detail2.empty()) out += " (" + namer(b.detail2, withPrefix, false) + ")";
      } else {
        out += namer(b.code, withPrefix, false) + value;
      }
      if (b.lmark) out += " (L)";
      if (!b.repr.empty()) out += " (" + namer(b.repr, false, false) + ")";
    }
  }
  if (haveKept) out += " " + kept;
  if (hasNote) out += " (" + note + ")";
  return out;
}

std::string ExpandBonusFor(const twertecontainer& hero, const TTalent* lastLanguage, const twertecontainer& catalog,
                           const std::string& entry) {
  std::string text = entry;
  // A replacement mark stays in front of everything, so that a placeholder behind it still expands.
  std::string bang;
  if (StartsWith(text, "!")) {
    bang = "!";
    text.erase(0, 1);
  }
  std::string prefix;
  if (Contains(text, ">")) {
    size_t gt = text.find('>');
    prefix = text.substr(0, gt + 1);
    text.erase(0, gt + 1);
  }
  std::string note = CutPart(text, kNote);
  std::string count = CutPart(text, kCount);
  std::string repr = CutPart(text, kRepr);

  std::vector<std::string> results;
  for (const std::string& alternative : Split(text, '|')) {
    // Elements joined by "&" apply together: each expands on its own and an alternative
    // becomes one alternative per combination of their replacements.
    std::vector<std::string> combined;
    for (const std::string& element : Split(alternative, '&')) {
      Tbonus b = ParseBonus(element);
      std::string suffix;
      if (!b.detail1.empty()) suffix += Part(kDetail1, b.detail1);
      if (b.wert != 0) suffix += Part(kWert, IntToStr(b.wert));
      if (b.zahl != 0) suffix += Part(kZahl, IntToStr(b.zahl));
      // The second detail stays with its element: step 2a gives it to the special ability it
      // grants, and without it the template's choice (the preferred talent of a weapon
      // specialisation, the field of a talent specialisation) would be asked again.
      if (!b.detail2.empty()) suffix += Part(kDetail2, b.detail2);
      if (b.lmark) suffix += kLMark;
      bool placeholder = false;
      std::vector<std::string> codes = Alternatives(b.code, hero, lastLanguage, catalog, placeholder);
      if (!placeholder) codes = {b.code};
      if (codes.empty()) continue;  // contributes nothing
      std::vector<std::string> next;
      if (combined.empty()) {
        for (const auto& code : codes) next.push_back(code + suffix);
      } else {
        // Several placeholders joined by "&" multiply their alternatives; a damaged entry must
        // not exhaust memory, so the list ends at kMaxExpandedAlternatives.
        for (const auto& left : combined)
          for (const auto& code : codes) {
            if (next.size() >= kMaxExpandedAlternatives) break;
            next.push_back(left + "&" + code + suffix);
          }
      }
      combined = std::move(next);
    }
    for (const auto& alternative : combined) {
      if (results.size() >= kMaxExpandedAlternatives) break;
      // An empty alternative ("A||B") is no replacement and is not joined in.
      if (!alternative.empty()) results.push_back(alternative);
    }
  }
  std::string joined;
  for (size_t i = 0; i < results.size(); ++i) joined += (i ? "|" : "") + results[i];
  return bang + prefix + joined + note + repr + count;
}

std::string DescribeBonus(const twertecontainer& catalog, const std::string& entry, bool withPrefix, bool shortMark) {
  return DescribeBonusWith(entry, withPrefix, shortMark,
                           [&](const std::string& code, bool p, bool s) { return catalog.DisplayName(code, p, s); });
}

std::string ExpandBonus(const theld& hero, const std::string& entry) {
  return ExpandBonusFor(hero, hero.letzteSprache, hero.catalog(), entry);
}

}  // namespace ormel
