// Sheets as PDF: how LibreOffice is found, started and watched (with stand-in programs that
// behave as LibreOffice does in each case), the sheet command's --pdf, and one conversion of a
// sample sheet by the real LibreOffice when it is installed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/paths.h"
#include "base/runwide.h"
#include "base/textfile.h"
#include "catalog/catalogload.h"
#include "catalog/tables.h"
#include "cli/cmd_sheet.h"
#include "printing/officeretry.h"
#include "printing/pdfexport.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A stand-in for LibreOffice: a small program that writes its arguments, one per line, beside
// itself and then does what `behaviour` says, with "$out" the folder of --outdir and "$in" the
// input file. It uses only the shell's own commands, so that it also runs on an empty PATH.
std::string StandIn(const test::TTempDir& dir, const std::string& name, const std::string& behaviour) {
  const std::string path = dir.File("bin/" + name);
  dir.WriteBytes("bin/" + name,
                 "#!/bin/sh\n"
                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"${0%/*}/args\"\n"
                 "while [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=$2; shift; done\n"
                 "in=$1\n"
                 "stem=${in##*/}\n"
                 "stem=${stem%.rtf}\n" +
                     behaviour + "\n");
  fs::permissions(path, fs::perms(0755));
  return path;
}

constexpr const char* kMakesPdf = "printf '%%PDF-1.7\\nneu\\n%%%%EOF\\n' > \"$out/$stem.pdf\"";

TEST(FindOffice, LooksInTheAbsoluteFoldersOfPathForAnExecutableLibreOffice) {
  test::TTempDir dir;
  dir.WriteBytes("nur-lesbar/soffice", "");
  fs::permissions(dir.File("nur-lesbar/soffice"), fs::perms(0644));
  fs::create_directories(dir.File("ordner/soffice"));
  const std::string lo = StandIn(dir, "libreoffice", "");
  const std::string so = StandIn(dir, "soffice", "");
  EXPECT_EQ(FindOffice(""), "");
  EXPECT_EQ(FindOffice(dir.File("leer")), "");
  EXPECT_EQ(FindOffice(dir.File("nur-lesbar") + ":" + dir.File("ordner")), "");
  EXPECT_EQ(FindOffice(dir.File("nur-lesbar") + "::" + dir.File("bin")), so);
  fs::remove(so);
  EXPECT_EQ(FindOffice(dir.File("bin")), lo);  // the other name of the same program
}

TEST(PdfExport, StartsLibreOfficeWithoutAShellOnAProfileOfItsOwnAndPutsThePdfBesideTheSheet) {
  test::TTempDir dir;
  // A name a shell would take apart or run: the argument vector passes it as it is.
  const std::string sheet = dir.File("helden/Alrik \"$(touch gehackt)\"; x.rtf");
  dir.WriteBytes("helden/Alrik \"$(touch gehackt)\"; x.rtf", "{\\rtf1 Alrik}");
  dir.WriteBytes("helden/Alrik \"$(touch gehackt)\"; x.pdf", "alt");
  TPdfOptions options;
  options.office = StandIn(dir, "soffice", kMakesPdf);
  TOfficeRun run;
  TResult<std::string> pdf = ConvertSheetToPdf(sheet, options, &run);
  ASSERT_TRUE(pdf) << pdf.Reason();
  EXPECT_EQ(pdf.Value(), dir.File("helden/Alrik \"$(touch gehackt)\"; x.pdf"));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(pdf.Value(), bytes));
  EXPECT_EQ(bytes, "%PDF-1.7\nneu\n%%EOF\n");
  EXPECT_FALSE(fs::exists(dir.File("gehackt")));
  EXPECT_FALSE(fs::exists("gehackt"));

  const std::vector<std::string> args = Lines(dir.File("bin/args"));
  ASSERT_EQ(args.size(), 12u);
  const std::string profilePrefix = "-env:UserInstallation=file://";
  ASSERT_EQ(args[0].rfind(profilePrefix, 0), 0u) << args[0];
  const std::string profile = args[0].substr(profilePrefix.size());
  EXPECT_EQ(fs::path(profile).filename(), "profil");
  EXPECT_EQ(std::vector<std::string>(args.begin() + 1, args.begin() + 7),
            (std::vector<std::string>{"--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
                                      "--nolockcheck"}));
  EXPECT_EQ(args[7], "--convert-to");
  EXPECT_EQ(args[8], "pdf:writer_pdf_Export");
  EXPECT_EQ(args[9], "--outdir");
  EXPECT_EQ(fs::path(args[10]).parent_path(), fs::path(profile).parent_path());
  EXPECT_EQ(args[11], sheet);
  // The run's own folder with the profile is gone; only the sheet and its PDF are left.
  EXPECT_FALSE(fs::exists(fs::path(profile).parent_path()));
  EXPECT_EQ(ListDir(dir.File("helden")).size(), 2u);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.signal, 0);
}

// The reason is German; what LibreOffice printed is kept apart for a detail. An older PDF of the
// sheet's name belongs to an older sheet: it is removed, and the reason says so.
TEST(PdfExport, SaysInGermanWhyThereIsNoPdfAndRemovesAnOlderOne) {
  struct TCase {
    const char* name;
    std::string behaviour;
    std::string reason;
    std::string detail;
  };
  const std::string removed = " Die ältere PDF-Datei \"Held.pdf\" gehörte zu einem früheren Bogen und wurde entfernt.";
  const TCase cases[] = {
      {"fails", "echo 'Error: source file could not be loaded'; exit 1",
       "LibreOffice hat aus \"Held.rtf\" kein PDF erzeugt (Rückgabewert 1).", "Error: source file could not be loaded"},
      {"succeeds without a file", "exit 0", "LibreOffice hat aus \"Held.rtf\" kein PDF erzeugt.", ""},
      {"writes something else", "echo kaputt > \"$out/$stem.pdf\"",
       "LibreOffice hat aus \"Held.rtf\" kein PDF erzeugt.", ""},
      {"crashes", "echo 'Fatal exception: Signal 11'; kill -SEGV $$",
       "LibreOffice ist beim Umwandeln von \"Held.rtf\" abgestürzt (Signal 11).", "Fatal exception: Signal 11"},
      {"passes a crash on", "exit 134", "LibreOffice ist beim Umwandeln von \"Held.rtf\" abgestürzt (Signal 6).", ""},
      // What a hanging stand-in printed may or may not be there after its second: not compared.
      {"hangs", "echo 'warte'; sleep 600",
       "LibreOffice hat \"Held.rtf\" nicht binnen 1 Sekunden umgewandelt und wurde beendet.", "(nicht verglichen)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TTempDir dir;
    dir.WriteBytes("Held.rtf", "{\\rtf1 Held}");
    dir.WriteBytes("Held.pdf", "alt");
    TPdfOptions options;
    options.office = StandIn(dir, "soffice", c.behaviour);
    // The hanging stand-in waits ten minutes: a second ends it. The others end by themselves,
    // however busy the machine.
    const bool hangs = c.reason.find("binnen") != std::string::npos;
    options.limit = hangs ? std::chrono::seconds(1) : std::chrono::seconds(300);
    TOfficeRun run;
    TResult<std::string> pdf = ConvertSheetToPdf(dir.File("Held.rtf"), options, &run);
    ASSERT_FALSE(pdf);
    EXPECT_EQ(pdf.Reason(), c.reason + removed);
    if (!hangs) {
      EXPECT_EQ(OfficeOutputDetail(run), c.detail);
    }
    EXPECT_FALSE(fs::exists(dir.File("Held.pdf")));
  }
  // A detail keeps the end of a long output, where the error stands, and no broken character.
  TOfficeRun run;
  run.output = std::string(5000, 'x') + "ä Fehler am Ende\n\n";
  const std::string detail = OfficeOutputDetail(run, 17);
  EXPECT_EQ(detail, "…ä Fehler am Ende");
  run.output = std::string(5000, 'x') + "äFehler";
  EXPECT_EQ(OfficeOutputDetail(run, 7), "…Fehler");  // the cut would split "ä": it starts after it

  // A cancelled conversion ends at once, also with the older PDF removed.
  test::TTempDir dir;
  dir.WriteBytes("Held.rtf", "{\\rtf1 Held}");
  dir.WriteBytes("Held.pdf", "alt");
  TPdfOptions options;
  options.office = StandIn(dir, "soffice", "sleep 600");
  int asked = 0;
  options.cancel = [&asked] { return ++asked >= 3; };
  TResult<std::string> cancelled = ConvertSheetToPdf(dir.File("Held.rtf"), options, &run);
  ASSERT_FALSE(cancelled);
  EXPECT_TRUE(run.cancelled);
  EXPECT_FALSE(run.hung);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(cancelled.Reason(), "Das Umwandeln von \"Held.rtf\" in ein PDF wurde abgebrochen." + removed);
  EXPECT_FALSE(fs::exists(dir.File("Held.pdf")));
}

TEST(PdfExport, AProgramOrSheetThatIsNotThere) {
  test::TTempDir dir;
  dir.WriteBytes("Held.rtf", "{\\rtf1 Held}");
  TPdfOptions options;
  options.office = dir.File("gibt-es-nicht/soffice");
  TResult<std::string> pdf = ConvertSheetToPdf(dir.File("Held.rtf"), options);
  ASSERT_FALSE(pdf);
  EXPECT_EQ(pdf.Reason().rfind("LibreOffice ließ sich nicht starten: " + options.office + ": ", 0), 0u) << pdf.Reason();
  options.office = StandIn(dir, "soffice", kMakesPdf);
  pdf = ConvertSheetToPdf(dir.File("Fehlt.rtf"), options);
  ASSERT_FALSE(pdf);
  EXPECT_EQ(pdf.Reason(), "Der Heldenbogen \"" + dir.File("Fehlt.rtf") + "\" wurde nicht gefunden.");
}

// The sheet command on the sample data, with PATH leading to a stand-in or to no LibreOffice.
class SheetCommandPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    test::CopyTree(test::SampleDir(), dir.path());
    RunWide().StartDir = dir.path() + "/";
    TStatus loaded = LoadCatalog(Catalog(), test::NoDialogs());
    ASSERT_TRUE(loaded) << loaded.Reason();
    const char* path = std::getenv("PATH");
    savedPath = path ? path : "";
  }
  void TearDown() override {
    setenv("PATH", savedPath.c_str(), 1);
    ReleaseCatalog(Catalog());
    RunWide().StartDir.clear();
  }
  int Run(const std::vector<std::string>& args) {
    std::ostringstream o, e;
    int rc = cli::RunSheet(args, dir.path(), o, e);
    out = o.str();
    err = e.str();
    return rc;
  }
  test::TTempDir dir;
  std::string savedPath, out, err;
};

TEST_F(SheetCommandPdf, WritesTheSheetAndItsPdfAndPrintsBothPaths) {
  test::TTempDir tools;
  StandIn(tools, "soffice", kMakesPdf);
  setenv("PATH", tools.File("bin").c_str(), 1);
  ASSERT_EQ(Run({dir.File("helden/Alrik_Eisenfaust.he4"), "--pdf"}), 0) << err;
  EXPECT_EQ(out, dir.File("helden/Alrik Eisenfaust.rtf") + "\n" + dir.File("helden/Alrik Eisenfaust.pdf") + "\n");
  EXPECT_EQ(err, "Warte bis zu 180 Sekunden auf LibreOffice, das \"Alrik Eisenfaust.rtf\" in ein PDF umwandelt …\n");
  EXPECT_EQ(Lines(tools.File("bin/args")).back(), dir.File("helden/Alrik Eisenfaust.rtf"));
}

// What the command waits for is on standard error before the wait begins: the stand-in finds it
// already written when it starts (and then makes the PDF).
TEST_F(SheetCommandPdf, SaysWhatItWaitsForBeforeTheWaitBegins) {
  test::TTempDir tools;
  StandIn(tools, "soffice",
          "while IFS= read -r l; do printf '%s\\n' \"$l\"; done < \"$ORMEL_ERR\" > \"${0%/*}/seen\"\n" +
              std::string(kMakesPdf));
  setenv("PATH", tools.File("bin").c_str(), 1);
  const std::string errFile = dir.File("fehler.txt");
  setenv("ORMEL_ERR", errFile.c_str(), 1);
  std::ostringstream o;
  int rc = 0;
  {
    std::ofstream e(errFile);
    rc = cli::RunSheet({dir.File("helden/Alrik_Eisenfaust.he4"), "--pdf"}, dir.path(), o, e);
  }
  unsetenv("ORMEL_ERR");
  EXPECT_EQ(rc, 0);
  const std::string waiting =
      "Warte bis zu 180 Sekunden auf LibreOffice, das \"Alrik Eisenfaust.rtf\" in ein PDF umwandelt …";
  EXPECT_EQ(Lines(tools.File("bin/seen")), std::vector<std::string>{waiting});
  EXPECT_EQ(Lines(errFile), std::vector<std::string>{waiting});
  EXPECT_EQ(o.str(), dir.File("helden/Alrik Eisenfaust.rtf") + "\n" + dir.File("helden/Alrik Eisenfaust.pdf") + "\n");
}

// --pdf-zeit sets the limit: a converter that hangs is ended after it, with the German message.
TEST_F(SheetCommandPdf, PdfZeitEndsAConverterThatHangs) {
  test::TTempDir tools;
  const std::string sleeper = fs::exists("/bin/sleep") ? "/bin/sleep" : "/usr/bin/sleep";
  StandIn(tools, "soffice", "exec " + sleeper + " 600");
  setenv("PATH", tools.File("bin").c_str(), 1);
  dir.WriteBytes("helden/Alrik Eisenfaust.pdf", "%PDF-1.7 alt\n");
  EXPECT_EQ(Run({dir.File("helden/Alrik_Eisenfaust.he4"), "--pdf", "--pdf-zeit", "1"}), 1);
  EXPECT_EQ(err, "Warte bis zu 1 Sekunde auf LibreOffice, das \"Alrik Eisenfaust.rtf\" in ein PDF umwandelt …\n" +
                     dir.File("helden/Alrik_Eisenfaust.he4") +
                     ": LibreOffice hat \"Alrik Eisenfaust.rtf\" nicht binnen 1 Sekunden umgewandelt und wurde "
                     "beendet. Die ältere PDF-Datei \"Alrik Eisenfaust.pdf\" gehörte zu einem früheren Bogen und "
                     "wurde entfernt.\n");
  EXPECT_EQ(out, dir.File("helden/Alrik Eisenfaust.rtf") + "\n");
  EXPECT_FALSE(fs::exists(dir.File("helden/Alrik Eisenfaust.pdf")));
}

TEST_F(SheetCommandPdf, PdfZeitTakesWholeSecondsFromOneToADay) {
  test::TTempDir tools;
  StandIn(tools, "soffice", kMakesPdf);
  setenv("PATH", tools.File("bin").c_str(), 1);
  const std::string hero = dir.File("helden/Alrik_Eisenfaust.he4");
  const std::string range = "ormel-cli sheet: --pdf-zeit braucht eine ganze Zahl von 1 bis 86400 Sekunden, nicht ";
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{hero, "--pdf", "--pdf-zeit", "0"}, range + "\"0\""},
      {{hero, "--pdf", "--pdf-zeit", "86401"}, range + "\"86401\""},
      {{hero, "--pdf", "--pdf-zeit=-5"}, range + "\"-5\""},
      {{hero, "--pdf", "--pdf-zeit", "zehn"}, range + "\"zehn\""},
      {{hero, "--pdf", "--pdf-zeit", std::string(100, '9')}, range + "\"" + std::string(20, '9') + "…\""},
      {{hero, "--pdf", "--pdf-zeit"}, "ormel-cli sheet: --pdf-zeit braucht einen Wert"},
      {{hero, "--pdf-zeit", "10"}, "ormel-cli sheet: --pdf-zeit gilt nur zusammen mit --pdf"},
  };
  for (const auto& [args, message] : refused) {
    SCOPED_TRACE(args.back());
    EXPECT_EQ(Run(args), 2);
    EXPECT_EQ(err.substr(0, err.find('\n')), message);
    EXPECT_NE(err.find("[--pdf [--pdf-zeit SEKUNDEN]]"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir.File("helden/Alrik Eisenfaust.rtf")));
  }
  for (const char* seconds : {"1", "86400"}) {
    ASSERT_EQ(Run({hero, "--pdf", std::string("--pdf-zeit=") + seconds}), 0) << err;
    EXPECT_EQ(err.rfind(std::string("Warte bis zu ") + seconds + " Sekunde", 0), 0u) << err;
  }
}

// A template that looks damaged still gives its sheet on the command line (nobody to ask), with
// the count of unfilled placeholders on standard error and exit 1; one that is no RTF gives none.
TEST_F(SheetCommandPdf, ADamagedTemplateIsToldAndOneThatIsNoRtfRefused) {
  std::string standard;
  ASSERT_TRUE(ReadFileBytes(dir.File("vorlagen/Standard.rtf"), standard));
  dir.WriteBytes("vorlagen/Halb.rtf", standard.substr(0, standard.size() / 2));
  dir.WriteBytes("vorlagen/Zufall.rtf", std::string("\x89PNG\r\n\x1a\n") + std::string(300, '\x07'));
  const std::string hero = dir.File("helden/Alrik_Eisenfaust.he4");
  EXPECT_EQ(Run({hero, "--template", "Halb.rtf"}), 1);
  EXPECT_EQ(out, dir.File("helden/Alrik Eisenfaust.rtf") + "\n");
  EXPECT_EQ(err.rfind(hero + ": Hinweis: Die Vorlage \"Halb.rtf\" ist vermutlich beschädigt: ", 0), 0u) << err;
  EXPECT_NE(err.find("das Dokument endet, bevor alle RTF-Gruppen geschlossen sind."), std::string::npos) << err;

  fs::remove(dir.File("helden/Alrik Eisenfaust.rtf"));
  EXPECT_EQ(Run({hero, "--template", "Zufall.rtf"}), 1);
  EXPECT_EQ(out, "");
  EXPECT_NE(err.find("Die Vorlage \"Zufall.rtf\" ist keine RTF-Datei"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir.File("helden/Alrik Eisenfaust.rtf")));
  // The whole template gives no note.
  EXPECT_EQ(Run({hero}), 0);
  EXPECT_EQ(err, "");
}

TEST_F(SheetCommandPdf, WithoutLibreOfficeSaysSoAndWritesNothing) {
  test::TTempDir empty;
  setenv("PATH", empty.path().c_str(), 1);
  EXPECT_EQ(Run({dir.File("helden/Alrik_Eisenfaust.he4"), "--pdf"}), 1);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, std::string("ormel-cli sheet: ") + kMsgNoOffice + "\n");
  EXPECT_FALSE(fs::exists(dir.File("helden/Alrik Eisenfaust.rtf")));
  // Without --pdf LibreOffice is not needed.
  EXPECT_EQ(Run({dir.File("helden/Alrik_Eisenfaust.he4")}), 0) << err;
}

// The real LibreOffice on the sample sheet of a sample hero: two pages of PDF.
TEST_F(SheetCommandPdf, TheRealLibreOfficeMakesAPdfOfASampleSheet) {
  const std::string office = FindOffice();
  if (office.empty()) GTEST_SKIP() << "LibreOffice (soffice) ist nicht installiert";
  ASSERT_EQ(Run({dir.File("helden/Alrik_Eisenfaust.he4")}), 0) << err;
  TPdfOptions options;
  options.office = office;
  options.limit = std::chrono::minutes(5);  // ends only a LibreOffice that hangs
  TResult<std::string> pdf = test::ConvertToPdfOnceMoreAfterACrash(dir.File("helden/Alrik Eisenfaust.rtf"), options);
  ASSERT_TRUE(pdf) << pdf.Reason();
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(pdf.Value(), bytes));
  EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
  EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
  // Each page is one "/Type /Page" object (the page tree is "/Type /Pages").
  size_t pages = 0;
  for (size_t at = bytes.find("/Type/Page"); at != std::string::npos; at = bytes.find("/Type/Page", at + 1))
    pages += bytes.compare(at, 11, "/Type/Pages") != 0;
  EXPECT_EQ(pages, 2u);
}

}  // namespace
}  // namespace ormel
