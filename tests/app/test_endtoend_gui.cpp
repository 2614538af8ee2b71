// The whole program as a new player meets it: a start outside any data set makes the user's own
// start directory from the installed sample data; in it a half-elf mage is created through every
// step from the main menu, raised with adventure points in the editor, saved, closed, opened again
// from the main menu and printed; LibreOffice reads the sheet back; the end of the run writes
// ormel4.ini. The windows are the program's own, driven in this process as the other window
// tests drive them; a dialog no answer was queued for is closed by the watchdog and fails the test.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <map>

#include "app/startup.h"
#include "base/inifile.h"
#include "base/runwide.h"
#include "base/startdir.h"
#include "base/textfile.h"
#include "catalog/talent.h"
#include "catalog/zauber.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "editor/editor.h"
#include "printing/druck.h"
#include "printing/officeretry.h"
#include "printing/pdfexport.h"
#include "printing/sheetchecks.h"
#include "rules/held.h"
#include "rules/probe.h"
#include "shell/details.h"
#include "shell/guidialogs.h"
#include "shell/hauptmenue.h"
#include "shell/mymessage.h"
#include "shell/outfits.h"
#include "shell/pickers.h"
#include "support/testsupport.h"
#include "wizard/herocreationfixture.h"
#include "wizard/schritt3.h"
#include "wizard/schritt4.h"
#include "wizard/wizardstate.h"

namespace ormel {
namespace {

namespace fs = std::filesystem;

// Every file below `root` with its bytes.
std::map<std::string, std::string> Tree(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file()) {
      EXPECT_TRUE(ReadFileBytes(e.path().string(), files[fs::relative(e.path(), root).string()])) << e.path();
    }
  }
  return files;
}

// The creation's steps come from the hero creation tests' driver; this fixture starts the run as
// the program does, in a user start directory made for it.
class EndToEnd : public ::testing::Test, public THeroCreationDriver {
 protected:
  void SetUp() override {
    // An installation in a prefix of the test's own and a start from an empty folder.
    setting.executable = tmp.File("prefix/bin/ormel");
    setting.workingDir = tmp.File("leer");
    setting.dataHome = tmp.File("xdg");
    setting.home = tmp.File("home");
    fs::create_directories(setting.workingDir);
    fs::create_directories(setting.home);
    installed = InstalledSampleDir(setting.executable);
    fs::create_directories(installed);
    test::CopyTree(test::SampleDir(), installed);
    installedFiles = Tree(installed);
    viewer = tmp.File("bin/anzeiger");
    tmp.WriteBytes("bin/anzeiger", "#!/bin/sh\nexit 0\n");
    fs::permissions(viewer, fs::perms::owner_all);

    RunWide() = TRunWide{};
    ResetScheme();
    pickers::ClearAnswers();
    TGuiDialogs::SetErrorSink([this](const std::string& e) { errors.push_back(e); });
    watchdog.Start();
  }
  void TearDown() override {
    watchdog.Stop();
    EXPECT_FALSE(Tdetails::HasPendingActions()) << "a queued chooser answer was not used";
    EXPECT_FALSE(Tmymessage::HasPendingActions()) << "a queued message answer was not used";
    EXPECT_FALSE(pickers::HasPendingAnswers()) << "a queued file answer was not used";
    if (started) {
      if (windows.editor->Model()) windows.editor->Model()->SetModified(false);
      windows.editor->close();
      if (!ended) ShutDown(windows).Ignore();  // a failed test leaves the run where it stopped
    }
    Wizard().Clear();
    TGuiDialogs::SetErrorSink(nullptr);
    pickers::ClearAnswers();
    ResetScheme();
  }

  /// A click on a control that must be shown.
  void Click(QWidget* window, const QString& name) {
    auto* w = window->findChild<QWidget*>(name);
    ASSERT_TRUE(w && w->isVisible()) << name.toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4));
  }
  bool Shown(QWidget* window, const QString& name) {
    auto* w = window->findChild<QWidget*>(name);
    return w && w->isVisible();
  }
  /// The number in a label or an edit field.
  int Number(QWidget* window, const QString& name) {
    if (auto* e = window->findChild<QLineEdit*>(name)) return e->text().toInt();
    auto* l = window->findChild<TZapLabel*>(name);
    EXPECT_NE(l, nullptr) << name.toStdString();
    return l ? l->text().toInt() : -1;
  }
  /// The row of a talent or spell window whose name label (`tal` or `zau`) starts with `text`, or -1.
  int RowOf(QWidget* window, const char* column, const QString& text) {
    for (int i = 0; i < kTalentRows; ++i) {
      auto* l = window->findChild<TZapLabel*>(QString("%1%2").arg(column).arg(i));
      if (l && l->isVisible() && l->text().trimmed().startsWith(text)) return i;
    }
    return -1;
  }
  void OpenFromMenu(const std::string& path) {
    pickers::SetNextFileName(QString::fromStdString(path));
    Click(windows.menu.get(), "heldenEditor");
  }

  test::TTempDir tmp;
  TStartDirSetting setting;
  std::string installed, viewer;
  std::map<std::string, std::string> installedFiles;
  std::vector<std::string> errors;
  bool started = false, ended = false;
};

TEST_F(EndToEnd, AMageCreatedRaisedSavedReopenedAndPrintedInAFreshUserStartDirectory) {
  // The start: the user's own start directory is made, the main menu shown there.
  TResult<std::string> chosen = ChooseStartDir(setting);
  ASSERT_TRUE(chosen) << chosen.Reason();
  const std::string user = tmp.File("xdg/ormel");
  ASSERT_EQ(chosen.Value(), user);
  ASSERT_FALSE(fs::exists(user + "/daten/rkpindex.dat"));
  const char* args[] = {"ormel"};
  ASSERT_TRUE(StartUp(1, args, chosen.Value(), windows)) << (errors.empty() ? "" : errors[0]);
  started = true;
  bool menuClosed = false;
  QObject::connect(windows.menu.get(), &Thauptmenue::closed, [&] { menuClosed = true; });
  windows.menu->show();
  ASSERT_TRUE(windows.menu->isVisible());
  EXPECT_EQ(RunWide().StartDir, user + "/");

  // "Heldenerschaffung": the fresh folder has no template index yet; it is made on the way.
  Message("Der Index muss neu erzeugt werden! Soll das jetzt geschehen?", QString(), "btnJa");
  Message("Der Index wurde erzeugt");
  OpenStep1();
  EXPECT_TRUE(fs::is_regular_file(user + "/daten/rkpindex.dat"));

  // Step 1: a half-elf mage from the cities of the Mittelreich.
  Choose("Elf/Halbelf (5 GP)", "Mensch/Mittelreichische Städte (0 GP)", "Magie/Magier (28 GP) - z");
  EXPECT_EQ(Text(&Step1(), "label2"), "33");
  Chooser("Wahl der Zweitsprache", "Tulamidya");
  ClickButton(&Step1(), "ZapButton9");
  ASSERT_FALSE(Step1().isVisible());

  // Step 2a: every bonus the templates leave open.
  ASSERT_TRUE(Step2a().isVisible());
  PickLine("Charisma", "1");
  PickLine("Gewandheit", "1");
  for (const char* line :
       {"TAW Etikette", "TAW Etikette", "TAW Überreden", "TAW Alchimie +1", "TAW Kusliker Zeichen +3", "Intuition +1",
        "Begabung für Merkmal: Metamagie", "Feuerfinger (Gildenmagisch)", "Feuerfinger (Gildenmagisch)",
        "Feuerfinger (Gildenmagisch)", "Feuerfinger (Gildenmagisch)", "Blick in die Ferne (Gildenmagisch)"})
    PickLine(QString::fromUtf8(line));
  ASSERT_FALSE(Step2a().isVisible());

  // Step 2: the profession's minimum, the rest of the points in attributes, the account at 0.
  Tschritt2& step2 = Step2();
  ASSERT_TRUE(step2.isVisible());
  ASSERT_TRUE(Wizard().held);
  theld* hero = Wizard().held.get();
  Click(&step2, "ZapLabel41");  // "--- Minimum einstellen ---"
  for (int a : {kKL, kIN, kCH, kMU, kGE, kKO, kFF, kKK}) {
    const QString plus = QString("gwplu%1").arg(a);
    while (Number(&step2, "ZapLabel11") > 0 && Shown(&step2, plus)) Click(&step2, plus);
  }
  ASSERT_EQ(Number(&step2, "ZapLabel11"), 0);
  Click(&step2, "ZapButton4");  // "Weiter zur Talentverteilung >>"
  ASSERT_FALSE(step2.isVisible());
  EXPECT_EQ(hero->gpKonto, 0);

  // Steps 3 and 4: one talent and one spell raised with the talent points.
  Tschritt3& step3 = *windows.step3;
  Tschritt4& step4 = *windows.step4;
  ASSERT_TRUE(step3.isVisible());
  ASSERT_TRUE(step4.isVisible());
  Click(&step3, "ZapButton5");  // "Wissen"
  const int magk = RowOf(&step3, "tal", "Magiekunde");
  ASSERT_GE(magk, 0);
  const int magkBefore = hero->FindTalent("T_MAGK")->value.current;
  Click(&step3, QString("plu%1").arg(magk));
  EXPECT_EQ(hero->FindTalent("T_MAGK")->value.current, magkBefore + 1);
  const int fire = RowOf(&step4, "zau", "Feuerfinger");
  ASSERT_GE(fire, 0);
  const int fireCreated = hero->FindSpell("Z_FEUE")->value.current + 1;
  Click(&step4, QString("plu%1").arg(fire));
  EXPECT_EQ(hero->FindSpell("Z_FEUE")->value.current, fireCreated);

  // "Fertigstellen >>": the talent points left lapse, the editor takes the finished hero.
  ASSERT_GT(hero->restGP, 0);
  Message("Damit verfallen die restlichen Punkte. Trotzdem weiter?", QString(), "btnJa");
  Click(&step3, "ZapButton10");
  Teditor& editor = *windows.editor;
  ASSERT_TRUE(editor.isVisible());
  ASSERT_EQ(editor.Hero(), hero);
  EXPECT_FALSE(hero->generierung);
  EXPECT_TRUE(Wizard().Empty());
  const std::string name = Find<QLineEdit>(&editor, "nameed")->text().toStdString();
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(hero->name, name);

  // The editor: 300 AP won in play; KL and the Feuerfinger raised with them.
  const int apTotal = Number(&editor, "aped"), apAccount = Number(&editor, "kontoed");
  auto* won = Find<QLineEdit>(&editor, "ZapEdit1");
  won->selectAll();
  won->insert("300");
  QTest::keyClick(won, Qt::Key_Return);
  EXPECT_EQ(Number(&editor, "aped"), apTotal + 300);
  EXPECT_EQ(Number(&editor, "kontoed"), apAccount + 300);
  const int kl = hero->werte[kKL].current;
  Click(&editor, QString("gwplu%1").arg(kKL));
  EXPECT_EQ(hero->werte[kKL].current, kl + 1);
  Click(&editor, "zaubtn");
  ASSERT_TRUE(step4.isVisible());
  const int fireAp = RowOf(&step4, "zau", "Feuerfinger");
  ASSERT_GE(fireAp, 0);
  Click(&step4, QString("plu%1").arg(fireAp));
  EXPECT_EQ(hero->FindSpell("Z_FEUE")->value.current, fireCreated + 1);
  Click(&editor, "zaubtn");
  const int account = Number(&editor, "kontoed");
  EXPECT_LT(account, apAccount + 300);
  EXPECT_EQ(hero->apKonto, account);
  EXPECT_TRUE(editor.Modified());

  // Saved under its name, closed, and opened again from the main menu.
  const std::string file = user + "/helden/" + name + ".he4";
  pickers::SetNextFileName(QString::fromStdString(file));
  Click(&editor, "spbtn");
  EXPECT_EQ(pickers::LastRequest().fileName.toStdString(), name + ".he4");
  ASSERT_TRUE(fs::is_regular_file(file));
  EXPECT_FALSE(editor.Modified());
  editor.close();
  EXPECT_FALSE(editor.isVisible());
  ASSERT_TRUE(windows.menu->isVisible());
  OpenFromMenu(file);
  ASSERT_TRUE(editor.isVisible());
  ASSERT_NE(editor.Hero(), nullptr);
  hero = editor.Hero();
  EXPECT_EQ(hero->name, name);
  EXPECT_EQ(hero->werte[kKL].current, kl + 1);
  EXPECT_EQ(hero->FindSpell("Z_FEUE")->value.current, fireCreated + 1);
  EXPECT_EQ(Number(&editor, "kontoed"), account);
  EXPECT_EQ(Number(&editor, "aped"), apTotal + 300);

  // "Drucken": a viewer chosen, the sheet made and handed to it.
  std::vector<std::pair<std::string, std::string>> viewed;
  windows.print->SetViewerStarter([&](const std::string& program, const std::string& sheet) {
    viewed.push_back({program, sheet});
    return true;
  });
  Tdruck::SetNextAction([&](Tdruck& d) {
    EXPECT_EQ(d.windowTitle(), "Drucken");
    pickers::SetNextFileName(QString::fromStdString(viewer));
    QTest::mouseClick(d.findChild<TZapButton*>("ZapButton1"), Qt::LeftButton, {}, QPoint(5, 5));
    Message("Datei \"" + name + ".rtf\" wurde erzeugt! Jetzt anzeigen?", QString(), "btnJa");
    QTest::mouseClick(d.findChild<TZapButton*>("ZapButton2"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(d.findChild<TZapButton*>("ZapButton3"), Qt::LeftButton, {}, QPoint(5, 5));
  });
  Click(&editor, "drbtn");
  EXPECT_FALSE(windows.print->isVisible());
  const std::string sheet = user + "/helden/" + name + ".rtf";
  ASSERT_TRUE(fs::is_regular_file(sheet));
  EXPECT_EQ(viewed, (std::vector<std::pair<std::string, std::string>>{{viewer, sheet}}));
  EXPECT_FALSE(editor.Modified());

  // The end: the editor closed (which lets the hero go), "Beenden" in the main menu, the
  // configuration written.
  std::string attributes;
  for (int a = kMU; a <= kKK; ++a) attributes += std::to_string(hero->werte[a].current) + "\n";
  attributes.pop_back();
  const std::string ap =
      "AP gesamt\n" + std::to_string(hero->apGesamt) + "\nAP-Konto\n" + std::to_string(hero->apKonto);
  // the talent's row: name and probe, the probe's chance at a tab, the value
  const TTalent& magiekundeTalent = *hero->FindTalent("T_MAGK");
  const std::string magiekunde = "Magiekunde (KL/KL/IN)\t" +
                                 ProbeChance(*TalentProbe(*hero, magiekundeTalent), 0).Percent() + "\n" +
                                 std::to_string(magiekundeTalent.value.current);
  const std::string feuerfinger = std::to_string(hero->FindSpell("Z_FEUE")->value.current);
  editor.close();
  ASSERT_TRUE(windows.menu->isVisible());
  Click(windows.menu.get(), "beenden");
  EXPECT_TRUE(menuClosed);
  EXPECT_FALSE(windows.menu->isVisible());
  TStatus shut = ShutDown(windows);
  ended = true;
  ASSERT_TRUE(shut) << shut.Reason();
  EXPECT_EQ(errors, std::vector<std::string>{});
  TIniFile ini;
  ASSERT_TRUE(fs::is_regular_file(user + "/ormel4.ini"));
  ASSERT_TRUE(ini.Load(user + "/ormel4.ini"));
  EXPECT_EQ(ini.ReadString("Schema", "Name", "?"), "hell.csf");
  EXPECT_EQ(ini.ReadString("Anzeige", "Programm", "?"), viewer);
  EXPECT_EQ(ini.ReadInteger("Werte", "MaxNachteilGP", -1), TRunWide{}.MaxNachteilGP);
  EXPECT_EQ(ini.ReadInteger("Werte", "MaxSchlechteEigenschaftenGP", -1), TRunWide{}.MaxSchlechteEigenschaftenGP);
  EXPECT_EQ(ini.ReadInteger("Werte", "ProzentEigenschaftenGP", -1), TRunWide{}.ProzentEigenschaftenGP);
  // Nothing was written beside the user's folder.
  EXPECT_TRUE(fs::is_empty(setting.workingDir));
  EXPECT_TRUE(fs::is_empty(setting.home));
  EXPECT_EQ(Tree(installed), installedFiles);

  // The sheet as a reader sees it: LibreOffice's text of the RTF file.
  const std::string office = FindOffice();
  if (office.empty()) GTEST_SKIP() << "LibreOffice (soffice) ist nicht installiert: der Bogen wurde nicht gelesen";
  ASSERT_TRUE(test::ConvertToText(office, {sheet}, tmp.File("text"), tmp.File("office")));
  const std::string text = test::TextOf(tmp.File("text/" + name + ".txt"));
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.find(name), std::string::npos);
  EXPECT_NE(text.find("Magier"), std::string::npos);
  EXPECT_NE(text.find(attributes), std::string::npos) << "Eigenschaften " << attributes;
  EXPECT_NE(text.find(ap), std::string::npos) << ap;
  EXPECT_NE(text.find(magiekunde), std::string::npos) << magiekunde;
  // The spell's line: name, probe, representation, features, value.
  const size_t spell = text.find("Feuerfinger\nMU/FF/KO\n");
  ASSERT_NE(spell, std::string::npos);
  std::vector<std::string> lines;
  for (size_t at = spell; lines.size() < 5 && at < text.size();) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4], feuerfinger);
  EXPECT_EQ(test::Leftovers(text), std::vector<std::string>{});
}

}  // namespace
}  // namespace ormel
