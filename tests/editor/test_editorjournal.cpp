// The adventure journal as the editor keeps it: what its actions record (with their costs, free
// input without), the sums against the hero's AP, the journal file beside the hero file on
// saving (also under a new name), and loading a hero whose journal is missing or damaged.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/dialogs.h"
#include "base/runwide.h"
#include "base/safefile.h"
#include "editor/editormodel.h"
#include "editor/namengenerator.h"
#include "rules/enginefixture.h"
#include "rules/herofile.h"
#include "rules/journal.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

// Each test opens a hero with 1000 AP, 400 of them already spent, in a fresh editor model and then
// reads what the model's actions put into its journal. Questions are answered from a script: an
// answer is queued in dialogs before the call that asks, and TearDown fails the test if one is
// left over. File pickers return the strings in openAnswer and saveAnswer, so loading and saving
// run without a window.
class EditorJournal : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetCatalog();
    test::CatVN("V_VOZ", "Vollzauberer", 0);
    test::CatSF("SF_GROM", "Große Meditation", 0);
    // The clock is fixed before Open, because opening the hero already records the first entry.
    SetJournalClockForTests([] { return std::string("2027-01-02 10:00:00"); });
    model = std::make_unique<TEditorModel>(Catalog(), Tables(), names, dialogs, freeInput);
    model->Open(MakeHero());
  }
  void TearDown() override {
    EXPECT_TRUE(dialogs.AllAnswersUsed());
    // The clock setting outlives the fixture, so it is taken back here; otherwise later tests in
    // the same process would run with the fixed time.
    SetJournalClockForTests(nullptr);
  }
  static std::unique_ptr<theld> MakeHero() {
    auto h = std::make_unique<theld>(Catalog());
    h->ResetAttributes();
    for (int i = kMU; i <= kKK; ++i) {
      h->werte[i].base = 10;
      h->werte[i].maximum = 20;
    }
    h->name = "Alrik Alt";
    h->apGesamt = 1000;
    h->apKonto = 600;
    h->ComputeDerived();
    return h;
  }
  theld& H() { return *model->Hero(); }
  const std::vector<TJournalEntry>& E() { return model->Journal().Entries(); }
  TEditorFiles Files() {
    TEditorFiles f;
    // The pickers capture the fixture and read the answers when they are called, not when Files()
    // builds them.
    f.pickOpen = [this] { return openAnswer; };
    f.pickSave = [this](const std::string&, const std::string&) { return saveAnswer; };
    return f;
  }
  /// The sums of the journal agree with what the hero spent and was given since it began.
  void ExpectSumsAgree() {
    ASSERT_FALSE(E().empty());
    const TJournalEntry& start = E().front();
    ASSERT_TRUE(start.kind == TJournalKind::Beginn || start.kind == TJournalKind::Erschaffung);
    const TJournalSums sums = SumJournal(E());
    const TEditorView v = model->View();
    EXPECT_EQ(sums.awarded, v.apGesamt - start.from);
    // The AP spent before the journal began are no entry in it and have to be taken off: the
    // fixture's hero starts with 1000 - 600 = 400. After an award of 150 the line above compares
    // 150 with 1150 - 1000.
    EXPECT_EQ(sums.spent, v.apEingesetzt - (start.from - start.to));
  }

  test::TScriptedDialogs dialogs;
  TNamenGenerator names;
  bool freeInput = false;
  // Declared after dialogs, names and freeInput, which it is built with, so that it is destroyed
  // before them.
  std::unique_ptr<TEditorModel> model;
  test::TTempDir dir;
  std::string openAnswer, saveAnswer;
};

TEST_F(EditorJournal, EveryAwardAndSpendingIsRecordedWithItsCost) {
  ASSERT_EQ(E().size(), 1u);
  EXPECT_EQ(E()[0].kind, TJournalKind::Beginn);
  EXPECT_EQ(E()[0].from, 1000);
  EXPECT_EQ(E()[0].to, 600);

  ASSERT_TRUE(model->AddAP("150"));
  // Taken after the award, at 600 + 150 = 750, so that the later difference holds spending alone.
  const int account = H().apKonto;
  ASSERT_TRUE(model->RaiseAttribute(kMU));
  ASSERT_TRUE(model->BuyEnergy(TEnergy::LEP));
  // Losing an astral point is refused to a hero who is no spellcaster, so the advantage and the
  // recomputation come first.
  test::GiveVN(H(), "V_VOZ");
  H().ComputeDerived();
  dialogs.Answer(kResYes);  // "Sollen die ASP wirklich gesenkt werden ...?"
  ASSERT_TRUE(model->LoseAstralPoint());
  ASSERT_TRUE(model->BuyBackAstralPoint());
  test::GiveSF(H(), "SF_GROM");
  dialogs.Answer(kResOK, "3");
  ASSERT_TRUE(model->GreatMeditation());

  // The opening entry and one for each of the six actions, in the order of the calls; the indexes
  // below depend on that order.
  ASSERT_EQ(E().size(), 7u);
  EXPECT_EQ(E()[1].kind, TJournalKind::Erhalten);
  EXPECT_EQ(E()[1].awarded, 150);
  EXPECT_EQ(E()[2].kind, TJournalKind::Steigerung);
  EXPECT_EQ(E()[2].what, "MU");
  EXPECT_EQ(E()[2].from, 10);
  EXPECT_EQ(E()[2].to, 11);
  EXPECT_GT(E()[2].ap, 0);
  EXPECT_EQ(E()[3].what, "LEP");
  EXPECT_EQ(E()[4].kind, TJournalKind::AspVerlust);
  EXPECT_EQ(E()[4].ap, 0);
  EXPECT_EQ(E()[5].kind, TJournalKind::AspRueckkauf);
  EXPECT_EQ(E()[5].ap, kAspBuyBackAP);
  EXPECT_EQ(E()[6].kind, TJournalKind::Meditation);
  EXPECT_EQ(E()[6].ap, kGreatMeditationAP);
  EXPECT_EQ(JournalEntryText(E()[6]), "ASP-Bonus 0 → 3: 400 AP");
  // The lost astral point is left out of the sum since its entry carries 0 AP; the other four
  // costs must explain the whole drop of the account.
  EXPECT_EQ(account - H().apKonto, E()[2].ap + E()[3].ap + kAspBuyBackAP + kGreatMeditationAP);
  ExpectSumsAgree();
}

TEST_F(EditorJournal, FreeInputChangesAreMarkedAndCostNothing) {
  model->ToggleFreeInput();
  ASSERT_TRUE(model->TypeAttribute(kKL, "14"));
  dialogs.Answer(kResOK, "25");  // "Neues Maximum:"
  ASSERT_TRUE(model->NewMaximum(kKL));
  ASSERT_TRUE(model->TypeAPAccount("700"));
  // The opening entry and the three changes. Switching free input on records nothing itself, and
  // the loop starts at 1 to pass over the opening entry.
  ASSERT_EQ(E().size(), 4u);
  for (size_t i = 1; i < E().size(); ++i) {
    EXPECT_EQ(E()[i].kind, TJournalKind::FreieEingabe) << i;
    EXPECT_EQ(E()[i].ap, 0) << i;
  }
  EXPECT_EQ(JournalEntryText(E()[1]), "KL 10 → 14 (freie Eingabe, ohne Kosten)");
  EXPECT_EQ(E()[2].what, "Maximum KL");
  // The account moves by 100 AP here, yet the entry's cost stays 0: the change shows in from and
  // to alone.
  EXPECT_EQ(E()[3].from, 600);
  EXPECT_EQ(E()[3].to, 700);
}

TEST_F(EditorJournal, SavedBesideTheHeroWhoseFileStaysAsItWasAndCarriedToANewName) {
  ASSERT_TRUE(model->AddAP("50"));
  ASSERT_TRUE(model->RaiseAttribute(kGE));
  saveAnswer = dir.File("Alrik.he4");
  ASSERT_TRUE(model->Save(Files()));
  // The hero file holds exactly what the hero file writer writes, nothing of the journal.
  ASSERT_TRUE(SaveHero(H(), dir.File("plain.he4")));
  std::string saved, plain;
  ASSERT_TRUE(ReadRegularFile(saveAnswer, TFileKind::Hero, saved));
  ASSERT_TRUE(ReadRegularFile(dir.File("plain.he4"), TFileKind::Hero, plain));
  EXPECT_EQ(saved, plain);
  const std::string journalText = model->Journal().Text();
  std::string onDisk;
  // The journal's name is the hero file's with ".protokoll" in place of ".he4".
  ASSERT_TRUE(ReadRegularFile(dir.File("Alrik.protokoll"), TFileKind::Other, onDisk));
  EXPECT_EQ(onDisk, journalText);

  // Loaded again: the same entries; saved under a new name: the journal goes along.
  openAnswer = saveAnswer;
  ASSERT_TRUE(model->Load(Files()));
  EXPECT_EQ(model->Journal().Text(), journalText);
  ExpectSumsAgree();
  ASSERT_TRUE(model->RaiseAttribute(kGE));
  saveAnswer = dir.File("Kopie.he4");
  ASSERT_TRUE(model->Save(Files()));
  const TJournalRead copy = ReadJournal(dir.File("Kopie.protokoll"));
  EXPECT_FALSE(copy.Damaged());
  // Three entries came with the loaded file (beginning, award, first raise) and the second raise
  // is the fourth.
  EXPECT_EQ(copy.journal.Entries().size(), 4u);
  // the first file's journal is left as it was
  EXPECT_EQ(ReadJournal(dir.File("Alrik.protokoll")).journal.Text(), journalText);
}

TEST_F(EditorJournal, AMissingOrDamagedJournalNeverStopsTheHeroFromLoading) {
  auto h = MakeHero();
  h->name = "Ohne Protokoll";
  // SaveHero writes the hero file alone, which gives a hero without a journal beside it.
  ASSERT_TRUE(SaveHero(*h, dir.File("ohne.he4")));
  openAnswer = dir.File("ohne.he4");
  ASSERT_TRUE(model->Load(Files()));
  EXPECT_EQ(H().name, "Ohne Protokoll");
  ASSERT_EQ(E().size(), 1u);
  EXPECT_EQ(E()[0].kind, TJournalKind::Beginn);
  EXPECT_FALSE(PathExists(dir.File("ohne.protokoll")));  // loading writes nothing

  TJournal j;
  TJournalEntry e;
  e.kind = TJournalKind::Erhalten;
  e.awarded = 77;
  j.Add(e);
  const std::string damaged = j.Text() + "2027-01-02 10:00:00\tKauf\tkaputt\n";
  dir.WriteBytes("ohne.protokoll", damaged);
  dialogs.Answer(kResOK);  // the notice
  ASSERT_TRUE(model->Load(Files()));
  EXPECT_EQ(H().name, "Ohne Protokoll");
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  const std::string& notice = dialogs.Prompts()[0].text;
  EXPECT_NE(notice.find("ist beschädigt (1 Zeile nicht lesbar, zuerst Zeile 3)"), std::string::npos) << notice;
  EXPECT_NE(notice.find("ohne.protokoll.defekt"), std::string::npos) << notice;
  // The entry saved from the damaged file counts as the journal's start, so no new "Beginn" is
  // added to it.
  ASSERT_EQ(E().size(), 1u);  // the readable entry
  EXPECT_EQ(E()[0].awarded, 77);
  std::string aside;
  ASSERT_TRUE(ReadRegularFile(dir.File("ohne.protokoll.defekt"), TFileKind::Other, aside));
  EXPECT_EQ(aside, damaged);
  // Saving writes the readable entries; the damaged copy stays aside.
  saveAnswer = openAnswer;
  ASSERT_TRUE(model->AddAP("1"));
  ASSERT_TRUE(model->Save(Files()));
  EXPECT_FALSE(ReadJournal(dir.File("ohne.protokoll")).Damaged());
  ASSERT_TRUE(ReadRegularFile(dir.File("ohne.protokoll.defekt"), TFileKind::Other, aside));
  EXPECT_EQ(aside, damaged);
}

TEST_F(EditorJournal, AHeroFromTheWizardStartsItsJournalWithItsCreation) {
  auto h = MakeHero();
  h->generierung = true;
  h->rasseName = "Mittelländer";
  h->kulturName = "Mittelreich";
  h->professionName = "Krieger";
  h->verfuegbareGP = 110;
  // Opening a hero with generierung set also draws a name for it, and the pointer is moved away.
  // The expected text therefore takes the name from H() afterwards, not from MakeHero.
  model->Open(std::move(h));
  ASSERT_EQ(E().size(), 1u);
  EXPECT_EQ(E()[0].kind, TJournalKind::Erschaffung);
  EXPECT_EQ(JournalEntryText(E()[0]),
            H().name + ": Rasse Mittelländer, Kultur Mittelreich, Profession Krieger, GP 110");
}

}  // namespace
}  // namespace ormel
