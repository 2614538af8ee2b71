// The rules of "Drucken" on its model: templates, formats, the checks before a sheet is written,
// the question to show it and the viewer, with scripted dialogs and no window.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "base/dialogs.h"
#include "base/runwide.h"
#include "base/textfile.h"
#include "catalog/tables.h"
#include "printing/pdfexport.h"
#include "printing/printmodel.h"
#include "printing/sheetfiller.h"
#include "rules/held.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

class PrintModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunWide().StartDir = dir.path() + "/";
    dir.WriteBytes("vorlagen/Standard.rtf", "{\\rtf1 !name! !mu! !tn1!}\r\n");
    dir.WriteBytes("vorlagen/Abenteuer.RTF", "{\\rtf1 Abenteuer !name!}\r\n");
    dir.WriteBytes("vorlagen/notiz.txt", "kein Bogen\r\n");
    dir.WriteLines("daten/as.dat", {"!tn1!"});
    hero.name = "Alrik";
    hero.werte[kMU].current = 12;
    hero.bogenVorlage = "Standard.rtf";
  }
  std::string Bytes(const std::string& relative) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(dir.File(relative), bytes)) << relative;
    return bytes;
  }
  /// A model of the hero (reading the clean-up list as it stands now), shown once without LibreOffice.
  TPrintModel& Model() {
    model = std::make_unique<TPrintModel>(viewer);
    model->SetHero(&hero);
    model->Refresh("");
    return *model;
  }

  test::TTempDir dir;
  test::TScriptedDialogs dialogs;
  theld hero{Catalog()};
  std::string viewer;
  std::unique_ptr<TPrintModel> model;
};

TEST_F(PrintModelTest, OffersTheRtfTemplatesSortedAndSelectsTheHerosByItsExactName) {
  TPrintModel& m = Model();
  EXPECT_EQ(m.CleanupList(), (std::vector<std::string>{"!tn1!"}));
  EXPECT_EQ(m.CreateHint(), "");
  EXPECT_EQ(m.Templates(), (std::vector<std::string>{"Abenteuer.RTF", "Standard.rtf"}));
  EXPECT_EQ(m.SelectedTemplate(), 1);
  hero.bogenVorlage = "standard.rtf";
  EXPECT_EQ(m.SelectedTemplate(), -1);

  EXPECT_TRUE(m.SelectTemplate(0));
  EXPECT_EQ(hero.bogenVorlage, "Abenteuer.RTF");
  EXPECT_FALSE(m.SelectTemplate(2));  // no such line: the hero stays
  EXPECT_FALSE(m.SelectTemplate(-1));
  EXPECT_EQ(hero.bogenVorlage, "Abenteuer.RTF");

  // A template that comes later is offered at the next showing.
  dir.WriteBytes("vorlagen/Kurz.rtf", "{\\rtf1 !name!}\r\n");
  m.Refresh("");
  EXPECT_EQ(m.Templates(), (std::vector<std::string>{"Abenteuer.RTF", "Kurz.rtf", "Standard.rtf"}));
  EXPECT_TRUE(dialogs.Prompts().empty());
}

TEST_F(PrintModelTest, AlsoAsPdfOnlyWithLibreOfficeAndItsHintSaysWhy) {
  TPrintModel& m = Model();
  EXPECT_FALSE(m.PdfPossible());
  m.SetPdf(true);
  EXPECT_FALSE(m.Pdf());
  EXPECT_EQ(m.PdfHint(), kMsgNoOffice);

  m.Refresh("/opt/office/soffice");
  EXPECT_TRUE(m.PdfPossible());
  EXPECT_EQ(m.PdfHint(), "Erzeugt neben dem RTF-Bogen ein PDF mit LibreOffice");
  m.SetPdf(true);
  EXPECT_TRUE(m.Pdf());
  // LibreOffice gone by the next showing: the choice goes with it.
  m.Refresh("");
  EXPECT_FALSE(m.Pdf());
}

TEST_F(PrintModelTest, WritesTheSheetAndAsksWhetherToShowIt) {
  TPrintModel& m = Model();
  EXPECT_TRUE(m.WriteSheet(dialogs));
  EXPECT_EQ(m.Sheet(), dir.path() + "/helden/Alrik.rtf");
  EXPECT_EQ(m.Shown(), m.Sheet());
  EXPECT_EQ(Bytes("helden/Alrik.rtf"), "{\\rtf1 Alrik 12 }\r\n");
  EXPECT_TRUE(dialogs.Prompts().empty());  // nothing asked while writing

  dialogs.Answer(kResNo);
  EXPECT_FALSE(m.AskToShow(dialogs));
  dialogs.Answer(kResYes);
  EXPECT_TRUE(m.AskToShow(dialogs));
  ASSERT_EQ(dialogs.Prompts().size(), 2u);
  EXPECT_EQ(dialogs.Prompts()[0].text, "Datei \"Alrik.rtf\" wurde erzeugt! Jetzt anzeigen?");
  EXPECT_EQ(dialogs.Prompts()[0].buttons, kJaNein);
}

TEST_F(PrintModelTest, TheChecksBeforeASheetIsWritten) {
  TPrintModel& m = Model();
  // A missing template: its notice, nothing asked, nothing written.
  hero.bogenVorlage = "Weg.rtf";
  TStatus status = m.WriteSheet(dialogs);
  EXPECT_FALSE(status);
  EXPECT_EQ(status.Reason(), kMsgTemplateMissing);
  EXPECT_FALSE(std::filesystem::exists(dir.File("helden")));
  EXPECT_EQ(m.Sheet(), "");

  // A file that is no RTF: the reason is the notice and the hint; the last sheet stays.
  dir.WriteBytes("helden/Alrik.rtf", "letzter Druck\r\n");
  dir.WriteBytes("vorlagen/Text.rtf", "nur Text !name!\r\n");
  hero.bogenVorlage = "Text.rtf";
  status = m.WriteSheet(dialogs);
  EXPECT_FALSE(status);
  EXPECT_EQ(status.Reason(), NoRtfMessage("Text.rtf"));
  EXPECT_EQ(m.CreateHint(), NoRtfMessage("Text.rtf"));
  EXPECT_EQ(Bytes("helden/Alrik.rtf"), "letzter Druck\r\n");

  // Leftover placeholders and an open group: asked before the last sheet is replaced; declining is
  // no failure and writes nothing.
  dir.WriteBytes("vorlagen/Kaputt.rtf", "{\\rtf1 !name! !unbekannt!\r\n");
  hero.bogenVorlage = "Kaputt.rtf";
  const std::string question =
      "Die Vorlage \"Kaputt.rtf\" ist vermutlich beschädigt: 1 Platzhalter blieb ungefüllt (etwa !unbekannt!), und "
      "das Dokument endet, bevor alle RTF-Gruppen geschlossen sind. Trotzdem einen Bogen daraus erstellen? Der "
      "bisherige Bogen \"Alrik.rtf\" wird dabei ersetzt.";
  dialogs.Answer(kResNo);
  EXPECT_TRUE(m.WriteSheet(dialogs));
  EXPECT_EQ(m.Sheet(), "");
  EXPECT_FALSE(m.AskToShow(dialogs));  // nothing to show, nothing asked
  EXPECT_EQ(Bytes("helden/Alrik.rtf"), "letzter Druck\r\n");
  dialogs.Answer(kResYes);
  EXPECT_TRUE(m.WriteSheet(dialogs));
  EXPECT_EQ(Bytes("helden/Alrik.rtf"), "{\\rtf1 Alrik !unbekannt!\r\n");
  ASSERT_EQ(dialogs.Prompts().size(), 2u);
  EXPECT_EQ(dialogs.Prompts()[0].text, question);
  EXPECT_EQ(dialogs.Prompts()[0].buttons, kJaNein);
  EXPECT_EQ(dialogs.Prompts()[1].text, question);
  // A good run takes the last reason off the hint.
  EXPECT_EQ(m.CreateHint(), "");

  // A sheet that cannot be written: the fixed notice, the reason on the hint.
  hero.bogenVorlage = "Standard.rtf";
  std::filesystem::remove(dir.File("helden/Alrik.rtf"));
  std::filesystem::create_directories(dir.File("helden/Alrik.rtf"));
  status = m.WriteSheet(dialogs);
  EXPECT_FALSE(status);
  EXPECT_EQ(status.Reason(), kMsgSheetFailed);
  EXPECT_NE(m.CreateHint().find("Unter diesem Namen steht ein Ordner"), std::string::npos) << m.CreateHint();
}

TEST_F(PrintModelTest, WithoutTheCleanupListSheetsAreMadeAndTheHintSaysWhy) {
  std::filesystem::remove(dir.File("daten/as.dat"));
  std::string otherViewer;
  TPrintModel m(otherViewer);
  m.SetHero(&hero);
  m.Refresh("");
  EXPECT_TRUE(m.CleanupList().empty());
  EXPECT_NE(m.CreateHint().find("as.dat\" konnte nicht gelesen werden"), std::string::npos) << m.CreateHint();
  // The placeholder the list would have erased is left in, and asked about as any other.
  dialogs.Answer(kResYes);
  EXPECT_TRUE(m.WriteSheet(dialogs));
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].text,
            "Die Vorlage \"Standard.rtf\" ist vermutlich beschädigt: 1 Platzhalter blieb ungefüllt (etwa !tn1!). "
            "Trotzdem einen Bogen daraus erstellen?");
  EXPECT_EQ(Bytes("helden/Alrik.rtf"), "{\\rtf1 Alrik 12 !tn1!}\r\n");
  // The reason stays after a good run.
  EXPECT_NE(m.CreateHint().find("as.dat\" konnte nicht gelesen werden"), std::string::npos) << m.CreateHint();
}

TEST_F(PrintModelTest, AlsoAsHtmlWritesThePageBesideTheSheetAndNamesItInTheQuestion) {
  TPrintModel& m = Model();
  m.SetHtml(true);
  // No HTML template: the sheet is written all the same, the page's failure is the notice.
  ASSERT_TRUE(m.WriteSheet(dialogs));
  TStatus page = m.WriteHtml();
  EXPECT_FALSE(page);
  EXPECT_EQ(page.Reason(),
            "Die HTML-Seite konnte nicht erstellt werden: " + std::string(kMsgTemplateMissing) + " (Standard.html)");
  EXPECT_EQ(m.ShowQuestion(), "Datei \"Alrik.rtf\" wurde erzeugt! Jetzt anzeigen?");

  dir.WriteBytes("vorlagen/Standard.html", "<!DOCTYPE html>\n<p>!name! & !mu!</p>\n");
  ASSERT_TRUE(m.WriteSheet(dialogs));
  EXPECT_TRUE(m.WriteHtml());
  EXPECT_EQ(m.Page(), dir.path() + "/helden/Alrik.html");
  EXPECT_EQ(Bytes("helden/Alrik.html"), "<!DOCTYPE html>\n<p>Alrik & 12</p>\n");
  EXPECT_EQ(m.ShowQuestion(),
            "Datei \"Alrik.rtf\" wurde erzeugt! Jetzt anzeigen? (Die HTML-Seite \"Alrik.html\" steht daneben.)");
  EXPECT_EQ(m.Shown(), m.Sheet());  // the viewer gets the RTF sheet

  // Not chosen: no page.
  m.SetHtml(false);
  std::filesystem::remove(dir.File("helden/Alrik.html"));
  ASSERT_TRUE(m.WriteSheet(dialogs));
  EXPECT_TRUE(m.WriteHtml());
  EXPECT_EQ(m.Page(), "");
  EXPECT_FALSE(std::filesystem::exists(dir.File("helden/Alrik.html")));
}

// A LibreOffice that makes nothing: the notice says the RTF sheet is offered, and an older PDF of
// an older sheet does not stay behind to be taken for the new one.
TEST_F(PrintModelTest, AFailedPdfOffersTheRtfSheetAndTakesAwayTheStalePdf) {
  const std::string office = dir.File("bin/soffice");
  dir.WriteBytes("bin/soffice", "#!/bin/sh\nexit 3\n");
  std::filesystem::permissions(office, std::filesystem::perms::owner_all);
  dir.WriteBytes("helden/Alrik.pdf", "%PDF alt");
  TPrintModel& m = Model();
  m.Refresh(office);
  m.SetPdf(true);
  ASSERT_TRUE(m.WriteSheet(dialogs));
  TOfficeRun run;
  TStatus made = m.WritePdf({}, &run);
  EXPECT_FALSE(made);
  EXPECT_NE(made.Reason().find("Angeboten wird der RTF-Bogen."), std::string::npos) << made.Reason();
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_FALSE(std::filesystem::exists(dir.File("helden/Alrik.pdf")));
  EXPECT_EQ(m.Shown(), m.Sheet());
  EXPECT_EQ(m.ShowQuestion(), "Datei \"Alrik.rtf\" wurde erzeugt! Jetzt anzeigen?");
}

TEST_F(PrintModelTest, TheViewerIsChosenWhenMissingAndAFailedStartIsTold) {
  TPrintModel& m = Model();
  EXPECT_TRUE(m.NeedsViewerChoice());
  EXPECT_EQ(m.ViewerStart(), "/usr/bin");
  m.SetViewer(dir.File("bin/weg"));
  EXPECT_EQ(viewer, dir.File("bin/weg"));  // the run-wide setting itself
  EXPECT_TRUE(m.NeedsViewerChoice());
  EXPECT_EQ(m.ViewerStart(), "/usr/bin");

  dir.WriteBytes("bin/anzeiger", "#!/bin/sh\n");
  m.SetViewer(dir.File("bin/anzeiger"));
  EXPECT_FALSE(m.NeedsViewerChoice());
  EXPECT_EQ(m.ViewerStart(), dir.File("bin/anzeiger"));

  ASSERT_TRUE(m.WriteSheet(dialogs));
  std::vector<std::pair<std::string, std::string>> started;
  bool works = false;
  auto start = [&](const std::string& program, const std::string& sheet) {
    started.push_back({program, sheet});
    return works;
  };
  TStatus shown = m.StartViewer(start);
  EXPECT_FALSE(shown);
  EXPECT_EQ(shown.Reason(), kMsgSheetFailed);
  EXPECT_EQ(m.CreateHint(), "Das Anzeigeprogramm \"" + dir.File("bin/anzeiger") + "\" konnte nicht gestartet werden.");
  works = true;
  EXPECT_TRUE(m.StartViewer(start));
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[1], std::make_pair(dir.File("bin/anzeiger"), dir.path() + "/helden/Alrik.rtf"));
  // The next good run takes the reason away.
  ASSERT_TRUE(m.WriteSheet(dialogs));
  EXPECT_EQ(m.CreateHint(), "");
}

}  // namespace
}  // namespace ormel
