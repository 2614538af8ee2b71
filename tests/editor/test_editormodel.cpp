// The hero editor's rules on its model: prices and what is offered, typed corrections, lost
// astral points, the great meditation, personal data, naming a new hero, loading and saving.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/random.h"
#include "base/runwide.h"
#include "base/textfile.h"
#include "editor/editormodel.h"
#include "editor/namengenerator.h"
#include "rules/enginefixture.h"
#include "rules/herofile.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

using test::GiveSF;
using test::GiveVN;

// The fixture's cost table: column c (A = 0), row r holds (c + 1) * (r + 1) / 2.
double Cell(char column, int row) { return (column - 'A' + 1) * (row + 1) / 2.0; }

// Runs the editor's rules without a window: a test sets up the hero through H(), queues answers
// for the questions it expects, calls the model and checks the returned status, the hero and the
// view. A status can be ok, refused with a reason, or declined when the user said no or cancelled,
// and the tests keep these apart. The catalog and the name lists are small enough that prices can
// be worked out with Cell and drawn names are predictable. TearDown fails a test whose queued
// answers were not all asked for.
class EditorModel : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetCatalog();
    for (const char* id : {"V_VOZ", "N_MIE", "V_ADB", "N_FET", "V_WEG"}) test::CatVN(id, id, 0);
    test::CatSF("SF_GEFS", "Gefäß der Sterne", 0);
    test::CatSF("SF_GROM", "Große Meditation", 0);
    test::CatTalent("L_GARE", "Garethi", kGroupLanguages, 'A', "");
    test::CatTalent("L_THOR", "Thorwalsch", kGroupLanguages, 'A', "NM_GJAL");
    // NM_ZYKL has no section in the name lines below, so this language leads to a region without
    // names.
    test::CatTalent("L_ZYKL", "Zyklopäisch", kGroupLanguages, 'A', "NM_ZYKL");
    test::CatTalent("L_WEID", "Weidener Mundart", kGroupLanguages, 'A', "NM_WEID");
    ASSERT_TRUE(
        names
            .ReadLines({"#NM_GARE\\Mittelreich", ":M", "Brin", ":W", "Alara", ":N", "Brenner", "#NM_GJAL\\Gjalskerland",
                        ":M", "Brogar", ":W", "Gjala", "#NM_WEID\\Weiden", ":M", "Ardo", ":W", "Ilmgard"})
            .IsOk());
    RunWide().FreeInputMode = true;  // the editor opens with free input off
    // The model works on the run-wide flag itself, not on a copy: the tests see ToggleFreeInput
    // through RunWide(), and SetUp's true is already false once the hero is open.
    model = std::make_unique<TEditorModel>(Catalog(), Tables(), names, dialogs, RunWide().FreeInputMode);
    model->Open(MakeHero());
  }
  void TearDown() override {
    EXPECT_TRUE(dialogs.AllAnswersUsed());
    // The flag belongs to the whole run, so a test that leaves free input on must not pass it to
    // the next one.
    RunWide().FreeInputMode = false;
  }

  // All attributes 10 with maximum 20; LEP base 15, maximum 20.
  static std::unique_ptr<theld> MakeHero() {
    auto h = std::make_unique<theld>(Catalog());
    h->ResetAttributes();
    for (int i = kMU; i <= kKK; ++i) {
      h->werte[i].base = 10;
      h->werte[i].maximum = 20;
    }
    h->name = "Alrik Alt";
    // Energies and other derived values follow from the attributes, so they are computed after the
    // bases are set.
    h->ComputeDerived();
    return h;
  }
  // Goes through the model each time, since Open and a successful Load put another hero in place;
  // a reference kept across them would dangle.
  theld& H() { return *model->Hero(); }
  // The view is a snapshot. Fetch it again after a change, as the tests do with v = V().
  TEditorView V() { return model->View(); }
  std::vector<std::string> PromptTexts() const {
    std::vector<std::string> t;
    for (const auto& p : dialogs.Prompts()) t.push_back(p.text);
    return t;
  }
  // The advantage alone is not enough for the tests that follow: the recomputation brings the
  // astral values in line with it.
  void Caster() {
    GiveVN(H(), "V_VOZ");
    H().ComputeDerived();
  }

  test::TScriptedDialogs dialogs;
  TNamenGenerator names;
  // The last member, so that it is destroyed before the dialogs and name lists it uses.
  std::unique_ptr<TEditorModel> model;
};

// ---------------------------------------------------------------------------------------------
// What is offered and what it costs

TEST_F(EditorModel, NoPlusWithoutAPAndWhatZuletztErhaltenAdds) {
  EXPECT_FALSE(RunWide().FreeInputMode);
  EXPECT_FALSE(model->Modified());
  TEditorView v = V();
  for (const TAttributeRow& r : v.attributes) EXPECT_FALSE(r.plus);
  EXPECT_FALSE(v.lep.plus);
  EXPECT_FALSE(v.aup.plus);
  EXPECT_FALSE(v.asp.plus);

  // Zero is a valid entry and gives an ok status, unlike "zehn", but it must not mark the hero as
  // changed.
  EXPECT_TRUE(model->AddAP("0").IsOk());
  EXPECT_FALSE(model->Modified());  // nothing added
  EXPECT_FALSE(model->AddAP("zehn").IsOk());
  EXPECT_FALSE(model->Modified());
  EXPECT_TRUE(model->AddAP("100").IsOk());
  EXPECT_TRUE(model->Modified());
  v = V();
  EXPECT_EQ(v.apGesamt, 100);
  EXPECT_EQ(v.apKonto, 100);
  EXPECT_EQ(v.apEingesetzt, 0);
  EXPECT_TRUE(v.attributes[kMU].plus);  // row 11 of "H": 48
  EXPECT_TRUE(v.lep.plus);
}

TEST_F(EditorModel, CostHintsWithFourSignificantDigits) {
  // The decimal sign is a comma and trailing zeros are dropped. 1234.56 is rounded to 1235 to keep
  // four digits, and 97.125, exactly halfway, goes to the even digit: 97,12.
  struct Case {
    double cost;
    const char* hint;
  } cases[] = {{48, "Kosten: 48"},        {10.5, "Kosten: 10,5"},     {12.25, "Kosten: 12,25"},
               {1234.56, "Kosten: 1235"}, {0.3333, "Kosten: 0,3333"}, {97.125, "Kosten: 97,12"}};
  for (const Case& c : cases) EXPECT_EQ(CostHint(c.cost), c.hint) << c.cost;
}

TEST_F(EditorModel, RaisingAnAttributeChargesColumnHAndChecksEveryClick) {
  H().apKonto = 47;
  // The row is the value aimed at: from 10 to 11 is row 11, and column "H" gives 8 * 12 / 2 = 48.
  // An account of 47 is one AP short.
  EXPECT_EQ(model->AttributeCost(kMU), Cell('H', 11));
  EXPECT_FALSE(V().attributes[kMU].plus);
  // The hidden "+" is not the only guard; the model checks the price itself and leaves the account
  // alone when it refuses.
  EXPECT_FALSE(model->RaiseAttribute(kMU).IsOk());
  EXPECT_EQ(H().apKonto, 47);

  // 60 AP pay one point (48); the second click of a double click finds 12 AP for a price of 52.
  H().apKonto = 60;
  EXPECT_TRUE(V().attributes[kMU].plus);
  ASSERT_TRUE(model->RaiseAttribute(kMU).IsOk());
  EXPECT_FALSE(model->RaiseAttribute(kMU).IsOk());
  EXPECT_EQ(H().apKonto, 12);
  EXPECT_EQ(H().werte[kMU].base, 11);
  EXPECT_EQ(H().werte[kMU].current, 11);
  EXPECT_EQ(H().werte[kATBAS].current, RoundHalfUp(31 / 5.0));  // recomputed at once
  EXPECT_TRUE(model->Modified());
  EXPECT_FALSE(V().attributes[kMU].plus);
}

TEST_F(EditorModel, TheMaximumHidesThePlusWhateverTheAccount) {
  H().apKonto = 100000;
  // The maximum now equals the current 10. The other attributes keep 20, which is why KK still
  // offers its "+" with the same account.
  H().werte[kGE].maximum = 10;
  EXPECT_FALSE(V().attributes[kGE].plus);
  EXPECT_TRUE(V().attributes[kKK].plus);
  EXPECT_FALSE(model->RaiseAttribute(kGE).IsOk());
  EXPECT_EQ(H().apKonto, 100000);
  EXPECT_EQ(H().werte[kGE].base, 10);
}

TEST_F(EditorModel, MiserableAttributeCostsTwice) {
  // The disadvantage is tied to the attribute named with it: KO costs 2 * 48 = 96, while KK stays
  // at 48.
  GiveVN(H(), "N_MIE", "KO");
  H().apKonto = 200;
  EXPECT_EQ(model->AttributeCost(kKO), 2 * Cell('H', 11));
  EXPECT_EQ(model->AttributeCost(kKK), Cell('H', 11));
  EXPECT_EQ(CostHint(V().attributes[kKO].cost), "Kosten: 96");
  ASSERT_TRUE(model->RaiseAttribute(kKO).IsOk());
  EXPECT_EQ(H().apKonto, 200 - 96);
}

TEST_F(EditorModel, EnergiesFromTheirColumnsAndRows) {
  Caster();
  H().apKonto = 1000;
  // The row is the number of the point to be bought. The first one costs 8 * 2 / 2 = 8 for LEP, 5
  // for AUP and 7 for ASP; after one purchase LEP moves to row 2 and 12 AP.
  EXPECT_EQ(model->EnergyCost(TEnergy::LEP), Cell('H', 1));
  EXPECT_EQ(model->EnergyCost(TEnergy::AUP), Cell('E', 1));
  EXPECT_EQ(model->EnergyCost(TEnergy::ASP), Cell('G', 1));
  ASSERT_TRUE(model->BuyEnergy(TEnergy::LEP).IsOk());
  EXPECT_EQ(H().werte[kLEP].purchased, 1);
  EXPECT_EQ(H().apKonto, 1000 - 8);
  EXPECT_EQ(model->EnergyCost(TEnergy::LEP), Cell('H', 2));

  // Astral points: "G" row 2 is 10.5, charged as 11; with "SF_GEFS" column "F".
  ASSERT_TRUE(model->BuyEnergy(TEnergy::ASP).IsOk());
  EXPECT_EQ(model->EnergyCost(TEnergy::ASP), 10.5);
  // Exactly the rounded price. The offer and the charge must both work with 11, or the account
  // would end below zero or at a half point.
  H().apKonto = 11;
  EXPECT_TRUE(V().asp.plus);
  ASSERT_TRUE(model->BuyEnergy(TEnergy::ASP).IsOk());
  EXPECT_EQ(H().apKonto, 0);
  GiveSF(H(), "SF_GEFS");
  H().ComputeDerived();
  // Two astral points are bought by now, so the third is priced from row 3: 6 * 4 / 2 = 12 instead
  // of 14 in column "G".
  EXPECT_EQ(model->EnergyCost(TEnergy::ASP), Cell('F', 3));
}

TEST_F(EditorModel, EnergyRowsShowValueMaximumAndWhatMayBeBought) {
  H().apKonto = 100;
  TEditorView v = V();
  EXPECT_EQ(v.lep.value, 15);
  EXPECT_EQ(v.lep.maxText, "(20)");
  // Maximum 20 less the value 15.
  EXPECT_EQ(v.lep.zukaufbar, 5);
  EXPECT_TRUE(v.lep.plus);
  // At the limit the "+" goes, and nothing is left to buy (never a negative count).
  H().werte[kLEP].bonus = 7;
  H().ComputeDerived();
  v = V();
  EXPECT_EQ(v.lep.value, 22);
  EXPECT_EQ(v.lep.zukaufbar, 0);
  EXPECT_EQ(v.lep.bonus, 7);
  EXPECT_FALSE(v.lep.plus);
  EXPECT_FALSE(model->BuyEnergy(TEnergy::LEP).IsOk());
  Caster();
  EXPECT_EQ(V().asp.maxText, std::to_string(H().werte[kASP].maximum));  // astral maximum bare
}

TEST_F(EditorModel, ANonCasterHasNoAstralRowNorLostPoints) {
  H().apKonto = 1000;
  // Lost points and ample AP are both there, so being no spellcaster is the one thing that can
  // hide the row and refuse the calls.
  H().aspVerlust = 2;
  TEditorView v = V();
  EXPECT_FALSE(v.spellcaster);
  EXPECT_FALSE(v.asp.visible);
  EXPECT_FALSE(v.asp.plus);
  EXPECT_FALSE(v.buyBackLostAsp);
  EXPECT_FALSE(model->BuyEnergy(TEnergy::ASP).IsOk());
  EXPECT_FALSE(model->LoseAstralPoint().IsOk());
  EXPECT_FALSE(model->BuyBackAstralPoint().IsOk());
  EXPECT_EQ(H().apKonto, 1000);
  // The refusals come before any question is put.
  EXPECT_TRUE(dialogs.Prompts().empty());
  Caster();
  v = V();
  EXPECT_TRUE(v.spellcaster);
  EXPECT_TRUE(v.asp.visible);
  EXPECT_TRUE(v.buyBackLostAsp);
}

TEST_F(EditorModel, TheLevelFollowsTheSpentAP) {
  // The steps grow by 100 AP: level 2 starts at 100, level 3 at 300, level 4 at 600. The cases
  // take both sides of each limit.
  struct Case {
    int spent, level;
  } cases[] = {{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {599, 3}, {600, 4}};
  for (const Case& c : cases) {
    // Spent AP are the total less the account, so an empty account makes the typed total the
    // amount spent.
    ASSERT_TRUE(model->TypeAPAccount("0").IsOk());
    ASSERT_TRUE(model->TypeAPTotal(std::to_string(c.spent)).IsOk());
    EXPECT_EQ(V().stufe, c.level) << c.spent;
    EXPECT_EQ(V().apEingesetzt, c.spent);
  }
}

// ---------------------------------------------------------------------------------------------
// Typed corrections

TEST_F(EditorModel, ATypedAttributeBecomesTheValueShown) {
  // A profession bonus stays a bonus: the base takes up the difference.
  H().werte[kKL].profession = 1;
  H().werte[kKL].modifier = -2;
  H().ComputeDerived();
  ASSERT_EQ(V().attributes[kKL].value, 9);
  ASSERT_TRUE(model->TypeAttribute(kKL, "16").IsOk());
  EXPECT_EQ(H().werte[kKL].current, 16);
  // The typed 16 is the value with everything in it: 17 + 1 - 2 = 16. Writing 16 straight into the
  // base would have shown 15.
  EXPECT_EQ(H().werte[kKL].base, 17);
  EXPECT_EQ(H().werte[kKL].profession, 1);
  EXPECT_EQ(H().apKonto, 0);  // corrections cost nothing
  EXPECT_TRUE(model->Modified());
  // 36 / 5 = 7.2 gives 7, up from 6 before the correction, so the derived value has followed.
  EXPECT_EQ(H().werte[kMR].current, RoundHalfUp((10 + 16 + 10) / 5.0));

  // Cleared so that the checks below show whether refused input or an unchanged value sets the
  // mark again.
  model->SetModified(false);
  for (const char* bad : {"", "sechzehn", "16,5", "1e3"}) EXPECT_FALSE(model->TypeAttribute(kKL, bad).IsOk()) << bad;
  EXPECT_TRUE(model->TypeAttribute(kKL, "16").IsOk());  // the same value again
  EXPECT_FALSE(model->Modified());
  EXPECT_EQ(H().werte[kKL].current, 16);

  // Blanks around the number are accepted.
  ASSERT_TRUE(model->TypeSO(" 12 ").IsOk());
  EXPECT_EQ(H().werte[kSO].current, 12);  // at once, for the sheet and the limits it enters
  EXPECT_TRUE(model->Modified());
}

TEST_F(EditorModel, TypedEnergiesAndTheirBonusFields) {
  // The first field is the value without the bonus. From a base of 15, 18 means 3 points
  // purchased; with a bonus of 2 in the second field the hero has 20, still with 3 purchased.
  ASSERT_TRUE(model->TypeEnergy(TEnergy::LEP, "18", "0").IsOk());
  EXPECT_EQ(H().werte[kLEP].purchased, 3);
  EXPECT_EQ(H().werte[kLEP].current, 18);
  ASSERT_TRUE(model->TypeEnergy(TEnergy::LEP, "18", "2").IsOk());
  EXPECT_EQ(H().werte[kLEP].bonus, 2);
  EXPECT_EQ(H().werte[kLEP].purchased, 3);
  EXPECT_EQ(H().werte[kLEP].current, 20);
  // A bad value field leaves both, a bad bonus field only the bonus.
  EXPECT_FALSE(model->TypeEnergy(TEnergy::LEP, "x", "5").IsOk());
  EXPECT_EQ(H().werte[kLEP].bonus, 2);
  EXPECT_EQ(H().werte[kLEP].purchased, 3);
  // A refusal does not mean that nothing happened: the value field is read and applied before the
  // bonus field fails.
  EXPECT_FALSE(model->TypeEnergy(TEnergy::AUP, "20", "y").IsOk());
  EXPECT_EQ(H().werte[kAUP].current, 20);
  EXPECT_EQ(H().werte[kAUP].bonus, 0);
  EXPECT_EQ(H().apKonto, 0);
}

TEST_F(EditorModel, TheAccountMayGoNegativeByHand) {
  ASSERT_TRUE(model->TypeAPTotal("500").IsOk());
  ASSERT_TRUE(model->TypeAPAccount("-20").IsOk());
  // A negative account raises the amount spent: 500 - (-20) = 520, which lies in level 3 (300 to
  // 599).
  EXPECT_EQ(V().apEingesetzt, 520);
  EXPECT_EQ(V().stufe, 3);
  EXPECT_FALSE(V().lep.plus);
  EXPECT_FALSE(model->AddAP("2147483647").IsOk());  // beyond the range of the file's numbers
  EXPECT_EQ(H().apGesamt, 500);
}

// What the editor takes stays within the range of numbers a hero file may hold, so that the hero
// saved can be opened again; a number beyond it says so instead of passing for no number.
TEST_F(EditorModel, TypedNumbersStayWithinWhatAHeroFileHolds) {
  const std::string outside = "Der Wert liegt außerhalb des Zahlenbereichs von -9999999 bis 9999999.";
  // One past either end of the range, with blanks around the second number, gives the range
  // message; text that is no number gets a different one.
  EXPECT_EQ(model->TypeAPTotal("10000000").Reason(), outside);
  EXPECT_EQ(model->TypeAPAccount(" -10000000 ").Reason(), outside);
  EXPECT_EQ(model->TypeAttribute(kMU, "2147483647").Reason(), outside);
  EXPECT_EQ(model->TypeAPTotal("zehn").Reason(), "\"zehn\" ist keine ganze Zahl.");
  ASSERT_TRUE(model->TypeAPTotal("9999999").IsOk());
  ASSERT_TRUE(model->TypeAPAccount("9999999").IsOk());
  // A sum beyond the range is refused as well, and nothing changes.
  EXPECT_EQ(model->AddAP("1").Reason(), outside);
  EXPECT_EQ(H().apGesamt, 9999999);
  EXPECT_EQ(H().werte[kMU].current, 10);
  test::TTempDir dir;
  // The largest accepted number has to survive writing and reading, which ties the editor's limit
  // to that of the hero file.
  ASSERT_TRUE(SaveHero(H(), dir.File("held.he4")).IsOk());
  theld again{Catalog()};
  EXPECT_TRUE(LoadHero(again, dir.File("held.he4")).IsOk());
  EXPECT_EQ(again.apGesamt, 9999999);
}

TEST_F(EditorModel, NewMaximumOnlyInFreeInputMode) {
  H().werte[kMU].maximum = 14;
  EXPECT_FALSE(model->NewMaximum(kMU).IsOk());  // no question outside free input mode
  EXPECT_TRUE(dialogs.Prompts().empty());
  model->ToggleFreeInput();
  EXPECT_TRUE(RunWide().FreeInputMode);
  EXPECT_TRUE(V().maximaClickable);
  dialogs.Answer(kResOK, "16");
  ASSERT_TRUE(model->NewMaximum(kMU).IsOk());
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].text, "Neues Maximum:");
  EXPECT_EQ(dialogs.Prompts()[0].entries, std::vector<std::string>{"14"});  // the field starts with the old one
  EXPECT_EQ(V().attributes[kMU].maximum, 16);
  EXPECT_TRUE(model->Modified());  // the maximum is saved with the hero
  // Text that is no number is refused, a cancelled question is declined, and both leave the 16 set
  // before.
  dialogs.Answer(kResOK, "sechzehn");
  EXPECT_FALSE(model->NewMaximum(kMU).IsOk());
  dialogs.Answer(kResCancel);
  EXPECT_TRUE(model->NewMaximum(kMU).IsDeclined());
  EXPECT_EQ(H().werte[kMU].maximum, 16);
  model->ToggleFreeInput();
  EXPECT_FALSE(V().maximaClickable);
}

// ---------------------------------------------------------------------------------------------
// Lost astral points and the great meditation

TEST_F(EditorModel, LosingAnAstralPointAsksOutsideFreeInput) {
  Caster();
  const int asp = H().werte[kASP].current;
  dialogs.Answer(kResNo);
  // Saying no is declined, not refused, so a caller can tell the user's own choice from an error
  // that needs a message.
  EXPECT_TRUE(model->LoseAstralPoint().IsDeclined());
  EXPECT_EQ(H().aspVerlust, 0);
  dialogs.Answer(kResYes);
  ASSERT_TRUE(model->LoseAstralPoint().IsOk());
  // Two questions for two attempts; the first answered no, the second yes.
  EXPECT_EQ(PromptTexts(), std::vector<std::string>(2, kMsgLowerAsp));
  EXPECT_EQ(dialogs.Prompts()[0].buttons, kJaNein);
  EXPECT_EQ(H().aspVerlust, 1);
  EXPECT_EQ(H().werte[kASP].current, asp - 1);
  H().ComputeDerived();
  EXPECT_EQ(H().werte[kASP].current, asp - 1);  // the recomputation keeps the loss
  model->ToggleFreeInput();
  ASSERT_TRUE(model->LoseAstralPoint().IsOk());  // no question in free input mode
  EXPECT_EQ(dialogs.Prompts().size(), 2u);
  EXPECT_EQ(V().lostAsp, 2);
}

TEST_F(EditorModel, BuyingBackWith49AP) {
  Caster();
  H().aspVerlust = 1;
  H().apKonto = 49;
  // The astral value is brought in line with the loss first, so that buying back can be measured
  // as asp + 1 below.
  H().ComputeDerived();
  EXPECT_FALSE(V().buyBackLostAsp);
  EXPECT_FALSE(model->BuyBackAstralPoint().IsOk());
  model->ToggleFreeInput();
  EXPECT_TRUE(V().buyBackLostAsp);
  const int asp = H().werte[kASP].current;
  ASSERT_TRUE(model->BuyBackAstralPoint().IsOk());
  EXPECT_EQ(H().apKonto, 49);  // free in free input mode
  EXPECT_EQ(H().aspVerlust, 0);
  EXPECT_EQ(H().werte[kASP].current, asp + 1);
  EXPECT_FALSE(V().buyBackLostAsp);  // nothing left to buy back
  model->ToggleFreeInput();
  H().aspVerlust = 1;
  // Outside free input 50 AP is the price, and an account of exactly that much is enough.
  H().apKonto = 50;
  ASSERT_TRUE(model->BuyBackAstralPoint().IsOk());
  EXPECT_EQ(H().apKonto, 0);
}

TEST_F(EditorModel, TheGreatMeditationAt399And400AP) {
  Caster();
  EXPECT_FALSE(V().meditation);
  EXPECT_FALSE(model->GreatMeditation().IsOk());  // without the ability nothing is asked
  GiveSF(H(), "SF_GROM");
  H().ComputeDerived();
  EXPECT_TRUE(V().meditation);

  // One AP short. The account is checked before the question, so the user is not asked for a
  // number that could not be used.
  H().apKonto = 399;
  const int asp = H().werte[kASP].current;
  TStatus s = model->GreatMeditation();
  EXPECT_TRUE(s.IsRefused());
  EXPECT_EQ(s.Reason(), "Zu wenig AP auf dem Konto (unter 400)");
  EXPECT_TRUE(PromptTexts().empty());  // the window tells the refusal
  EXPECT_EQ(H().apKonto, 399);

  H().apKonto = 400;
  dialogs.Answer(kResOK, "drei");
  s = model->GreatMeditation();
  EXPECT_TRUE(s.IsRefused());
  EXPECT_EQ(s.Reason(), kMsgInvalidValue);
  dialogs.Answer(kResCancel);
  EXPECT_TRUE(model->GreatMeditation().IsDeclined());
  // Neither the unreadable number nor the cancelled question has cost anything: the AP are charged
  // after a valid answer.
  EXPECT_EQ(H().apKonto, 400);
  dialogs.Answer(kResOK, "3");
  ASSERT_TRUE(model->GreatMeditation().IsOk());
  // One question each for "drei", the cancelled attempt and "3"; the attempt with 399 AP asked
  // nothing.
  EXPECT_EQ(PromptTexts(), (std::vector<std::string>{kMsgMeditationAsk, kMsgMeditationAsk, kMsgMeditationAsk}));
  EXPECT_EQ(H().apKonto, 0);
  EXPECT_EQ(H().werte[kASP].bonus, 3);
  EXPECT_EQ(H().werte[kASP].current, asp + 3);
}

// ---------------------------------------------------------------------------------------------
// Personal data and names

TEST_F(EditorModel, BirthdaySexAndEra) {
  ASSERT_TRUE(model->SetDay(30).IsOk());
  ASSERT_TRUE(model->SetMonth(13).IsOk());
  // Month 13 may be chosen by hand and 14 is the first one refused, while the rolls below stay
  // within 1 to 12.
  EXPECT_FALSE(model->SetMonth(14).IsOk());
  EXPECT_FALSE(model->SetDay(0).IsOk());
  H().gebJahr = 1010;
  EXPECT_FALSE(model->TypeYear("tausend").IsOk());
  EXPECT_EQ(V().year, 1010);
  ASSERT_TRUE(model->ToggleEra().IsOk());
  ASSERT_TRUE(model->ToggleSex().IsOk());
  TEditorView v = V();
  EXPECT_EQ(v.day, 30);
  EXPECT_EQ(v.month, 13);
  EXPECT_EQ(v.era, "vor Hal");
  EXPECT_EQ(v.sex, "weiblich");
  EXPECT_TRUE(model->Modified());

  SeedRandom(99);
  // The bounds alone would also hold for a roll that stops at 11, so the upper end has to turn up
  // at least once in 500 rolls.
  bool sawTwelve = false;
  for (int i = 0; i < 500; ++i) {
    ASSERT_TRUE(model->RollBirthday().IsOk());
    EXPECT_TRUE(H().gebMonat >= 1 && H().gebMonat <= 12) << H().gebMonat;
    EXPECT_TRUE(H().gebTag >= 1 && H().gebTag <= 30) << H().gebTag;
    sawTwelve = sawTwelve || H().gebMonat == 12;
  }
  EXPECT_TRUE(sawTwelve);
}

TEST_F(EditorModel, HeightAndWeight) {
  // The weight follows from the height: 180 - 110 = 70. A weight typed later replaces it without
  // changing the height.
  H().gewichtsabzug = 110;
  H().groesse = "160+2W20";
  ASSERT_TRUE(model->TypeHeight("180").IsOk());
  EXPECT_EQ(V().groesse, 180);
  EXPECT_EQ(V().gewicht, 70);
  EXPECT_FALSE(model->TypeHeight("groß").IsOk());
  EXPECT_FALSE(model->TypeWeight("schwer").IsOk());
  EXPECT_EQ(V().gewicht, 70);
  ASSERT_TRUE(model->TypeWeight("75").IsOk());
  EXPECT_EQ(V().gewicht, 75);
  SeedRandom(5);
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(model->RollHeight().IsOk());
    // "160+2W20" adds two dice of 1 to 20, which gives 162 to 200.
    EXPECT_TRUE(H().groesseCm >= 162 && H().groesseCm <= 200) << H().groesseCm;
    EXPECT_EQ(H().gewichtKg, H().groesseCm - 110);
  }
  GiveVN(H(), "N_FET");
  // With this disadvantage a typed height of 180 gives a weight between the plain 70 and half as
  // much again, 105. It is checked repeatedly because it may differ from call to call.
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(model->TypeHeight("180").IsOk());
    EXPECT_TRUE(H().gewichtKg >= 70 && H().gewichtKg <= 105) << H().gewichtKg;
  }
  H().groesse.clear();
  ASSERT_TRUE(model->RollHeight().IsOk());
  // An empty expression is no error: the call succeeds and the height becomes 0.
  EXPECT_EQ(H().groesseCm, 0);  // no height expression
}

TEST_F(EditorModel, HairAndEyesFromTheMenusAndTheTables) {
  ASSERT_TRUE(model->SetHair("kupferrot").IsOk());
  // A fixed seed makes the draws repeatable; 50 of them check that the eye colour stays within the
  // five that go with this hair.
  SeedRandom(1);
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(model->MatchEyes().IsOk());
    const std::string e = H().augenfarbe;
    EXPECT_TRUE(e == "grün" || e == "graugrün" || e == "grau" || e == "graublau" || e == "blau") << e;
  }
  ASSERT_TRUE(model->SetHair("kahl").IsOk());
  ASSERT_TRUE(model->MatchEyes().IsOk());
  EXPECT_EQ(H().augenfarbe, "blau");
  // Without race tables the rolls give empty colours.
  ASSERT_TRUE(model->RollHair().IsOk());
  ASSERT_TRUE(model->RollEyes().IsOk());
  EXPECT_EQ(V().haar, "");
  EXPECT_EQ(V().augen, "");
  ASSERT_TRUE(model->SetRemarks({"Schwert", "Seil"}).IsOk());
  EXPECT_EQ(V().remarks, (TStrings{"Schwert", "Seil"}));
}

TEST_F(EditorModel, RegionAndNobleNameDrawANewName) {
  H().geburtsort = "Baliho";
  // Choosing a region draws a name at once. This one has a single male first name and no family
  // names, so the result is certain.
  ASSERT_TRUE(model->SetRegion("NM_WEID").IsOk());
  EXPECT_EQ(H().namensRegion, "NM_WEID");
  EXPECT_EQ(V().name, "Ardo");
  ASSERT_TRUE(model->SetNobleName(true).IsOk());
  EXPECT_TRUE(V().noble);
  EXPECT_EQ(V().name, "Ardo von Baliho");
  // A region without names falls back to the plain "Alrik", without a noble addition although that
  // choice is still on.
  ASSERT_TRUE(model->SetRegion("NM_GIBTSNICHT").IsOk());
  EXPECT_EQ(V().name, "Alrik");
  EXPECT_TRUE(model->Modified());
}

// One row for a hero fresh from creation: the languages and advantages it brings, and the region
// and name expected after opening. The regions list one name of each kind, so no seed is needed.
struct NewHeroCase {
  const char* what;
  std::vector<std::pair<const char*, bool>> languages;  // talent ID, second language
  std::vector<const char*> advantages;
  std::string region;
  std::string name;
};

TEST_F(EditorModel, NamingANewHero) {
  const NewHeroCase cases[] = {
      {"first mother tongue with a region", {{"L_THOR", false}}, {}, "NM_GJAL", "Brogar"},
      {"a second language is passed over", {{"L_ZYKL", true}, {"L_THOR", false}}, {}, "NM_GJAL", "Brogar"},
      {"a mother tongue without region", {{"L_GARE", false}, {"L_THOR", false}}, {}, "NM_GARE", "Brin Brenner"},
      {"no mother tongue", {}, {}, "NM_GARE", "Brin Brenner"},
      {"a region the tables lack", {{"L_ZYKL", false}}, {}, "NM_ZYKL", "Alrik"},
  };
  for (const NewHeroCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto h = MakeHero();
    h->generierung = true;
    // A region already set on the new hero, which none of the cases expects to keep: opening
    // derives it from the mother tongue, with NM_GARE when that gives none.
    h->namensRegion = "NM_WEID";
    for (const auto& [id, second] : c.languages) {
      TTalent* t = h->FindTalent(id);
      ASSERT_NE(t, nullptr);
      t->motherTongue = true;
      t->secondLanguage = second;
    }
    model->Open(std::move(h));
    EXPECT_EQ(H().namensRegion, c.region);
    EXPECT_EQ(H().name, c.name);
    // The mark of a new hero is cleared on opening, and the name given there does not count as an
    // unsaved change.
    EXPECT_FALSE(H().generierung);
    EXPECT_FALSE(model->Modified());
    EXPECT_FALSE(model->NobleName());
  }
  // Nobility names a new hero, and without its birthplace.
  auto h = MakeHero();
  h->generierung = true;
  h->geburtsort = "Baliho";
  GiveVN(*h, "V_ADB");
  h->FindTalent("L_WEID")->motherTongue = true;
  model->Open(std::move(h));
  EXPECT_TRUE(model->NobleName());
  EXPECT_TRUE(V().noble);
  // The birthplace is set, yet the first name shows "..." in its place; drawing a name afterwards
  // fills it in.
  EXPECT_EQ(H().name, "Ardo von ...");
  ASSERT_TRUE(model->DrawName().IsOk());  // a later name knows the birthplace
  EXPECT_EQ(H().name, "Ardo von Baliho");
  // A loaded hero starts without the noble choice.
  model->Open(MakeHero());
  EXPECT_FALSE(model->NobleName());
}

// ---------------------------------------------------------------------------------------------
// Loading, saving, closing

class EditorFiles : public EditorModel {
 protected:
  // Puts a hero file on disk without going through the model, which keeps its own hero and unsaved
  // state. The 250 AP set it apart from the open hero, who starts with none.
  std::string Write(const std::string& name, const std::string& heroName) {
    auto h = MakeHero();
    h->name = heroName;
    h->apGesamt = 250;
    h->ComputeDerived();
    const std::string path = dir.File(name);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(SaveHero(*h, path));
    return path;
  }
  // Stands in for the file dialogs. It also counts how often the open dialog is asked for and
  // keeps the folder and name suggested for saving; an empty answer means that the user cancelled.
  TEditorFiles Files() {
    TEditorFiles f;
    f.pickOpen = [this] {
      ++opened;
      return openAnswer;
    };
    f.pickSave = [this](const std::string& folder, const std::string& name) {
      suggestedFolder = folder;
      suggested = name;
      return saveAnswer;
    };
    return f;
  }
  test::TTempDir dir;
  std::string openAnswer, saveAnswer, suggested, suggestedFolder;
  int opened = 0;
};

TEST_F(EditorFiles, SavingAndTheSuggestedName) {
  saveAnswer = dir.File("held.he4");
  ASSERT_TRUE(model->TypeAPTotal("120").IsOk());
  ASSERT_TRUE(model->Save(Files()).IsOk());
  EXPECT_EQ(suggested, "Alrik Alt.he4");
  EXPECT_FALSE(model->Modified());
  theld back{Catalog()};
  ASSERT_TRUE(LoadHero(back, saveAnswer));
  EXPECT_EQ(back.apGesamt, 120);
  EXPECT_EQ(HeroFileName("Alrik Alt"), "Alrik Alt.he4");
  EXPECT_EQ(HeroFileName("Ar/ki\\l: der *Große*?"), "Ar_ki_l_ der _Große__.he4");
  EXPECT_EQ(HeroFileName(""), "Held.he4");
  saveAnswer.clear();  // cancelled
  ASSERT_TRUE(model->TypeAPTotal("130").IsOk());
  // A cancelled save is not ok, and the change to 130 stays unsaved.
  EXPECT_FALSE(model->Save(Files()).IsOk());
  EXPECT_TRUE(model->Modified());
}

// A hero read from a file is offered that file, whatever its name says now; after saving
// elsewhere, the new file.
TEST_F(EditorFiles, AHeroReadFromAFileIsOfferedThatFile) {
  std::filesystem::create_directories(dir.File("eigen"));
  openAnswer = Write("eigen/Alrik_der_Alte.he4", "Alrik der Alte");
  ASSERT_TRUE(model->Load(Files()).IsOk());
  ASSERT_TRUE(model->SetName("Alrik der Weise").IsOk());
  // The save is cancelled on purpose: the suggestion is recorded before the picker returns, so
  // nothing has to be written to see it.
  saveAnswer.clear();
  EXPECT_FALSE(model->Save(Files()).IsOk());
  EXPECT_EQ(suggested, "Alrik_der_Alte.he4");
  EXPECT_EQ(suggestedFolder, dir.File("eigen"));

  saveAnswer = dir.File("Weise.he4");
  ASSERT_TRUE(model->Save(Files()).IsOk());
  ASSERT_TRUE(model->SetName("Alrik der Greise").IsOk());
  // This save writes to the same answer again; it is made to read the suggestion, which now
  // follows the file saved before and not the new hero name.
  ASSERT_TRUE(model->Save(Files()).IsOk());
  EXPECT_EQ(suggested, "Weise.he4");
  EXPECT_EQ(suggestedFolder, dir.path());
}

TEST_F(EditorFiles, AFailedSaveKeepsTheOldFileAndModified) {
  saveAnswer = Write("held.he4", "Der Alte");
  std::string before;
  ASSERT_TRUE(ReadFileBytes(saveAnswer, before));
  ASSERT_TRUE(model->TypeAPTotal("120").IsOk());
  InjectSaveFailureForTests(true);
  TStatus s = model->Save(Files());
  // Switched off before the first ASSERT, which would leave the test on failure and let the
  // failing saves reach later tests.
  InjectSaveFailureForTests(false);
  ASSERT_TRUE(s.IsRefused());  // the window tells it; the model asks nothing
  EXPECT_TRUE(model->Modified());
  std::string after;
  ASSERT_TRUE(ReadFileBytes(saveAnswer, after));
  EXPECT_EQ(after, before);
  EXPECT_TRUE(dialogs.Prompts().empty());
  // rfind with position 0 tests whether the text starts this way; the size check after it makes
  // sure that a cause follows.
  EXPECT_EQ(s.Reason().rfind("Der Held konnte nicht gespeichert werden. ", 0), 0u) << s.Reason();
  EXPECT_GT(s.Reason().size(), std::string("Der Held konnte nicht gespeichert werden. ").size());
}

TEST_F(EditorFiles, TheClosingQuestion) {
  EXPECT_TRUE(model->AskSave(Files()));  // nothing changed: no question
  EXPECT_TRUE(dialogs.Prompts().empty());
  ASSERT_TRUE(model->TypeAPTotal("120").IsOk());

  dialogs.Answer(kResCancel);  // "Abbruch"
  EXPECT_TRUE(model->AskSave(Files()).IsDeclined());
  dialogs.Answer(kResYes);  // "Ja", then the save dialog is cancelled
  // saveAnswer is still empty here, so the save behind "Ja" is cancelled, and that counts as
  // declining the whole question.
  EXPECT_TRUE(model->AskSave(Files()).IsDeclined());
  saveAnswer = dir.File("held.he4");
  dialogs.Answer(kResYes);  // "Ja" and a save that fails: its reason comes back for the window
  InjectSaveFailureForTests(true);
  const TStatus failed = model->AskSave(Files());
  InjectSaveFailureForTests(false);
  EXPECT_TRUE(failed.IsRefused());
  EXPECT_EQ(failed.Reason().rfind("Der Held konnte nicht gespeichert werden. ", 0), 0u) << failed.Reason();
  EXPECT_TRUE(model->Modified());
  EXPECT_EQ(H().apGesamt, 120);
  dialogs.Answer(kResNo);
  // "Nein" lets the caller go on but saves nothing and leaves the hero marked as changed, which is
  // why the next call asks again.
  EXPECT_TRUE(model->AskSave(Files()));
  dialogs.Answer(kResYes);
  EXPECT_TRUE(model->AskSave(Files()));
  EXPECT_FALSE(model->Modified());
  EXPECT_TRUE(std::filesystem::exists(saveAnswer));
  const auto& p = dialogs.Prompts();
  ASSERT_EQ(p.size(), 5u);  // five questions
  EXPECT_EQ(p[0].text, "Werte wurden verändert! Jetzt Speichern?");
  EXPECT_EQ(p[0].buttons, kJaNeinAbbruch);
}

TEST_F(EditorFiles, LoadingAsksAboutUnsavedChangesFirst) {
  openAnswer = Write("neu.he4", "Die Neue");
  ASSERT_TRUE(model->TypeAPTotal("120").IsOk());
  dialogs.Answer(kResCancel);
  EXPECT_TRUE(model->Load(Files()).IsDeclined());
  // The question about unsaved changes comes before the picker.
  EXPECT_EQ(opened, 0);  // no file dialog after "Abbruch"
  EXPECT_EQ(H().name, "Alrik Alt");
  EXPECT_EQ(H().apGesamt, 120);
  dialogs.Answer(kResNo);
  ASSERT_TRUE(model->Load(Files()).IsOk());
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(H().name, "Die Neue");
  EXPECT_EQ(H().apGesamt, 250);
  EXPECT_FALSE(model->Modified());
  EXPECT_EQ(PromptTexts(), std::vector<std::string>(2, kMsgSaveChanges));
  // Unchanged: no question.
  ASSERT_TRUE(model->Load(Files()).IsOk());
  EXPECT_EQ(dialogs.Prompts().size(), 2u);
  // "Laden" keeps free input mode.
  model->ToggleFreeInput();
  ASSERT_TRUE(model->Load(Files()).IsOk());
  EXPECT_TRUE(model->FreeInput());
}

TEST_F(EditorFiles, ATruncatedFileLeavesTheShownHero) {
  const std::string path = Write("kaputt.he4", "Halb Gelesen");
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(path, lines));
  // Cuts off the end of the file. It must have more than 12 lines, since the unsigned size would
  // wrap around otherwise.
  lines.resize(lines.size() - 12);
  dir.WriteLines("kaputt.he4", lines);
  openAnswer = path;
  // Kept to show that the very same hero object stays in place after the failed load, not an equal
  // copy.
  theld* shown = model->Hero();
  ASSERT_TRUE(model->TypeAPTotal("120").IsOk());
  dialogs.Answer(kResNo);
  TStatus s = model->Load(Files());
  ASSERT_TRUE(s.IsRefused());  // the window tells it
  EXPECT_EQ(model->Hero(), shown);
  EXPECT_EQ(H().name, "Alrik Alt");
  EXPECT_EQ(H().apGesamt, 120);
  EXPECT_TRUE(model->Modified());  // the changes are still there, still unsaved
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  const std::string& shownText = s.Reason();
  EXPECT_NE(shownText.find("kaputt.he4"), std::string::npos) << shownText;
  // The reader runs out of text one line after the last one left, and names that line.
  EXPECT_NE(shownText.find("Zeile " + std::to_string(lines.size() + 1)), std::string::npos) << shownText;
  EXPECT_NE(shownText.find("Der angezeigte Held bleibt unverändert."), std::string::npos) << shownText;

  TResult<TLoadedHero> direct = ReadHeroFile(Catalog(), path);
  EXPECT_FALSE(direct.IsOk());
  EXPECT_FALSE(ReadHeroFile(Catalog(), dir.File("fehlt.he4")).IsOk());
}

TEST_F(EditorFiles, ItemsTheCatalogLacksAreToldAndAskedAboutBeforeSaving) {
  auto h = MakeHero();
  h->name = "Mit Altlast";
  GiveVN(*h, "V_WEG");
  const std::string path = dir.File("alt.he4");
  ASSERT_TRUE(SaveHero(*h, path));
  // The hero has to be saved while the catalog still knows the entry; removing it afterwards
  // leaves a file that names something unknown.
  Catalog().vn.Remove(Catalog().FindVN("V_WEG"));
  Catalog().RebuildLists();

  TResult<TLoadedHero> loaded = ReadHeroFile(Catalog(), path);
  ASSERT_TRUE(loaded.IsOk()) << loaded.Reason();
  ASSERT_EQ(loaded->skipped.size(), 1u);
  dialogs.Answer(kResOK);  // the notice of the skipped lines
  // Only the hero is moved out of the result. The skipped lines are read again below, so they must
  // stay where they are.
  model->Open(std::move(loaded->hero), loaded->skipped, path);
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_NE(dialogs.Prompts()[0].text.find("alt.he4"), std::string::npos);
  EXPECT_NE(dialogs.Prompts()[0].text.find(loaded->skipped[0]), std::string::npos) << dialogs.Prompts()[0].text;

  saveAnswer = dir.File("neu.he4");
  dialogs.Answer(kResNo);
  EXPECT_TRUE(model->Save(Files()).IsDeclined());
  // The question comes before anything is written, so "Nein" leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(saveAnswer));
  ASSERT_EQ(dialogs.Prompts().size(), 2u);
  EXPECT_NE(dialogs.Prompts()[1].text.find(loaded->skipped[0]), std::string::npos);
  EXPECT_EQ(dialogs.Prompts()[1].buttons, kJaNein);
  dialogs.Answer(kResYes);
  ASSERT_TRUE(model->Save(Files()).IsOk());
  EXPECT_TRUE(std::filesystem::exists(saveAnswer));
  // Once saved without them, the skipped lines are forgotten, and the following save has nothing
  // left to ask about.
  EXPECT_TRUE(model->Skipped().empty());
  ASSERT_TRUE(model->Save(Files()).IsOk());  // asked once: nothing more is lost
  EXPECT_EQ(dialogs.Prompts().size(), 3u);
}

// A hero without a file (a creation brought back from its recovery copy) is named as the hero, not
// as a file without a name.
TEST_F(EditorFiles, ItemsTheCatalogLacksOfAHeroWithoutAFile) {
  dialogs.Answer(kResOK);
  // No path is given, which is how the model knows that there is no file to name in the notice.
  model->Open(MakeHero(), {"V_WEG"});
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].text.rfind("Der Held nennt Einträge, die der Katalog nicht kennt.", 0), 0u)
      << dialogs.Prompts()[0].text;
  EXPECT_EQ(dialogs.Prompts()[0].text.find("Datei"), std::string::npos);
}

}  // namespace
}  // namespace ormel
