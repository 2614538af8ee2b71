// The main menu "QRX Ormel".
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTest>
#include <QTranslator>
#include <cmath>

#include "app/startup.h"
#include "base/textfile.h"
#include "controls/hover.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "shell/details.h"
#include "shell/farbschemata.h"
#include "shell/guidialogs.h"
#include "shell/hauptmenue.h"
#include "shell/mymessage.h"
#include "shell/shellfixture.h"
#include "support/guistate.h"
#include "support/teststatus.h"
#include "wizard/wizardstate.h"

namespace ormel {
namespace {

// Checks the main menu's look, its texts and what its entries do. Entries are found by object name
// and clicked, while callbacks such as ShowStep1, OpenHero and RebuildIndex are replaced by small
// functions that record their calls; afterwards the tests look at whether the menu hid itself or
// stayed. The menu is a member, so it is built before SetUp() runs and is not shown by the
// fixture: tests that need it visible call show() themselves. An entry that leads to another
// window hides the menu, so it must be shown again before the next click.
class MainMenuTest : public test::TShellFixture {
 protected:
  // Uses EXPECT_NE because the ASSERT macros cannot stand in a function that returns a value. A
  // missing label is reported with its name and the caller receives null.
  TZapLabel* Label(const char* name) {
    auto* l = menu.findChild<TZapLabel*>(name);
    EXPECT_NE(l, nullptr) << name;
    return l;
  }
  void Click(const char* name) { QTest::mouseClick(Label(name), Qt::LeftButton, {}, QPoint(4, 4)); }
  Thauptmenue menu;
};

TEST_F(MainMenuTest, LooksAsDesigned) {
  EXPECT_EQ(menu.windowTitle(), "QRX Ormel");
  EXPECT_EQ(menu.size(), QSize(325, 305));
  // Equal smallest and largest sizes mean that the user cannot resize the window.
  EXPECT_EQ(menu.minimumSize(), menu.maximumSize());
  EXPECT_FALSE(menu.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(menu.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(menu.windowFlags() & Qt::WindowCloseButtonHint);
  // The picture is one pixel higher than the window, 306 against 305, and its widget keeps that
  // full height.
  EXPECT_EQ(TitlePicture().size(), QSize(325, 306));
  // For high-resolution screens: twice the pixels on the same place.
  EXPECT_EQ(TitlePicture(2).size(), QSize(650, 612));
  EXPECT_EQ(TitlePicture(2).deviceIndependentSize(), QSizeF(325, 306));
  EXPECT_EQ(menu.findChild<QWidget*>("titelbild")->geometry(), QRect(0, 0, 325, 306));

  // The designed look of one label. A null text leaves the caption unchecked, as for the
  // information line, whose caption depends on the start directory. The offset applies to the
  // shade in both directions.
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
    const QFontMetricsF fm(l->font());
    // The width the caption takes up, rounded up, plus its shade. An example for metaEditor,
    // designed 97 wide with offset 2: a caption of 96.3 pixels gives 97 + 2 = 99, so the label
    // must be 99 wide. A caption of 90 gives 92, and the designed 97 stays.
    const int needed =
        static_cast<int>(std::ceil(std::max(fm.horizontalAdvance(l->text()), fm.boundingRect(l->text()).right()))) +
        r.offset;
    EXPECT_EQ(l->geometry(),
              QRect(r.geometry.topLeft(), QSize(std::max(r.geometry.width(), needed), r.geometry.height())))
        << r.name;
    // Bounds the growth allowed above: with other fonts a label could become much wider and still
    // meet the computed width, but more than 4 extra pixels fails here.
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
    EXPECT_LE(std::ceil(fm.boundingRect(l->text()).right()) + r.offset, l->width()) << r.name;
  }
  EXPECT_EQ(Label("metaEditor")->FontColor(), QColor(Qt::black));
  EXPECT_EQ(Label("version")->FontColor(), QColor(72, 72, 72));
  EXPECT_EQ(Label("info")->FontColor(), QColor(72, 72, 72));
  EXPECT_TRUE(Label("version")->alignment() & Qt::AlignRight);
  EXPECT_TRUE(Label("info")->alignment() & Qt::AlignRight);
  EXPECT_EQ(Label("indexNeu")->toolTip(), "Immer nach Änderungen an Prototypen ausführen!");
}

TEST_F(MainMenuTest, ShowingSetsTheVersionAndAppliesTheSchemeOnlyTheFirstTime) {
  // This window exists before the menu is first shown, so it can tell whether the scheme goes to
  // all windows or just to the menu.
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
  // The scheme changes again, but the second showing must not hand it on: the label keeps (1, 2,
  // 3) and does not take (4, 5, 6).
  Scheme().kinds[tzlgreen].text = MakeColor(4, 5, 6);
  menu.show();
  EXPECT_EQ(otherLabel->FontColor(), QColor(1, 2, 3));
}

TEST_F(MainMenuTest, EntriesWithoutTheirWindowsDoNothingYet) {
  test::TInstalledDialogs dialogs;
  menu.show();
  // None of the callbacks is set in this test, so the clicks have to cope with empty ones. Even
  // the question about the missing index must not appear, as the empty list of prompts shows at
  // the end.
  for (const char* name : {"metaEditor", "info", "heldenerschaffung", "heldenEditor", "indexNeu"}) {
    Click(name);
    EXPECT_TRUE(menu.isVisible()) << name;
  }
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &menu) {
      EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }
  EXPECT_TRUE(dialogs.Prompts().empty());
}

TEST_F(MainMenuTest, MetaEditorAndTheInformationLineShowTheTemplateEditor) {
  int shown = 0;
  menu.ShowTemplateEditor = [&] { ++shown; };
  // The menu is shown in each round because the click before has hidden it.
  for (const char* name : {"metaEditor", "info"}) {
    menu.show();
    Click(name);
    EXPECT_FALSE(menu.isVisible()) << name;
  }
  EXPECT_EQ(shown, 2);
  menu.ShowAgain();
  EXPECT_TRUE(menu.isVisible());
}

// The information line says which start directory the program works in: below the home folder
// with "~", a long path by its end (where a data set's own folder stands), always whole in the
// tooltip, and always within the line's 200 pixels.
TEST_F(MainMenuTest, TheInformationLineNamesTheStartDirectory) {
  // The start directory is shared by the whole program, so it is put back at the end for the tests
  // that follow.
  const std::string kept = RunWide().StartDir;
  const std::string home = QDir::homePath().toStdString();
  const std::string longDir = "/srv/daten/" + std::string(120, 'x') + "/Mein_Datensatz/";
  struct Case {
    // An empty shownEnd means that shownStart is the complete text; otherwise the two give the
    // beginning and the end of a shortened one. The field whole is the path the tooltip must
    // contain, without its closing slash.
    std::string startDir, shownStart, shownEnd, whole;
  } cases[] = {
      {home + "/.local/share/ormel/", "Startverzeichnis: ~/.local/share/ormel", "", home + "/.local/share/ormel"},
      {"/opt/ormel/", "Startverzeichnis: /opt/ormel", "", "/opt/ormel"},
      {longDir, "Startverzeichnis: …", "/Mein_Datensatz", longDir.substr(0, longDir.size() - 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startDir);
    RunWide().StartDir = c.startDir;
    // The line is filled in when the menu is shown, so a changed directory needs a new showing.
    menu.hide();
    menu.show();
    TZapLabel* info = Label("info");
    const std::string text = info->text().toStdString();
    EXPECT_EQ(text.rfind(c.shownStart, 0), 0u) << text;
    if (c.shownEnd.empty()) {
      EXPECT_EQ(text, c.shownStart);
    } else {
      EXPECT_GE(text.size(), c.shownEnd.size());
      EXPECT_EQ(text.substr(text.size() - c.shownEnd.size()), c.shownEnd) << text;
    }
    EXPECT_NE(info->toolTip().toStdString().find(c.whole + "."), std::string::npos) << info->toolTip().toStdString();
    // The shade is drawn beside the text and counts towards the 200 pixels.
    EXPECT_LE(QFontMetrics(info->font()).horizontalAdvance(info->text()) + info->AHShadeOffSet(), 200);
    EXPECT_EQ(info->geometry(), QRect(5, 286, 200, 14));
  }
  RunWide().StartDir = kept;
}

TEST_F(MainMenuTest, HeroCreationAsksForTheMissingIndex) {
  test::TInstalledDialogs dialogs;
  std::vector<std::string> calls;
  // Captured by reference, so the last part of the test can make step 1 fail without setting a new
  // callback.
  bool shown = true;
  menu.ShowStep1 = [&] {
    calls.push_back("Schritt1");
    return shown;
  };
  menu.BuildIndex = [&] {
    calls.push_back("Index");
    // Writing the index file is what ends the question: the third click finds it and goes straight
    // to step 1.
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
  EXPECT_EQ(calls, (std::vector<std::string>{"Index", "Schritt1"}));
  EXPECT_FALSE(menu.isVisible());

  // With the index there, step 1 opens without a question.
  menu.show();
  Click("heldenerschaffung");
  // Still two prompts, one answered with no and one with yes. The calls by now are Index,
  // Schritt1, Schritt1, so three in all.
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
  // Returning true reports that the hero was opened, and the menu then hides.
  menu.OpenHero = [&](const std::string& path) {
    opened.push_back(path);
    return true;
  };
  menu.show();
  pickers::SetNextFileName(QString());
  Click("heldenEditor");
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(menu.isVisible());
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
  // Quitting is announced by a signal, which is counted so that a second emission would be
  // noticed.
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
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu, 60000));
  TZapLabel* meta = Label("metaEditor");
  // Taken from the label and not written as numbers, because the width may exceed the design with
  // the fonts in use. Just the corner is fixed.
  const QRect designed = meta->geometry();
  ASSERT_EQ(designed.topLeft(), QPoint(32, 104));
  QTest::mouseMove(&menu, QPoint(50, 114));
  EXPECT_EQ(Hovered(), meta);
  // The upper left corner moves by 2 pixels while the lower right one stays: from (32, 104) to
  // (30, 102), with the label 2 wider and 2 higher. The shade offset grows by the same 2, from 2
  // to 4.
  EXPECT_EQ(meta->geometry(), designed.adjusted(-2, -2, 0, 0));
  EXPECT_EQ(meta->AHShadeOffSet(), 4);
  QTest::mouseMove(&menu, QPoint(300, 60));  // over the title picture only
  EXPECT_EQ(Hovered(), nullptr);
  EXPECT_EQ(meta->geometry(), designed);
  EXPECT_EQ(meta->AHShadeOffSet(), 2);
}

}  // namespace
}  // namespace ormel
