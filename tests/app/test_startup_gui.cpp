// The start and end of the run: start-up on a start directory of its own and on a damaged copy of
// the sample data, Qt's own texts, and the end of the run when the configuration cannot be written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTranslator>
#include <filesystem>

#include "app/startup.h"
#include "base/textfile.h"
#include "catalog/tables.h"
#include "catalog/wertecontainer.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "editor/editor.h"
#include "shell/details.h"
#include "shell/farbschemata.h"
#include "shell/guidialogs.h"
#include "shell/hauptmenue.h"
#include "shell/mymessage.h"
#include "shell/shellfixture.h"
#include "support/guistate.h"
#include "support/teststatus.h"
#include "templates/metaeditor.h"
#include "wizard/schritt1.h"
#include "wizard/schritt2.h"
#include "wizard/wizardstate.h"

namespace ormel {
namespace {

class DamagedStartTest : public test::TShellFixture {
 protected:
  void SetUp() override {
    TShellFixture::SetUp();
    TGuiDialogs::SetErrorSink([this](const std::string& e) {
      errors.push_back(e);
      // Every box of the load is shown before the first window is created.
      windowsWhenShown.push_back(windows.menu != nullptr);
    });
  }
  void TearDown() override {
    TGuiDialogs::SetErrorSink(nullptr);
    TShellFixture::TearDown();
  }
  /// Appends lines to a copied data file; returns the physical number of the first one.
  int Append(const std::string& file, const std::vector<std::string>& extra) {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadLines(Daten(file), lines)) << file;
    int first = static_cast<int>(lines.size()) + 1;
    lines.insert(lines.end(), extra.begin(), extra.end());
    dir.WriteLines("daten/" + file, lines);
    return first;
  }

  std::vector<std::string> errors;
  std::vector<bool> windowsWhenShown;
  TApplicationWindows windows;
};

TEST_F(DamagedStartTest, MessagesInFileOrderThenTheProgramStarts) {
  // Damage files late and early in the load order; the boxes follow the load order.
  const int zauber = Append("zauber.dat", {"Z_KAPUTT\\nur zwei Felder"});
  const int talente = Append("talente.dat", {"1\\T_KAPUTT\\zu kurz", "1\\T_AUCH\\zu kurz"});
  const int marken = Append("marken.dat", {""});
  Append("vn.dat", {"V_KAPUTT;still übergangen"});  // skipped without a message
  const int sf = Append("sf.dat", {"SF_X\\\\X\\\\x\\NZVH\\-\\A", "SF_Y\\\\Y\\\\y\\NZVH\\-\\A"});

  const char* args[] = {"ormel"};
  ASSERT_TRUE(StartUp(1, args, dir.path(), windows));
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Fehler beim Einlesen von marken.dat in Zeile " + std::to_string(marken),
                        "Fehler beim Einlesen von \"talente.dat\" in Zeile " + std::to_string(talente),
                        "Fehler beim Einlesen von \"sf.dat\" in Zeile " + std::to_string(sf + 1),
                        "Fehler beim Einlesen von zauber.dat in Zeile " + std::to_string(zauber),
                    }));
  EXPECT_EQ(windowsWhenShown, std::vector<bool>(errors.size(), false));
  // The program runs with what was read: the bad lines are missing, the rest is there.
  ASSERT_TRUE(windows.menu);
  EXPECT_EQ(Catalog().FindTalent("T_KAPUTT"), nullptr);
  EXPECT_NE(Catalog().FindTalent("T_RAUF"), nullptr);
  EXPECT_EQ(Catalog().FindVN("V_KAPUTT"), nullptr);
  EXPECT_NE(Catalog().FindVN("V_VOZ"), nullptr);
  EXPECT_NE(Catalog().FindSpell("Z_ARCA"), nullptr);
  EXPECT_TRUE(Catalog().Has("V_VOZ"));  // the derived lists are built at the end of the load
  EXPECT_TRUE(test::Ok(ShutDown(windows)));
  EXPECT_EQ(Catalog().talente.count(), 0);  // released at the end of the run
}

// A catalog file whose bad lines are dropped without a message, overwritten with something else
// entirely: the start names the file in a plain error box, before any window, and goes on.
TEST_F(DamagedStartTest, ItemFileWithoutOneValidEntryIsNamed) {
  dir.WriteLines("daten/vn.dat", {"{\\rtf1\\ansi", "\\pard Vorteile und Nachteile\\par", "}"});
  const char* args[] = {"ormel"};
  ASSERT_TRUE(StartUp(1, args, dir.path(), windows));
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Die Katalogdatei \"vn.dat\" enthält Datenzeilen, aber keinen einzigen gültigen Eintrag."}));
  EXPECT_EQ(windowsWhenShown, std::vector<bool>{false});
  ASSERT_TRUE(windows.menu);
  EXPECT_EQ(Catalog().vn.count(), 0);
  EXPECT_TRUE(test::Ok(ShutDown(windows)));
}

// The end of the run when the configuration cannot be written: the user is told in German.
TEST(ShutDownFaults, FailedConfigurationSaveIsToldAndKeepsTheOldFile) {
  test::TTempDir dir;
  dir.WriteBytes("ormel4.ini", "[Schema]\r\nName=hell.csf\r\n");
  RunWide().StartDir = dir.path() + "/";
  RunWide().SchemeName = "dunkel.csf";
  TApplicationWindows windows;
  test::TInstalledDialogs dialogs;
  dialogs.Answer(kResOK);
  InjectSaveFailureForTests(true);
  TStatus shutDown = ShutDown(windows);
  InjectSaveFailureForTests(false);
  EXPECT_NE(shutDown.Reason().find("konnte nicht geschrieben werden"), std::string::npos) << shutDown.Reason();
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  const std::string& told = dialogs.Prompts()[0].text;
  EXPECT_EQ(told.rfind("Die Einstellungen konnten nicht gespeichert werden. ", 0), 0u) << told;
  EXPECT_NE(told.find("ormel4.ini"), std::string::npos) << told;
  EXPECT_EQ(dialogs.Prompts()[0].buttons, kBtnOK);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(dir.File("ormel4.ini"), bytes));
  EXPECT_EQ(bytes, "[Schema]\r\nName=hell.csf\r\n");

  // A good save says nothing.
  test::TInstalledDialogs quiet;
  EXPECT_TRUE(test::Ok(ShutDown(windows)));
  EXPECT_TRUE(quiet.Prompts().empty());
}

// Start and end of the run on a start directory of its own.
class StartUpTest : public test::TShellFixture {
 protected:
  void SetUp() override {
    TShellFixture::SetUp();
    // The whole sample start directory, so that the catalog finds its files.
    test::CopyTree(test::SampleDir(), dir.path());
    std::filesystem::remove(dir.File("ormel4.ini"));
    TGuiDialogs::SetErrorSink([this](const std::string& e) { errors.push_back(e); });
  }
  void TearDown() override {
    TGuiDialogs::SetErrorSink(nullptr);
    TShellFixture::TearDown();
  }
  bool Start(std::vector<const char*> args = {"ormel"}) {
    return StartUp(static_cast<int>(args.size()), args.data(), dir.path(), windows);
  }
  std::vector<std::string> errors;
  TApplicationWindows windows;
};

TEST_F(StartUpTest, FirstRunUsesDefaultsAndWritesAllFiveKeys) {
  RunWide().StartDir = "/anderswo/";
  ASSERT_TRUE(Start()) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(RunWide().StartDir, dir.path() + "/");
  EXPECT_EQ(RunWide().SchemeName, "hell.csf");
  EXPECT_EQ(Scheme().windowPicture, "hell_hintergrund.jpg");  // the default scheme is loaded
  EXPECT_FALSE(RunWide().TestMode);
  EXPECT_TRUE(errors.empty());
  ASSERT_TRUE(windows.menu);
  EXPECT_EQ(windows.menu->windowTitle(), "QRX Ormel");
  EXPECT_EQ(&InstalledDialogs(), windows.dialogs.get());
  windows.menu->show();
  windows.menu->close();
  ASSERT_TRUE(test::Ok(ShutDown(windows)));
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(dir.File("ormel4.ini"), lines));
  std::vector<std::string> keys;
  for (const std::string& l : lines)
    if (l.find('=') != std::string::npos) keys.push_back(l);
  EXPECT_EQ(keys, (std::vector<std::string>{"Name=hell.csf", "Programm=", "MaxNachteilGP=50",
                                            "MaxSchlechteEigenschaftenGP=30", "ProzentEigenschaftenGP=91"}));
}

// The program paints its main menu before it makes the other windows; made after the menu's first
// showing, they look exactly as when they are all made before it (in a scheme that is not the
// default one, so that a window left unstyled would show).
TEST_F(StartUpTest, WindowsMadeAfterTheMenusFirstShowingLookAsWhenMadeBefore) {
  dir.WriteLines("ormel4.ini", {"[Schema]", "Name=dunkel.csf"});
  auto pictures = [](TApplicationWindows& w) {
    return std::vector<QImage>{w.step1->grab().toImage(), w.step2->grab().toImage(), w.editor->grab().toImage(),
                               w.templateEditor->grab().toImage()};
  };
  ASSERT_TRUE(Start());
  windows.menu->show();
  const std::vector<QImage> allAtOnce = pictures(windows);
  windows.menu->close();
  ASSERT_TRUE(test::Ok(ShutDown(windows)));

  TApplicationWindows later;
  const char* args[] = {"ormel"};
  ASSERT_TRUE(StartMainMenu(1, args, dir.path(), later));
  EXPECT_EQ(later.step1, nullptr);  // the main menu is the only window yet
  EXPECT_EQ(later.editor, nullptr);
  later.menu->show();
  BuildOtherWindows(later);
  ASSERT_NE(later.step1, nullptr);
  const std::vector<QImage> afterTheMenu = pictures(later);
  ASSERT_EQ(afterTheMenu.size(), allAtOnce.size());
  for (size_t i = 0; i < allAtOnce.size(); ++i) EXPECT_TRUE(afterTheMenu[i] == allAtOnce[i]) << "window " << i;
  later.menu->close();
  EXPECT_TRUE(test::Ok(ShutDown(later)));
  EXPECT_TRUE(errors.empty());
}

TEST_F(StartUpTest, TestModeOnlyForTheExactArgument) {
  ASSERT_TRUE(Start({"ormel", "testlauf"}));
  EXPECT_TRUE(RunWide().TestMode);
  TApplicationWindows again;
  std::vector<const char*> args = {"ormel", "Testlauf"};
  ASSERT_TRUE(StartUp(2, args.data(), dir.path(), again));
  EXPECT_FALSE(RunWide().TestMode);
}

TEST_F(StartUpTest, StartLeavesNoTemplateChosenAndTheStartingGPBudget) {
  // What an earlier run of the wizard left behind (tests share one process).
  Wizard().rasse = std::make_unique<TTyp>();
  Wizard().professionen[2] = std::make_unique<TTyp>();
  Wizard().templateGP = 17;
  RunWide().GPBudget = 120;
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Wizard().Empty());
  EXPECT_EQ(Wizard().templateGP, 0);
  EXPECT_EQ(RunWide().GPBudget, 110);
}

TEST_F(StartUpTest, GarbledConfigurationAndBrokenSchemeStillStart) {
  dir.WriteLines("ormel4.ini", {"[Schema]", "Name=kurz.csf", "[Werte]", "MaxNachteilGP=viele", "Müll ohne Gleich"});
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(Daten("dunkel.csf"), lines));
  lines.resize(7);
  dir.WriteLines("daten/kurz.csf", lines);
  ASSERT_TRUE(Start());
  EXPECT_EQ(RunWide().MaxNachteilGP, 50);
  EXPECT_EQ(RunWide().SchemeName, "kurz.csf");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Fehler beim Einlesen von kurz.csf in Zeile 8: Die Zeile fehlt, die Datei ist unvollständig.");
  EXPECT_EQ(Scheme().windowPicture, "dunkel_hintergrund.jpg");  // what was read stays
  ASSERT_TRUE(windows.menu);
}

TEST_F(StartUpTest, UnreadableConfigurationIsToldAndTheStartGoesOn) {
  std::filesystem::create_symlink("ormel4.ini", dir.File("ormel4.ini"));  // a link to itself
  std::vector<std::string> shown;
  Tmymessage::SetNextAction([&](Tmymessage& m) {
    auto* message = m.findChild<TZapLabel*>("meldung");
    shown.push_back(message ? message->text().toStdString() : std::string());
    m.Press(kResOK);
  });
  ASSERT_TRUE(Start());
  EXPECT_FALSE(Tmymessage::HasPendingActions());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("Die Einstellungen konnten nicht gelesen werden. Die Datei \"", 0), 0u) << shown[0];
  EXPECT_NE(shown[0].find("ormel4.ini\" konnte nicht gelesen werden"), std::string::npos) << shown[0];
  EXPECT_EQ(RunWide().SchemeName, "hell.csf");
  ASSERT_TRUE(windows.menu);
}

TEST_F(StartUpTest, MissingSchemeFileIsSilent) {
  dir.WriteLines("ormel4.ini", {"[Schema]", "Name=fort.csf"});
  ASSERT_TRUE(Start());
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(Scheme(), TScheme{});
  EXPECT_EQ(RunWide().SchemeName, "fort.csf");
  // Without a scheme the windows are plain but readable: no black text on black ground.
  windows.menu->show();
  auto* list = windows.dialogs->Chooser().findChild<QListWidget*>("liste");
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list->palette().color(QPalette::Base), list->palette().color(QPalette::Text));
  for (TZapButton* b : windows.dialogs->Message().findChildren<TZapButton*>()) {
    EXPECT_NE(b->Color(), b->FontColor()) << b->Caption().toStdString();
    EXPECT_NE(b->Color(), QColor(Qt::black)) << b->Caption().toStdString();
  }
  QImage menu = test::Paint(*windows.schemeEditor);
  EXPECT_GT(test::CountColour(menu, ToQColor(Scheme().windowColor)), 642 * 394 / 4);
  windows.menu->close();
  ASSERT_TRUE(test::Ok(ShutDown(windows)));
}

TEST_F(StartUpTest, UnopenableCatalogFileEndsTheStartWithAReport) {
  std::filesystem::remove(Daten("talente.dat"));
  EXPECT_FALSE(Start());
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("talente.dat"), std::string::npos) << errors.back();
  EXPECT_FALSE(windows.menu) << "no window is created without the catalog";
}

TEST(QtTexts, QtsOwnDialogsSpeakGerman) {
  ASSERT_TRUE(InstallGermanQtTexts(*QCoreApplication::instance()));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), "Datei&name:");
  EXPECT_EQ(QCoreApplication::translate("QColorDialog", "Select Color"), "Farbauswahl");
  for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

TEST_F(StartUpTest, IndexEntryOfTheStartedMenuBuildsTheTemplateIndex) {
  ASSERT_TRUE(Start());
  windows.menu->show();
  auto* entry = windows.menu->findChild<TZapLabel*>("indexNeu");
  ASSERT_NE(entry, nullptr);
  const std::string index = dir.File("daten/rkpindex.dat");
  std::filesystem::remove(index);

  std::vector<QString> shown;
  auto record = [&](Tmymessage& m) {
    auto* message = m.findChild<TZapLabel*>("meldung");
    shown.push_back(message ? message->text() : QString());
  };
  // "Nein" to the question leaves everything as it was.
  Tmymessage::SetNextAnswer(kResNo);
  QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_FALSE(std::filesystem::exists(index));
  // "Ja" builds the index and says so.
  Tmymessage::SetNextAction([&](Tmymessage& m) {
    record(m);
    m.Press(kResYes);
  });
  Tmymessage::SetNextAction([&](Tmymessage& m) {
    record(m);
    m.Press(kResOK);
  });
  QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_TRUE(std::filesystem::exists(index));
  EXPECT_FALSE(Tmymessage::HasPendingActions());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].toStdString(), "Soll der Index neu erzeugt werden?");
  EXPECT_EQ(shown[1].toStdString(), "Der Index wurde erzeugt");
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(index, lines));
  EXPECT_FALSE(lines.empty());
  windows.menu->close();
  ASSERT_TRUE(test::Ok(ShutDown(windows)));
}

}  // namespace
}  // namespace ormel
