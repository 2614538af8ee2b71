// Hero creation in the real windows: from the main menu's "Heldenerschaffung" through step 1 and
// every choice step 2a offers with the sample templates, to the hand-over to step 2; and back to
// the main menu when a step is closed. Step 2 itself: test_schritt2_gui.cpp.
#include <QLabel>
#include <QTest>
#include <functional>

#include "shell/mymessage.h"
#include "wizard/herocreationfixture.h"

namespace ormel {
namespace {

class HeroCreationTest : public HeroCreationFixture {};

TEST_F(HeroCreationTest, TwoProfessionsFromTheMainMenuToTheHandOver) {
  int handedOver = 0;
  HookStep(TCreationStep::Step2, [&] { ++handedOver; });
  OpenStep1();
  EXPECT_EQ(Step1().windowTitle(), "Wahl der Rasse, Kultur und Profession");
  EXPECT_TRUE(Find<TZapButton>(&Step1(), "ZapButton4")->Down());
  EXPECT_EQ(Find<TZapEdit>(&Step1(), "Edit1")->text(), "110");
  EXPECT_FALSE(Find<TZapButton>(&Step1(), "ZapButton9")->isEnabled());
  EXPECT_FALSE(Find<TZapButton>(&Step1(), "ZapButton1")->isVisible());

  Choose("Mensch/Mittelländer (0 GP)", "Mensch/Horasreich (2 GP)", "Kampf/Söldner (6 GP) - e");
  EXPECT_TRUE(Find<TZapButton>(&Step1(), "ZapButton2")->Down());
  EXPECT_FALSE(Find<TZapButton>(&Step1(), "ZapButton4")->Down());
  EXPECT_EQ(Text(&Step1(), "label5"), "Mittelländer: 0 GP");
  EXPECT_EQ(Text(&Step1(), "label9"), "Horasreich: 2 GP");
  EXPECT_EQ(Text(&Step1(), "label10"), "Söldner: 6 GP");
  EXPECT_TRUE(Find<TZapButton>(&Step1(), "ZapButton1")->isVisible());
  EXPECT_FALSE(Find<TZapButton>(&Step1(), "ZapButton5")->isVisible());
  ClickButton(&Step1(), "ZapButton1");
  // Time-consuming professions are no second profession.
  auto* tree = Find<QTreeWidget>(&Step1(), "tree");
  EXPECT_TRUE(tree->findItems("Krieger (18 GP) - z", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
  ClickTree("Gesellschaft", "Gaukler (4 GP) - e");
  EXPECT_EQ(Text(&Step1(), "label11"), "Gaukler: 4 GP");
  EXPECT_TRUE(Find<TZapButton>(&Step1(), "ZapButton5")->isVisible());
  EXPECT_EQ(Text(&Step1(), "ZapLabel10"), "(+5 GP für breitgefächerte Bildung)");
  EXPECT_EQ(Text(&Step1(), "label2"), "17");
  ASSERT_TRUE(Find<TZapButton>(&Step1(), "ZapButton9")->isEnabled());

  // Going on builds the hero: the mother tongue and the armour of the Söldner are asked.
  Chooser("Wahl der Muttersprache", "Garethi [L]");
  Chooser("Bitte die typische Rüstung wählen", "Gambeson");
  ClickButton(&Step1(), "ZapButton9");
  EXPECT_FALSE(Step1().isVisible());
  ASSERT_TRUE(Step2a().isVisible());
  EXPECT_EQ(Step2a().windowTitle(), "Automatische Boni verteilen");
  EXPECT_EQ(*asked, (std::vector<std::string>{"Wahl der Muttersprache", "Bitte die typische Rüstung wählen"}));
  ASSERT_TRUE(Wizard().held);
  EXPECT_TRUE(Wizard().held->FindTalent("L_GARE")->markL);
  EXPECT_EQ(Wizard().held->FindSF("SF_RUES1")->detail1, "RU_GAM");

  // 1. The race: two points over four talents.
  auto [open, bold] = Open();
  EXPECT_EQ(open.size(), 5u);
  EXPECT_EQ(open[0], "2 Punkte verteilen auf: Schwimmen oder Klettern oder Athletik oder Zechen");
  EXPECT_TRUE(bold);
  EXPECT_EQ(Instruction(), "2 Punkte verteilen");
  EXPECT_FALSE(Find<QListWidget>(&Step2a(), "wertel")->isVisible());
  PickLine("TAW Klettern");
  EXPECT_EQ(Instruction(), "1 Punkt verteilen");
  PickLine("TAW Klettern");
  EXPECT_EQ(Talent("T_KLET").race, 2);

  // 2. The culture: the values 2 and 1 over four talents.
  EXPECT_EQ(Instruction(), "Boni zuordnen");
  EXPECT_EQ(Open().first.size(), 4u);
  EXPECT_EQ(Lines("wertel"), (std::vector<std::string>{"2", "1"}));
  PickLine("TAW Singen", "1");
  EXPECT_EQ(Lines("wertel"), std::vector<std::string>{"2"});
  EXPECT_EQ(Lines("standl"), (std::vector<std::string>{"Betören: 0", "Malen/Zeichnen: 0", "Musizieren: 0"}));
  PickLine("TAW Musizieren", "2");
  EXPECT_EQ(Talent("T_SING").culture, 1);
  EXPECT_EQ(Talent("T_MUSI").culture, 2);

  // 3. The Söldner's replacing choice: Hiebwaffen had 2 from the profession; giving it the 3
  // puts the 2 back into the values.
  EXPECT_EQ(Instruction(), "Boni zuordnen");
  EXPECT_EQ(Lines("standl"), (std::vector<std::string>{"Hiebwaffen: 2", "Säbel: 0", "Schwerter: 0", "Speere: 0"}));
  PickLine("TAW Hiebwaffen", "3");
  EXPECT_EQ(Talent("T_HIEB").profession, 3);
  EXPECT_EQ(Lines("wertel"), (std::vector<std::string>{"2", "2"}));
  PickLine("TAW Schwerter", "2");
  PickLine("TAW Säbel", "2");
  EXPECT_EQ(Talent("T_SCHW").profession, 2);
  EXPECT_EQ(Talent("T_SAEB").profession, 2);

  // 4. A special ability to choose (with Enter instead of a double click).
  EXPECT_EQ(Instruction(), "Einen Eintrag auswählen");
  EXPECT_EQ(Lines("einzel"), (std::vector<std::string>{"Waffenspezialisierung: Langschwert (TAW Schwerter)",
                                                       "Waffenspezialisierung: Säbel (TAW Säbel)"}));
  auto* einzel = Find<QListWidget>(&Step2a(), "einzel");
  einzel->setCurrentRow(1);
  QTest::keyClick(einzel, Qt::Key_Return);
  EXPECT_EQ(Wizard().held->FindSF("SF_WASP")->detail1, "WF_SAE");

  // 5. The Gaukler: one value of 3 for one of three talents.
  EXPECT_EQ(Open().first, std::vector<std::string>{"Musizieren oder Betören oder Taschendiebstahl +3"});
  EXPECT_EQ(Lines("wertel"), std::vector<std::string>{"3"});
  PickLine("TAW Taschendiebstahl", "3");

  // Nothing left: step 2a closes and the session hands over to step 2 with the finished hero.
  EXPECT_FALSE(Step2a().isVisible());
  EXPECT_EQ(handedOver, 1);
  EXPECT_EQ(windows.session->Current(), TCreationStep::Step2);
  EXPECT_EQ(windows.session->Step2().Hero(), Wizard().held.get());
  EXPECT_FALSE(windows.menu->isVisible());
  const theld& h = *Wizard().held;
  EXPECT_EQ(Talent("T_TASC").profession, 3);
  EXPECT_EQ(h.professionName, "Söldner / Gaukler");
  EXPECT_EQ(h.professionsGP, -999999);
  EXPECT_EQ(h.verfuegbareGP, 110 - 17);
  EXPECT_TRUE(h.generierung);
  ASSERT_TRUE(Wizard().professionen[1]);
  EXPECT_EQ(Wizard().professionen[1]->name, "Gaukler");
}

TEST_F(HeroCreationTest, HalfElfMageWithAttributeTalentScriptAndSpellChoices) {
  OpenStep1();
  ClickButton(&Step1(), "ZapButton4");
  ClickTree("Elf", "Halbelf (5 GP)");
  ClickButton(&Step1(), "ZapButton2");
  // A half-elf pays 2 GP less for magic professions.
  ClickTree("Magie", "Magier (28 GP) - z");
  ClickButton(&Step1(), "ZapButton3");
  ClickTree("Mensch", "Mittelreichische Städte (0 GP)");
  EXPECT_EQ(Text(&Step1(), "label2"), "33");
  EXPECT_FALSE(Find<TZapButton>(&Step1(), "ZapButton1")->isVisible());  // the mage takes all the time

  Chooser("Wahl der Zweitsprache", "Tulamidya");
  ClickButton(&Step1(), "ZapButton9");
  ASSERT_TRUE(Step2a().isVisible());
  EXPECT_TRUE(Wizard().held->FindTalent("L_TULA")->secondLanguage);
  EXPECT_EQ(Open().first.size(), 8u);

  // The race: +1 and +1 over three attributes.
  EXPECT_EQ(Lines("einzel"), (std::vector<std::string>{"Gewandheit", "Intuition", "Charisma"}));
  PickLine("Charisma", "1");
  PickLine("Gewandheit", "1");
  EXPECT_EQ(Wizard().held->werte[kCH].race, 1);
  EXPECT_EQ(Wizard().held->werte[kGE].race, 1);
  // The culture: three points, at most two for each talent.
  EXPECT_EQ(Instruction(), "3 Punkte (je max.2) verteilen");
  PickLine("TAW Etikette");
  PickLine("TAW Etikette");
  EXPECT_EQ(Lines("einzel"), (std::vector<std::string>{"TAW Gassenwissen", "TAW Menschenkenntnis", "TAW Überreden"}));
  PickLine("TAW Überreden");
  EXPECT_EQ(Talent("T_ETIK").culture, 2);
  // Any craft talent, any script, and an attribute.
  EXPECT_EQ(Lines("einzel").size(), 14u);
  PickLine("TAW Alchimie +1");
  EXPECT_EQ(Lines("einzel").size(), 12u);
  PickLine("TAW Kusliker Zeichen +3");
  EXPECT_EQ(Talent("S_KUSL").profession, 3);
  PickLine("Intuition +1");
  // An advantage for one of two features.
  PickLine("Begabung für Merkmal: Metamagie");
  EXPECT_NE(Wizard().held->FindVN("V_BME", "M_META"), nullptr);
  // Four points over three spells, then a house spell.
  EXPECT_EQ(Instruction(), "4 Punkte verteilen");
  // Each spell of the choice names the representation the entry gives, and gets it.
  for (int i = 0; i < 4; ++i) PickLine("Feuerfinger (Gildenmagisch)");
  EXPECT_EQ(Wizard().held->FindSpell("Z_FEUE")->value.profession, 4);
  EXPECT_EQ(Wizard().held->FindSpell("Z_FEUE")->representation, "P_GIL");
  const TZauber* analys = Wizard().held->FindSpell("Z_ANAL");  // a house spell given at once
  ASSERT_NE(analys, nullptr);
  EXPECT_TRUE(analys->houseSpell);
  EXPECT_EQ(analys->representation, "P_GIL");
  EXPECT_EQ(Lines("einzel"),
            (std::vector<std::string>{"Lichtkugel (Gildenmagisch)", "Blick in die Ferne (Gildenmagisch)"}));
  PickLine("Blick in die Ferne (Gildenmagisch)");

  // Step 2a hands the finished hero over to step 2.
  EXPECT_FALSE(Step2a().isVisible());
  EXPECT_TRUE(Step2().isVisible());
  EXPECT_FALSE(windows.menu->isVisible());
  ASSERT_TRUE(Wizard().held);
  EXPECT_EQ(Wizard().held->FindSpell("Z_BLIK")->representation, "P_GIL");
}

TEST_F(HeroCreationTest, DwarfWithSecondMotherTongueDeferredScriptAndCraftDetails) {
  OpenStep1();
  Choose("Zwerg/Zwerg (12 GP)", "Mensch/Tulamidische Stadtstaaten (1 GP)", "Handwerk/Handwerker (2 GP)");
  Chooser("Wahl der zweiten Muttersprache", "Ur-Tulamidya");
  Chooser("Bitte ein Meisterhandwerk wählen", "Grobschmied");
  Message("Talentgebiet für Holzbearbeitung:", "Schnitzen");
  ClickButton(&Step1(), "ZapButton9");
  ASSERT_TRUE(Step2a().isVisible());
  const theld& h = *Wizard().held;
  EXPECT_TRUE(h.FindTalent("L_URTU")->motherTongue);
  EXPECT_EQ(h.FindVN("V_MHA")->detail1, "T_SCHM");
  EXPECT_EQ(h.FindSF("SF_TALS")->detail2, "Schnitzen");

  // The dwarf loses two points, at most one on each talent.
  EXPECT_EQ(Instruction(), "-2 Punkte (je max.1) verteilen");
  PickLine("TAW Schwimmen");
  EXPECT_EQ(Lines("einzel"), (std::vector<std::string>{"TAW Boote fahren", "TAW Reiten"}));
  PickLine("TAW Reiten");
  EXPECT_EQ(Talent("T_SWIM").race, -1);
  EXPECT_EQ(Talent("T_REIT").race, -1);
  // A trade language with its note; the script of the language chosen follows at once.
  EXPECT_EQ(Instruction(), "Einen Eintrag auswählen (eine Handelssprache)");
  EXPECT_EQ(Talent("S_KUSL").culture, 0);
  PickLine("TAW Garethi +3");
  EXPECT_EQ(Talent("L_GARE").culture, 3);
  EXPECT_EQ(Talent("S_KUSL").culture, 2);
  // Two mother tongues: the culture's bonus goes to one of them.
  PickLine("TAW Ur-Tulamidya +6");
  EXPECT_EQ(Talent("L_URTU").culture, 6);
  // Two crafts of four.
  EXPECT_EQ(Instruction(), "2 Einträge wählen");
  PickLine("TAW Holzbearbeitung +3");
  EXPECT_EQ(Instruction(), "1 Einträge wählen");
  PickLine("TAW Kochen +3");
  EXPECT_FALSE(Step2a().isVisible());
  ASSERT_TRUE(Step2().isVisible());
  // Closing step 2 abandons the creation after asking.
  Message("Soll die Generierung abgebrochen werden?", QString(), "btnJa");
  Step2().close();
  EXPECT_FALSE(Step2().isVisible());
  EXPECT_TRUE(windows.menu->isVisible());
  EXPECT_TRUE(Wizard().Empty());
}

TEST_F(HeroCreationTest, ClosingStepOneShowsTheMainMenuAndKeepsNothing) {
  OpenStep1();
  Choose("Mensch/Mittelländer (0 GP)", "Mensch/Thorwal (0 GP)", "Kampf/Söldner (6 GP) - e");
  EXPECT_EQ(Wizard().templateGP, 6);
  Step1().close();
  EXPECT_FALSE(Step1().isVisible());
  EXPECT_TRUE(windows.menu->isVisible());
  EXPECT_TRUE(Wizard().Empty());
  EXPECT_EQ(Wizard().templateGP, 0);
  EXPECT_TRUE(Step1().Model().Lists().rassen.empty());
  // A new start begins with nothing chosen.
  OpenStep1();
  EXPECT_EQ(Text(&Step1(), "label5"), "<nicht gewählt>");
  EXPECT_FALSE(Find<TZapButton>(&Step1(), "ZapButton9")->isEnabled());
}

TEST_F(HeroCreationTest, ClosingStepTwoAShowsTheMainMenuAndReleasesHeroAndTemplates) {
  OpenStep1();
  Choose("Mensch/Mittelländer (0 GP)", "Mensch/Mittelreichische Städte (0 GP)", "Kampf/Söldner (6 GP) - e");
  Chooser("Wahl der Zweitsprache", "Bosparano");
  Chooser("Bitte die typische Rüstung wählen", "Gambeson");
  ClickButton(&Step1(), "ZapButton9");
  ASSERT_TRUE(Step2a().isVisible());
  EXPECT_EQ(windows.session->Current(), TCreationStep::Step2a);
  PickLine("TAW Zechen");
  ASSERT_TRUE(Wizard().held);
  // The window button asks first: "Nein" (and Escape) keep every choice made so far.
  for (auto answer : {std::function<void(Tmymessage&)>([](Tmymessage& m) { m.Press(kResNo); }),
                      std::function<void(Tmymessage&)>([](Tmymessage& m) { QTest::keyClick(&m, Qt::Key_Escape); })}) {
    std::string asked;
    Tmymessage::SetNextAction([&asked, answer](Tmymessage& m) {
      asked = m.findChild<QLabel*>("meldung")->text().toStdString();
      answer(m);
    });
    Step2a().close();
    EXPECT_EQ(asked, "Soll die Generierung abgebrochen werden?");
    EXPECT_TRUE(Step2a().isVisible());
    EXPECT_TRUE(Wizard().held);
  }
  Tmymessage::SetNextAnswer(kResYes);
  Step2a().close();
  EXPECT_FALSE(Step2a().isVisible());
  EXPECT_TRUE(windows.menu->isVisible());
  EXPECT_TRUE(Wizard().Empty());
  EXPECT_EQ(windows.session->Current(), TCreationStep::None);
}

TEST_F(HeroCreationTest, TemplatesWithoutChoiceShowStepTwoAForHalfASecond) {
  TTyp t;
  t.name = "Schlicht";
  t.muttersprache = "L_GARE";
  for (const char* f : {"rassen/Schlicht.ra4", "kulturen/Schlicht.ku4", "professionen/Schlicht.pr4"})
    ASSERT_TRUE(t.SaveTemplate(dir.path() + "/" + f));
  ASSERT_TRUE(WriteIndex(dir.path() + "/"));
  int handedOver = 0;
  HookStep(TCreationStep::Step2, [&] { ++handedOver; });
  OpenStep1();
  Choose("Mensch/Schlicht (0 GP)", "Mensch/Schlicht (0 GP)", "Kampf/Schlicht (0 GP)");
  ClickButton(&Step1(), "ZapButton9");
  ASSERT_TRUE(Step2a().isVisible());
  auto* timer = Find<QTimer>(&Step2a(), "Timer1");
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 500);
  EXPECT_EQ(handedOver, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return handedOver == 1; }, 30000));
  EXPECT_FALSE(Step2a().isVisible());
  EXPECT_FALSE(timer->isActive());
  EXPECT_TRUE(Wizard().held);
}

TEST_F(HeroCreationTest, EverySampleChoiceFitsItsSummaryLine) {
  OpenStep1();
  // Every label shows its whole text, whichever sample template stands in it.
  auto fits = [](TZapLabel* l) {
    return QFontMetrics(l->font()).horizontalAdvance(l->text()) <= l->width() &&
           l->geometry().right() < l->parentWidget()->width();
  };
  auto* tree = Find<QTreeWidget>(&Step1(), "tree");
  const char* buttons[] = {"ZapButton4", "ZapButton3", "ZapButton2"};
  int checked = 0;
  for (const char* button : buttons) {
    ClickButton(&Step1(), button);
    auto items = tree->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive);
    for (QTreeWidgetItem* item : items) {
      if (item->data(0, Qt::UserRole).toInt() < 0) continue;
      for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
      tree->scrollToItem(item);
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
      ++checked;
      for (TZapLabel* l : Step1().findChildren<TZapLabel*>())
        EXPECT_TRUE(fits(l)) << l->objectName().toStdString() << ": " << l->text().toStdString();
      // The tree shows its lines without cutting them off.
      EXPECT_LE(QFontMetrics(tree->font()).horizontalAdvance(item->text(0)) + 40, tree->viewport()->width())
          << item->text(0).toStdString();
    }
  }
  EXPECT_GE(checked, 25);
  EXPECT_LE(Step1().width(), 1366);
  EXPECT_LE(Step1().height(), 768 - 40);
}

TEST_F(HeroCreationTest, TheStartGPMustBeANumber) {
  OpenStep1();
  Choose("Mensch/Mittelländer (0 GP)", "Mensch/Thorwal (0 GP)", "Kampf/Söldner (6 GP) - e");
  auto* edit = Find<TZapEdit>(&Step1(), "Edit1");
  edit->clear();
  QTest::keyClicks(edit, "abc");
  Message("Die Start-GP sind nicht korrekt");
  ClickButton(&Step1(), "ZapButton9");
  EXPECT_TRUE(Step1().isVisible());
  EXPECT_FALSE(Step2a().isVisible());
  EXPECT_FALSE(Wizard().rasse);
  EXPECT_EQ(RunWide().GPBudget, 110);
}

}  // namespace
}  // namespace ormel
