// The talents and spells windows beside the editor write their raises into the hero's journal;
// "<<UNDO" takes the entry out again and "REDO>>" puts it back.
#include <gtest/gtest.h>

#include "editor/editorlink.h"
#include "rules/costs.h"
#include "rules/journal.h"
#include "wizard/talentfixture.h"

namespace ormel {
namespace {

// The editor as the satellites see it, with a journal of its own.
class TJournalLink : public IEditorLink {
 public:
  explicit TJournalLink(theld& hero) : hero_(hero) {}
  theld* Hero() override { return &hero_; }
  TJournal* Journal() override { return &journal; }
  TJournal journal;

 private:
  theld& hero_;
};

class Step3Journal : public test::TalentStep {
 protected:
  void SetUp() override {
    TalentStep::SetUp();
    hero->generierung = false;
    hero->apGesamt = 500;
    hero->apKonto = 300;
    T("T_ATHL").active = true;
    T("T_ATHL").value.current = 4;
    hero->ComputeDerived();
    link = std::make_unique<TJournalLink>(*hero);
    step3.SetEditor(link.get());
    step4.SetEditor(link.get());
    step3.ShowAP(*hero);
  }
  const std::vector<TJournalEntry>& E() { return link->journal.Entries(); }
  std::unique_ptr<TJournalLink> link;
};

TEST_F(Step3Journal, RaisesWithTheirModeAndUndoRedoFollowTheHistory) {
  const int row = Row("T_ATHL");
  const int account = hero->apKonto;
  ASSERT_TRUE(step3.Raise(row));
  step3.ToggleSpecial();
  dialogs.Answer(kResYes);  // "... als spezielle Erfahrung steigern?"
  ASSERT_TRUE(step3.Raise(row));
  ASSERT_EQ(E().size(), 2u);
  EXPECT_EQ(E()[0].what, T("T_ATHL").name);
  EXPECT_EQ(E()[0].from, 4);
  EXPECT_EQ(E()[0].to, 5);
  EXPECT_EQ(E()[0].mode, "");
  EXPECT_EQ(E()[1].from, 5);
  EXPECT_EQ(E()[1].to, 6);
  EXPECT_EQ(E()[1].mode, "spezielle Erfahrung");
  EXPECT_EQ(SumJournal(E()).spent, account - hero->apKonto);

  ASSERT_TRUE(step3.Undo());
  ASSERT_EQ(E().size(), 1u);
  EXPECT_EQ(E()[0].to, 5);
  EXPECT_EQ(SumJournal(E()).spent, account - hero->apKonto);
  ASSERT_TRUE(step3.Undo());
  EXPECT_TRUE(E().empty());
  EXPECT_EQ(hero->apKonto, account);
  ASSERT_TRUE(step3.Redo());
  ASSERT_TRUE(step3.Redo());
  ASSERT_EQ(E().size(), 2u);
  EXPECT_EQ(E()[1].mode, "spezielle Erfahrung");
  EXPECT_EQ(SumJournal(E()).spent, account - hero->apKonto);
  // An undo then a new raise: the undone entry does not come back.
  ASSERT_TRUE(step3.Undo());
  step3.ToggleSpecial();  // back to the normal mode
  ASSERT_TRUE(step3.Raise(row));
  ASSERT_EQ(E().size(), 2u);
  EXPECT_EQ(E()[1].mode, "");
  EXPECT_FALSE(step3.Redo());
  EXPECT_EQ(SumJournal(E()).spent, account - hero->apKonto);
}

TEST_F(Step3Journal, ARedoAfterAnEntryOfTheEditorBringsTheRaiseBack) {
  const int row = Row("T_ATHL");
  const int account = hero->apKonto;
  ASSERT_TRUE(step3.Raise(row));
  ASSERT_TRUE(step3.Undo());
  TJournalEntry award;
  award.kind = TJournalKind::Erhalten;
  award.awarded = 50;
  link->journal.Add(award);  // "zuletzt erhalten" in the editor meanwhile
  ASSERT_TRUE(step3.Redo());
  ASSERT_EQ(E().size(), 2u);
  EXPECT_EQ(E()[0].kind, TJournalKind::Steigerung);
  EXPECT_EQ(SumJournal(E()).spent, account - hero->apKonto);
}

TEST_F(Step3Journal, SpellRaisesAndRemovalsAreRecordedAndUndone) {
  Spell("Z_BALS", 1);
  hero->ComputeDerived();
  step4.ShowAP(*hero);
  const int account = hero->apKonto;
  ASSERT_TRUE(step4.Raise(0));
  ASSERT_EQ(E().size(), 1u);
  EXPECT_EQ(E()[0].kind, TJournalKind::Steigerung);
  EXPECT_EQ(E()[0].what, "Zauber Balsam");
  EXPECT_EQ(E()[0].ap, account - hero->apKonto);
  dialogs.Answer(kResYes);  // "Soll der Zauber ... wirklich entfernt werden?"
  ASSERT_TRUE(step4.Remove(0));
  ASSERT_EQ(E().size(), 2u);
  EXPECT_EQ(E()[1].kind, TJournalKind::Entfernung);
  ASSERT_TRUE(step4.Undo());
  ASSERT_TRUE(step4.Undo());
  EXPECT_TRUE(E().empty());
  EXPECT_EQ(hero->apKonto, account);
  ASSERT_TRUE(step4.Redo());
  EXPECT_EQ(E().size(), 1u);
}

}  // namespace
}  // namespace ormel
