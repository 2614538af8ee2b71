#include "wizard/step1model.h"

#include <algorithm>
#include <memory>

#include "base/paths.h"
#include "base/runwide.h"
#include "base/textutil.h"
#include "rules/typ.h"
#include "wizard/wizardstate.h"

namespace ormel {
namespace {

constexpr const char* kTestIndexFile = "test\\rkpindex2.dat";
constexpr const char* kNotChosen = "<nicht gewählt>";
constexpr const char* kBadBudget = "Die Start-GP sind nicht korrekt";
constexpr int kMaxStartGP = 1000000;

bool HasSchelm(const TRKPInfo* e) { return e && Contains(e->name, "Schelm"); }

// The last entry of a list whose name contains "Schelm", or -1.
int LastSchelm(const std::vector<TRKPInfo>& list) {
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
    if (HasSchelm(&list[i])) return i;
  return -1;
}

std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The elf rule: an elf (not a half-elf) whose first profession is not an elven one loses the
// full spellcasting of the race and gets what the profession's spellcasting kind brings instead.
void ApplyElfRule(TTyp& race, TTyp& profession, char zauberart) {
  race.autovn.erase(
      std::remove_if(race.autovn.begin(), race.autovn.end(), [](const std::string& e) { return Contains(e, "V_VOZ"); }),
      race.autovn.end());
  auto add = [&](const char* code, int times) {
    for (int i = 0; i < times; ++i) profession.autovn.push_back(code);
  };
  switch (zauberart) {
    case 'H':
      add("V_MHA", 3);
      break;
    case 'N':
      add("V_VIZ", 1);
      add("V_MHA", 5);
      add("V_UBE", 5);
      add("V_SHG", 1);
      break;
    case 'V':
      profession.modifikatoren.push_back("12>ASP");
      break;
    default:
      break;
  }
}

// The dwarf rule: a dwarven mage gets an iron-hard aura and is unable in six spell features.
void ApplyDwarfRule(TTyp& profession) {
  for (const char* e : {"V_EIA", "N_UNM§1M_EIGE§1", "N_UNM§1M_EINF§1", "N_UNM§1M_FORM§1", "N_UNM§1M_HEIL§1",
                        "N_UNM§1M_HELL§1", "N_UNM§1M_HERR§1"})
    profession.autovn.push_back(e);
}

}  // namespace

TStatus TStep1Model::Open() {
  TRKPLists lists;
  if (run_.TestMode) {
    const std::string test = TemplatePath(run_.StartDir, kTestIndexFile);
    if (FileExists(test)) ORMEL_RETURN_IF_FAILED(ReadIndex(test, lists));
  }
  if (TStatus read = ReadIndex(TemplatePath(run_.StartDir, kIndexFile), lists); !read) {
    Close();
    return TStatus::Fail(read.Reason() + " Bitte den Index neu erzeugen (\"Index neu erzeugen\" im Hauptmenü).");
  }
  Open(std::move(lists));
  return TStatus::Ok();
}

void TStep1Model::Open(TRKPLists lists) {
  lists_ = std::move(lists);
  slots_.fill(-1);
  budgetText_ = IntToStr(run_.GPBudget);
  weiter_ = false;
  if (run_.TestMode) {
    if (!lists_.rassen.empty()) slots_[0] = 0;
    if (!lists_.kulturen.empty()) slots_[1] = 0;
    if (!lists_.professionen.empty()) slots_[2] = 0;
  }
  kind_ = TStep1Kind::Rasse;
  UpdateSummary();
}

void TStep1Model::Close() {
  lists_.Clear();
  slots_.fill(-1);
  summary_ = TStep1Summary();
  for (auto& line : summary_.lines) line = kNotChosen;
}

void TStep1Model::Abandon() {
  Close();
  weiter_ = false;
  wizard_.Clear();
}

const std::vector<TRKPInfo>& TStep1Model::EntriesOf(TStep1Kind kind) const {
  switch (kind) {
    case TStep1Kind::Rasse:
      return lists_.rassen;
    case TStep1Kind::Kultur:
      return lists_.kulturen;
    default:
      return lists_.professionen;
  }
}

const TRKPInfo* TStep1Model::Chosen(int slot) const {
  if (slot < 0 || slot > 4 || slots_[slot] < 0) return nullptr;
  const auto& list = slot == 0 ? lists_.rassen : slot == 1 ? lists_.kulturen : lists_.professionen;
  return &list[slots_[slot]];
}

std::vector<TStep1Node> TStep1Model::Tree() const {
  std::vector<TStep1Node> tree;
  const auto& list = Entries();
  const bool noTimeConsuming = kind_ == TStep1Kind::Zweitprofession || kind_ == TStep1Kind::Drittprofession;
  const bool profession = kind_ >= TStep1Kind::Profession;
  const TRKPInfo* race = Chosen(0);
  std::string category;
  TStep1Node* categoryNode = nullptr;
  TStep1Node* nameNode = nullptr;
  for (size_t i = 0; i < list.size(); ++i) {
    const TRKPInfo& e = list[i];
    // A new name ends the variants of the previous one (skipped entries count as previous).
    if (i > 0 && e.name != list[i - 1].name) nameNode = nullptr;
    if (noTimeConsuming && e.zeitintensiv) continue;
    if (!categoryNode || e.gruppe != category) {
      category = e.gruppe;
      tree.push_back({e.gruppe, -1, {}});
      categoryNode = &tree.back();
      nameNode = nullptr;
    }
    // Half-elves pay 2 GP less for magic professions, never below 0.
    int cost = e.gp;
    if (race && race->halbelf && profession && e.magie) cost = std::max(0, e.gp - 2);
    std::string suffix = " (" + IntToStr(cost) + " GP)";
    if (e.zeitintensiv) suffix += " - z";
    if (e.erstprofession) suffix += " - e";
    if (!nameNode || e.variante.empty()) {
      // Without a variant the node is the entry; with one it is the bare name that groups the variants.
      categoryNode->children.push_back(
          {e.variante.empty() ? e.name + suffix : e.name, e.variante.empty() ? static_cast<int>(i) : -1, {}});
      nameNode = &categoryNode->children.back();
    }
    if (!e.variante.empty()) nameNode->children.push_back({e.variante + suffix, static_cast<int>(i), {}});
  }
  return tree;
}

TStatus TStep1Model::Pick(int entry) {
  const auto& list = Entries();
  if (entry < 0 || entry >= static_cast<int>(list.size())) return TStatus::Fail("Dieser Eintrag ist nicht wählbar.");
  const bool noTimeConsuming = kind_ == TStep1Kind::Zweitprofession || kind_ == TStep1Kind::Drittprofession;
  if (noTimeConsuming && list[entry].zeitintensiv)
    return TStatus::Fail("Eine zeitintensive Profession kann nicht als weitere Profession gewählt werden.");
  slots_[SlotOf(kind_)] = entry;
  // A time-consuming first profession leaves no room for others; a third one needs two first professions.
  if (Chosen(2) && Chosen(2)->zeitintensiv) slots_[3] = slots_[4] = -1;
  if (Chosen(2) && Chosen(3) && !(Chosen(2)->erstprofession && Chosen(3)->erstprofession)) slots_[4] = -1;
  // A Schelm grows up among Schelme: culture and first profession go together.
  if (HasSchelm(&list[entry])) {
    if (!HasSchelm(Chosen(1))) {
      int culture = LastSchelm(lists_.kulturen);
      if (culture >= 0) slots_[1] = culture;
    }
    if (!HasSchelm(Chosen(2))) {
      int profession = LastSchelm(lists_.professionen);
      if (profession >= 0) slots_[2] = profession;
    }
  } else {
    int lastSchelmSlot = -1;
    for (int slot = 2; slot <= 4; ++slot)
      if (HasSchelm(Chosen(slot))) lastSchelmSlot = slot;
    if (kind_ == TStep1Kind::Kultur && Chosen(2) && lastSchelmSlot >= 0) slots_[lastSchelmSlot] = -1;
    if (kind_ == TStep1Kind::Profession && HasSchelm(Chosen(1))) slots_[1] = -1;
  }
  UpdateSummary();
  return TStatus::Ok();
}

std::string TStep1Model::Line(int slot, int cost) const {
  const TRKPInfo* e = Chosen(slot);
  if (!e) return kNotChosen;
  std::string text = e->name;
  if (!e->variante.empty()) text += " (" + e->variante + ")";
  return text + ": " + IntToStr(cost) + " GP";
}

int TStep1Model::ProfessionCost(int slot) const {
  const TRKPInfo* p = Chosen(slot);
  const TRKPInfo* race = Chosen(0);
  int cost = p->gp;
  if (!race) return cost;
  // Half-elves pay 2 GP less for magic professions; elves do not pay for the spellcasting that
  // a non-elven profession brings, because they have their own.
  if (race->halbelf && p->magie) cost -= std::min(2, cost);
  if (race->elf && !race->halbelf && !p->elf) {
    if (p->zauberart == 'Z') cost -= std::min(p->gp, 6);
    if (p->zauberart == 'H') cost -= std::min(p->gp, 3);
    if (p->zauberart == 'V') cost -= std::min(p->gp, 2);
  }
  return cost;
}

void TStep1Model::UpdateSummary() {
  TStep1Summary s;
  int sum = 0;
  for (int slot = 0; slot < 2; ++slot) {
    int cost = Chosen(slot) ? Chosen(slot)->gp : 0;
    s.lines[slot] = Line(slot, cost);
    sum += cost;
  }
  for (int slot = 2; slot <= 4; ++slot) {
    int cost = Chosen(slot) ? ProfessionCost(slot) : 0;
    s.lines[slot] = Line(slot, cost);
    sum += cost;
  }
  // Broad education: a second profession costs 15 GP more, only 5 after a first profession.
  const TRKPInfo* p1 = Chosen(2);
  const TRKPInfo* p2 = Chosen(3);
  int surcharge = 0;
  if (p2) surcharge = p1 && p1->erstprofession ? 5 : 15;
  if (Chosen(4)) {
    if (surcharge == 0) surcharge = 15;
    if (p1 && p2 && p1->erstprofession && p2->erstprofession) surcharge = 5;
  }
  if (surcharge > 0) s.surchargeNote = "(+" + IntToStr(surcharge) + " GP für breitgefächerte Bildung)";
  s.total = sum + surcharge;
  s.canGoOn = Chosen(0) && Chosen(1) && p1 && (!Chosen(4) || p2);
  s.secondVisible = p1 && !p1->zeitintensiv;
  s.thirdVisible = p1 && p2 && p1->erstprofession && p2->erstprofession;
  summary_ = s;
  wizard_.templateGP = s.total;
}

TStatus TStep1Model::GoOn() {
  int budget = 0;
  if (!ParseInt(Trimmed(budgetText_), budget)) return TStatus::Fail(kBadBudget);
  // Far beyond any hero, and the GP sums of the later steps stay within their numbers.
  if (budget < -kMaxStartGP || budget > kMaxStartGP) return TStatus::Fail(kBadBudget);
  if (!summary_.canGoOn) return TStatus::Fail("Bitte zuerst Rasse, Kultur und Profession wählen.");
  // Every chosen template is read in full before anything is handed on: a template that cannot
  // be read stops here with its reason instead of giving a hero built from half a template.
  std::array<std::unique_ptr<TTyp>, 5> loaded;
  for (int slot = 0; slot <= 4; ++slot) {
    const TRKPInfo* e = Chosen(slot);
    if (!e) continue;
    loaded[slot] = std::make_unique<TTyp>();
    if (TStatus read = loaded[slot]->LoadTemplate(TemplatePath(run_.StartDir, e->datei)); !read)
      return TStatus::Fail("Die Vorlage \"" + e->datei + "\" konnte nicht gelesen werden. " + read.Reason() +
                           " Bitte den Index neu erzeugen.");
  }
  const TRKPInfo& race = *Chosen(0);
  const TRKPInfo& first = *Chosen(2);
  if (race.elf && !race.halbelf && !first.elf) ApplyElfRule(*loaded[0], *loaded[2], first.zauberart);
  if (first.name == "Magier" && race.zwerg) ApplyDwarfRule(*loaded[2]);

  wizard_.Clear();
  wizard_.rasse = std::move(loaded[0]);
  wizard_.kultur = std::move(loaded[1]);
  for (int i = 0; i < 3; ++i) wizard_.professionen[i] = std::move(loaded[2 + i]);
  wizard_.templateGP = summary_.total;
  run_.GPBudget = budget;
  weiter_ = true;
  return TStatus::Ok();
}

}  // namespace ormel
