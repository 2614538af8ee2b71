// The random walk. After every action it checks:
//  (a) the hero recomputed from scratch (lists rebuilt, derived values and costs computed anew)
//      is the hero in memory; in the editor also: saved and read back it is the same hero, and
//      its file is the same bytes on the next save;
//  (b) a raise charges exactly the price shown on its "+", and the GP account of step 2 is the
//      account recomputed from the hero;
//  (c) in the editor's talent and spell steps an action and its undo, and undo then redo, give
//      the hero back byte for byte;
//  (d) outside free input no action leaves a bought item whose prerequisite fails (in the wizard
//      with talents and spells left to step 3, as step 2 checks; in the editor fully);
//  (e) every file it saves reads back without a refusal (no value beyond what a file may hold);
//  (f) in the editor, every change of what the hero holds (beyond the personal data, which are
//      the editor's own fields) goes out as a change notice, which the windows follow;
//  (g) in the editor, the journal agrees with the hero's AP as long as free input was not used,
//      and it reads back as it was written;
//  (h) in the editor, a hero that differs from its file is marked modified, so that closing the
//      editor asks before the change is lost.
#include "walk/walk.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>

#include "base/dialogs.h"
#include "base/random.h"
#include "base/runwide.h"
#include "catalog/catalogload.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "cli/creation.h"
#include "cli/scriptdialogs.h"
#include "editor/editorlink.h"
#include "editor/editormodel.h"
#include "editor/herochanges.h"
#include "editor/journalview.h"
#include "editor/manwahlmodel.h"
#include "editor/namengenerator.h"
#include "editor/sonderfmodel.h"
#include "editor/vnteilmodel.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "rules/journal.h"
#include "wizard/creationsession.h"
#include "wizard/spellchoicemodel.h"
#include "wizard/step1model.h"
#include "wizard/step2amodel.h"
#include "wizard/step2model.h"
#include "wizard/step3model.h"
#include "wizard/step4model.h"
#include "wizard/wizardstate.h"

namespace ormel::walk {

namespace fs = std::filesystem;

namespace {

std::string Bytes(const theld& h) {
  std::string out;
  for (const std::string& line : HeroLines(h)) out += line + "\n";
  return out;
}

void Put(std::ostringstream& o, const TWert& w, bool withTemplateParts = true) {
  if (!withTemplateParts) {
    o << w.base << ' ' << w.current << ' ' << w.minimum << ' ' << w.maximum << ' ' << w.modifier << ' ' << w.purchased
      << ' ' << w.bonus << '\n';
    return;
  }
  o << w.base << ' ' << w.current << ' ' << w.profession << ' ' << w.culture << ' ' << w.race << ' ' << w.minimum << ' '
    << w.maximum << ' ' << w.modifier << ' ' << w.purchased << ' ' << w.bonus << '\n';
}

// A derived ID list as a set: the lists are looked up by prefix, their order means nothing (a
// container sorted for its window keeps the list of its old order).
std::string AsSet(const std::string& list) {
  std::vector<std::string> ids;
  std::string id;
  std::istringstream in(list);
  while (std::getline(in, id, ',')) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  std::string out;
  for (const std::string& i : ids) out += i + ",";
  return out;
}

// Everything derived that the file does not hold, and the values it does, one line each.
std::string Fingerprint(const theld& h) {
  std::ostringstream o;
  for (int i = 0; i < kWertCount; ++i) {
    o << kWertCodes[i] << ": ";
    Put(o, h.werte[i]);
  }
  o << "vnliste " << AsSet(h.vnliste) << "\nsfliste " << AsSet(h.sfliste) << "\ntalentliste " << AsSet(h.talentliste)
    << "\nmarkenliste " << AsSet(h.markenliste) << "\nzauberliste " << AsSet(h.zauberliste) << "\ngegenelemente "
    << h.gegenelemente << "\nzauberart " << h.zauberart << "\nausweichen " << h.ausweichen << "\nstufe " << h.stufe
    << "\ngpKonto " << h.gpKonto << '\n';
  for (const TTalent& t : h.talente.As<TTalent>()) {
    o << "talent " << t.id << ' ' << t.column << ' ' << t.costFactor1 << ' ' << t.costFactor2 << ' ' << t.active
      << ": ";
    // What the templates gave a talent or spell is bookkeeping of the creation steps: the file does
    // not hold it, and nothing after creation reads it.
    Put(o, t.value, false);
  }
  for (const TZauber& z : h.zauber.As<TZauber>()) {
    o << "zauber " << z.id << ' ' << z.representation << ' ' << z.column << ' ' << z.costFactor1 << ' ' << z.costFactor2
      << ' ' << z.active << ": ";
    Put(o, z.value, false);
  }
  for (const TSF& s : h.sf.As<TSF>()) o << "sf " << s.id << ' ' << s.detail1 << ' ' << s.satisfied << '\n';
  return o.str();
}

// The lines of a hero file in sorted order: what the hero holds, whatever order a window that
// shows a list sorts it into.
std::string SortedLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// The first line in which two texts differ, both ways.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  std::string l1, l2;
  for (int n = 1;; ++n) {
    const bool m1 = static_cast<bool>(std::getline(x, l1));
    const bool m2 = static_cast<bool>(std::getline(y, l2));
    if (!m1 && !m2) return "(no difference)";
    if (!m1) l1 = "(end)";
    if (!m2) l2 = "(end)";
    if (l1 != l2) return "line " + std::to_string(n) + ":\n    before: " + l1 + "\n    after:  " + l2;
  }
}

double Number(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  try {
    return std::stod(text);
  } catch (...) {
    return -1;
  }
}

std::string SFKeyList(theld& h) {
  std::string out;
  for (const TSF* s : UnmetBoughtSF(h)) out += s->id + "[" + s->detail1 + "],";
  return out;
}

enum class TPhase { Step2, Talents, Editor, Over };

// One played walk: the models as the windows hold them, on one hero.
// The editor as its satellites' models see it, as the editor's window is to them: its hero, its
// journal and the change notice they raise.
class TWalkEditorLink : public IEditorLink {
 public:
  std::unique_ptr<TEditorModel>* editor = nullptr;
  THeroChanges changes;
  theld* Hero() override { return *editor ? (*editor)->Hero() : nullptr; }
  THeroChanges* Changes() override { return &changes; }
  TJournal* Journal() override { return *editor && (*editor)->Hero() ? &(*editor)->Journal() : nullptr; }
};

class TWalker {
 public:
  TWalker(uint32_t seed, const std::string& startDir)
      : seed_(seed), startDir_(startDir), dialogs_(cli::TScriptDialogs::Random()) {}
  ~TWalker() { Wizard().Clear(); }

  TOutcome Run(const std::vector<TAction>& actions) {
    SeedRandom(seed_);
    Wizard().Clear();
    // A walk saves and loads only its own file.
    std::error_code ignored;
    fs::remove(startDir_ + "/helden/walk.he4", ignored);
    names_.Load(DataPath("daten\\namen.dat")).Ignore();
    if (!Begin()) {
      out_.steps.push_back("start: " + startText_);
      return out_;  // no hero to walk with (a combination the steps refuse): nothing to check
    }
    out_.steps.push_back("start: " + startText_);
    if (!Check(-1)) return out_;
    for (size_t i = 0; i < actions.size() && phase_ != TPhase::Over; ++i) {
      what_.clear();
      Act(actions[i]);
      out_.steps.push_back(what_);
      ++out_.played;
      if (!Check(static_cast<int>(i))) return out_;
    }
    return out_;
  }

 private:
  theld* Hero() const {
    if (phase_ == TPhase::Editor) return editor_ ? editor_->Hero() : nullptr;
    return Wizard().held.get();
  }
  int Below(uint32_t n, uint32_t pick) const { return n == 0 ? -1 : static_cast<int>(pick % n); }

  bool Fail(int at, const std::string& why) {
    out_.ok = false;
    out_.failedAt = at;
    out_.failure = why;
    return false;
  }

  // ---------------------------------------------------------------------------------------------
  // Starts

  bool Begin() {
    const uint32_t start = seed_ % 3;
    if (start == 0) return BeginWizard();
    if (start == 1) {
      std::vector<std::string> files;
      for (const auto& e : fs::directory_iterator(startDir_ + "/helden"))
        if (e.path().extension() == ".he4") files.push_back(e.path().string());
      std::sort(files.begin(), files.end());
      if (files.empty()) return false;
      const std::string path = files[RandomBelow(static_cast<int>(files.size()))];
      TResult<TLoadedHero> loaded = ReadHeroFile(Catalog(), path);
      if (!loaded) return Fail(-1, "the sample hero " + path + " cannot be read: " + loaded.Reason());
      startText_ = "sample hero " + fs::path(path).filename().string();
      OpenEditor(std::move(loaded.Value().hero), loaded.Value().skipped, path);
      return true;
    }
    TResult<cli::TCreated> made = cli::CreateAtRandom(cli::TRandomWishes{});
    if (!made) return Fail(-1, "the random generator made no hero: " + made.Reason());
    startText_ = "random hero";
    OpenEditor(std::move(made.Value().hero), {}, {});
    return true;
  }

  void OpenEditor(std::unique_ptr<theld> hero, std::vector<std::string> skipped, const std::string& path) {
    editor_ = std::make_unique<TEditorModel>(Catalog(), Tables(), names_, dialogs_, freeInput_);
    editor_->SetChanges(&link_.changes);
    editor_->Open(std::move(hero), std::move(skipped), path);
    phase_ = TPhase::Editor;
    startBytes_.clear();
    announcedBytes_.clear();
  }

  // The creation as the windows run it: the session of the steps, on the talent models the walk
  // keeps for the editor afterwards.
  bool BeginWizard() {
    startText_ = "wizard";
    step3_ = std::make_unique<TStep3Model>(Catalog(), dialogs_, freeInput_);
    step4_ = std::make_unique<TStep4Model>(dialogs_, freeInput_, step3_->Spending());
    maneuvers_ = std::make_unique<TManwahlModel>(Catalog(), dialogs_, freeInput_);
    LinkSatellites();
    session_ = std::make_unique<TCreationSession>(Catalog(), Tables(), Wizard(), RunWide(), dialogs_);
    session_->UseTalentModels(*step3_, *step4_);
    for (int attempt = 0; attempt < 50; ++attempt) {
      if (!session_->Begin()) return Fail(-1, "step 1 does not open");
      TStep1Model& step1 = session_->Step1();
      bool picked = true;
      for (TStep1Kind kind : {TStep1Kind::Rasse, TStep1Kind::Kultur, TStep1Kind::Profession}) {
        step1.ChooseKind(kind);
        if (step1.Entries().empty() || !step1.Pick(RandomBelow(static_cast<int>(step1.Entries().size())))) {
          picked = false;
          break;
        }
      }
      if (!picked) continue;
      step1.SetBudgetText("110");
      if (!session_->LeaveStep1()) continue;
      TStep2aModel& step2a = session_->Step2a();
      bool done = true;
      for (int guard = 0; !step2a.Fertig(); ++guard) {
        const size_t lines = step2a.AlternativeLines().size();
        if (lines == 0 || guard > 2000) {
          done = false;
          break;
        }
        const int value = step2a.ValuesVisible() && !step2a.Values().empty()
                              ? RandomBelow(static_cast<int>(step2a.Values().size()))
                              : 0;
        if (!step2a.Pick(RandomBelow(static_cast<int>(lines)), value)) {
          done = false;
          break;
        }
      }
      if (!done) continue;
      if (!session_->LeaveStep2a()) continue;
      step2_ = &session_->Step2();
      phase_ = TPhase::Step2;
      return true;
    }
    return false;
  }

  // ---------------------------------------------------------------------------------------------
  // Actions

  void Act(const TAction& x) {
    switch (phase_) {
      case TPhase::Step2:
        return ActStep2(x);
      case TPhase::Talents:
        return ActTalents(x);
      case TPhase::Editor:
        return ActEditor(x);
      case TPhase::Over:
        return;
    }
  }

  void Did(const std::string& what, const TStatus& s) { what_ = what + (s ? "" : " (refused: " + s.Reason() + ")"); }

  void ActStep2(const TAction& x) {
    TStep2Model& m = *step2_;
    switch (x.kind % 12) {
      case 0:
      case 1: {
        m.ShowPanel(TStep2Panel::Basis);
        const int a = Below(9, x.a);
        const bool up = x.kind % 12 == 0;
        Did(std::string("step 2: ") + (up ? "raise " : "lower ") + kWertCodes[a], up ? m.Raise(a) : m.Lower(a));
        return;
      }
      case 2: {
        m.ShowPanel(TStep2Panel::VorNach);
        m.ShowDisadvantages(x.b % 2 == 1);
        const int row = Below(m.VNOffer().size(), x.a);
        if (row < 0) return Did("step 2: nothing to buy", TStatus::Ok());
        const std::string text = m.VNOffer()[row].text;
        Did("step 2: buy " + std::string(x.b % 2 ? "disadvantage " : "advantage ") + text, m.BuyVN(row));
        return;
      }
      case 3:
      case 4:
      case 5:
      case 6: {
        m.ShowPanel(TStep2Panel::VorNach);
        const int row = Below(m.VNHeld().size(), x.a);
        if (row < 0) return Did("step 2: no advantage held", TStatus::Ok());
        m.SelectVN(row);
        const std::string text = m.VNHeld()[row].text;
        const int k = x.kind % 12;
        if (k == 3) return Did("step 2: + on " + text, m.RaiseVN());
        if (k == 4) return Did("step 2: - on " + text, m.LowerVN());
        if (k == 5) return Did("step 2: drop " + text, m.DropVN());
        return Did("step 2: upgrade " + text, m.UpgradeVN());
      }
      case 7:
      case 8: {
        m.ShowPanel(TStep2Panel::SonderF);
        static const char kGroups[] = {'A', 'K', 'O', 'D', 'M', 'R'};
        m.ShowGroup(kGroups[x.b % 6]);
        const int row = Below(m.SFOffer().size(), x.a);
        if (row < 0) return Did("step 2: no special ability offered", TStatus::Ok());
        const std::string text = m.SFOffer()[row].text;
        return Did("step 2: buy " + text, m.BuySF(row));
      }
      case 9: {
        m.ShowPanel(TStep2Panel::SonderF);
        const int row = Below(m.SFHeld().size(), x.a);
        if (row < 0) return Did("step 2: no special ability held", TStatus::Ok());
        m.SelectSF(row);
        const std::string text = m.SFHeld()[row].text;
        return Did("step 2: drop " + text, m.DropSF());
      }
      case 10:
        return Did("step 2: minimum", m.SetMinimum());
      default: {
        // Going on needs the account at 0: the walk spends or gives back what is left first.
        m.ShowPanel(TStep2Panel::Basis);
        for (int guard = 0; guard < 400 && m.RestGP() != 0; ++guard) {
          const bool up = m.RestGP() > 0;
          std::vector<int> can;
          for (int a = kMU; a <= kSO; ++a)
            if (up ? m.Basis().attributes[a].plus : m.Basis().attributes[a].minus) can.push_back(a);
          if (can.empty()) break;
          (up ? m.Raise(can[x.a % can.size()]) : m.Lower(can[x.a % can.size()])).Ignore();
        }
        const TStatus s = session_->LeaveStep2();
        Did("step 2: Weiter zur Talentverteilung", s);
        if (s) {
          step2_ = nullptr;
          withStep4_ = session_->WithStep4();
          phase_ = TPhase::Talents;
        }
        return;
      }
    }
  }

  // The talent in the group at this place, scrolled into view; its row or -1.
  int TalentRow(TStep3Model& m, uint32_t group, uint32_t pick) {
    m.ChooseGroup(kStep3Groups[group % kStep3Groups.size()]);
    const int count = static_cast<int>(m.GroupTalents().size());
    if (count == 0) return -1;
    const int index = static_cast<int>(pick % count);
    m.Scroll(std::min(index, m.View().scrollMax));
    const int row = index - m.ScrollOffset();
    return row >= 0 && row < kTalentRows && m.TalentAt(row) ? row : -1;
  }
  int SpellRow(TStep4Model& m, uint32_t pick) {
    const int count = m.Hero() ? m.Hero()->zauber.count() : 0;
    if (count == 0) return -1;
    const int index = static_cast<int>(pick % count);
    m.Scroll(std::min(index, m.View().scrollMax));
    const int row = index - m.ScrollOffset();
    return row >= 0 && row < kTalentRows && m.SpellAt(row) ? row : -1;
  }

  // The points of the current account: talent points during creation, AP afterwards.
  double Account() const {
    const theld& h = *Hero();
    return phase_ == TPhase::Talents ? h.restGP + h.wissensGP : h.apKonto;
  }

  // A raise or lower of a talent (step 3) or spell (step 4) with the price check, and in the
  // editor with the undo and redo check.
  void StepRaise(bool spell, bool up, const TAction& x) {
    const bool creation = phase_ == TPhase::Talents;
    if (!creation) {
      step3_->ShowAP(*Hero());
      step4_->ShowAP(*Hero());
    }
    int row = spell ? SpellRow(*step4_, x.a) : TalentRow(*step3_, x.b, x.a);
    if (row < 0) return Did(std::string("no ") + (spell ? "spell" : "talent") + " there", TStatus::Ok());
    const std::string name = spell ? step4_->SpellAt(row)->name : step3_->TalentAt(row)->name;
    const std::string shown = spell ? step4_->View().rows[row].cost : step3_->View().rows[row].cost;
    const double before = Account();
    const std::string bytes = Bytes(*Hero());
    const TStatus s =
        spell ? (up ? step4_->Raise(row) : step4_->Lower(row)) : (up ? step3_->Raise(row) : step3_->Lower(row));
    Did(std::string(creation ? "creation" : "editor") + (spell ? " step 4: " : " step 3: ") + (up ? "+ " : "- ") +
            name + " (shown " + shown + ")",
        s);
    if (!s) return;
    if (up && std::abs(before - Account() - Number(shown)) > 1e-6 && Bytes(*Hero()) != bytes)
      pending_ = "the raise charged " + std::to_string(before - Account()) + " where its \"+\" showed " + shown;
    if (creation || !pending_.empty()) return;
    CheckUndoRedo(spell, bytes);
  }

  // (c) in the editor: undo gives back the hero as it was before the action, redo the hero after it.
  void CheckUndoRedo(bool spell, const std::string& bytes) {
    const std::string after = Bytes(*Hero());
    if (after == bytes) return;
    const TStatus undone = spell ? step4_->Undo() : step3_->Undo();
    if (!undone) {
      pending_ = "undo after the action was refused: " + undone.Reason();
      return;
    }
    if (Bytes(*Hero()) != bytes) {
      pending_ = "undo does not give the hero back: " + FirstDifference(bytes, Bytes(*Hero()));
      return;
    }
    const TStatus redone = spell ? step4_->Redo() : step3_->Redo();
    if (!redone || Bytes(*Hero()) != after)
      pending_ = "redo does not give the hero after the action: " +
                 (redone ? FirstDifference(after, Bytes(*Hero())) : redone.Reason());
  }

  // "Zauber hinzufügen" beside step 4: a spell of the choice in one of its offered
  // representations; or a spell taken out with "entfernen".
  void AddOrRemoveSpell(const TAction& x) {
    if (phase_ == TPhase::Editor) step4_->ShowAP(*Hero());
    const std::string bytes = Bytes(*Hero());
    if (x.b % 3 == 0) {
      const int row = SpellRow(*step4_, x.a);
      if (row < 0) return Did("step 4: no spell to remove", TStatus::Ok());
      const std::string name = step4_->SpellAt(row)->name;
      const TStatus s = step4_->Remove(row);
      Did("step 4: remove " + name, s);
      if (s && phase_ == TPhase::Editor) CheckUndoRedo(true, bytes);
      return;
    }
    TSpellChoiceModel choice(Catalog(), Tables(), dialogs_);
    choice.Show(Hero());
    const int spell = Below(choice.Spells().size(), x.a);
    if (spell < 0) return Did("step 4: no spell to add", TStatus::Ok());
    choice.Select(spell);
    const int rep = Below(choice.RepresentationLines().size(), x.b / 3);
    const std::string text = choice.SpellLines()[spell] + (rep < 0 ? "" : " " + choice.RepresentationLines()[rep]);
    if (rep < 0) return Did("step 4: " + text + " has no representation left", TStatus::Ok());
    choice.SelectRepresentation(rep);
    TResult<TZauber*> added = choice.Choose(*Hero());
    if (!added) return Did("step 4: add " + text, added.Status());
    const TStatus s = step4_->Added(added.Value());
    Did("step 4: add " + text, s);
    if (s && phase_ == TPhase::Editor) CheckUndoRedo(true, bytes);
  }

  void ActTalents(const TAction& x) {
    switch (x.kind % 10) {
      case 0:
      case 1:
      case 2:
      case 3:
        return StepRaise(false, x.kind % 10 != 3, x);
      case 4:
      case 5:
        if (!withStep4_) return Did("no step 4", TStatus::Ok());
        return StepRaise(true, x.kind % 10 != 5 || x.b % 2, x);
      case 6:
        if (!withStep4_) return Did("no step 4", TStatus::Ok());
        return AddOrRemoveSpell(x);
      case 7: {
        const std::vector<TPurchaseLine> offers = maneuvers_->Offers(*Hero());
        const int i = Below(offers.size(), x.a);
        if (i < 0) return Did("creation: no maneuver offered", TStatus::Ok());
        return Did("creation: maneuver " + offers[i].text, maneuvers_->Buy(*Hero(), i));
      }
      default: {
        const TStatus s = session_->Finish();
        Did("Fertigstellen", s);
        if (s && step3_->Fertig() && session_->MayCloseTalents())
          if (std::unique_ptr<theld> hero = session_->CloseTalents()) OpenEditor(std::move(hero), {}, {});
        return;
      }
    }
  }

  void EnsureEditorSteps() {
    if (!step3_) {
      step3_ = std::make_unique<TStep3Model>(Catalog(), dialogs_, freeInput_);
      step4_ = std::make_unique<TStep4Model>(dialogs_, freeInput_, step3_->Spending());
    }
    if (!maneuvers_) maneuvers_ = std::make_unique<TManwahlModel>(Catalog(), dialogs_, freeInput_);
    if (!specab_) {
      specab_ = std::make_unique<TSonderfModel>(Catalog(), dialogs_, freeInput_);
      specab_->SetPurchaseMode(true);
      vnparts_ = std::make_unique<TVnteilModel>(Catalog(), dialogs_, freeInput_);
    }
    LinkSatellites();
  }

  // The satellites record in the editor's journal and raise its change notice, as beside the
  // editor's window.
  void LinkSatellites() {
    link_.editor = &editor_;
    if (step3_) step3_->SetEditor(&link_);
    if (step4_) step4_->SetEditor(&link_);
    if (maneuvers_) maneuvers_->SetEditor(&link_);
    if (specab_) specab_->SetEditor(&link_);
    if (vnparts_) vnparts_->SetEditor(&link_);
  }

  void ActEditor(const TAction& x) {
    EnsureEditorSteps();
    TEditorModel& e = *editor_;
    theld& h = *e.Hero();
    switch (x.kind % 24) {
      case 0:
        return Did("editor: AP " + std::to_string(x.b % 1500), e.AddAP(std::to_string(x.b % 1500)));
      case 1: {
        const int a = Below(8, x.a);
        const double cost = e.View().attributes[a].cost;
        const int before = h.apKonto;
        const bool plus = e.View().attributes[a].plus;
        const TStatus s = e.RaiseAttribute(a);
        Did(std::string("editor: + ") + kWertCodes[a], s);
        if (s && plus && !e.FreeInput() && before - h.apKonto != static_cast<int>(std::ceil(cost - 1e-9)) &&
            before != h.apKonto)
          pending_ = "the attribute raise charged " + std::to_string(before - h.apKonto) + " AP for a price of " +
                     std::to_string(cost);
        return;
      }
      case 2: {
        const TEnergy energy = static_cast<TEnergy>(x.a % 3);
        return Did("editor: energy " + std::to_string(x.a % 3), e.BuyEnergy(energy));
      }
      case 3:
        return Did("editor: lose an astral point", e.LoseAstralPoint());
      case 4:
        return Did("editor: buy back an astral point", e.BuyBackAstralPoint());
      case 5:
        return Did("editor: great meditation", e.GreatMeditation());
      case 6:
      case 7:
      case 8:
        return StepRaise(false, x.kind % 24 != 8, x);
      case 9:
        return StepRaise(true, x.b % 3 != 0, x);
      case 10:
        return AddOrRemoveSpell(x);
      case 11: {
        step3_->ShowAP(h);
        if (x.a % 2)
          step3_->ToggleSpecial();
        else
          step3_->ToggleSelfStudy();
        step4_->ShowAP(h);
        if (x.b % 2)
          step4_->ToggleSpecial();
        else
          step4_->ToggleSelfStudy();
        return Did(
            "editor: raise modes " + std::to_string(step3_->RaiseMode()) + "/" + std::to_string(step4_->RaiseMode()),
            TStatus::Ok());
      }
      case 12: {
        specab_->Shown();
        static const char kLetters[] = {'A', 'K', 'O', 'D', 'M', 'R'};
        specab_->ChooseCategory(kLetters[x.b % 6]);
        const std::vector<TPurchaseLine> offers = specab_->Offers(h);
        const int i = Below(offers.size(), x.a);
        if (i < 0) return Did("editor: no special ability offered", TStatus::Ok());
        return Did("editor: buy " + offers[i].text, specab_->Buy(h, i));
      }
      case 13: {
        vnparts_->ShowAdvantages(x.b % 2 == 0);
        const std::vector<TPurchaseLine> offers = vnparts_->Offers(h);
        const int i = Below(offers.size(), x.a);
        if (i < 0) return Did("editor: no advantage offered", TStatus::Ok());
        return Did("editor: add " + offers[i].text, vnparts_->Add(h, i));
      }
      case 14: {
        vnparts_->ShowAdvantages(false);
        const std::vector<TPurchaseLine> owned = vnparts_->Owned(h);
        const int i = Below(owned.size(), x.a);
        if (i < 0 || !vnparts_->LowerEnabled(h, i)) return Did("editor: no bad trait to lower", TStatus::Ok());
        return Did("editor: lower " + owned[i].text, vnparts_->LowerBadTrait(h, i));
      }
      case 15: {
        const std::vector<TPurchaseLine> offers = maneuvers_->Offers(h);
        const int i = Below(offers.size(), x.a);
        if (i < 0) return Did("editor: no maneuver offered", TStatus::Ok());
        // (b) a maneuver costs the AP its line shows
        const std::string text = offers[i].text;
        const size_t open = text.rfind('(');
        const int shown = open == std::string::npos ? -1 : static_cast<int>(Number(text.substr(open + 1)));
        const int before = h.apKonto;
        const TStatus s = maneuvers_->Buy(h, i);
        Did("editor: maneuver " + text, s);
        if (s && !e.FreeInput() && before - h.apKonto != shown)
          pending_ = "the maneuver cost " + std::to_string(before - h.apKonto) + " AP where its line showed " + text;
        return;
      }
      case 16: {
        // Removing needs free input in the purchase dialogs.
        if (!e.FreeInput()) return Did("editor: remove (not in free input)", TStatus::Ok());
        switch (x.b % 3) {
          case 0: {
            const int i = Below(specab_->Owned(h).size(), x.a);
            return i < 0 ? Did("editor: nothing to remove", TStatus::Ok())
                         : Did("editor: remove special ability " + std::to_string(i), specab_->Remove(h, i));
          }
          case 1: {
            const int i = Below(vnparts_->Owned(h).size(), x.a);
            return i < 0 ? Did("editor: nothing to remove", TStatus::Ok())
                         : Did("editor: remove advantage " + std::to_string(i), vnparts_->Remove(h, i));
          }
          default: {
            const int i = Below(maneuvers_->Owned(h).size(), x.a);
            return i < 0 || !maneuvers_->DeleteEnabled(h, i)
                       ? Did("editor: nothing to remove", TStatus::Ok())
                       : Did("editor: remove maneuver " + std::to_string(i), maneuvers_->Remove(h, i));
          }
        }
      }
      case 17:
        // Free input is rare and short: it is switched off again by the next one.
        if (x.a % 4 != 0 && !e.FreeInput()) return Did("editor: (free input stays off)", TStatus::Ok());
        e.ToggleFreeInput();
        return Did(std::string("editor: free input ") + (e.FreeInput() ? "on" : "off"), TStatus::Ok());
      case 18: {
        if (!e.FreeInput()) return Did("editor: type (not in free input)", TStatus::Ok());
        const int a = Below(8, x.a);
        return Did(std::string("editor: type ") + kWertCodes[a] + " " + std::to_string(8 + x.b % 12),
                   e.TypeAttribute(a, std::to_string(8 + x.b % 12)));
      }
      case 19: {
        // The personal data are the editor's own fields, which mark the hero modified as they are
        // typed; no window beside the editor shows them, so no change notice goes out for them.
        personal_ = true;
        switch (x.a % 8) {
          case 0:
            return Did("editor: name", e.SetName("Walk " + std::to_string(x.b % 100)));
          case 1:
            return Did("editor: sex", e.ToggleSex());
          case 2:
            return Did("editor: birthday", e.RollBirthday());
          case 3:
            return Did("editor: hair", e.RollHair());
          case 4:
            return Did("editor: height", e.RollHeight());
          case 5:
            return Did("editor: title", e.SetTitle(x.b % 2 ? "Ritter" : ""));
          case 6:
            return Did("editor: remarks", e.SetRemarks({"Notiz " + std::to_string(x.b % 10)}));
          default:
            return Did("editor: draw name", e.DrawName());
        }
      }
      case 20:
      case 21: {
        const std::string path = startDir_ + "/helden/walk.he4";
        TEditorFiles files;
        files.pickSave = [path](const std::string&, const std::string&) { return path; };
        files.pickOpen = [path]() { return path; };
        if (x.kind % 24 == 20) return Did("editor: save", e.Save(files));
        if (!fs::exists(path)) return Did("editor: load (nothing saved yet)", TStatus::Ok());
        // Another hero comes in: the talent steps start anew on it (the windows are redrawn on
        // it, not told of a change).
        personal_ = true;
        const TStatus s = e.Load(files);
        unmetKnown_ = false;
        step3_.reset();
        step4_.reset();
        EnsureEditorSteps();
        return Did("editor: load", s);
      }
      default: {
        step3_->ShowAP(h);
        step4_->ShowAP(h);
        const bool undo = x.a % 2 == 0;
        const bool spell = x.b % 2 == 1;
        TStatus s = spell ? (undo ? step4_->Undo() : step4_->Redo()) : (undo ? step3_->Undo() : step3_->Redo());
        return Did(std::string("editor: ") + (spell ? "step 4 " : "step 3 ") + (undo ? "undo" : "redo"), s);
      }
    }
  }

  // ---------------------------------------------------------------------------------------------
  // Invariants

  bool Check(int at) {
    theld* hero = Hero();
    if (!hero) return Fail(at, "no hero");
    theld& h = *hero;
    if (!pending_.empty()) return Fail(at, pending_);
    if (phase_ == TPhase::Step2) {
      // (b) the account shown is the account recomputed from the hero
      const int shown = step2_->RestGP();
      if (shown != h.GPBalance())
        return Fail(at, "step 2 shows " + std::to_string(shown) + " GP left, the hero's account is " +
                            std::to_string(h.gpKonto));
    }
    // (a) in memory: rebuilding the lists and computing everything anew changes nothing
    const std::string before = Fingerprint(h);
    const std::string bytes = Bytes(h);
    h.RebuildLists();
    h.ComputeDerived();
    if (phase_ == TPhase::Step2) h.GPBalance();
    const std::string after = Fingerprint(h);
    if (after != before) return Fail(at, "the hero recomputed from scratch differs: " + FirstDifference(before, after));
    if (Bytes(h) != bytes) return Fail(at, "recomputing changes the file: " + FirstDifference(bytes, Bytes(h)));
    // (d) no bought item loses its prerequisite; what free input bought on purpose stays as it is
    if (freeInput_) unmetKnown_ = false;
    if (!freeInput_) {
      if (phase_ != TPhase::Editor) {
        const TStep2Failing failing = ItemsLosingPrerequisites(h);
        if (!failing.vns.empty() || !failing.sfs.empty())
          return Fail(at, "a bought item's prerequisite fails: " +
                              (failing.vns.empty() ? failing.sfs[0]->id : failing.vns[0]->id));
      } else {
        const std::string unmet = SFKeyList(h);
        if (!unmetKnown_) {
          unmet_ = unmet;
          unmetKnown_ = true;
        }
        for (const TSF* s : UnmetBoughtSF(h))
          if (unmet_.find(s->id + "[" + s->detail1 + "],") == std::string::npos)
            return Fail(at, "the bought special ability " + s->id + " lost its prerequisite");
      }
    }
    if (phase_ != TPhase::Editor) return true;
    // (f) a change of the hero was announced: every window beside the editor follows the notice
    const std::string held = SortedLines(bytes);
    if (!announcedBytes_.empty() && held != announcedBytes_ && notices_ == noticesSeen_ && !personal_)
      return Fail(at, "the hero changed without a change notice: " + FirstDifference(announcedBytes_, held));
    announcedBytes_ = held;
    personal_ = false;
    // (h) a hero that differs from its file is marked modified, so that closing asks before the
    // change is lost
    if (!editor_->Modified()) {
      if (editor_->FilePath() != unchangedPath_) {
        unchangedPath_ = editor_->FilePath();
        unchangedLines_ = held;
      } else if (!unchangedPath_.empty() && held != unchangedLines_) {
        return Fail(
            at, "the hero differs from its file but is not marked modified: " + FirstDifference(unchangedLines_, held));
      }
    } else {
      unchangedPath_.clear();
    }
    noticesSeen_ = notices_;
    // (g) the journal agrees with the hero's AP as long as nothing was bought in free input mode,
    // and reads back as it was written
    if (editor_->FreeInput()) freeUsed_ = true;
    const TJournalPanel panel = JournalPanel(editor_->Journal(), 0, h);
    if (!freeUsed_ && !panel.agrees) return Fail(at, "the journal disagrees with the hero: " + panel.balance);
    const std::string journal = editor_->Journal().Text();
    const TJournalRead journalBack = ParseJournal(journal);
    if (journalBack.Damaged() || journalBack.journal.Text() != journal)
      return Fail(at, "the journal does not read back as it was written");
    // (a) and (e) saved and read back: the same hero, the same bytes on the next save
    const std::string path = startDir_ + "/walk-check.he4";
    if (TStatus s = SaveHero(h, path); !s) return Fail(at, "saving fails: " + s.Reason());
    theld back{Catalog()};
    THeroLoadInfo info;
    if (TStatus s = LoadHero(back, path, &info); !s)
      return Fail(at, "the saved hero cannot be read back: " + s.Reason());
    if (!info.skipped.empty()) return Fail(at, "reading back skips " + info.skipped[0]);
    if (Bytes(back) != bytes)
      return Fail(at, "the hero read back saves other bytes: " + FirstDifference(bytes, Bytes(back)));
    const std::string readBack = Fingerprint(back);
    if (readBack != after) return Fail(at, "the hero read back differs: " + FirstDifference(after, readBack));
    return true;
  }

  uint32_t seed_;
  std::string startDir_;
  cli::TScriptDialogs dialogs_;
  TNamenGenerator names_;
  bool freeInput_ = false;
  TPhase phase_ = TPhase::Over;
  TStep2Model* step2_ = nullptr;  ///< the session's, while the walk is in step 2
  std::unique_ptr<TStep3Model> step3_;
  std::unique_ptr<TStep4Model> step4_;
  std::unique_ptr<TManwahlModel> maneuvers_;
  std::unique_ptr<TSonderfModel> specab_;
  std::unique_ptr<TVnteilModel> vnparts_;
  std::unique_ptr<TEditorModel> editor_;
  TWalkEditorLink link_;
  // As the editor's window follows the notice: the hero is marked modified.
  THeroChanges::TFollowing following_ = link_.changes.Follow([this] {
    ++notices_;
    if (editor_ && editor_->Hero()) editor_->SetModified(true);
  });
  int notices_ = 0;
  int noticesSeen_ = 0;
  std::string announcedBytes_;
  bool personal_ = false;       ///< the last action set personal data or loaded another hero
  std::string unchangedPath_;   ///< the file of the hero while it is not marked modified
  std::string unchangedLines_;  ///< what it held then
  bool freeUsed_ = false;
  std::unique_ptr<TCreationSession> session_;  ///< the creation, when the walk begins in the wizard
  bool withStep4_ = false;
  std::string startText_;
  std::string startBytes_;
  std::string what_;
  std::string pending_;
  std::string unmet_;
  bool unmetKnown_ = false;
  TOutcome out_;
};

}  // namespace

std::vector<TAction> DrawActions(uint32_t seed, int count) {
  std::mt19937 rng(seed * 2654435761u + 17u);
  std::vector<TAction> out(static_cast<size_t>(count));
  for (TAction& a : out) {
    a.kind = rng();
    a.a = rng();
    a.b = rng();
  }
  return out;
}

TStart StartOf(uint32_t seed) { return static_cast<TStart>(seed % 3); }

TOutcome Play(uint32_t seed, const std::vector<TAction>& actions, const std::string& startDir) {
  TWalker walker(seed, startDir);
  return walker.Run(actions);
}

std::vector<TAction> Shrink(uint32_t seed, std::vector<TAction> actions, const std::string& startDir) {
  TOutcome first = Play(seed, actions, startDir);
  if (first.ok) return actions;
  // Nothing after the failing action matters.
  if (first.failedAt >= 0) actions.resize(static_cast<size_t>(first.failedAt) + 1);
  for (size_t chunk = std::max<size_t>(actions.size() / 2, 1); chunk >= 1; chunk /= 2) {
    for (size_t at = 0; at + chunk <= actions.size();) {
      std::vector<TAction> shorter(actions.begin(), actions.begin() + static_cast<std::ptrdiff_t>(at));
      shorter.insert(shorter.end(), actions.begin() + static_cast<std::ptrdiff_t>(at + chunk), actions.end());
      const TOutcome o = Play(seed, shorter, startDir);
      if (!o.ok) {
        actions = std::move(shorter);
        if (o.failedAt >= 0 && static_cast<size_t>(o.failedAt) + 1 < actions.size())
          actions.resize(static_cast<size_t>(o.failedAt) + 1);
      } else {
        at += chunk;
      }
    }
    if (chunk == 1) break;
  }
  return actions;
}

std::string Report(uint32_t seed, const std::vector<TAction>& shrunk, const std::string& startDir) {
  const TOutcome o = Play(seed, shrunk, startDir);
  std::ostringstream r;
  r << "walk seed " << seed << " fails after " << shrunk.size() << " action(s):\n";
  for (size_t i = 0; i < o.steps.size(); ++i) {
    r << "  " << (i == 0 ? std::string("start") : std::to_string(i)) << ". " << o.steps[i];
    if (i > 0 && i - 1 < shrunk.size())
      r << "   {" << shrunk[i - 1].kind << ", " << shrunk[i - 1].a << ", " << shrunk[i - 1].b << "}";
    r << "\n";
  }
  r << "  broken: " << (o.ok ? std::string("(passes when played again)") : o.failure) << "\n";
  return r.str();
}

}  // namespace ormel::walk
