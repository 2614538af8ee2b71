#include "wizard/step2amodel.h"

#include <algorithm>
#include <memory>

#include "base/dialogs.h"
#include "base/sortkey.h"
#include "base/textutil.h"
#include "catalog/listhelper.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "rules/engineutil.h"
#include "rules/held.h"
#include "rules/modprox.h"
#include "rules/sfdetails.h"
#include "rules/sfrules.h"
#include "rules/typ.h"
#include "rules/vnprox.h"
#include "wizard/wizardstate.h"

namespace ormel {
namespace {

constexpr const char* kChooseOne = "Einen Eintrag auswählen";

// The rule functions of advantages and special abilities ask through the dialogs they are given.
// This step gives them a probe in front of its own dialogs, which notes whether anything was
// asked at all and whether a chooser had nothing to offer: a prompt that refuses without asking,
// or with an empty list, can never be accepted and must not be repeated.
class TDialogProbe : public IDialogs {
 public:
  explicit TDialogProbe(IDialogs& target) : target_(target) {}
  TDialogProbe(const TDialogProbe&) = delete;
  TDialogProbe& operator=(const TDialogProbe&) = delete;

  int Ask(const std::string& text, int buttons, int mode) override {
    ++asked;
    return target_.Ask(text, buttons, mode);
  }
  int AskValue(const std::string& prompt, std::string& value, bool withSkip) override {
    ++asked;
    return target_.AskValue(prompt, value, withSkip);
  }
  int Choose(const std::string& prompt, TListHelper& list, bool sorted) override {
    ++asked;
    if (list.Entries().empty()) emptyChoice = true;
    return target_.Choose(prompt, list, sorted);
  }
  void Error(const std::string& text) override { target_.Error(text); }
  std::string LastInput() const override { return target_.LastInput(); }

  int asked = 0;
  bool emptyChoice = false;

 private:
  IDialogs& target_;
};

TStatus GaveUp(const std::string& what) {
  return TStatus::Fail("Die Frage \"" + what + "\" wurde nicht beantwortet; die Heldenerschaffung wird abgebrochen.");
}

// Asks for the details of an advantage or special ability that a bonus gives until the rule
// function `ask` accepts them; `given` tells whether `item` now holds them. An item with nothing
// to choose from is announced and not given; refusing too often gives up (a failed status).
template <class T>
TStatus AskGivenDetails(IDialogs& dialogs, T& item, theld& hero, bool (*ask)(T&, theld*, const TRulesContext&),
                        bool& given) {
  given = false;
  for (int attempt = 0;; ++attempt) {
    if (attempt >= TStep2aModel::kMaxRefusals) return GaveUp(item.name);
    T trial;
    trial.CopyFrom(item);
    TDialogProbe probe(dialogs);
    if (ask(trial, &hero, TRulesContext{hero.catalog(), probe})) {
      item.CopyFrom(trial);
      given = true;
      return TStatus::Ok();
    }
    if (probe.asked == 0 || probe.emptyChoice) {
      dialogs.Ask("\"" + item.name + "\" kann nicht vergeben werden: es gibt nichts Passendes zur Auswahl.", kBtnOK, 0);
      return TStatus::Ok();
    }
  }
}

// "1 Punkt verteilen", "3 Punkte verteilen".
std::string PointsWord(int points) { return points == 1 || points == -1 ? " Punkt " : " Punkte "; }

std::string WithoutLeadingBang(const std::string& text) { return StartsWith(text, "!") ? text.substr(1) : text; }

}  // namespace

theld* TStep2aModel::Hero() const { return wizard_.held.get(); }

bool TStep2aModel::AskAbandon() {
  if (dialogs_.Ask("Soll die Generierung abgebrochen werden?", kJaNein, 0) != kResYes) return false;
  Abandon();
  return true;
}

void TStep2aModel::Abandon() {
  bonuses_.clear();
  pending_.clear();
  paragraphs_.clear();
  alternatives_.clear();
  values_.clear();
  valuesVisible_ = false;
  current_ = -1;
  fertig_ = false;
  wizard_.Clear();
}

TStatus TStep2aModel::Build(int gpBudget) {
  deferred_ = {};
  fertig_ = false;
  bonuses_.clear();
  pending_.clear();
  paragraphs_.clear();
  alternatives_.clear();
  values_.clear();
  valuesVisible_ = false;
  points_ = toPick_ = setAside_ = 0;
  bang_ = false;
  current_ = -1;
  instruction_.clear();
  if (!wizard_.rasse || !wizard_.kultur || !wizard_.professionen[0])
    return TStatus::Fail("Es sind keine Vorlagen gewählt: die Heldenerschaffung beginnt mit Schritt 1.");

  // 1. A new hero, the current hero of the wizard.
  wizard_.held = std::make_unique<theld>(catalog_);
  theld& h = *wizard_.held;
  h.ResetAttributes();
  h.verfuegbareGP = gpBudget - wizard_.templateGP;
  const TTyp& race = *wizard_.rasse;
  const TTyp& culture = *wizard_.kultur;
  std::vector<const TTyp*> professions;
  for (const auto& p : wizard_.professionen)
    if (p) professions.push_back(p.get());
  std::vector<const TTyp*> all{&race, &culture};
  all.insert(all.end(), professions.begin(), professions.end());

  // 2. The social status may not exceed what any template allows.
  TWert& so = h.werte[kSO];
  for (const TTyp* t : all) so.maximum = std::min(so.maximum, t->somax);

  // 3. Creation mode, possessions and special rules.
  h.generierung = true;
  h.besitz.clear();
  for (const TTyp* p : professions) AppendTexts(h.besitz, p->besitz);
  h.sonderregeln.clear();
  for (const TTyp* t : all) AppendTexts(h.sonderregeln, t->sonderregeln);

  // 4. Race, culture and profession as texts; several professions are all named.
  auto title = [](const TTyp& t) { return t.variante.empty() ? t.name : t.name + " (" + t.variante + ")"; };
  h.rasseName = title(race);
  h.kulturName = title(culture);
  h.professionName.clear();
  for (const TTyp* p : professions) h.professionName += (h.professionName.empty() ? "" : " / ") + title(*p);

  // 5. to 7. Mother tongue, second mother tongue and second language.
  if (TStatus s = AskLanguage("Wahl der Muttersprache", culture.muttersprache, false, true); !s) return s;
  if (TStatus s = AskLanguage("Wahl der zweiten Muttersprache", culture.muttersprache2, true, true); !s) return s;
  for (const TTyp* p : std::vector<const TTyp*>(all.begin() + 1, all.end())) {
    if (TStatus s = AskLanguage("Wahl der Zweitsprache", p->zweitsprache, false, false); !s) return s;
  }

  // 8. Appearance from the race.
  h.haarfarben = race.haarfarben;
  h.augenfarben = race.augenfarben;
  h.gewichtsabzug = race.gewichtsabzug;
  h.groesse = race.groesse;
  h.gestreift = race.gestreift;

  // 10. The profession's price counts for the special prices of step 2, but not with two professions.
  h.professionsGP = professions.size() > 1 ? -999999 : professions[0]->gp;

  // 11. Cheaper abilities, recommended and unsuitable advantages.
  h.sfverbilligt.clear();
  for (const TTyp* t : all) AppendTexts(h.sfverbilligt, t->sfverbilligt);
  h.empfohlen.clear();
  h.ungeeignet.clear();
  for (size_t i = 0; i < all.size(); ++i) {
    h.empfohlen += (i ? "," : "") + all[i]->empfohlen;
    h.ungeeignet += (i ? "," : "") + all[i]->ungeeignet;
  }

  // 12. and 13. The bonus list and the changed advantage costs.
  CollectBonuses();
  h.vnkosten.clear();
  for (const TTyp* p : professions) AppendTexts(h.vnkosten, p->vnkosten);
  AppendTexts(h.vnkosten, culture.vnkosten);
  AppendTexts(h.vnkosten, race.vnkosten);

  // 14. What needs no choice is applied now; every choice waits in the list of open choices.
  for (size_t i = 0; i < bonuses_.size(); ++i) {
    const tballe& b = bonuses_[i];
    std::string expanded = ExpandBonus(h, b.code);
    if (expanded.empty()) continue;
    if (Contains(expanded, "|")) {
      pending_.push_back(static_cast<int>(i));
      paragraphs_.push_back(DescribeBonus(catalog_, b.code, false));
    } else if (Contains(expanded, "[S_G*]")) {
      // The script of a language not chosen yet: applied after the choice before it.
      TDeferred d{b.code, static_cast<int>(pending_.size()) - 1};
      if (deferred_[0].due == -2)
        deferred_[0] = d;
      else
        deferred_[1] = d;
    } else if (TStatus s = Apply(expanded, b.origin, b.houseSpell); !s) {
      return s;
    }
  }

  // 15. The first choice, or nothing to choose at all.
  points_ = 0;
  h.ComputeDerived();
  if (pending_.empty()) {
    fertig_ = true;
    return TStatus::Ok();
  }
  return PresentNext();
}

TStatus TStep2aModel::AskLanguage(const std::string& question, const std::string& text, bool expand,
                                  bool motherTongue) {
  theld& h = *wizard_.held;
  const std::string alternatives = expand ? ExpandBonus(h, text) : text;
  // A culture without this language names none: nothing to set, and no error.
  if (alternatives.empty()) return TStatus::Ok();
  auto set = [&](const Tbonus& b) {
    TTalent* t = h.FindTalent(b.code);
    if (!t) return;
    if (motherTongue) {
      t->motherTongue = true;
      if (b.lmark) t->markL = true;
    } else {
      t->secondLanguage = true;
    }
  };
  if (!Contains(alternatives, "|")) {
    set(ParseBonus(alternatives));
    return TStatus::Ok();
  }
  TStrings parts = Split(alternatives, '|');
  std::vector<Tbonus> options;
  TListHelper list;
  list.Bind(nullptr);
  for (size_t i = 0; i < parts.size(); ++i) {
    options.push_back(ParseBonus(parts[i]));
    std::string line = catalog_.DisplayName(options.back().code);
    if (motherTongue && options.back().lmark) line += " [L]";
    list.AddNumber(line, static_cast<int>(i));
  }
  // The language questions cannot be declined: the chooser comes again until one is taken.
  for (int attempt = 0; attempt < kMaxRefusals; ++attempt) {
    if (dialogs_.Choose(question, list, false) == kResOK && list.Selected().kind == TListEntry::Number) {
      set(options[list.Selected().number]);
      return TStatus::Ok();
    }
  }
  return GaveUp(question);
}

void TStep2aModel::CollectBonuses() {
  const TTyp* templates[] = {wizard_.rasse.get(), wizard_.kultur.get(), wizard_.professionen[0].get(),
                             wizard_.professionen[1].get(), wizard_.professionen[2].get()};
  auto originOf = [](int index) { return static_cast<uint8_t>(index < 2 ? index : 2); };
  for (int i = 0; i < 5; ++i) {
    if (!templates[i]) continue;
    for (const TStrings* list : {&templates[i]->modifikatoren, &templates[i]->autovn, &templates[i]->autosf})
      for (const auto& e : *list) bonuses_.push_back({e, originOf(i), false});
  }
  for (int i = 0; i < 5; ++i) {
    if (!templates[i]) continue;
    for (const auto& e : templates[i]->sonstigezauber) bonuses_.push_back({e, originOf(i), false});
    for (const auto& e : templates[i]->hauszauber) bonuses_.push_back({e, originOf(i), true});
  }
}

TStatus TStep2aModel::PresentNext() {
  theld& h = *wizard_.held;
  alternatives_.clear();
  values_.clear();
  valuesVisible_ = false;
  points_ = 0;
  toPick_ = 0;
  bang_ = false;
  std::string entry;
  while (entry.empty()) {
    ++current_;
    if (current_ >= static_cast<int>(pending_.size())) break;
    entry = ExpandBonus(h, bonuses_[pending_[current_]].code);
  }
  instruction_ = kChooseOne;
  if (entry.empty()) {
    Finish();
    return TStatus::Ok();
  }
  if (StartsWith(entry, "!")) {
    bang_ = true;
    entry.erase(0, 1);
  }
  const std::string note = CutBetween(entry, bonusmark::kNote);
  toPick_ = SafeInt(CutBetween(entry, bonusmark::kCount));
  if (toPick_ > 1) instruction_ = IntToStr(toPick_) + " Einträge wählen";
  int maximum = 0;
  size_t gt = entry.find('>');
  if (gt != std::string::npos) {
    std::string prefix = entry.substr(0, gt);
    if (StartsWith(prefix, "#")) {
      prefix.erase(0, 1);
      size_t caret = prefix.find('^');
      if (caret != std::string::npos) {
        maximum = SafeInt(prefix.substr(caret + 1));
        prefix.erase(caret);
      }
      points_ = SafeInt(prefix);
      instruction_ = prefix + PointsWord(points_) +
                     (caret != std::string::npos ? "(je max." + IntToStr(maximum) + ") " : "") + "verteilen";
    } else {
      values_ = Split(prefix, '|');
      valuesVisible_ = true;
      instruction_ = "Boni zuordnen";
    }
    entry.erase(0, gt + 1);
  }
  TStrings alternatives = Split(entry, '|');
  // The expanded entry carries its representation once, behind the last alternative; it holds
  // for every spell of the choice, so each one that names none gets it (shown and granted).
  std::string repr;
  if (!alternatives.empty() && Contains(alternatives.back(), bonusmark::kRepr))
    repr = ParseBonus(alternatives.back()).repr;
  for (std::string alternative : alternatives) {
    if (!repr.empty() && StartsWith(alternative, "Z_") && !Contains(alternative, "&") &&
        !Contains(alternative, bonusmark::kRepr))
      alternative += std::string(bonusmark::kRepr) + repr + bonusmark::kRepr;
    tbselektion s;
    s.marked = Contains(alternative, bonusmark::kLMark);
    ReplaceText(alternative, bonusmark::kLMark, "", true);
    s.code = alternative;
    s.remaining = maximum;
    alternatives_.push_back(s);
  }
  if (!note.empty()) instruction_ += " (" + note + ")";
  return TStatus::Ok();
}

std::vector<std::string> TStep2aModel::AlternativeLines() const {
  std::vector<std::string> lines;
  for (const auto& a : alternatives_) {
    // Names without a kind word come with the blank that would follow it: one blank is enough.
    std::string line = DescribeBonus(catalog_, a.marked ? a.code + bonusmark::kLMark : a.code, true);
    ReplaceText(line, "  ", " ", true);
    lines.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
  }
  return lines;
}

std::vector<std::string> TStep2aModel::HeldLines() const {
  std::vector<std::string> lines;
  const theld* h = Hero();
  if (!h) return lines;
  for (const auto& a : alternatives_) {
    for (const auto& element : Split(a.code, '&')) {
      const std::string id = ParseBonus(element).code;
      if (const TTalent* t = h->FindTalent(id)) {
        // Talent values are summed up only in step 3; here the bonuses collected so far count.
        lines.push_back(h->DisplayName(id) + (t->markL ? "[L]" : "") + ": " + IntToStr(t->value.Sum()));
      }
      for (const TDaten& v : h->vn.As()) {
        if (v.id != id) continue;
        std::string line = h->DisplayName(id.substr(0, id.find('[')));
        if (!v.detail1.empty()) line += ": " + h->DisplayName(v.detail1);
        lines.push_back(line);
      }
      for (const TDaten& s : h->sf.As()) {
        if (s.id != id) continue;
        std::string line = h->DisplayName(s.id);
        if (!s.detail1.empty()) line += ": " + h->DisplayName(s.detail1);
        lines.push_back(line);
      }
    }
  }
  // `standl` is a sorted list: the German order of the choosers.
  GermanStableSort(lines, [](const std::string& l) -> const std::string& { return l; });
  return lines;
}

std::vector<std::string> TStep2aModel::OpenParagraphs() const {
  if (fertig_ || current_ < 0) return {};
  return {paragraphs_.begin() + std::min<size_t>(current_, paragraphs_.size()), paragraphs_.end()};
}

TStatus TStep2aModel::Pick(int alternative, int value) {
  if (fertig_ || !Hero()) return TStatus::Fail("Es ist keine Auswahl offen.");
  if (alternative < 0 || alternative >= static_cast<int>(alternatives_.size()))
    return TStatus::Fail("Bitte einen Eintrag der Liste wählen.");
  if (valuesVisible_ && (value < 0 || value >= static_cast<int>(values_.size())))
    return TStatus::Fail("Bitte einen Wert der Liste wählen.");
  const tbselektion chosen = alternatives_[alternative];
  const std::string text = chosen.marked ? chosen.code + bonusmark::kLMark : chosen.code;
  bool done = false;
  if (points_ != 0) {
    // One point per pick; an alternative with a maximum leaves the list when it is used up.
    if (--alternatives_[alternative].remaining == 0) alternatives_.erase(alternatives_.begin() + alternative);
    const std::string one = points_ < 0 ? "-1" : "1";
    points_ += points_ < 0 ? 1 : -1;
    if (alternatives_.empty()) points_ = 0;
    instruction_ = IntToStr(points_) + PointsWord(points_) + "verteilen";
    done = points_ == 0;
    if (TStatus s =
            Apply("#" + one + ">" + text, bonuses_[pending_[current_]].origin, bonuses_[pending_[current_]].houseSpell);
        !s)
      return s;
  } else {
    const bool withValue = valuesVisible_;
    const std::string applied = withValue ? "#" + values_[value] + ">" + text : text;
    if (TStatus s = Apply(applied, bonuses_[pending_[current_]].origin, bonuses_[pending_[current_]].houseSpell); !s)
      return s;
    alternatives_.erase(alternatives_.begin() + alternative);
    if (withValue) values_.erase(values_.begin() + value);
    if (setAside_ != 0) {
      // A replaced profession bonus is offered again, also where the choice had no values.
      values_.push_back(IntToStr(setAside_));
      valuesVisible_ = true;
    }
    const bool nothingLeft = alternatives_.empty() || (valuesVisible_ && values_.empty());
    done = nothingLeft || !valuesVisible_;
    if (--toPick_ > 0 && !nothingLeft) {
      done = false;
      instruction_ = IntToStr(toPick_) + " Einträge wählen";
    }
  }
  wizard_.held->ComputeDerived();
  if (done) return PresentNext();
  return TStatus::Ok();
}

void TStep2aModel::Finish() {
  fertig_ = true;
  bonuses_.clear();
  alternatives_.clear();
  values_.clear();
  valuesVisible_ = false;
  if (wizard_.held) wizard_.held->ComputeDerived();
}

void TStep2aModel::AddToComponent(TWert& value, int amount, uint8_t origin) {
  // Many entries of a template may add to one value: the sum is held within 32 bits.
  if (origin == 0)
    AddClamped(value.race, amount);
  else if (origin == 1)
    AddClamped(value.culture, amount);
  else
    AddClamped(value.profession, amount);
}

TStatus TStep2aModel::Apply(const std::string& entryText, uint8_t origin, bool houseSpell) {
  theld& h = *wizard_.held;
  setAside_ = 0;
  // An entry applied at once carries its "!" and its notes as well; they do not name targets.
  std::string text = WithoutLeadingBang(entryText);
  CutBetween(text, bonusmark::kNote);
  CutBetween(text, bonusmark::kCount);
  std::string amountText;
  size_t gt = text.find('>');
  if (gt != std::string::npos) {
    amountText = text.substr(0, gt);
    if (StartsWith(amountText, "#")) amountText.erase(0, 1);
    text.erase(0, gt + 1);
  }
  for (const auto& part : Split(text, '&')) {
    Tbonus b = ParseBonus(part);
    // A target that is named for one thing (a bracketed part such as "[Ort]") needs that thing
    // before it can be granted. A placeholder code ("[L_MUT]") names a choice, not an item.
    for (int attempt = 0; b.detail1.empty(); ++attempt) {
      const std::string name = h.DisplayName(b.code);
      if (StartsWith(b.code, "[") || !engine::HasBracketPart(name)) break;
      if (attempt >= kMaxRefusals) return GaveUp("Detailangabe erforderlich für " + name);
      std::string detail;
      if (dialogs_.AskValue("Detailangabe erforderlich für " + name, detail, false) == kResOK) b.detail1 = detail;
    }
    int amount = b.wert;
    int fromText = 0;
    if (!amountText.empty() && ParseFileInt(amountText, fromText)) amount = fromText;
    if (TStatus s = ApplyElement(b, amount, origin, houseSpell); !s) return s;
  }
  return TStatus::Ok();
}

TStatus TStep2aModel::ApplyElement(const Tbonus& b, int amount, uint8_t origin, bool houseSpell) {
  theld& h = *wizard_.held;
  const std::string& code = b.code;
  auto giveValue = [&](TWert& value) {
    // A replacing choice of a profession takes back the profession bonus the value already has.
    if (origin == 2 && bang_ && value.profession != 0) {
      setAside_ = value.profession;
      value.profession = 0;
    }
    AddToComponent(value, amount, origin);
  };
  if (StartsWith(code, "T_") || StartsWith(code, "S_") || StartsWith(code, "L_")) {
    TTalent* t = h.FindTalent(code);
    if (!t) return TStatus::Ok();
    if (b.lmark) t->markL = true;
    giveValue(t->value);
    if (StartsWith(code, "L_")) h.letzteSprache = t;
    return ApplyDeferred(origin);
  }
  if (StartsWith(code, "Z_")) {
    TZauber* z = h.FindSpell(code);
    if (!z) z = h.AddSpellCopy(code);
    if (!z) return TStatus::Ok();
    z->houseSpell = houseSpell;
    z->representation = b.repr;
    giveValue(z->value);
    return TStatus::Ok();
  }
  if (StartsWith(code, "V_") || StartsWith(code, "N_")) {
    const TVN* cat = catalog_.FindVN(code);
    if (!cat) return TStatus::Ok();
    TVN item;
    item.CopyFrom(*cat);
    item.level = item.startLevel = amount;
    item.fixed = true;
    if (b.zahl != 0) item.divisor = b.zahl;
    item.detail1 = b.detail1;
    bool given = false;
    if (TStatus s = AskGivenDetails(dialogs_, item, h, AskVNDetails, given); !s || !given) return s;
    ApplyVNEffects(item, h);
    AcquireVN(h, item);
    return TStatus::Ok();
  }
  if (StartsWith(code, "SF_") || StartsWith(code, "RT_")) {
    const TSF* cat = catalog_.FindSF(code);
    if (!cat) return TStatus::Ok();
    TSF item;
    item.CopyFrom(*cat);
    item.detail1 = b.detail1;
    item.detail2 = b.detail2;
    item.fixed = true;
    item.points = amount;
    bool given = false;
    if (TStatus s = AskGivenDetails(dialogs_, item, h, AskSFDetails, given); !s || !given) return s;
    if (TSF* lower = AcquireSF(h, item, true)) RemoveSF(h, lower);
    return TStatus::Ok();
  }
  if (StartsWith(code, "MV_")) {
    if (const TManoever* m = catalog_.FindManeuver(code)) h.AddManeuverCopy(*m);
    return TStatus::Ok();
  }
  if (TWert* v = h.ValueOf(code)) AddToComponent(*v, amount, origin);
  return TStatus::Ok();
}

TStatus TStep2aModel::ApplyDeferred(uint8_t origin) {
  theld& h = *wizard_.held;
  for (TDeferred& d : deferred_) {
    if (d.due == -2 || d.due != current_) continue;
    std::string expanded = ExpandBonus(h, d.entry);
    // Until a language was chosen the script is not known yet; the entry keeps waiting.
    if (Contains(expanded, "[S_G*]")) continue;
    d = TDeferred{};
    if (expanded.empty()) continue;
    // The value set aside by the element that brought the language stays set aside.
    const int setAside = setAside_;
    TStatus s = Apply(expanded, origin, false);
    setAside_ = setAside;
    if (!s) return s;
  }
  return TStatus::Ok();
}

}  // namespace ormel
