// The main menu "QRX Ormel" and the start and end of the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTranslator>

#include "catalog/textfile.h"
#include "controls/hover.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "shell/choosedetail.h"
#include "shell/farbschemata.h"
#include "shell/guidialogs.h"
#include "shell/mainmenu.h"
#include "shell/mymessagedlg.h"
#include "shell/shellfixture.h"
#include "shell/startup.h"
#include "support/teststatus.h"
#include "wizard/wizardstate.h"

namespace ormel {
namespace {

// Drives the main menu by simulated clicks, then the start and the end of a whole run. The first
// fixture holds a bare Thauptmenue with no windows behind it; each test sets the callbacks it
// needs and checks which ones a click reaches and whether the menu hides. The second fixture calls
// StartUp on a copy of the sample directory and looks at the settings, the scheme, the windows and
// the reported errors. Answers to questions and chosen file names are queued before the click or
// start that uses them up. RunWide(), Scheme() and Wizard() are shared by the whole process, so a
// test sets or resets the values it relies on.
class MainMenuTest : public test::TShellFixture {
 protected:
  // A missing label is recorded as a failure and still returned as null, since a gtest ASSERT
  // cannot leave a function that returns a value. A caller that reads the label in a loop
  // therefore asserts on it again.
  TZapLabel* Label(const char* name) {
    auto* l = menu.findChild<TZapLabel*>(name);
    EXPECT_NE(l, nullptr) << name;
    return l;
  }
  // Clicks 4 pixels in from the label's top left corner; without a point QTest would take the
  // centre of the widget.
  void Click(const char* name) { QTest::mouseClick(Label(name), Qt::LeftButton, {}, QPoint(4, 4)); }
  Thauptmenue menu;
};

TEST_F(MainMenuTest, LooksAsDesigned) {
  EXPECT_EQ(menu.windowTitle(), "QRX Ormel");
  EXPECT_EQ(menu.size(), QSize(325, 305));
  // Equal minimum and maximum sizes are what keeps the user from resizing the window.
  EXPECT_EQ(menu.minimumSize(), menu.maximumSize());
  EXPECT_FALSE(menu.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(menu.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(menu.windowFlags() & Qt::WindowCloseButtonHint);
  // The picture is one pixel higher than the window (306 against 305), so its last row lies
  // outside the visible area.
  EXPECT_EQ(TitlePicture().size(), QSize(325, 306));
  EXPECT_EQ(menu.findChild<QWidget*>("titelbild")->geometry(), QRect(0, 0, 325, 306));

  // A null text skips the caption check. The width in geometry is a lower bound, and offset holds
  // for both shade directions. The version row expects the placeholder "V x.xx", which the first
  // showing replaces, so the menu must not be shown in this test.
  struct Row {
    const char* name;
    const char* text;
    QRect geometry;
    int pixels;
    bool bold;
    int offset;
    bool raises;
  } rows[] = {
      {"metaEditor", "Meta-Editor", {32, 104, 97, 22}, 19, false, 2, true},
      {"heldenerschaffung", "Heldenerschaffung", {32, 144, 160, 22}, 19, false, 2, true},
      {"heldenEditor", "Helden-Editor", {32, 184, 116, 22}, 19, false, 2, true},
      {"indexNeu", "Index neu erzeugen", {32, 240, 128, 16}, 13, true, 2, true},
      {"farbschema", "Farbschema anpassen", {32, 256, 142, 16}, 13, true, 2, true},
      {"beenden", "Beenden", {240, 264, 69, 19}, 16, true, 1, true},
      {"version", "V x.xx", {272, 8, 41, 16}, 13, true, 2, false},
      {"info", nullptr, {5, 286, 200, 14}, 11, false, 1, false},
  };
  for (const Row& r : rows) {
    TZapLabel* l = Label(r.name);
    ASSERT_NE(l, nullptr);
    if (r.text) {
      EXPECT_EQ(l->text(), r.text) << r.name;
    }
    // Position and height as designed; the width as designed, or as much wider as the caption
    // and its shade need at the fonts the program ships with.
    const QFontMetrics fm(l->font());
    // The advance and the right edge of the drawn glyphs can differ, so the larger one counts;
    // right() is the last pixel inside, hence the + 1. Example: an advance of 95 and a right() of
    // 96 give 97, and with offset 2 the label needs 99. Against a designed width of 97 the
    // expected width is then 99.
    const int needed = std::max(fm.horizontalAdvance(l->text()), fm.boundingRect(l->text()).right() + 1) + r.offset;
    EXPECT_EQ(l->geometry(),
              QRect(r.geometry.topLeft(), QSize(std::max(r.geometry.width(), needed), r.geometry.height())))
        << r.name;
    // Limits that growth: a label designed 97 wide may reach 101, so a font with much wider glyphs
    // fails here instead of silently stretching the layout.
    EXPECT_LE(l->width(), r.geometry.width() + 4) << r.name;
    EXPECT_EQ(l->font().pixelSize(), r.pixels) << r.name;
    EXPECT_EQ(l->font().bold(), r.bold) << r.name;
    EXPECT_EQ(l->AHShadeOffSet(), r.offset) << r.name;
    EXPECT_EQ(l->AVShadeOffSet(), r.offset) << r.name;
    EXPECT_EQ(l->AutoRaise(), r.raises) << r.name;
    EXPECT_EQ(l->AStyle3D(), Shadowed3d) << r.name;
    EXPECT_EQ(l->AShadeRightBottom(), QColor(192, 192, 192)) << r.name;
    EXPECT_EQ(l->AShadeLeftTop(), QColor(Qt::black)) << r.name;
    EXPECT_TRUE(l->Transparent()) << r.name;
    // Every caption fits its label, its shade included.
    EXPECT_LE(fm.boundingRect(l->text()).right() + 1 + r.offset, l->width()) << r.name;
  }
  EXPECT_EQ(Label("metaEditor")->FontColor(), QColor(Qt::black));
  EXPECT_EQ(Label("version")->FontColor(), QColor(72, 72, 72));
  EXPECT_EQ(Label("info")->FontColor(), QColor(72, 72, 72));
  EXPECT_TRUE(Label("version")->alignment() & Qt::AlignRight);
  EXPECT_TRUE(Label("info")->alignment() & Qt::AlignRight);
  EXPECT_EQ(Label("indexNeu")->toolTip(), "Immer nach Änderungen an Prototypen ausführen!");
}

// The label sits in a window the menu knows nothing of, so its colour tells whether the scheme was
// applied across the application. Changing Scheme() alone recolours nothing: the first show()
// brings the colour to (1, 2, 3), and the second leaves it there although the scheme now says (4,
// 5, 6).
TEST_F(MainMenuTest, ShowingSetsTheVersionAndAppliesTheSchemeOnlyTheFirstTime) {
  QWidget other;  // another window of the application
  auto* otherLabel = new TZapLabel(&other, "x");
  otherLabel->SetKind(tzlgreen);
  Scheme().kinds[tzlgreen].text = MakeColor(1, 2, 3);
  EXPECT_TRUE(menu.FirstShowingPending());
  menu.show();
  EXPECT_EQ(Label("version")->text(), "V 1.02");
  EXPECT_FALSE(menu.FirstShowingPending());
  EXPECT_EQ(otherLabel->FontColor(), QColor(1, 2, 3));
  menu.hide();
  Scheme().kinds[tzlgreen].text = MakeColor(4, 5, 6);
  menu.show();
  EXPECT_EQ(otherLabel->FontColor(), QColor(1, 2, 3));
}

// No callback is set, so every click has to cope with an empty one and leave the menu open.
TEST_F(MainMenuTest, EntriesWithoutTheirWindowsDoNothingYet) {
  test::TScriptedDialogs dialogs;
  menu.show();
  for (const char* name : {"metaEditor", "info", "heldenerschaffung", "heldenEditor", "indexNeu"}) {
    Click(name);
    EXPECT_TRUE(menu.isVisible()) << name;
  }
  // Goes through all top-level widgets of the process, so a window opened by mistake is found
  // whoever owns it.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &menu) {
      EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }
  // Hero creation must not even ask for the index here, although it is missing from the fixture's
  // directory: without a step 1 to show, the question would lead nowhere.
  EXPECT_TRUE(dialogs.Prompts().empty());
}

TEST_F(MainMenuTest, MetaEditorAndTheInformationLineShowTheTemplateEditor) {
  int shown = 0;
  menu.ShowTemplateEditor = [&] { ++shown; };
  // Both entries share one callback. The click hides the menu, so it has to be shown again before
  // the next entry can be clicked.
  for (const char* name : {"metaEditor", "info"}) {
    menu.show();
    Click(name);
    EXPECT_FALSE(menu.isVisible()) << name;
  }
  EXPECT_EQ(shown, 2);
  menu.ShowAgain();
  EXPECT_TRUE(menu.isVisible());
}

TEST_F(MainMenuTest, HeroCreationAsksForTheMissingIndex) {
  test::TScriptedDialogs dialogs;
  std::vector<std::string> calls;
  // The result of ShowStep1 decides about the menu: true hides it, false keeps it open. The lambda
  // holds a reference, so changing the variable later changes the answer.
  bool shown = true;
  menu.ShowStep1 = [&] {
    calls.push_back("Schritt1");
    return shown;
  };
  menu.BuildIndex = [&] {
    calls.push_back("Index");
    dir.WriteLines("daten/rkpindex.dat", {"0"});
  };
  menu.show();
  dialogs.Answer(kResNo);
  Click("heldenerschaffung");
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].text, "Der Index muss neu erzeugt werden! Soll das jetzt geschehen?");
  EXPECT_EQ(dialogs.Prompts()[0].buttons, kJaNein);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(menu.isVisible());

  dialogs.Answer(kResYes);
  Click("heldenerschaffung");
  // The order matters: the index is built before step 1 opens, and the same click goes on to step
  // 1 without a second one.
  EXPECT_EQ(calls, (std::vector<std::string>{"Index", "Schritt1"}));
  EXPECT_FALSE(menu.isVisible());

  // With the index there, step 1 opens without a question.
  menu.show();
  Click("heldenerschaffung");
  // Prompts adds up over the whole test: one question answered with no, one with yes, and none for
  // this click. The calls likewise grow from two to three.
  EXPECT_EQ(dialogs.Prompts().size(), 2u);
  EXPECT_EQ(calls.back(), "Schritt1");
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_FALSE(menu.isVisible());

  // When step 1 cannot be shown (it has told why), the menu stays.
  menu.show();
  shown = false;
  Click("heldenerschaffung");
  EXPECT_EQ(calls.size(), 4u);
  EXPECT_TRUE(menu.isVisible());
}

TEST_F(MainMenuTest, HeroEditorOpensTheChosenFile) {
  std::vector<std::string> opened;
  menu.OpenHero = [&](const std::string& path) {
    opened.push_back(path);
    return true;
  };
  menu.show();
  // An empty name plays the part of a cancelled file dialog: no hero is opened and the menu stays.
  pickers::SetNextFileName(QString());
  Click("heldenEditor");
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(menu.isVisible());
  // This is a reference to the last request, so it is checked before the next click asks the
  // picker again.
  const TPickerRequest& req = pickers::LastRequest();
  EXPECT_EQ(req.kind, TPickerRequest::OpenFile);
  EXPECT_EQ(req.dir.toStdString(), dir.path() + "/helden");
  EXPECT_EQ(req.filter, "QRX Ormel 4-Helden (*.he4)");
  EXPECT_EQ(req.suffix, "he4");

  pickers::SetNextFileName(QString::fromStdString(dir.File("helden/Alrik.he4")));
  Click("heldenEditor");
  EXPECT_EQ(opened, std::vector<std::string>{dir.File("helden/Alrik.he4")});
  EXPECT_FALSE(menu.isVisible());
}

TEST_F(MainMenuTest, IndexEntryRebuildsAndQuitCloses) {
  int rebuilt = 0, closed = 0;
  menu.RebuildIndex = [&] { ++rebuilt; };
  // The count shows that "beenden" closes the window, which emits the signal, and does not merely
  // hide it.
  QObject::connect(&menu, &Thauptmenue::closed, [&] { ++closed; });
  menu.show();
  Click("indexNeu");
  EXPECT_EQ(rebuilt, 1);
  EXPECT_TRUE(menu.isVisible());
  Click("beenden");
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(menu.isVisible());
}

TEST_F(MainMenuTest, HoverRaisesAnEntryAndTheTitlePictureLowersIt) {
  menu.show();
  // Mouse moves reach the labels reliably only once the window is on screen, so the test waits for
  // that, up to a minute on a slow machine.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu, 60000));
  TZapLabel* meta = Label("metaEditor");
  const QRect designed = meta->geometry();
  ASSERT_EQ(designed.topLeft(), QPoint(32, 104));
  QTest::mouseMove(&menu, QPoint(50, 114));
  EXPECT_EQ(Hovered(), meta);
  // Only the top left corner moves, from (32, 104) to (30, 102); the right and bottom edges stay,
  // so the label grows by 2 pixels each way. The shade offset grows by the same 2, from 2 to 4,
  // which makes the caption look lifted while its shade stays in place.
  EXPECT_EQ(meta->geometry(), designed.adjusted(-2, -2, 0, 0));
  EXPECT_EQ(meta->AHShadeOffSet(), 4);
  QTest::mouseMove(&menu, QPoint(300, 60));  // over the title picture only
  EXPECT_EQ(Hovered(), nullptr);
  EXPECT_EQ(meta->geometry(), designed);
  EXPECT_EQ(meta->AHShadeOffSet(), 2);
}

// Start and end of the run on a start directory of its own.
class StartUpTest : public test::TShellFixture {
 protected:
  void SetUp() override {
    TShellFixture::SetUp();
    // The whole sample start directory, so that the catalog finds its files.
    test::CopyTree(test::SampleDir(), dir.path());
    // Each test begins without settings; those that need some write their own file afterwards.
    std::filesystem::remove(dir.File("ormel4.ini"));
    // The sink outlives the test and captures this fixture, so TearDown has to take it out again
    // before the fixture is destroyed.
    TGuiDialogs::SetErrorSink([this](const std::string& e) { errors.push_back(e); });
  }
  void TearDown() override {
    TGuiDialogs::SetErrorSink(nullptr);
    TShellFixture::TearDown();
  }
  // Returns what StartUp returns: false means the run must not go on. The argument count comes
  // from the list, whose first entry is the program name.
  bool Start(std::vector<const char*> args = {"ormel"}) {
    return StartUp(static_cast<int>(args.size()), args.data(), dir.path(), windows);
  }
  std::vector<std::string> errors;
  TApplicationWindows windows;
};

TEST_F(StartUpTest, FirstRunUsesDefaultsAndWritesAllFiveKeys) {
  // A wrong value left in place on purpose: StartUp must overwrite it with the directory it is
  // given and add the closing slash itself.
  RunWide().StartDir = "/anderswo/";
  ASSERT_TRUE(Start()) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(RunWide().StartDir, dir.path() + "/");
  EXPECT_EQ(RunWide().SchemeName, "hell.csf");
  EXPECT_EQ(Scheme().windowPicture, "hell_hintergrund.jpg");  // the default scheme is loaded
  EXPECT_FALSE(RunWide().TestMode);
  EXPECT_TRUE(errors.empty());
  ASSERT_TRUE(windows.menu);
  EXPECT_EQ(windows.menu->windowTitle(), "QRX Ormel");
  EXPECT_EQ(&Dialogs(), windows.dialogs.get());
  windows.menu->show();
  windows.menu->close();
  // The settings are written by ShutDown, so the file can be read only after this call.
  ASSERT_TRUE(test::Ok(ShutDown(windows)));
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(dir.File("ormel4.ini"), lines));
  std::vector<std::string> keys;
  for (const std::string& l : lines)
    if (l.find('=') != std::string::npos) keys.push_back(l);
  // Section headings hold no '=' and drop out above. "Programm=" shows that a key with an empty
  // value is written too.
  EXPECT_EQ(keys, (std::vector<std::string>{"Name=hell.csf", "Programm=", "MaxNachteilGP=50",
                                            "MaxSchlechteEigenschaftenGP=30", "ProzentEigenschaftenGP=91"}));
}

TEST_F(StartUpTest, TestModeOnlyForTheExactArgument) {
  ASSERT_TRUE(Start({"ormel", "testlauf"}));
  EXPECT_TRUE(RunWide().TestMode);
  // The second start gets its own set of windows, as the first set is still alive. It differs only
  // in the capital T and must turn the test mode off again, not just leave it unset.
  TApplicationWindows again;
  std::vector<const char*> args = {"ormel", "Testlauf"};
  ASSERT_TRUE(StartUp(2, args.data(), dir.path(), again));
  EXPECT_FALSE(RunWide().TestMode);
}

TEST_F(StartUpTest, StartLeavesNoTemplateChosenAndTheStartingGPBudget) {
  // What an earlier run of the wizard left behind (tests share one process).
  Wizard().rasse = std::make_unique<TTyp>();
  Wizard().professionen[2] = std::make_unique<TTyp>();
  // Both numbers differ from the expected ones, so the checks prove a reset: 17 becomes 0 and 120
  // becomes 110.
  Wizard().templateGP = 17;
  RunWide().GPBudget = 120;
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Wizard().Empty());
  EXPECT_EQ(Wizard().templateGP, 0);
  EXPECT_EQ(RunWide().GPBudget, 110);
}

TEST_F(StartUpTest, GarbledConfigurationAndBrokenSchemeStillStart) {
  // "viele" is no number, so MaxNachteilGP falls back to 50, and the last line has no '=' and is
  // passed over. Neither is reported: the one expected error comes from the scheme.
  dir.WriteLines("ormel4.ini", {"[Schema]", "Name=kurz.csf", "[Werte]", "MaxNachteilGP=viele", "Müll ohne Gleich"});
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(Daten("dunkel.csf"), lines));
  // Seven lines remain, so reading fails at the eighth, the number named in the message.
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
  // Opening a link that points to itself fails with an error other than "not found", so this is
  // told, unlike a missing file. The name is free because SetUp removed the settings.
  std::filesystem::create_symlink("ormel4.ini", dir.File("ormel4.ini"));  // a link to itself
  std::vector<std::string> shown;
  // The message box waits for an answer inside StartUp, so the action that reads its text and
  // presses OK has to be queued beforehand.
  Tmymessage::SetNextAction([&](Tmymessage& m) {
    auto* message = m.findChild<TZapLabel*>("meldung");
    shown.push_back(message ? message->text().toStdString() : std::string());
    m.Press(kResOK);
  });
  ASSERT_TRUE(Start());
  // An action still pending would mean that the box never appeared.
  EXPECT_FALSE(Tmymessage::HasPendingActions());
  ASSERT_EQ(shown.size(), 1u);
  // rfind with position 0 looks at the start of the text only, so this checks how the message
  // begins.
  EXPECT_EQ(shown[0].rfind("Die Einstellungen konnten nicht gelesen werden. Die Datei \"", 0), 0u) << shown[0];
  EXPECT_NE(shown[0].find("ormel4.ini\" konnte nicht gelesen werden"), std::string::npos) << shown[0];
  EXPECT_EQ(RunWide().SchemeName, "hell.csf");
  ASSERT_TRUE(windows.menu);
}

TEST_F(StartUpTest, MissingSchemeFileIsSilent) {
  dir.WriteLines("ormel4.ini", {"[Schema]", "Name=fort.csf"});
  ASSERT_TRUE(Start());
  EXPECT_TRUE(errors.empty());
  // Nothing was loaded, so the scheme equals a default one, while the name from the settings is
  // kept.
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
  // Despite its name the image shows the scheme editor. More than 63,237 pixels, a quarter of 642
  // × 394, must have the window colour, which fails if the ground is painted in some other colour.
  EXPECT_GT(test::CountColour(menu, ToQColor(Scheme().windowColor)), 642 * 394 / 4);
  windows.menu->close();
  ASSERT_TRUE(test::Ok(ShutDown(windows)));
}

// Unlike a missing scheme, a missing catalog file is fatal. ShutDown is not called, since no run
// has begun.
TEST_F(StartUpTest, UnopenableCatalogFileEndsTheStartWithAReport) {
  std::filesystem::remove(Daten("talente.dat"));
  EXPECT_FALSE(Start());
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("talente.dat"), std::string::npos) << errors.back();
  EXPECT_FALSE(windows.menu) << "no window is created without the catalog";
}

}  // namespace
}  // namespace ormel

namespace ormel {
namespace {

TEST(QtTexts, QtsOwnDialogsSpeakGerman) {
  ASSERT_TRUE(InstallGermanQtTexts(*QCoreApplication::instance()));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), "Datei&name:");
  EXPECT_EQ(QCoreApplication::translate("QColorDialog", "Select Color"), "Farbauswahl");
  // The translators are children of the application and would stay for the later tests in this
  // process, so they are removed here. findChildren returns a list of its own, which makes
  // deleting inside the loop possible.
  for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
  // With no translator left, translate returns the source text.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

TEST_F(StartUpTest, IndexEntryOfTheStartedMenuBuildsTheTemplateIndex) {
  ASSERT_TRUE(Start());
  windows.menu->show();
  auto* entry = windows.menu->findChild<TZapLabel*>("indexNeu");
  ASSERT_NE(entry, nullptr);
  const std::string index = dir.File("daten/rkpindex.dat");
  // Whether or not the sample brings an index, none is there now, so a file found later must come
  // from the click.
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
    // The text is read before Press, which ends the box.
    record(m);
    m.Press(kResYes);
  });
  // One click raises two boxes in turn, the question and the report, and the queued actions are
  // used in that order.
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
