#include "editor/editormodel.h"

#include <climits>
#include <cstdio>
#include <filesystem>

#include "base/dialogs.h"
#include "base/random.h"
#include "base/runwide.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "controls/dice.h"
#include "editor/appearance.h"
#include "editor/herochanges.h"
#include "editor/journallink.h"
#include "editor/namengenerator.h"
#include "rules/costs.h"
#include "rules/held.h"
#include "rules/herofile.h"

namespace ormel {
namespace {

// Table columns of the editor's prices ("A" is 0).
constexpr int kColumnE = 4;
constexpr int kColumnF = 5;
constexpr int kColumnG = 6;
constexpr int kColumnH = 7;
constexpr int kLastRow = 31;

int WertIndex(TEnergy e) { return e == TEnergy::LEP ? kLEP : e == TEnergy::AUP ? kAUP : kASP; }

// The advantages that make a new hero's name a noble one.
constexpr const char* kNobleAdvantages[] = {"V_ADB", "V_ADG", "V_ADE", "V_AEB", "V_AEE", "V_TAC", "V_TAE"};

// The text of a field without the blanks a user leaves when correcting it.
std::string_view Trimmed(std::string_view text) {
  size_t a = text.find_first_not_of(' ');
  size_t b = text.find_last_not_of(' ');
  return a == std::string_view::npos ? std::string_view() : text.substr(a, b - a + 1);
}

// A typed whole number within the range of numbers from files (a hero saved with more could not be
// read again); anything else is no value.
bool TypedNumber(const std::string& text, int& value) { return ParseFileInt(Trimmed(text), value); }

// Sums that leave the range of numbers from files are refused rather than saved into a hero that
// could not be read again (or wrapped around).
bool AddChecked(int a, long long b, int& out) {
  long long s = static_cast<long long>(a) + b;
  if (s < -kFileNumberLimit || s > kFileNumberLimit) return false;
  out = static_cast<int>(s);
  return true;
}

TStatus OutOfRange() { return TStatus::Fail("Der Wert liegt außerhalb des Zahlenbereichs " + FileNumberRange() + "."); }

TStatus Invalid(const std::string& text) {
  if (IsOutOfRangeNumber(Trimmed(text))) return OutOfRange();
  return TStatus::Fail("\"" + text + "\" ist keine ganze Zahl.");
}

}  // namespace

std::string CostHint(double cost) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4g", cost);
  std::string s = buf;
  // Decimal numbers are written the German way, as in the cost table itself.
  for (char& c : s)
    if (c == '.') c = ',';
  return "Kosten: " + s;
}

std::string HeroFileName(const std::string& heroName) {
  std::string name = heroName;
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
      c = '_';
  if (name.empty()) name = "Held";
  return name + ".he4";
}

TResult<TLoadedHero> ReadHeroFile(const twertecontainer& catalog, const std::string& path) {
  TLoadedHero loaded;
  loaded.hero = std::make_unique<theld>(catalog);
  loaded.path = path;
  THeroLoadInfo info;
  ORMEL_RETURN_IF_FAILED(
      LoadHero(*loaded.hero, path, &info).Prefixed("Der Held konnte nicht vollständig gelesen werden. "));
  loaded.skipped = std::move(info.skipped);
  return loaded;
}

TEditorModel::TEditorModel(const twertecontainer& catalog, const TCatalogTables& tables, const TNamenGenerator& names,
                           IDialogs& dialogs, bool& freeInputMode)
    : catalog_(catalog), tables_(tables), names_(names), dialogs_(dialogs), freeInput_(freeInputMode) {}

TEditorModel::~TEditorModel() = default;

void TEditorModel::Changed() {
  modified_ = true;
  if (changes_) changes_->Changed();
}

void TEditorModel::Open(std::unique_ptr<theld> hero, std::vector<std::string> skipped, const std::string& path) {
  freeInput_ = false;
  noble_ = false;
  hero_ = std::move(hero);
  // A hero handed over by the wizard is named before it leaves creation.
  if (hero_ && hero_->generierung) NameNewHero();
  Take(std::move(hero_), std::move(skipped), path);
}

void TEditorModel::OpenJournal(bool created) {
  journal_.Clear();
  if (created || path_.empty()) {
    journal_.Add(created ? JournalCreation(*hero_) : JournalStart(*hero_));
    return;
  }
  const std::string file = JournalPath(path_);
  TJournalRead read = ReadJournal(file);
  journal_ = std::move(read.journal);
  if (read.Damaged()) {
    // The damaged file is copied aside before anything could overwrite it; the hero loads anyway.
    std::string aside;
    if (read.failure.empty()) {
      TResult<std::string> copy = SetJournalAside(file);
      if (copy) aside = copy.Value();
    }
    dialogs_.Ask(JournalDamageNotice(file, read, aside), kBtnOK, 0);
  }
  if (journal_.Empty()) journal_.Add(JournalStart(*hero_));
}

void TEditorModel::Record(TJournalEntry entry, int accountBefore, bool free) {
  if (!hero_) return;
  entry.ap = accountBefore - hero_->apKonto;
  RecordInJournal(&journal_, *hero_, std::move(entry), free);
}

void TEditorModel::Take(std::unique_ptr<theld> hero, std::vector<std::string> skipped, const std::string& path) {
  hero_ = std::move(hero);
  skipped_ = std::move(skipped);
  path_ = path;
  modified_ = false;
  if (!hero_) {
    journal_.Clear();
    return;
  }
  const bool created = hero_->generierung;
  hero_->generierung = false;
  UpdateAllCosts(*hero_);
  hero_->ComputeDerived();
  OpenJournal(created);
  if (!skipped_.empty()) {
    // A hero without a file (one restored from a creation's recovery copy) is named as the hero.
    std::string text = (path_.empty() ? std::string("Der Held") : "Die Datei \"" + path_ + "\"") +
                       " nennt Einträge, die der Katalog nicht kennt. Sie wurden nicht geladen und fehlen nach dem " +
                       "Speichern:";
    for (const std::string& s : skipped_) text += "\n" + s;
    dialogs_.Ask(text, kBtnOK, 0);
  }
}

std::unique_ptr<theld> TEditorModel::Release() {
  skipped_.clear();
  modified_ = false;
  freeInput_ = false;
  journal_.Clear();
  return std::move(hero_);
}

// ---------------------------------------------------------------------------------------------
// Prices and what the panels show

double TEditorModel::AttributeCost(int index) const {
  if (!hero_ || index < 0 || index > kKK) return 0;
  const TWert& w = hero_->werte[index];
  int row = w.base + 1;
  if (row > kLastRow) row = kLastRow;
  if (row < 0) row = 0;
  const bool miserable = hero_->FindVN("N_MIE", kWertCodes[index]) != nullptr;
  return tables_.skt[kColumnH][row] * (miserable ? 2.0 : 1.0);
}

double TEditorModel::EnergyCost(TEnergy energy) const {
  if (!hero_) return 0;
  int row = hero_->werte[WertIndex(energy)].purchased + 1;
  if (row > kLastRow) row = kLastRow;
  if (row < 0) row = 0;
  int column = kColumnH;
  if (energy == TEnergy::AUP) column = kColumnE;
  if (energy == TEnergy::ASP) column = hero_->Has("SF_GEFS") ? kColumnF : kColumnG;
  return tables_.skt[column][row];
}

bool TEditorModel::CanBuyBackAsp() const {
  return hero_->IsSpellcaster() && hero_->aspVerlust >= 1 && (freeInput_ || hero_->apKonto >= kAspBuyBackAP);
}

TEditorView TEditorModel::View() const {
  TEditorView v;
  if (!hero_) return v;
  const theld& h = *hero_;
  for (int i = kMU; i <= kKK; ++i) {
    TAttributeRow& row = v.attributes[i];
    const TWert& w = h.werte[i];
    row.value = w.current;
    row.maximum = w.maximum;
    row.cost = AttributeCost(i);
    row.plus = h.apKonto >= row.cost && w.current < w.maximum;
  }
  v.so = h.werte[kSO].current;
  v.stufe = h.stufe;
  v.mr = h.werte[kMR].current;
  v.atbas = h.werte[kATBAS].current;
  v.pabas = h.werte[kPABAS].current;
  v.fkbas = h.werte[kFKBAS].current;
  v.ini = h.werte[kINI].current;
  v.ausweichen = h.ausweichen;
  v.spellcaster = h.IsSpellcaster();
  for (TEnergy e : {TEnergy::LEP, TEnergy::AUP, TEnergy::ASP}) {
    TEnergyRow& row = e == TEnergy::LEP ? v.lep : e == TEnergy::AUP ? v.aup : v.asp;
    const TWert& w = h.werte[WertIndex(e)];
    row.visible = e != TEnergy::ASP || v.spellcaster;
    row.value = w.current;
    // Astral points show their maximum without parentheses.
    row.maxText = e == TEnergy::ASP ? IntToStr(w.maximum) : "(" + IntToStr(w.maximum) + ")";
    row.cost = EnergyCost(e);
    row.plus = row.visible && h.apKonto >= row.cost && w.current < w.maximum;
    row.zukaufbar = Max(w.maximum - w.current, 0);
    row.bonus = w.bonus;
  }
  v.apGesamt = h.apGesamt;
  v.apKonto = h.apKonto;
  v.apEingesetzt = h.apGesamt - h.apKonto;
  v.lostAsp = h.aspVerlust;
  v.buyBackLostAsp = CanBuyBackAsp();
  v.meditation = h.FindSF("SF_GROM", {}, {}, true) != nullptr;
  v.freeInput = freeInput_;
  v.maximaClickable = freeInput_;

  v.name = h.name;
  v.rasse = h.rasseName;
  v.kultur = h.kulturName;
  v.profession = h.professionName;
  v.sex = h.maennlich ? "männlich" : "weiblich";
  v.geburtsort = h.geburtsort;
  v.titel = h.titel;
  v.day = h.gebTag;
  v.month = h.gebMonat;
  v.year = h.gebJahr;
  v.era = h.vorHal ? "vor Hal" : "Hal";
  v.haar = h.haarfarbe;
  v.augen = h.augenfarbe;
  v.groesse = h.groesseCm;
  v.gewicht = h.gewichtKg;
  v.remarks = h.notizen;
  v.noble = noble_;
  v.region = h.namensRegion;
  return v;
}

// ---------------------------------------------------------------------------------------------
// Base values, AP and energies

TStatus TEditorModel::BuyPoint(TWert& w, int32_t TWert::*part, double cost) {
  // Checked again on every click: the second click of a double click must not overdraw the account.
  if (hero_->apKonto < cost) return TStatus::Fail("Zu wenig AP auf dem Konto.");
  if (w.current >= w.maximum) return TStatus::Fail("Das Maximum ist erreicht.");
  hero_->apKonto -= RoundUp(cost);
  w.*part += 1;
  hero_->ComputeDerived();
  Changed();
  return TStatus::Ok();
}

TStatus TEditorModel::RaiseAttribute(int index) {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_ || index < kMU || index > kKK) return TStatus::Fail("Keine Eigenschaft.");
  TWert& w = hero_->werte[index];
  const int from = w.current, account = hero_->apKonto;
  ORMEL_RETURN_IF_FAILED(BuyPoint(w, &TWert::base, AttributeCost(index)));
  Record(JournalRaise(kWertCodes[index], from, w.current, 0), account, false);
  return TStatus::Ok();
}

TStatus TEditorModel::BuyEnergy(TEnergy energy) {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_) return TStatus::Fail("Kein Held.");
  if (energy == TEnergy::ASP && !hero_->IsSpellcaster()) return TStatus::Fail("Der Held ist kein Zauberer.");
  TWert& w = hero_->werte[WertIndex(energy)];
  const int from = w.current, account = hero_->apKonto;
  ORMEL_RETURN_IF_FAILED(BuyPoint(w, &TWert::purchased, EnergyCost(energy)));
  Record(JournalRaise(kWertCodes[WertIndex(energy)], from, w.current, 0), account, false);
  return TStatus::Ok();
}

TStatus TEditorModel::TypeSum(int index, const std::string& text) {
  int typed = 0;
  if (!TypedNumber(text, typed)) return Invalid(text);
  TWert& w = hero_->werte[index];
  // The typed number is the value the field shows: the base takes up the difference, so that
  // template and other bonuses stay as they are.
  int base = 0;
  if (!AddChecked(w.base, static_cast<long long>(typed) - w.Sum(), base)) return OutOfRange();
  if (base == w.base) return TStatus::Ok();
  const int from = w.current;
  w.base = base;
  Changed();
  hero_->ComputeDerived();
  Record(JournalRaise(kWertCodes[index], from, w.current, 0), hero_->apKonto, true);
  return TStatus::Ok();
}

TStatus TEditorModel::TypeAttribute(int index, const std::string& text) {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_ || index < kMU || index > kKK) return TStatus::Fail("Keine Eigenschaft.");
  return TypeSum(index, text);
}

TStatus TEditorModel::TypeSO(const std::string& text) {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_) return TStatus::Fail("Kein Held.");
  // The status enters other values (the limits of "V_VER") and the sheet; it is recomputed at once.
  return TypeSum(kSO, text);
}

TStatus TEditorModel::TypeEnergy(TEnergy energy, const std::string& valueText, const std::string& bonusText) {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_) return TStatus::Fail("Kein Held.");
  TWert& w = hero_->werte[WertIndex(energy)];
  TStatus result = TStatus::Ok();
  int typed = 0;
  if (!TypedNumber(valueText, typed)) {
    // A bad value field leaves both components as they are.
    result = Invalid(valueText);
  } else {
    int purchased = 0;
    int bonus = w.bonus;
    int typedBonus = 0;
    if (!AddChecked(w.purchased, static_cast<long long>(typed) - w.current, purchased)) {
      result = OutOfRange();
    } else {
      if (TypedNumber(bonusText, typedBonus)) {
        bonus = typedBonus;
      } else {
        result = Invalid(bonusText);  // a bad bonus field keeps only the bonus
      }
      if (purchased != w.purchased || bonus != w.bonus) {
        TJournalEntry e = JournalRaise(kWertCodes[WertIndex(energy)], w.current, typed, 0);
        if (bonus != w.bonus) e.note = "sonstige Boni " + IntToStr(w.bonus) + " → " + IntToStr(bonus);
        Record(std::move(e), hero_->apKonto, true);
        w.purchased = purchased;
        w.bonus = bonus;
        Changed();
      }
    }
  }
  hero_->ComputeDerived();
  return result;
}

TStatus TEditorModel::TypeAPTotal(const std::string& text) {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  const int from = hero_ ? hero_->apGesamt : 0;
  ORMEL_RETURN_IF_FAILED(TypeInto(&theld::apGesamt, text, true));
  if (hero_->apGesamt != from) Record(JournalRaise("AP gesamt", from, hero_->apGesamt, 0), hero_->apKonto, true);
  return TStatus::Ok();
}

TStatus TEditorModel::TypeAPAccount(const std::string& text) {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  const int from = hero_ ? hero_->apKonto : 0;
  ORMEL_RETURN_IF_FAILED(TypeInto(&theld::apKonto, text, true));
  if (hero_->apKonto != from) Record(JournalRaise("AP-Konto", from, hero_->apKonto, 0), hero_->apKonto, true);
  return TStatus::Ok();
}

TStatus TEditorModel::AddAP(const std::string& text) {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_) return TStatus::Fail("Kein Held.");
  int n = 0;
  if (!TypedNumber(text, n)) return Invalid(text);
  int total = 0;
  int account = 0;
  if (!AddChecked(hero_->apGesamt, n, total) || !AddChecked(hero_->apKonto, n, account)) return OutOfRange();
  hero_->apGesamt = total;
  hero_->apKonto = account;
  if (n != 0) {
    Changed();
    TJournalEntry e = JournalEntry(TJournalKind::Erhalten, {}, 0);
    e.awarded = n;
    RecordInJournal(&journal_, *hero_, std::move(e), false);
  }
  hero_->ComputeDerived();
  return TStatus::Ok();
}

TStatus TEditorModel::NewMaximum(int index) {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_ || index < kMU || index > kKK) return TStatus::Fail("Keine Eigenschaft.");
  if (!freeInput_) return TStatus::Fail("Das Maximum lässt sich nur im freien Eingabemodus ändern.");
  TWert& w = hero_->werte[index];
  std::string value = IntToStr(w.maximum);
  if (dialogs_.AskValue(kMsgNewMaximum, value, false) != kResOK) return TStatus::Declined("Abgebrochen.");
  int typed = 0;
  if (!TypedNumber(value, typed)) return Invalid(value);  // the old maximum stays
  if (typed != w.maximum) {
    Record(JournalRaise("Maximum " + std::string(kWertCodes[index]), w.maximum, typed, 0), hero_->apKonto, true);
    w.maximum = typed;
    Changed();
  }
  return TStatus::Ok();
}

void TEditorModel::ToggleFreeInput() { freeInput_ = !freeInput_; }

TStatus TEditorModel::LoseAstralPoint() {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_ || !hero_->IsSpellcaster()) return TStatus::Fail("Der Held ist kein Zauberer.");
  if (!freeInput_ && dialogs_.Ask(kMsgLowerAsp, kJaNein, 0) != kResYes) return TStatus::Declined("Abgebrochen.");
  hero_->aspVerlust += 1;
  hero_->werte[kASP].current -= 1;
  Changed();
  TJournalEntry e = JournalEntry(TJournalKind::AspVerlust, "permanent verlorene ASP", 0);
  e.hasValues = true;
  e.from = hero_->aspVerlust - 1;
  e.to = hero_->aspVerlust;
  Record(std::move(e), hero_->apKonto, freeInput_);
  return TStatus::Ok();
}

TStatus TEditorModel::BuyBackAstralPoint() {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_ || !CanBuyBackAsp()) return TStatus::Fail("Kein verlorener ASP lässt sich jetzt zurückkaufen.");
  const int account = hero_->apKonto;
  if (!freeInput_) hero_->apKonto -= kAspBuyBackAP;
  hero_->aspVerlust -= 1;
  TJournalEntry e = JournalEntry(TJournalKind::AspRueckkauf, "permanent verlorene ASP", 0);
  e.hasValues = true;
  e.from = hero_->aspVerlust + 1;
  e.to = hero_->aspVerlust;
  Record(std::move(e), account, freeInput_);
  Changed();
  hero_->ComputeDerived();
  return TStatus::Ok();
}

TStatus TEditorModel::GreatMeditation() {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_ || !hero_->FindSF("SF_GROM", {}, {}, true))
    return TStatus::Fail("Der Held kann keine große Meditation durchführen.");
  if (hero_->apKonto < kGreatMeditationAP) return TStatus::Fail(kMsgMeditationAP);
  std::string value = dialogs_.LastInput();
  if (dialogs_.AskValue(kMsgMeditationAsk, value, false) != kResOK) return TStatus::Declined("Abgebrochen.");
  int n = 0;
  int bonus = 0;
  if (!TypedNumber(value, n) || !AddChecked(hero_->werte[kASP].bonus, n, bonus)) return TStatus::Fail(kMsgInvalidValue);
  const int account = hero_->apKonto;
  hero_->apKonto -= kGreatMeditationAP;
  TJournalEntry e = JournalEntry(TJournalKind::Meditation, "ASP-Bonus", 0);
  e.hasValues = true;
  e.from = hero_->werte[kASP].bonus;
  e.to = bonus;
  Record(std::move(e), account, false);
  hero_->werte[kASP].bonus = bonus;
  Changed();
  hero_->ComputeDerived();
  return TStatus::Ok();
}

// ---------------------------------------------------------------------------------------------
// Personal data

TStatus TEditorModel::Store(std::string theld::*field, const std::string& text) {
  if (!hero_) return TStatus::Fail("Kein Held.");
  std::string& value = (*hero_).*field;
  if (value != text) {
    value = text;
    // A text shows in the editor's own field and nowhere else: it is stored with every keystroke,
    // and the windows beside the editor need not redraw for it.
    modified_ = true;
  }
  return TStatus::Ok();
}

TStatus TEditorModel::Store(int32_t theld::*field, int value, bool recompute) {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  int32_t& stored = (*hero_).*field;
  if (value != stored) {
    stored = value;
    Changed();
    if (recompute) hero_->ComputeDerived();
  }
  return TStatus::Ok();
}

TStatus TEditorModel::TypeInto(int32_t theld::*field, const std::string& text, bool recompute) {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_) return TStatus::Fail("Kein Held.");
  int typed = 0;
  if (!TypedNumber(text, typed)) return Invalid(text);
  return Store(field, typed, recompute);
}

TStatus TEditorModel::SetName(const std::string& text) { return Store(&theld::name, text); }
TStatus TEditorModel::SetRace(const std::string& text) { return Store(&theld::rasseName, text); }
TStatus TEditorModel::SetCulture(const std::string& text) { return Store(&theld::kulturName, text); }
TStatus TEditorModel::SetProfession(const std::string& text) { return Store(&theld::professionName, text); }
TStatus TEditorModel::SetBirthplace(const std::string& text) { return Store(&theld::geburtsort, text); }
TStatus TEditorModel::SetTitle(const std::string& text) { return Store(&theld::titel, text); }
TStatus TEditorModel::SetHair(const std::string& text) { return Store(&theld::haarfarbe, text); }
TStatus TEditorModel::SetEyes(const std::string& text) { return Store(&theld::augenfarbe, text); }

TStatus TEditorModel::ToggleSex() {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_) return TStatus::Fail("Kein Held.");
  hero_->maennlich = !hero_->maennlich;
  Changed();
  return TStatus::Ok();
}

TStatus TEditorModel::SetDay(int day) {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_) return TStatus::Fail("Kein Held.");
  if (day < 1 || day > 30) return TStatus::Fail("Kein Tag von 1 bis 30.");
  return Store(&theld::gebTag, day);
}

TStatus TEditorModel::SetMonth(int month) {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_) return TStatus::Fail("Kein Held.");
  if (month < 1 || month > 13) return TStatus::Fail("Kein Monat von 1 bis 13.");
  return Store(&theld::gebMonat, month);
}

TStatus TEditorModel::TypeYear(const std::string& text) { return TypeInto(&theld::gebJahr, text, false); }

TStatus TEditorModel::ToggleEra() {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_) return TStatus::Fail("Kein Held.");
  hero_->vorHal = !hero_->vorHal;
  Changed();
  return TStatus::Ok();
}

TStatus TEditorModel::RollBirthday() {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_) return TStatus::Fail("Kein Held.");
  hero_->gebTag = Roll(30);
  hero_->gebMonat = Roll(12);  // never the thirteenth month
  Changed();
  return TStatus::Ok();
}

TStatus TEditorModel::RollHair() { return hero_ ? SetHair(RollHairColour(*hero_)) : TStatus::Fail("Kein Held."); }
TStatus TEditorModel::RollEyes() { return hero_ ? SetEyes(RollEyeColour(*hero_)) : TStatus::Fail("Kein Held."); }
TStatus TEditorModel::MatchEyes() {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  return hero_ ? SetEyes(MatchingEyeColour(hero_->haarfarbe)) : TStatus::Fail("Kein Held.");
}

TStatus TEditorModel::TypeHeight(const std::string& text) {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_) return TStatus::Fail("Kein Held.");
  int height = 0;
  if (!TypedNumber(text, height)) return Invalid(text);
  hero_->groesseCm = height;
  hero_->gewichtKg = WeightForHeight(*hero_, height);
  Changed();
  return TStatus::Ok();
}

TStatus TEditorModel::RollHeight() {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_) return TStatus::Fail("Kein Held.");
  hero_->groesseCm = RollDice(hero_->groesse);
  hero_->gewichtKg = WeightForHeight(*hero_, hero_->groesseCm);
  Changed();
  return TStatus::Ok();
}

TStatus TEditorModel::TypeWeight(const std::string& text) { return TypeInto(&theld::gewichtKg, text, false); }

TStatus TEditorModel::SetRemarks(const TStrings& lines) {
  if (!hero_) return TStatus::Fail("Kein Held.");
  if (lines != hero_->notizen) {
    hero_->notizen = lines;
    modified_ = true;  // shown in the editor's own field only, as the texts above
  }
  return TStatus::Ok();
}

std::string TEditorModel::NewName(bool withBirthplace) const {
  return names_.Generate(hero_->namensRegion, hero_->maennlich, withBirthplace ? hero_->geburtsort : std::string(),
                         noble_);
}

TStatus TEditorModel::SetRegion(const std::string& regionID) {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_) return TStatus::Fail("Kein Held.");
  hero_->namensRegion = regionID;
  Changed();
  return SetName(NewName(true));
}

TStatus TEditorModel::SetNobleName(bool on) {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_) return TStatus::Fail("Kein Held.");
  noble_ = on;
  return SetName(NewName(true));
}

TStatus TEditorModel::DrawName() {
  const THeroChanges::TAction action(changes_);  // the notice goes out when it is done
  if (!hero_) return TStatus::Fail("Kein Held.");
  return SetName(NewName(true));
}

void TEditorModel::NameNewHero() {
  theld& h = *hero_;
  h.namensRegion = "NM_GARE";
  // The region of the first mother tongue that is no second language, when its catalog line names one.
  const std::vector<TTalent*> tongues = h.talente.LanguagesByFlags(true, false);
  if (!tongues.empty()) {
    if (const TTalent* cat = catalog_.FindTalent(tongues.front()->id)) {
      if (!cat->probe.empty()) h.namensRegion = cat->probe;
    }
  }
  noble_ = false;
  for (const char* id : kNobleAdvantages)
    if (h.Has(id)) noble_ = true;
  h.name = NewName(false);
}

// ---------------------------------------------------------------------------------------------
// Files

TStatus TEditorModel::SaveTo(const std::string& path) {
  if (!skipped_.empty()) {
    std::string text = "Beim Laden wurden Einträge übergangen, die der Katalog nicht kennt:";
    for (const std::string& s : skipped_) text += "\n" + s;
    text += "\nSie fehlen in der gespeicherten Datei. Trotzdem speichern?";
    if (dialogs_.Ask(text, kJaNein, 0) != kResYes) return TStatus::Declined("Nicht gespeichert.");
  }
  if (TStatus saved = SaveHero(*hero_, path).Prefixed("Der Held konnte nicht gespeichert werden. "); !saved)
    return saved;
  modified_ = false;
  skipped_.clear();  // what the file held beyond the catalog is gone now
  path_ = path;
  // The journal goes beside the file, also under a new name; the hero file is saved already.
  if (TStatus saved = SaveJournal(journal_, JournalPath(path)); !saved)
    return TStatus::Fail("Der Held wurde gespeichert. " + saved.Reason());
  return TStatus::Ok();
}

TStatus TEditorModel::Save(const TEditorFiles& files) {
  if (!hero_) return TStatus::Fail("Kein Held.");
  const std::string path = files.pickSave ? files.pickSave(SaveFolder(), SaveFileName()) : std::string();
  if (path.empty()) return TStatus::Declined("Nicht gespeichert.");
  return SaveTo(path);
}

std::string TEditorModel::SaveFolder() const {
  if (!path_.empty()) return std::filesystem::path(path_).parent_path().string();
  return DataPath("helden");
}

std::string TEditorModel::SaveFileName() const {
  if (!path_.empty()) return std::filesystem::path(path_).filename().string();
  return HeroFileName(hero_ ? hero_->name : std::string());
}

TStatus TEditorModel::AskSave(const TEditorFiles& files) {
  if (!hero_ || !modified_) return TStatus::Ok();
  switch (dialogs_.Ask(kMsgSaveChanges, kJaNeinAbbruch, 0)) {
    case kResYes:
      return Save(files);  // a cancelled or failed save keeps the editor open
    case kResNo:
      return TStatus::Ok();
    default:
      return TStatus::Declined("Nicht gespeichert.");
  }
}

TStatus TEditorModel::Load(const TEditorFiles& files) {
  // Unsaved changes are asked about before another hero replaces them.
  if (TStatus asked = AskSave(files); !asked) return asked.IsRefused() ? asked : TStatus::Declined("Nicht geladen.");
  const std::string path = files.pickOpen ? files.pickOpen() : std::string();
  if (path.empty()) return TStatus::Declined("Nicht geladen.");
  TResult<TLoadedHero> loaded = ReadHeroFile(catalog_, path);
  if (!loaded) return TStatus::Fail(loaded.Reason() + " Der angezeigte Held bleibt unverändert.");
  Take(std::move(loaded->hero), std::move(loaded->skipped), path);
  return TStatus::Ok();
}

}  // namespace ormel
