// Sheets as PDF: how LibreOffice is found, started and watched (with stand-in programs that
// behave as LibreOffice does in each case), the sheet command's --pdf, and one conversion of a
// sample sheet by the real LibreOffice when it is installed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "catalog/catalogload.h"
#include "base/paths.h"
#include "base/textfile.h"
#include "cli/cmd_sheet.h"
#include "printing/officeretry.h"
#include "printing/pdfexport.h"
#include "base/runwide.h"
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

TEST(PdfExport, SaysInGermanWhyThereIsNoPdfAndKeepsAnOlderOne) {
  struct TCase {
    const char* name;
    std::string behaviour;
    std::string reason;
  };
  const TCase cases[] = {
      {"fails", "echo 'Error: source file could not be loaded'; exit 1",
       "LibreOffice hat aus \"Held.rtf\" kein PDF erzeugt (Rückgabewert 1). Ausgabe von LibreOffice: Error: source "
       "file could not be loaded"},
      {"succeeds without a file", "exit 0", "LibreOffice hat aus \"Held.rtf\" kein PDF erzeugt."},
      {"writes something else", "echo kaputt > \"$out/$stem.pdf\"",
       "LibreOffice hat aus \"Held.rtf\" kein PDF erzeugt."},
      {"crashes", "echo 'Fatal exception: Signal 11'; kill -SEGV $$",
       "LibreOffice ist beim Umwandeln von \"Held.rtf\" abgestürzt (Signal 11). Ausgabe von LibreOffice: Fatal "
       "exception: Signal 11"},
      {"passes a crash on", "exit 134", "LibreOffice ist beim Umwandeln von \"Held.rtf\" abgestürzt (Signal 6)."},
      {"hangs", "echo 'warte'; sleep 600",
       "LibreOffice hat \"Held.rtf\" nicht binnen 1 Sekunden umgewandelt und wurde beendet. Ausgabe von LibreOffice: "
       "warte"},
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
    TResult<std::string> pdf = ConvertSheetToPdf(dir.File("Held.rtf"), options);
    ASSERT_FALSE(pdf);
    EXPECT_EQ(pdf.Reason(), c.reason);
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(dir.File("Held.pdf"), bytes));
    EXPECT_EQ(bytes, "alt");
  }
  // A program that is not there, and a sheet that is not there.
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
    TStatus loaded = LoadCatalog();
    ASSERT_TRUE(loaded) << loaded.Reason();
    const char* path = std::getenv("PATH");
    savedPath = path ? path : "";
  }
  void TearDown() override {
    setenv("PATH", savedPath.c_str(), 1);
    ReleaseCatalog();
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
  EXPECT_EQ(err, "");
  EXPECT_EQ(Lines(tools.File("bin/args")).back(), dir.File("helden/Alrik Eisenfaust.rtf"));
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
