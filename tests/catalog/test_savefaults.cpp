// Saving under faults: a save interrupted before the rename, a write error as on a full disk,
// a full file system, a read-only folder and a folder that is a regular file. Every writer of the
// program (hero, template, colour scheme, configuration, template index, character sheet) must
// leave the previous file byte for byte as it was, leave no temporary file behind and give a
// German reason.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/inifile.h"
#include "base/runwide.h"
#include "base/textfile.h"
#include "catalog/tables.h"
#include "controls/scheme.h"
#include "printing/sheetvalues.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "rules/typ.h"
#include "support/teststatus.h"
#include "support/testsupport.h"
#include "wizard/rkpindex.h"

using namespace ormel;
using ormel::test::TScriptedDialogs;
using ormel::test::TTempDir;
namespace fs = std::filesystem;

namespace {

// What stood in the file before the save: bytes no writer ever produces.
const std::string kOldBytes = "alter Inhalt \xE4\xF6\xFC\r\nzweite Zeile\r\n";

// One writer of the program: the file it writes below a folder and the save itself.
struct TSaver {
  std::string what;
  std::string file;  ///< relative to the folder
  std::function<TStatus(const std::string& folder)> save;
};

// A start directory with one race template (so that the index has a line to write) and a sheet
// template, shared by the savers that need the start directory's content.
class TSourceTree {
 public:
  TSourceTree() {
    TTyp race;
    race.name = "Mittelländer";
    fs::create_directories(dir_.File("rassen"));
    EXPECT_TRUE(test::Ok(race.SaveTemplate(dir_.File("rassen/mittel.ra4"))));
    dir_.WriteLines("vorlagen/bogen.rtf", {"{\\rtf1\\ansi", "Name: !name!\\par", "}"});
  }
  const TTempDir& dir() const { return dir_; }

 private:
  TTempDir dir_;
};

// The writers. The index is built from the templates below the folder itself (see WriteOldFiles).
std::vector<TSaver> Savers(const TSourceTree& source) {
  const std::string sourceStart = source.dir().path() + "/";
  return {
      {"Held", "alrik.he4",
       [](const std::string& folder) {
         theld hero{Catalog()};
         hero.name = "Alrik";
         return SaveHero(hero, folder + "/alrik.he4");
       }},
      {"Vorlage", "thorwaler.ku4",
       [](const std::string& folder) {
         TTyp culture;
         culture.name = "Thorwaler";
         return culture.SaveTemplate(folder + "/thorwaler.ku4");
       }},
      {"Farbschema", "dunkel.csf",
       [](const std::string& folder) {
         TScheme scheme;
         scheme.windowPicture = "holz.jpg";
         return WriteSchemeFile(folder + "/dunkel.csf", scheme);
       }},
      {"Konfiguration", "ormel4.ini",
       [](const std::string& folder) {
         RunWide().StartDir = folder + "/";
         RunWide().SchemeName = "dunkel.csf";
         return SaveConfiguration();
       }},
      {"Index", "daten/rkpindex.dat", [](const std::string& folder) { return WriteIndex(folder + "/"); }},
      {"Heldenbogen", "helden/alrik.rtf",
       [sourceStart](const std::string& folder) {
         RunWide().StartDir = sourceStart;
         theld hero{Catalog()};
         hero.name = "Alrik";
         return GenerateSheet(hero, "bogen.rtf", folder + "/helden/alrik.rtf", {});
       }},
  };
}

// Every file below a folder (relative names), to see that no temporary file is left behind.
std::set<std::string> FilesBelow(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file() && it->path().string().find("/rassen") == std::string::npos)
      names.insert(fs::relative(it->path(), folder).string());
  return names;
}

std::string Bytes(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  return bytes;
}

// A failed save names what went wrong in German.
void ExpectGermanReason(const std::string& error, const std::string& detail = {}) {
  EXPECT_TRUE(error.find("konnte nicht") != std::string::npos) << error;
  if (!detail.empty()) {
    EXPECT_TRUE(error.find(detail) != std::string::npos) << error;
  }
  for (const char* english : {"No such", "Permission", "denied", "space left", "Read-only", "too large"})
    EXPECT_EQ(error.find(english), std::string::npos) << error;
}

// The previous file of every saver below `relativeFolder`, and the race template the index is
// built from.
void WriteOldFiles(const TTempDir& dir, const std::string& relativeFolder, const std::vector<TSaver>& savers,
                   const TSourceTree& source) {
  for (const TSaver& s : savers) dir.WriteBytes(relativeFolder + s.file, kOldBytes);
  std::error_code ec;
  fs::copy(source.dir().File("rassen"), dir.File(relativeFolder + "rassen"), fs::copy_options::recursive, ec);
  ASSERT_FALSE(ec) << ec.message();
}

class SaveFaults : public ::testing::Test {
 protected:
  TSourceTree source_;
};

// A tmpfs of a few kilobytes mounted on a fresh folder, where this process may mount (as root in
// a system that allows it).
class TSmallFileSystem {
 public:
  explicit TSmallFileSystem(const std::string& where) : where_(where) {
    mounted_ = ::mount("tmpfs", where.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~TSmallFileSystem() {
    if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  bool MakeReadOnly() { return ::mount(nullptr, where_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=64k") == 0; }

 private:
  std::string where_;
  bool mounted_ = false;
};

}  // namespace

// Without a fault every writer replaces the old file: the fault tests below would prove nothing
// if a writer failed anyway.
TEST_F(SaveFaults, EveryWriterReplacesTheOldFileWithoutFault) {
  TTempDir dir;
  const auto savers = Savers(source_);
  WriteOldFiles(dir, "", savers, source_);
  for (const TSaver& s : savers) {
    EXPECT_TRUE(test::Ok(s.save(dir.path()))) << s.what;
    EXPECT_NE(Bytes(dir.File(s.file)), kOldBytes) << s.what;
  }
  for (const std::string& name : FilesBelow(dir.path())) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

// A crash during an earlier save left a temporary file behind (under the fixed name earlier
// versions used, or any name): the next save still works, writes a temporary file of its own and
// leaves the leftover alone, since a file it did not create may belong to someone else.
TEST_F(SaveFaults, LeftoverTemporaryFileOfACrashDoesNotHinderTheNextSave) {
  TTempDir dir;
  const auto savers = Savers(source_);
  WriteOldFiles(dir, "", savers, source_);
  std::set<std::string> leftovers;
  for (const TSaver& s : savers) {
    dir.WriteBytes(s.file + ".tmp~", "halb geschrieb");
    leftovers.insert(s.file + ".tmp~");
  }
  for (const TSaver& s : savers) {
    EXPECT_TRUE(test::Ok(s.save(dir.path()))) << s.what;
    EXPECT_NE(Bytes(dir.File(s.file)), kOldBytes) << s.what;
  }
  for (const std::string& name : FilesBelow(dir.path())) {
    if (leftovers.count(name)) {
      EXPECT_EQ(Bytes(dir.File(name)), "halb geschrieb") << name;
    } else {
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
  }
}

// The program stops between writing the temporary file and the rename.
TEST_F(SaveFaults, InterruptedBeforeRenameKeepsOldFile) {
  TTempDir dir;
  const auto savers = Savers(source_);
  WriteOldFiles(dir, "", savers, source_);
  for (const TSaver& s : savers) {
    const std::set<std::string> before = FilesBelow(dir.path() + "/" + fs::path(s.file).parent_path().string());
    InjectSaveFailureForTests(true);
    TStatus saved = s.save(dir.path());
    EXPECT_FALSE(saved) << s.what;
    ExpectGermanReason(saved.Reason(), fs::path(s.file).filename().string());
    EXPECT_EQ(Bytes(dir.File(s.file)), kOldBytes) << s.what;
    EXPECT_EQ(FilesBelow(dir.path() + "/" + fs::path(s.file).parent_path().string()), before) << s.what;
  }
}

// A real write error from the system in the middle of the temporary file, as on a full disk:
// the file size limit makes every write beyond a few bytes fail.
TEST_F(SaveFaults, WriteErrorKeepsOldFile) {
  TTempDir dir;
  const auto savers = Savers(source_);
  WriteOldFiles(dir, "", savers, source_);
  for (const TSaver& s : savers) {
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto previous = signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = old;
    tight.rlim_cur = 12;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    TStatus saved = s.save(dir.path());
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved) << s.what;
    ExpectGermanReason(saved.Reason(), "zu groß");
    EXPECT_EQ(Bytes(dir.File(s.file)), kOldBytes) << s.what;
    for (const std::string& name : FilesBelow(dir.path()))
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << s.what << ": " << name;
  }
}

// A file system that is really full (a small tmpfs, where mounting is allowed).
TEST_F(SaveFaults, FullFileSystemKeepsOldFile) {
  TTempDir dir;
  TSmallFileSystem small(dir.path());
  if (!small.mounted()) GTEST_SKIP() << "kein tmpfs einhängbar (nur als root mit Mount-Rechten)";
  const auto savers = Savers(source_);
  WriteOldFiles(dir, "", savers, source_);
  // Fill the rest of the file system.
  {
    FILE* f = fopen(dir.File("fuellung").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::string block(512, 'x');
    while (fwrite(block.data(), 1, block.size(), f) == block.size() && fflush(f) == 0) {
    }
    fclose(f);
  }
  for (const TSaver& s : savers) {
    TStatus saved = s.save(dir.path());
    EXPECT_FALSE(saved) << s.what;
    ExpectGermanReason(saved.Reason(), "Speicherplatz");
    EXPECT_EQ(Bytes(dir.File(s.file)), kOldBytes) << s.what;
  }
  for (const std::string& name : FilesBelow(dir.path())) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

// True when the permission bits of `folder` stop this process from creating a file there. They do
// not stop root, nor any process allowed to override them, whatever its user.
bool PermissionBitsStopWriting(const std::string& folder) {
  const std::string probe = folder + "/probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return errno == EACCES;
  ::close(fd);
  ::unlink(probe.c_str());
  return false;
}

// A folder the program may not write: by permission bits where they stop this process; otherwise
// (as root, say) by a read-only file system where mounting is allowed.
TEST_F(SaveFaults, ReadOnlyFolderKeepsOldFile) {
  TTempDir dir;
  const auto savers = Savers(source_);
  WriteOldFiles(dir, "ro/", savers, source_);
  std::set<std::string> folders;
  for (const TSaver& s : savers) folders.insert(fs::path(dir.File("ro/" + s.file)).parent_path().string());
  bool stopped = true;
  for (const std::string& f : folders) {
    ASSERT_EQ(chmod(f.c_str(), 0555), 0) << f;
    stopped = stopped && PermissionBitsStopWriting(f);
  }
  if (stopped) {
    for (const TSaver& s : savers) {
      TStatus saved = s.save(dir.File("ro"));
      EXPECT_FALSE(saved) << s.what;
      ExpectGermanReason(saved.Reason(), "Zugriff verweigert");
      EXPECT_EQ(Bytes(dir.File("ro/" + s.file)), kOldBytes) << s.what;
    }
  }
  for (const std::string& f : folders) chmod(f.c_str(), 0755);
  if (stopped) return;

  fs::create_directories(dir.File("rofs"));
  TSmallFileSystem mounted(dir.File("rofs"));
  if (!mounted.mounted())
    GTEST_SKIP() << "Rechtebits halten diesen Prozess nicht auf, und einhängen darf er nicht: kein Ordner lässt sich "
                    "schreibschützen";
  WriteOldFiles(dir, "rofs/", savers, source_);
  ASSERT_TRUE(mounted.MakeReadOnly());
  for (const TSaver& s : savers) {
    TStatus saved = s.save(dir.File("rofs"));
    EXPECT_FALSE(saved) << s.what;
    ExpectGermanReason(saved.Reason(), "schreibgeschützt");
    EXPECT_EQ(Bytes(dir.File("rofs/" + s.file)), kOldBytes) << s.what;
  }
}

// The folder of the file is a regular file (a stale file where the folder should be): nothing
// can be created there, and the file in the way stays as it was.
TEST_F(SaveFaults, FolderThatIsAFileStaysUntouched) {
  TTempDir dir;
  dir.WriteBytes("ordner", kOldBytes);
  for (const TSaver& s : Savers(source_)) {
    TStatus saved = s.save(dir.File("ordner"));
    EXPECT_FALSE(saved) << s.what;
    ExpectGermanReason(saved.Reason(), "kein Ordner");
    EXPECT_EQ(Bytes(dir.File("ordner")), kOldBytes) << s.what;
  }
  EXPECT_EQ(FilesBelow(dir.path()), std::set<std::string>{"ordner"});
}

// The main menu's index builder tells the user why the index could not be written.
TEST_F(SaveFaults, IndexBuilderReportsTheFailureInGerman) {
  TTempDir dir;
  std::error_code ec;
  fs::copy(source_.dir().path(), dir.path(), fs::copy_options::recursive, ec);
  dir.WriteBytes("daten/rkpindex.dat", kOldBytes);
  RunWide().StartDir = dir.path() + "/";
  TScriptedDialogs dialogs;
  dialogs.Answer(kResOK);
  InjectSaveFailureForTests(true);
  EXPECT_FALSE(RunIndexBuilder(dialogs, false));
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  ExpectGermanReason(dialogs.Prompts()[0].text, "rkpindex.dat");
  EXPECT_EQ(Bytes(dir.File("daten/rkpindex.dat")), kOldBytes);
}
