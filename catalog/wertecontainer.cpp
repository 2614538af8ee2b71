#include "catalog/wertecontainer.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>
#include "base/encoding.h"

#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"

namespace ormel {

twertecontainer::twertecontainer() = default;
twertecontainer::~twertecontainer() = default;

TTalent* twertecontainer::FindTalent(const std::string& id) const { return talente.FindAs<TTalent>(id); }
TZauber* twertecontainer::FindSpell(const std::string& id) const { return zauber.FindAs<TZauber>(id); }
TVN* twertecontainer::FindVN(const std::string& id, const std::string& detail1) const {
  return vn.FindAs<TVN>(id, detail1);
}
TSF* twertecontainer::FindSF(const std::string& id, const std::string& detail1, const std::string& detail2,
                             bool activeOnly) const {
  // Only the one item that FindAs returns is tested, so an unsatisfied hit gives null with no
  // search for a further match. Null therefore means either "not present" or "present but not
  // satisfied".
  TSF* found = sf.FindAs<TSF>(id, detail1, detail2);
  if (found && activeOnly && !found->satisfied) return nullptr;
  return found;
}
TManoever* twertecontainer::FindManeuver(const std::string& id) const { return manoever.FindAs<TManoever>(id); }

// The list takes ownership through the unique_ptr. The caller gets a plain pointer to fill in and
// must not delete it; the new item's ID reaches talentliste only with the next RebuildTalentList.
TTalent* twertecontainer::AddTalent() { return talente.Add(std::make_unique<TTalent>()); }
TZauber* twertecontainer::AddSpell() { return zauber.Add(std::make_unique<TZauber>()); }
TVN* twertecontainer::AddVN() { return vn.Add(std::make_unique<TVN>()); }
TSF* twertecontainer::AddSF() { return sf.Add(std::make_unique<TSF>()); }
TManoever* twertecontainer::AddManeuver() { return manoever.Add(std::make_unique<TManoever>()); }

// ---------------------------------------------------------------------------------------------
// Fixed tables

namespace {

// Exact, case-sensitive comparison from the front: in kAttributes "KL" gives 1 and "kl" gives -1.
// Callers must test for -1 before they index the table.
template <size_t N>
int IndexIn(const std::array<TCodeName, N>& table, const std::string& code) {
  for (size_t i = 0; i < N; ++i) {
    if (code == table[i].code) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int AttributeIndex(const std::string& code) { return IndexIn(kAttributes, code); }
int DerivedValueIndex(const std::string& code) { return IndexIn(kDerivedValues, code); }
int ElementIndex(const std::string& code) { return IndexIn(kElements, code); }

void RemoveStringAt(TStrings& array, int index) { DeleteText(array, index); }

// ---------------------------------------------------------------------------------------------
// Derived lists

void twertecontainer::RebuildLists() {
  // Both lists first, then the hostile elements once (they look through both).
  vnliste = vn.IDList();
  sfliste = sf.IDList();
  RebuildOppositeElements();
  RebuildTalentList();
  RebuildMarkList();
  RebuildSpellList();
}

// gegenelemente depends on both lists ("V_BME" among the advantages, "SF_MERK" and "SF_ELHA"
// among the special abilities): whoever rebuilds either list rebuilds it, so that a spell price
// computed afterwards knows the hostile elements.
void twertecontainer::RebuildVNList() {
  vnliste = vn.IDList();
  RebuildOppositeElements();
}

void twertecontainer::RebuildSFList() {
  sfliste = sf.IDList();
  RebuildOppositeElements();
}

void twertecontainer::RebuildOppositeElements() {
  // An element feature held through "SF_MERK" or "V_BME" makes its opposite element hostile,
  // unless element harmony ("SF_ELHA") reconciles one of the two.
  gegenelemente.clear();
  for (int i = 0; i < static_cast<int>(kElements.size()); ++i) {
    const std::string own = kElements[i].code;
    bool feature = FindSF("SF_MERK", own, {}, true) != nullptr || FindVN("V_BME", own) != nullptr;
    if (!feature || FindSF("SF_ELHA", own, {}, true) != nullptr) continue;
    const std::string opposite = kElements[OppositeElement(i)].code;
    if (FindSF("SF_ELHA", opposite, {}, true) == nullptr) gegenelemente += opposite + ",";
  }
}

void twertecontainer::RebuildTalentList() { talentliste = talente.IDList(); }
// The commas around marken let Has find the first mark too, since its needle begins with a comma.
// A later change to marken has no effect on Has until this runs again.
void twertecontainer::RebuildMarkList() { markenliste = "," + marken + "," + manoever.IDList(); }
void twertecontainer::RebuildSpellList() { zauberliste = zauber.IDList(); }

namespace {

// The entries of a container's five ID lists (the text behind each comma up to the next one),
// all in one sorted list, for a prefix test by binary search: Contains(list, "," + code) for a code
// without a comma is true exactly when some entry of the list begins with the code. The rules ask
// this very often of lists that seldom change, so the entries of the last containers asked are
// kept; they are used only while the five lists' texts are still the ones they were taken from.
class TIdListEntries {
 public:
  bool HasPrefix(const twertecontainer& c, std::string_view code) {
    const TSlot& slot = SlotFor(c);
    auto at = std::lower_bound(slot.entries.begin(), slot.entries.end(), code);
    return at != slot.entries.end() && at->substr(0, code.size()) == code;
  }

 private:
  static constexpr size_t kLists = 5;
  static std::array<const std::string*, kLists> Lists(const twertecontainer& c) {
    return {&c.markenliste, &c.vnliste, &c.sfliste, &c.talentliste, &c.zauberliste};
  }
  struct TSlot {
    const twertecontainer* owner = nullptr;
    std::array<std::string, kLists> texts;
    std::vector<std::string_view> entries;  // views into `texts`
  };
  TSlot& SlotFor(const twertecontainer& c) {
    const auto lists = Lists(c);
    TSlot* slot = nullptr;
    for (TSlot& s : slots_)
      if (s.owner == &c) {
        slot = &s;
        break;
      }
    if (slot) {
      bool same = true;
      for (size_t i = 0; i < kLists && same; ++i) same = slot->texts[i] == *lists[i];
      if (same) return *slot;
    } else {
      slot = &slots_[next_];
      next_ = (next_ + 1) % slots_.size();
    }
    slot->owner = &c;
    slot->entries.clear();
    for (size_t i = 0; i < kLists; ++i) {
      slot->texts[i] = *lists[i];
      const std::string_view text(slot->texts[i]);
      for (size_t comma = text.find(','); comma != std::string_view::npos;) {
        const size_t end = text.find(',', comma + 1);
        slot->entries.push_back(text.substr(comma + 1, end == std::string_view::npos ? end : end - comma - 1));
        comma = end;
      }
    }
    std::sort(slot->entries.begin(), slot->entries.end());
    return *slot;
  }
  std::array<TSlot, 8> slots_;
  size_t next_ = 0;
};

}  // namespace

bool twertecontainer::Has(const std::string& code) const {
  if (code.empty() || code.find(',') != std::string::npos) {
    const std::string needle = "," + code;
    return Contains(markenliste, needle) || Contains(vnliste, needle) || Contains(sfliste, needle) ||
           Contains(talentliste, needle) || Contains(zauberliste, needle);
  }
  static TIdListEntries entries;
  return entries.HasPrefix(*this, code);
}

bool twertecontainer::IsSpellcaster() const {
  // Plain substring tests on vnliste, so the answer is only as current as the last RebuildVNList.
  return Contains(vnliste, "V_VOZ") || Contains(vnliste, "V_HLZ") || Contains(vnliste, "V_VIZ");
}

// ---------------------------------------------------------------------------------------------
// Display names

namespace {

/// Nested details ("A[B[C]]") and ritual knowledges of ritual knowledges recurse; deeper codes
/// than this are shown as they stand.
constexpr int kMaxNameDepth = 16;

// The code is compared with the whole code, not as a pattern: the "*" in some entries is an
// ordinary character.
struct TPlaceholder {
  const char* code;
  const char* text;
};

constexpr TPlaceholder kPlaceholders[] = {
    {"[L_MUT]", "[ Muttersprache ]"},
    {"[L_ZWE]", "[ Zweitsprache ]"},
    {"[L_AMU]", "[ alte Form der Muttersprache ]"},
    {"[S_MUT]", "[ Schrift der Muttersprache ]"},
    {"[S_*]", "[ eine beliebige Schrift ]"},
    {"[L_V*]", "[ eine Verkehrssprache ]"},
    {"[L_*]", "[ eine beliebige Sprache ]"},
    {"[L_B*]", "[ eine verbreitete Sprache ]"},
    {"[L_F*]", "[ eine Fremdsprache ]"},
    {"[L_H*]", "[ Sprache des Hofes ]"},
    {"[L_T*]", "[ eine Handelssprache ]"},
    {"[S_H*]", "[ Schrift des Hofes ]"},
    {"[S_G*]", "[ Schrift der zuletzt gewählten Sprache ]"},
    {"T_LESS", "Lesen/Schreiben"},
};

std::string FeatureName(const std::string& code) {
  const auto& rows = Tables().merkmale;
  // Searching from the back makes the last row win when a code occurs more than once. An unknown
  // code gives empty text, which lets DisplayNameAt go on to its next source.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (it->code == code) return it->name;
  }
  return {};
}

std::string WeaponName(const std::string& code) {
  int index = WeaponIndex(code);
  return index < 0 ? std::string() : Tables().waffen[index].name;
}

}  // namespace

std::string twertecontainer::DisplayName(const std::string& code, bool withPrefix, bool shortMark) const {
  return DisplayNameAt(code, withPrefix, shortMark, 0);
}

std::string twertecontainer::DisplayNameAt(const std::string& fullCode, bool withPrefix, bool shortMark,
                                           int depth) const {
  if (depth > kMaxNameDepth) return fullCode;
  // 1. "ID[detail]" is named as the ID with its detail in parentheses.
  auto [code, detail] = SplitDetail(fullCode);
  const bool hasDetail = code != fullCode;
  const std::string prefix = CharSubstr(code, 0, 2);
  const twertecontainer& catalog = this->catalog();
  std::string text;
  std::string prefixWord;

  if (Contains(code, "_")) {
    if (shortMark && code == "V_UBE") text = "ÜB";
    if (text.empty() && (prefix == "T_" || prefix == "L_" || prefix == "S_")) {
      if (talente.Find(code) != nullptr) {
        text = talente.NameOf(code);
        prefixWord = "TAW";
      }
    }
    if (text.empty() && prefix == "M_") text = FeatureName(code);
    if (text.empty()) text = catalog.sf.NameOf(code);
    if (text.empty() && prefix == "TR") text = TableName(Tables().traditionen, code);
    if (text.empty() && (prefix == "V_" || prefix == "N_")) text = catalog.vn.NameOf(code);
    if (text.empty() && prefix == "Z_") text = catalog.zauber.NameOf(code);
    if (text.empty() && prefix == "MV" && catalog.manoever.Find(code) != nullptr) {
      text = catalog.manoever.NameOf(code);
      prefixWord = "MV";
    }
    if (text.empty() && prefix == "WF") text = WeaponName(code);
    if (text.empty() && prefix == "RU") text = TableName(Tables().ruestungen, code);
    if (text.empty() && prefix == "P_") text = TableName(Tables().repr, code);
    if (text.empty() && StartsWith(code, "T_SF_RITK_")) {
      text = "Ritualkenntnis (" + DisplayNameAt(code.substr(10), false, false, depth + 1) + ")";
    }
    for (const TPlaceholder& p : kPlaceholders) {
      if (code == p.code) text = p.text;
    }
    // "[T_" + group digit: any talent of the group. Digits without a group name (8, 9) and
    // non-digits give no text here, so the code shows as it stands.
    if (StartsWith(code, "[T_")) {
      int group = DigitAt(code, 3);
      if (group >= kGroupCombat && group < static_cast<int>(kTalentGroups.size())) {
        text = std::string("[ ein Talent: ") + kTalentGroups[group] + " ]";
      }
    }
    // "[TG_" + digit: the talent group; 9 means the languages. 8 has no name and a non-digit
    // none either: the code shows as it stands.
    if (StartsWith(code, "[TG_")) {
      int group = DigitAt(code, 4);
      if (group >= kGroupDigitLanguages) {
        text = "Sprachen";
      } else if (group >= kGroupCombat && group < static_cast<int>(kTalentGroups.size())) {
        text = kTalentGroups[group];
      }
    }
    if (text.empty() && prefix == "Z_") text = zauber.NameOf(code);
  } else {
    int index = AttributeIndex(code);
    if (index >= 0) {
      text = kAttributes[index].name;
    } else if ((index = DerivedValueIndex(code)) >= 0) {
      text = kDerivedValues[index].name;
    } else {
      text = TableName(Tables().marken, code);
    }
  }
  if (text.empty()) text = code;
  if (withPrefix) text = prefixWord + " " + text;
  if (hasDetail) text += " (" + DisplayNameAt(detail, false, false, depth + 1) + ")";
  return text;
}

}  // namespace ormel
