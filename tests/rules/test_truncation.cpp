// Damaged files as a broken copy or an interrupted download leaves them: every hero and template
// cut off after each of its lines and after each of its bytes. Loading never crashes or hangs; a
// file that lacks a line is refused with a reason that names the file and the line.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "base/runwide.h"
#include "base/textfile.h"
#include "base/textutil.h"
#include "catalog/catalogload.h"
#include "catalog/minicatalog.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/voraussetzung.h"
#include "catalog/wertecontainer.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "rules/typ.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

using namespace ormel;
using ormel::test::TTempDir;
namespace fs = std::filesystem;

namespace {

// How a file is loaded.
using TLoader = TStatus (*)(const std::string& path);

TStatus LoadHeroFile(const std::string& path) {
  theld hero{Catalog()};
  return LoadHero(hero, path);
}

TStatus LoadTemplateFile(const std::string& path) {
  TTyp typ;
  return typ.LoadTemplate(path);
}

// The number of lines a file of these bytes has for the line reader.
size_t LineCount(const std::string& bytes) { return SplitTextLines(bytes).size(); }

// Cuts `bytes` after every line and after every byte and loads each piece as `name`.
// A piece with fewer lines than the whole file must be refused with a reason naming the file;
// a piece that keeps every line (only the end of the last one is cut) may load.
void LoadEveryTruncation(const std::string& name, const std::string& bytes, TLoader load) {
  SCOPED_TRACE(name);
  TTempDir dir;
  const std::string path = dir.File(name);
  {
    dir.WriteBytes(name, bytes);
    ASSERT_TRUE(test::Ok(load(path))) << "the whole file must load";
  }
  const size_t lines = LineCount(bytes);
  std::vector<size_t> cuts;
  for (size_t i = 0; i < bytes.size(); ++i) cuts.push_back(i);  // every byte
  int refused = 0;
  for (size_t cut : cuts) {
    const std::string piece = bytes.substr(0, cut);
    dir.WriteBytes(name, piece);
    const TStatus loaded = load(path);
    const bool ok = loaded.IsOk();
    const std::string& reason = loaded.Reason();
    if (LineCount(piece) < lines) {
      EXPECT_FALSE(ok) << "cut after byte " << cut;
      EXPECT_NE(reason.find(name), std::string::npos) << "cut after byte " << cut << ": " << reason;
      EXPECT_NE(reason.find("Zeile"), std::string::npos) << "cut after byte " << cut << ": " << reason;
      ++refused;
    } else if (!ok) {
      EXPECT_FALSE(reason.empty()) << "cut after byte " << cut;
    }
    if (::testing::Test::HasFailure()) return;  // one report per file is enough
  }
  EXPECT_GT(refused, 0);
}

// The cuts at line ends, which leave well-formed files that simply stop early.
void LoadEveryLineTruncation(const std::string& name, const std::string& bytes, TLoader load) {
  SCOPED_TRACE(name);
  TTempDir dir;
  const std::string path = dir.File(name);
  size_t at = 0;
  while ((at = bytes.find("\r\n", at)) != std::string::npos) {
    at += 2;
    if (at == bytes.size()) break;  // the whole file
    dir.WriteBytes(name, bytes.substr(0, at));
    const TStatus loaded = load(path);
    EXPECT_FALSE(loaded) << "cut after byte " << at;
    EXPECT_NE(loaded.Reason().find(name), std::string::npos) << loaded.Reason();
    if (::testing::Test::HasFailure()) return;
  }
}

// Files of the sample start directory with one of the extensions, below `folder`.
std::vector<std::string> SampleFiles(const std::string& folder, const std::vector<std::string>& extensions) {
  std::vector<std::string> files;
  std::error_code ec;
  const fs::path root = fs::path(test::SampleDir()) / folder;
  if (!fs::is_directory(root, ec)) return files;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const std::string ext = LowerCase(it->path().extension().string());
    for (const auto& wanted : extensions)
      if (it->is_regular_file() && ext == wanted) files.push_back(it->path().string());
  }
  return files;
}

std::string FileBytes(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  return bytes;
}

// A template with every list filled, written by the program itself.
std::string FullTemplateBytes() {
  TTyp t;
  t.name = "Thorwaler";
  t.variante = "Küste";
  t.groesse = "1W20+165";
  for (int i = 1; i <= 20; ++i) t.haarfarben[i] = "rot", t.augenfarben[i] = "grün";
  t.besitz = {"ein Kurzschwert"};
  t.sonderregeln = {"REGEL1"};
  t.modifikatoren = {"MU§21§2", "#3^2>T_KLET|T_SCHW"};
  t.autovn = {"V_HLZ"};
  t.autosf = {"SF_RUES§1RU_LEDE§1"};
  t.sfverbilligt = {"SF_AUSW1"};
  t.vnkosten = {"V_AUS;3"};
  t.hauszauber = {"Z_FLIM§7P_MAG§7"};
  t.sonstigezauber = {"Z_BALS"};
  t.voraussetzungen = std::make_unique<TVoraussetzung>(">MU;12");
  TTempDir dir;
  EXPECT_TRUE(t.SaveTemplate(dir.File("t.pr4")));
  return FileBytes(dir.File("t.pr4"));
}

class Truncation : public ::testing::Test {
 protected:
  // Loads a catalog from a start directory; false when it has none.
  static bool LoadCatalogFrom(const std::string& start) {
    RunWide().StartDir = start;
    return LoadCatalog(Catalog(), test::NoDialogs()).IsOk();
  }
};

}  // namespace

TEST_F(Truncation, TemplateWrittenByTheProgram) {
  const std::string bytes = FullTemplateBytes();
  LoadEveryLineTruncation("vorlage.pr4", bytes, LoadTemplateFile);
  LoadEveryTruncation("vorlage.pr4", bytes, LoadTemplateFile);
}

TEST_F(Truncation, HeroWrittenByTheProgram) {
  TTempDir start;
  test::WriteCatalog(start, test::MiniCatalog());
  ASSERT_TRUE(LoadCatalogFrom(start.path() + "/"));
  theld hero{Catalog()};
  hero.name = "Alrik Ärgerlich";
  if (const TVN* v = Catalog().FindVN("N_MIE")) {
    TVN* copy = hero.AddVN();
    copy->CopyFrom(*v);
    copy->level = 5;
  }
  if (const TSF* s = Catalog().FindSF("SF_AUSW1")) hero.AddSF()->CopyFrom(*s);
  hero.AddSpellCopy("Z_ARCA");
  if (TTalent* t = hero.FindTalent("T_SWIM")) t->active = true;
  hero.ComputeDerived();
  ASSERT_TRUE(SaveHero(hero, start.File("held.he4")));
  const std::string bytes = FileBytes(start.File("held.he4"));
  LoadEveryLineTruncation("held.he4", bytes, LoadHeroFile);
  LoadEveryTruncation("held.he4", bytes, LoadHeroFile);
}

// One test per sample file, so that the runs spread over the processors.
class SampleFile : public Truncation, public ::testing::WithParamInterface<std::string> {};

std::vector<std::string> SampleTemplatesAndHeroes() {
  std::vector<std::string> files = SampleFiles("", {".ra4", ".ku4", ".pr4", ".he4"});
  if (files.empty()) files.push_back("");  // keeps the suite; the test skips
  return files;
}

TEST_P(SampleFile, EveryLineAndByte) {
  const std::string file = GetParam();
  if (file.empty()) GTEST_SKIP() << "die Beispieldaten enthalten noch keine Vorlagen und Helden";
  const std::string name = fs::path(file).filename().string();
  const std::string bytes = FileBytes(file);
  if (fs::path(file).extension() == ".he4") {
    ASSERT_TRUE(LoadCatalogFrom(test::SampleDir() + "/"));
    LoadEveryLineTruncation(name, bytes, LoadHeroFile);
    LoadEveryTruncation(name, bytes, LoadHeroFile);
  } else {
    LoadEveryLineTruncation(name, bytes, LoadTemplateFile);
    LoadEveryTruncation(name, bytes, LoadTemplateFile);
  }
}

// Before any cutting: a sample file read and written again comes out line for line as it was, so
// that opening and saving a hero or template never changes it.
TEST_P(SampleFile, LoadsAndSavesUnchanged) {
  const std::string file = GetParam();
  if (file.empty()) GTEST_SKIP() << "die Beispieldaten enthalten noch keine Vorlagen und Helden";
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(file, lines));
  if (fs::path(file).extension() == ".he4") {
    ASSERT_TRUE(LoadCatalogFrom(test::SampleDir() + "/"));
    theld hero{Catalog()};
    THeroLoadInfo info;
    ASSERT_TRUE(test::Ok(LoadHero(hero, file, &info)));
    EXPECT_TRUE(info.skipped.empty());
    EXPECT_EQ(HeroLines(hero), lines);
  } else {
    TTyp typ;
    ASSERT_TRUE(test::Ok(typ.LoadTemplate(file)));
    EXPECT_EQ(typ.TemplateLines(), lines);
  }
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleFile, ::testing::ValuesIn(SampleTemplatesAndHeroes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string id = fs::path(info.param).filename().string();
                           for (char& c : id)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return id.empty() ? std::string("keine") : id;
                         });

// Files that are no hero or template at all: a folder under the name, an empty file, a missing
// file, binary junk, a file of another kind and a version from the future are refused with a
// reason that names the file.
TEST_F(Truncation, FilesThatAreNoHeroOrTemplate) {
  TTempDir dir;
  std::filesystem::create_directories(dir.File("ordner.he4"));
  std::filesystem::create_directories(dir.File("ordner.ra4"));
  dir.WriteBytes("leer.he4", "");
  dir.WriteBytes("leer.ra4", "");
  dir.WriteBytes("binaer.he4", std::string("\x00\xff\x01\r\n\x00\x00", 7));
  dir.WriteBytes("binaer.ra4", std::string("\x00\xff\x01\r\n\x00\x00", 7));
  dir.WriteBytes("zukunft.he4", "999\r\nAlrik\r\n");
  dir.WriteBytes("zukunft.ra4", "999\r\nMensch\r\n");
  dir.WriteBytes("bild.he4", "\xFF\xD8\xFF\xE0 JFIF");
  for (const char* name : {"ordner.he4", "leer.he4", "fehlt.he4", "binaer.he4", "zukunft.he4", "bild.he4"}) {
    const TStatus loaded = LoadHeroFile(dir.File(name));
    EXPECT_FALSE(loaded) << name;
    EXPECT_NE(loaded.Reason().find(name), std::string::npos) << name << ": " << loaded.Reason();
  }
  for (const char* name : {"ordner.ra4", "leer.ra4", "fehlt.ra4", "binaer.ra4", "zukunft.ra4"}) {
    const TStatus loaded = LoadTemplateFile(dir.File(name));
    EXPECT_FALSE(loaded) << name;
    EXPECT_NE(loaded.Reason().find(name), std::string::npos) << name << ": " << loaded.Reason();
  }
}

// Heroes made with another data set: the sample heroes read against the small test catalog, which
// lacks most of their items. Loading never crashes; every item left out is named.
TEST_F(Truncation, SampleHeroesAgainstAnotherCatalog) {
  const auto heroes = SampleFiles("helden", {".he4"});
  if (heroes.empty()) GTEST_SKIP() << "die Beispieldaten enthalten noch keine Helden";
  TTempDir start;
  test::WriteCatalog(start, test::MiniCatalog());
  ASSERT_TRUE(LoadCatalogFrom(start.path() + "/"));
  for (const std::string& file : heroes) {
    theld hero{Catalog()};
    THeroLoadInfo info;
    const TStatus loaded = LoadHero(hero, file, &info);
    if (!loaded) {
      EXPECT_FALSE(loaded.Reason().empty()) << file;
    }
    EXPECT_FALSE(info.skipped.empty()) << file;
    for (const std::string& reason : info.skipped) EXPECT_NE(reason.find("Zeile"), std::string::npos) << reason;
  }
}
