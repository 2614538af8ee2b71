// "Auch als PDF" in the dialog "Drucken": placed beside the other controls, offered only when
// LibreOffice is there, and the PDF offered to the viewer. A stand-in on PATH plays LibreOffice.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "base/runwide.h"
#include "base/textfile.h"
#include "catalog/tables.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "printing/druck.h"
#include "printing/pdfexport.h"
#include "rules/held.h"
#include "support/guistate.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

namespace fs = std::filesystem;

class DruckPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDir_ = RunWide().StartDir;
    savedViewer_ = RunWide().ViewerProgram;
    const char* path = std::getenv("PATH");
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    savedPath_ = path ? path : "";
    RunWide().StartDir = dir.path() + "/";
    dir.WriteBytes("vorlagen/Standard.rtf", "{\\rtf1 !name!}\r\n");
    dir.WriteLines("daten/as.dat", {"!tn1!"});
    // An existing, executable viewer keeps the program choice from coming up in these tests.
    RunWide().ViewerProgram = dir.File("bin/anzeiger");
    dir.WriteBytes("bin/anzeiger", "#!/bin/sh\n");
    fs::permissions(dir.File("bin/anzeiger"), fs::perms(0755));
    hero.name = "Alrik";
    hero.bogenVorlage = "Standard.rtf";
    dlg = std::make_unique<Tdruck>();
    dlg->SetHero(&hero);
    dlg->SetViewerStarter([this](const std::string&, const std::string& sheet) {
      shown.push_back(sheet);
      return true;
    });
  }
  void TearDown() override {
    dlg.reset();
    setenv("PATH", savedPath_.c_str(), 1);
    RunWide().StartDir = savedDir_;
    RunWide().ViewerProgram = savedViewer_;
  }
  // PATH leads to a LibreOffice stand-in that runs `behaviour` ("$out": the output folder).
  void OfficeDoes(const std::string& behaviour) {
    // The loop shifts through the arguments until only the input file is left. When it meets
    // --outdir, the next argument is the output folder and goes into out.
    dir.WriteBytes("office/soffice",
                   "#!/bin/sh\n"
                   "while [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=$2; shift; done\n" +
                       behaviour + "\n");
    fs::permissions(dir.File("office/soffice"), fs::perms(0755));
    // PATH now holds this folder alone, so `behaviour` can use only what the shell has built in,
    // such as echo, printf and exit.
    setenv("PATH", dir.File("office").c_str(), 1);
  }
  void NoOffice() {
    fs::create_directories(dir.File("leer"));
    setenv("PATH", dir.File("leer").c_str(), 1);
  }
  QCheckBox* Box() { return dlg->findChild<QCheckBox*>("pdf"); }
  TZapLabel* Caption() { return dlg->findChild<TZapLabel*>("pdflab"); }
  void Create() { QTest::mouseClick(dlg->findChild<TZapButton*>("ZapButton2"), Qt::LeftButton); }

  test::TTempDir dir;
  test::TInstalledDialogs dialogs;
  theld hero{Catalog()};
  std::unique_ptr<Tdruck> dlg;
  std::vector<std::string> shown;
  std::string savedDir_, savedViewer_, savedPath_;
};

TEST_F(DruckPdf, TheChoiceSitsInTheFreeCornerBesideFertig) {
  OfficeDoes("exit 0");
  dlg->show();
  ASSERT_NE(Box(), nullptr);
  ASSERT_NE(Caption(), nullptr);
  EXPECT_EQ(Caption()->text(), "Auch als PDF");
  const QRect area = dlg->rect();
  for (QWidget* mine : {static_cast<QWidget*>(Box()), static_cast<QWidget*>(Caption())}) {
    EXPECT_TRUE(area.contains(mine->geometry())) << mine->objectName().toStdString();
    for (QWidget* other : dlg->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (other == Box() || other == Caption() || other->isHidden()) continue;  // "dok", "pdfstatus"
      EXPECT_FALSE(mine->geometry().intersects(other->geometry()))
          << mine->objectName().toStdString() << " / " << other->objectName().toStdString();
    }
  }
  EXPECT_FALSE(Box()->isChecked());
}

TEST_F(DruckPdf, ChosenItMakesThePdfAndOffersThatToTheViewer) {
  // The shell's printf turns %% into a single %, so the file starts with %PDF. Its name is fixed
  // because the sheet is named after the hero Alrik.
  OfficeDoes("printf '%%PDF-1.7\\n' > \"$out/Alrik.pdf\"");
  dialogs.Answer(kResYes);
  dlg->show();
  ASSERT_TRUE(dlg->PdfPossible());
  ASSERT_TRUE(Box()->isEnabled());
  QTest::mouseClick(Caption(), Qt::LeftButton);  // the caption toggles the box
  ASSERT_TRUE(Box()->isChecked());
  Create();
  EXPECT_TRUE(fs::is_regular_file(dir.File("helden/Alrik.rtf")));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(dir.File("helden/Alrik.pdf"), bytes));
  EXPECT_EQ(bytes, "%PDF-1.7\n");
  // Only one question comes, and it names the PDF in place of the RTF sheet.
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].text, "Datei \"Alrik.pdf\" wurde erzeugt! Jetzt anzeigen?");
  EXPECT_EQ(shown, std::vector<std::string>{dir.File("helden/Alrik.pdf")});
  EXPECT_TRUE(Box()->isEnabled());  // usable again after the run
}

// The message is German, LibreOffice's own words are its detail, and the PDF of the last print
// goes: beside the new sheet it would pass for its PDF.
TEST_F(DruckPdf, AFailedConversionIsToldAndTheRtfSheetOffered) {
  OfficeDoes("echo 'Error: source file could not be loaded'; exit 1");
  dir.WriteBytes("helden/Alrik.pdf", "%PDF-1.7 vom letzten Druck\n");
  dialogs.Answer(kResOK);
  dialogs.Answer(kResYes);
  dlg->show();
  Box()->setChecked(true);
  Create();
  ASSERT_EQ(dialogs.Prompts().size(), 2u);
  EXPECT_EQ(dialogs.Prompts()[0].text,
            "LibreOffice hat aus \"Alrik.rtf\" kein PDF erzeugt (Rückgabewert 1). Die ältere PDF-Datei \"Alrik.pdf\" "
            "gehörte zu einem früheren Bogen und wurde entfernt. Angeboten wird der RTF-Bogen.");
  EXPECT_EQ(dialogs.Prompts()[0].detail, "Error: source file could not be loaded");
  EXPECT_EQ(dialogs.Prompts()[0].buttons, kBtnOK);
  EXPECT_FALSE(fs::exists(dir.File("helden/Alrik.pdf")));
  EXPECT_EQ(dialogs.Prompts()[1].text, "Datei \"Alrik.rtf\" wurde erzeugt! Jetzt anzeigen?");
  EXPECT_EQ(shown, std::vector<std::string>{dir.File("helden/Alrik.rtf")});
}

// While LibreOffice converts, the dialog says so, the bar shows that it is at work, "Fertig" reads
// "Abbrechen", and the window goes on handling events: "Abbrechen" or Escape ends the
// conversion, the RTF sheet is offered, and the dialog is as before. The stand-in waits ten
// minutes, so only the cancel ends it.
TEST_F(DruckPdf, TheConversionShowsThatItIsBusyAndCanBeCancelled) {
  // PATH leads only to the stand-in: the waiting program by its full path.
  const std::string sleeper = fs::exists("/bin/sleep") ? "/bin/sleep" : "/usr/bin/sleep";
  // It says something, then marks that it did, then waits: the test cancels only after the mark,
  // so that what it said is there to be shown.
  OfficeDoes("echo 'warte'; : > \"${0%/*}/gestartet\"; exec " + sleeper + " 600");
  const std::string started = dir.File("office/gestartet");
  for (const bool byEscape : {false, true}) {
    SCOPED_TRACE(byEscape ? "Escape" : "Abbrechen");
    dialogs.Answer(kResOK);
    dialogs.Answer(kResNo);
    dir.WriteBytes("helden/Alrik.pdf", "%PDF-1.7 vom letzten Druck\n");
    fs::remove(started);
    dlg->show();
    Box()->setChecked(true);
    auto* fertig = dlg->findChild<TZapButton*>("ZapButton3");
    auto* status = dlg->findChild<TZapLabel*>("pdfstatus");
    auto* bar = dlg->findChild<QProgressBar*>("proz");
    ASSERT_TRUE(fertig && status && bar);
    bool seen = false, busyShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, dlg.get(), [&] {
      if (seen || !status->isVisible() || !fs::exists(started)) return;
      seen = true;
      busyShown =
          bar->isVisible() && bar->maximum() == 0 && fertig->Caption() == "Abbrechen" && fertig->isEnabled() &&
          !Box()->isVisible() &&
          status->toolTip().toStdString().find("Sekunden auf LibreOffice, das \"Alrik.rtf\"") != std::string::npos;
      if (byEscape)
        QTest::keyClick(dlg.get(), Qt::Key_Escape);
      else
        QTest::mouseClick(fertig, Qt::LeftButton);
    });
    watch.start(0);
    Create();
    watch.stop();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(busyShown);
    EXPECT_TRUE(dlg->isVisible());  // Escape ended the conversion, not the dialog
    ASSERT_GE(dialogs.Prompts().size(), 2u);
    const auto& told = dialogs.Prompts()[dialogs.Prompts().size() - 2];
    EXPECT_EQ(told.text,
              "Das Umwandeln von \"Alrik.rtf\" in ein PDF wurde abgebrochen. Die ältere PDF-Datei \"Alrik.pdf\" "
              "gehörte zu einem früheren Bogen und wurde entfernt. Angeboten wird der RTF-Bogen.");
    EXPECT_EQ(told.detail, "warte");
    EXPECT_EQ(dialogs.Prompts().back().text, "Datei \"Alrik.rtf\" wurde erzeugt! Jetzt anzeigen?");
    EXPECT_FALSE(fs::exists(dir.File("helden/Alrik.pdf")));
    EXPECT_FALSE(status->isVisible());
    EXPECT_TRUE(Box()->isVisible());
    EXPECT_EQ(fertig->Caption(), "Fertig");
    EXPECT_TRUE(fertig->isEnabled());
    EXPECT_FALSE(bar->isVisible());
  }
}

TEST_F(DruckPdf, WithoutLibreOfficeTheChoiceIsOffAndSaysWhy) {
  // LibreOffice is there at first so that the box can be ticked; only then can the second show()
  // prove that it takes the tick away.
  OfficeDoes("exit 0");
  dlg->show();
  Box()->setChecked(true);
  dlg->hide();
  NoOffice();  // removed while the program runs
  dialogs.Answer(kResNo);
  dlg->show();
  EXPECT_FALSE(dlg->PdfPossible());
  EXPECT_FALSE(Box()->isEnabled());
  EXPECT_FALSE(Box()->isChecked());
  EXPECT_EQ(Box()->toolTip().toStdString(), kMsgNoOffice);
  // The caption normally toggles the box, but it must not get round the disabled state.
  QTest::mouseClick(Caption(), Qt::LeftButton);
  EXPECT_FALSE(Box()->isChecked());
  Create();
  // A single prompt means that the run made just the RTF sheet and gave no notice about the
  // missing LibreOffice.
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].text, "Datei \"Alrik.rtf\" wurde erzeugt! Jetzt anzeigen?");
  EXPECT_FALSE(fs::exists(dir.File("helden/Alrik.pdf")));
}

}  // namespace
}  // namespace ormel
