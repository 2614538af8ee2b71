// Finding a data file whose name differs in letter case or stores its umlauts in Windows-1252.
#include <gtest/gtest.h>

#include "base/paths.h"
#include "support/testsupport.h"

using namespace ormel;
using namespace ormel::test;

TEST(Paths, ResolveExistingFindsOtherCaseAndSingleByteUmlauts) {
  struct Case {
    std::string onDisk;  // the bytes of the stored file name
    std::string asked;   // the UTF-8 name the program looks for
  } cases[] = {
      {"r\xFC"
       "stungen.dat",
       "rüstungen.dat"},
      {"MAN\xD6VER.DAT", "manöver.dat"},
      {"J\xE4ger.pr4", "Jäger.pr4"},          // "ä" is 0xE4, the lead byte of a three-byte UTF-8 sequence
      {"Z\xE4h.dat", "zäh.dat"},              // ... also when two more bytes follow
      {"H\xC3\xA4ndler.pr4", "HÄNDLER.PR4"},  // stored in UTF-8, other case
      {"Talente.Dat", "talente.dat"},
  };
  for (const Case& c : cases) {
    TTempDir dir;
    dir.WriteBytes("daten/" + c.onDisk, "x");
    EXPECT_EQ(ResolveExisting(dir.path() + "/daten/" + c.asked), dir.path() + "/daten/" + c.onDisk) << c.asked;
    // The folder may differ in case as well.
    EXPECT_EQ(ResolveExisting(dir.path() + "/DATEN/" + c.asked), dir.path() + "/daten/" + c.onDisk) << c.asked;
  }
  TTempDir dir;
  dir.WriteBytes("daten/a.dat", "x");
  const std::string missing = dir.path() + "/daten/fehlt.dat";
  EXPECT_EQ(ResolveExisting(missing), missing);  // nothing found: the path as asked
  EXPECT_FALSE(FileExists(ResolveExisting(missing)));
}

TEST(Paths, HasExtensionLooksAtTheLastNameOnlyAndIgnoresCase) {
  struct Case {
    const char* path;
    const char* ext;
    bool has;
  } cases[] = {
      {"Standard.rtf", "rtf", true},
      {"Abenteuer.RTF", "rtf", true},
      {"a.b.Rtf", "rtf", true},
      {".rtf", "rtf", true},
      {"Standard.rtf.bak", "rtf", false},
      {"Standardrtf", "rtf", false},
      {"rtf", "rtf", false},
      {"helden/Alrik.he4", "HE4", true},
      {"helden.he4/Alrik", "he4", false},
      {"rassen\\Elf.ra4", "ra4", true},
      {"rassen.ra4\\Elf", "ra4", false},
      {"Elf.ra", "ra4", false},
      {"Bild.jpeg", "jpg", false},
      {"", "rtf", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HasExtension(c.path, c.ext), c.has) << c.path << " " << c.ext;
}

TEST(Paths, SortedFileNamesListsFilesOfTheExtensionInGermanOrder) {
  TTempDir dir;
  for (const char* name : {"hell.csf", "Zorn.CSF", "ärger.csf", "Abend.csf", "notiz.txt", "dunkel.csf.alt"})
    dir.WriteBytes(name, "x");
  dir.WriteBytes("ordner.csf/darin.txt", "x");  // a folder with the extension is no scheme
  EXPECT_EQ(SortedFileNames(dir.path(), "csf"),
            (std::vector<std::string>{"Abend.csf", "ärger.csf", "hell.csf", "Zorn.CSF"}));
  EXPECT_TRUE(SortedFileNames(dir.File("fehlt"), "csf").empty());
}
