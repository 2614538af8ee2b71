// ormel-cli run as a program against what an attacker or a careless user gives it: parallel runs
// of one name, huge and deep scripts, numbers of every size, hostile names and outputs, settings
// that limit the heroes, interrupted runs and wrong arguments outside a start directory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/safefile.h"
#include "cli/clirun.h"
#include "cli/jsonreader.h"
#include "editor/namengenerator.h"
#include "support/testsupport.h"

extern char** environ;

using namespace ormel;
using namespace ormel::test;

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kSampleHeroes = {"Alrik_Eisenfaust.he4", "Rhenaya_von_Punin.he4",
                                             "Yasinde_Lichtfinger.he4"};

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string ExampleScript() { return Bytes(ORMEL_CREATE_EXAMPLE); }

// The example script with one part replaced: `from` by `to`, which must stand in it.
std::string ExampleWith(const std::string& from, const std::string& to) {
  std::string s = ExampleScript();
  const size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

struct TRun : TShellRun {
  std::string err;
};

// Runs ormel-cli in `cwd` with the arguments; `env` goes in front ("HOME=... "), standard output
// and error are captured apart.
TRun RunCli(const std::vector<std::string>& args, const std::string& cwd, const std::string& env = {}) {
  TTempDir scratch;
  const std::string errFile = scratch.File("stderr");
  std::string cmd = "cd " + ShellQuote(cwd) + " && " + env + ShellQuote(ORMEL_CLI_PATH);
  for (const auto& a : args) cmd += " " + ShellQuote(a);
  cmd += " 2>" + ShellQuote(errFile) + " </dev/null";
  TRun r;
  static_cast<TShellRun&>(r) = RunShell(cmd);
  r.err = Bytes(errFile);
  return r;
}

// A copy of the sample start directory with its index built.
class Round2 : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyTree(SampleDir(), dir.path());
    ASSERT_EQ(Run({"index"}).rc, 0);
  }
  std::string F(const std::string& relative) const { return dir.File(relative); }
  TRun Run(const std::vector<std::string>& args) { return RunCli(args, dir.path()); }
  // Writes a script into the scratch folder and gives its path.
  std::string Script(const std::string& text, const std::string& name = "skript.json") {
    scratch.WriteBytes(name, text);
    return scratch.File(name);
  }
  std::set<std::string> Heroes() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.File("helden"))) names.insert(e.path().filename().string());
    return names;
  }
  TTempDir dir, scratch;
};

}  // namespace

// Several runs of one name started at once without --force: exactly one writes the hero, the
// others say that the file exists; random runs of one name all write, each under its own number.
TEST_F(Round2, ParallelRunsOfOneNameNeverReplaceAHero) {
  const std::string script = Script(ExampleScript());
  for (int round = 0; round < 3; ++round) {
    fs::remove(F("helden/Alrigo Horasios.he4"));
    std::string cmd;
    for (int i = 0; i < 4; ++i)
      cmd += "(" + ShellQuote(ORMEL_CLI_PATH) + " --dir " + ShellQuote(dir.path()) + " create " + ShellQuote(script) +
             " --seed " + std::to_string(i) + " --quiet 2>" + ShellQuote(scratch.File("err" + std::to_string(i))) +
             "; echo $? >" + ShellQuote(scratch.File("rc" + std::to_string(i))) + ") & ";
    cmd += "wait";
    RunShell(cmd);
    int written = 0;
    for (int i = 0; i < 4; ++i) {
      const std::string rc = Bytes(scratch.File("rc" + std::to_string(i)));
      const std::string err = Bytes(scratch.File("err" + std::to_string(i)));
      if (rc == "0\n") {
        ++written;
      } else {
        EXPECT_EQ(rc, "1\n") << err;
        EXPECT_NE(err.find("gibt es schon; mit --force wird sie überschrieben."), std::string::npos) << err;
      }
    }
    EXPECT_EQ(written, 1) << "round " << round;
    // The one hero written is whole: it is read back.
    EXPECT_EQ(Run({"show", F("helden/Alrigo Horasios.he4")}).rc, 0);
  }
  // Random heroes of one seed have one name: every run writes its own file.
  const std::set<std::string> before = Heroes();
  std::string cmd;
  for (int i = 0; i < 3; ++i)
    cmd += ShellQuote(ORMEL_CLI_PATH) + " --dir " + ShellQuote(dir.path()) + " create --random --seed 11 --quiet >" +
           ShellQuote(scratch.File("out" + std::to_string(i))) + " 2>/dev/null & ";
  cmd += "wait";
  RunShell(cmd);
  std::set<std::string> printed;
  for (int i = 0; i < 3; ++i) printed.insert(Bytes(scratch.File("out" + std::to_string(i))));
  EXPECT_EQ(printed.size(), 3u);
  EXPECT_EQ(Heroes().size(), before.size() + 3);
  // A dangling link under the name is taken as well: the hero gets the next number, the link stays.
  TRun first = Run({"create", "--random", "--seed", "12", "--quiet"});
  ASSERT_EQ(first.rc, 0) << first.err;
  const std::string path = first.out.substr(0, first.out.find('\n'));
  fs::remove(path);
  fs::create_symlink(F("nirgends.he4"), path);
  TRun again = Run({"create", "--random", "--seed", "12", "--quiet"});
  ASSERT_EQ(again.rc, 0) << again.err;
  EXPECT_NE(again.out, first.out);
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_FALSE(fs::exists(F("nirgends.he4")));
}

// The new file is made in one step that fails on a taken name; what stands there stays.
TEST(CreateFileSafely, NeverReplacesAndSaysSo) {
  TTempDir dir;
  bool taken = true;
  ASSERT_TRUE(CreateFileSafely(dir.File("neu.he4"), "eins", &taken).IsOk());
  EXPECT_FALSE(taken);
  TStatus again = CreateFileSafely(dir.File("neu.he4"), "zwei", &taken);
  EXPECT_FALSE(again.IsOk());
  EXPECT_TRUE(taken);
  EXPECT_NE(again.Reason().find("gibt es schon"), std::string::npos) << again.Reason();
  EXPECT_EQ(Bytes(dir.File("neu.he4")), "eins");
  // A dangling link counts as taken: nothing is created at its end either.
  fs::create_symlink(dir.File("ziel.he4"), dir.File("link.he4"));
  EXPECT_FALSE(CreateFileSafely(dir.File("link.he4"), "drei", &taken).IsOk());
  EXPECT_TRUE(taken);
  EXPECT_FALSE(fs::exists(dir.File("ziel.he4")));
  // No temporary file is left behind.
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir.path())) files += e.path().filename().string()[0] == '.';
  EXPECT_EQ(files, 0);
}

// The limits of ormel4.ini hold on the command line as in the windows.
TEST_F(Round2, TheLimitsOfTheSettingsHoldForScripts) {
  const std::string script = Script(ExampleScript());
  ASSERT_EQ(Run({"create", script, "--out", F("frei.he4"), "--quiet"}).rc, 0);
  dir.WriteBytes("ormel4.ini", "[Werte]\r\nMaxNachteilGP=1\r\n");
  TRun nachteile = Run({"create", script, "--out", F("nachteile.he4"), "--quiet"});
  EXPECT_EQ(nachteile.rc, 1);
  EXPECT_NE(nachteile.err.find("Schritt 2: Durch Nachteile dürfen nicht mehr als 1 GP erworben werden!"),
            std::string::npos)
      << nachteile.err;
  dir.WriteBytes("ormel4.ini", "[Werte]\r\nMaxNachteilGP=50\r\nProzentEigenschaftenGP=10\r\n");
  TRun prozent = Run({"create", script, "--out", F("prozent.he4"), "--quiet"});
  EXPECT_EQ(prozent.rc, 1);
  EXPECT_NE(prozent.err.find("Schritt 2: Mut kann den Wert 14 nicht erreichen"), std::string::npos) << prozent.err;
  EXPECT_FALSE(fs::exists(F("nachteile.he4")));
  EXPECT_FALSE(fs::exists(F("prozent.he4")));
}

// The reader's work grows with the text, not with its square: the same kind of script four
// times as long costs four times the steps (an object list, a long object, long strings).
TEST(ScriptReader, WorkGrowsLinearly) {
  const auto work = [](const std::string& text) {
    size_t steps = 0;
    cli::TJsonLimits limits;
    limits.maxValues = 1000000;
    EXPECT_TRUE(cli::ParseStrictJson(text, limits, &steps).IsOk());
    return steps;
  };
  const auto objects = [](int n) {
    std::string s = "{\"schritt2\":[";
    for (int i = 0; i < n; ++i) s += i ? ",{}" : "{}";
    return s + "]}";
  };
  const auto keys = [](int n) {
    std::string s = "{";
    for (int i = 0; i < n; ++i) s += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":[1,\"x\"]";
    return s + "}";
  };
  for (const auto& make : {std::function<std::string(int)>(objects), std::function<std::string(int)>(keys)}) {
    const size_t small = work(make(20000)), large = work(make(80000));
    EXPECT_GT(large, 3 * small);
    EXPECT_LT(large, 5 * small);
  }
}

// Scripts past the limits are refused with line and column and a short quote, quickly and
// without reading the rest; good numbers still pass.
TEST_F(Round2, HugeDeepAndOutOfRangeScriptsAreRefusedWithLineAndColumn) {
  std::string many = "{\"schritt2\":[";
  for (int i = 0; i < 400000; ++i) many += i ? ",{}" : "{}";
  many += "]}";
  const std::string million(1000000, '9');
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {many, "Zeile 1, Spalte 15008: das Dokument hat mehr als 5000 Werte; so viele braucht kein Skript"},
      {std::string(3500000, '['), "Zeile 1, Spalte 65: das Dokument ist tiefer als 64 Ebenen geschachtelt"},
      {"{\"startGP\":\n  1e400}",
       "Zeile 2, Spalte 3: die Zahl 1e400 ist keine ganze Zahl im Bereich von -1000000 bis "
       "1000000"},
      {"{\"startGP\": 18446744073709551615}",
       "Zeile 1, Spalte 13: die Zahl 18446744073709551615 liegt außerhalb des Bereichs von -1000000 bis 1000000"},
      {"{\"startGP\": -2147483648}", "Zeile 1, Spalte 13: die Zahl -2147483648 liegt außerhalb des Bereichs"},
      {"{\"startGP\": " + million + "}",
       "Zeile 1, Spalte 13: die Zahl 999999999999999999999999… (1000000 Zeichen) liegt außerhalb des Bereichs"},
      {"{\"startGP\": 1.5}", "Zeile 1, Spalte 13: die Zahl 1.5 ist keine ganze Zahl"},
      {"{\"rasse\": \"\\ud800\"}", "Zeile 1, Spalte 12: ein halbes Zeichen"},
      {"{\"rasse\": " + std::string(5000, 'x') + "}",
       "Zeile 1, Spalte 11: unerwartet: xxxxxxxxxxxxxxxxxxxxxxxx… (5000 Zeichen)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TRun r = Run({"create", Script(c.text), "--quiet"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err.substr(0, 400);
    EXPECT_LT(r.err.size(), 400u) << "the message quotes the script short";
  }
  // A start GP as text goes through step 1's own check.
  for (const char* text : {"\"-2147483648\"", "\"2147483648\""}) {
    TRun r = Run({"create", Script(ExampleWith("\"startGP\": 110", std::string("\"startGP\": ") + text)), "--quiet"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find("Schritt 1: Die Start-GP sind nicht korrekt"), std::string::npos) << r.err;
  }
  EXPECT_EQ(Heroes(), kSampleHeroes);
}

// A name table of 40,000 regions is sorted with n log n comparisons, by the bytes of the names,
// equal names in the order of the file; create --random uses it.
TEST_F(Round2, ALargeNameTableIsSortedInNLogN) {
  std::string table = Bytes(F("daten/namen.dat"));
  for (int i = 0; i < 40000; ++i)
    table += "#NM_X" + std::to_string(i) + "\\Region " + std::to_string((i * 7919) % 40000) + "\r\n:M\r\nAlrik\r\n";
  dir.WriteBytes("daten/namen.dat", table);
  TNamenGenerator names;
  const size_t before = TNamenGenerator::SortComparisons();
  ASSERT_TRUE(names.Load(F("daten/namen.dat")).IsOk());
  const size_t comparisons = TNamenGenerator::SortComparisons() - before;
  EXPECT_LT(comparisons, 40000u * 40u);  // an exchange sort makes 800 million
  ASSERT_GT(names.Regions().size(), 40000u);
  for (size_t i = 1; i < names.Regions().size(); ++i)
    ASSERT_LE(names.Regions()[i - 1].name, names.Regions()[i].name) << i;
  TRun r = Run({"create", "--random", "--seed", "2", "--quiet"});
  EXPECT_EQ(r.rc, 0) << r.err;
}

TEST(NameTable, EqualNamesKeepTheirOrder) {
  TNamenGenerator names;
  ASSERT_TRUE(names
                  .ReadLines({"#NM_B\\Berg", ":M", "Brin", "#NM_A\\Au", ":M", "Alf", "#NM_C\\Berg", ":M", "Cord",
                              "#NM_D\\Au", ":M", "Dan"})
                  .IsOk());
  std::string order;
  for (const auto& r : names.Regions()) order += r.id + " ";
  EXPECT_EQ(order, "NM_A NM_D NM_B NM_C ");
}

// A prerequisite the parser cannot take as a tree reaches the user: at load, in check and check
// --all, and in prereq, all with exit 1.
TEST_F(Round2, AnUnreadablePrerequisiteIsTold) {
  std::string deep;
  for (int i = 0; i < 10000; ++i) deep += i ? "&>MU;10" : ">MU;10";
  TRun p = Run({"prereq", deep});
  EXPECT_EQ(p.rc, 1);
  EXPECT_NE(p.err.find("Voraussetzung ist zu tief verschachtelt (mehr als 1000 Ebenen)"), std::string::npos) << p.err;
  EXPECT_NE(p.err.find("kann nicht gelesen werden und gilt nie als erfüllt"), std::string::npos) << p.err;
  TRun sound = Run({"prereq", ">MU;10"});
  EXPECT_EQ(sound.rc, 0) << sound.err;
  EXPECT_EQ(sound.err, "");

  std::string sf = Bytes(F("daten/sf.dat"));
  const int line = static_cast<int>(std::count(sf.begin(), sf.end(), '\n')) + 1;
  sf += "SF_TIEF\\x\\Tiefe Fertigkeit\\" + deep + "\\150\\NZVH\\-\\A\r\n";
  dir.WriteBytes("daten/sf.dat", sf);
  TRun check = Run({"check"});
  EXPECT_EQ(check.rc, 1);
  EXPECT_NE(check.out.find("Fehler beim Einlesen von \"sf.dat\" in Zeile " + std::to_string(line) +
                           ": Die Voraussetzung von \"Tiefe Fertigkeit\" kann nicht gelesen werden"),
            std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find("sie gilt nie als erfüllt."), std::string::npos) << check.out;
  TRun all = Run({"check", "--all"});
  EXPECT_EQ(all.rc, 1);
  EXPECT_NE(all.out.find("sf.dat:" + std::to_string(line) + ": Die Voraussetzung von \"Tiefe Fertigkeit\""),
            std::string::npos)
      << all.out;
  // Every other command loads with the message too.
  TRun name = Run({"name", "SF_TIEF"});
  EXPECT_NE(name.err.find("Hinweis beim Laden: Fehler beim Einlesen von \"sf.dat\""), std::string::npos) << name.err;
}

// What stands at the output, and why a random run finds no hero, is said as it is.
TEST_F(Round2, MessagesSayWhatIsWrong) {
  const std::string script = Script(ExampleScript());
  fs::create_directory(F("ordner.he4"));
  ASSERT_EQ(::mkfifo(F("pipe.he4").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", F("geraet.he4"));
  const struct {
    std::vector<std::string> args;
    int rc;
    std::string message;
  } cases[] = {
      {{"create", script, "--out", F("ordner.he4")},
       1,
       "ordner.he4\" ist ein Ordner; dorthin wird kein Held geschrieben."},
      {{"create", script, "--out", F("pipe.he4"), "--force"},
       1,
       "pipe.he4\" ist keine normale Datei, sondern eine benannte Pipe (FIFO); dorthin wird kein Held geschrieben."},
      {{"create", script, "--out", F("geraet.he4"), "--force"},
       1,
       "geraet.he4\" ist keine normale Datei, sondern ein Gerät; dorthin wird kein Held geschrieben."},
      {{"create", script, "--out", "/dev/null"}, 2, "--out braucht einen Dateinamen auf \".he4\", nicht \"/dev/null\""},
      {{"create", "--random", "--gp", "0"},
       1,
       "0 Start-GP reichen nicht, denn schon die günstigste Wahl von Rasse, Kultur und Profession kostet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TRun r = Run(c.args);
    EXPECT_EQ(r.rc, c.rc);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("gibt es schon"), std::string::npos) << r.err;
  }
  EXPECT_TRUE(fs::is_directory(F("ordner.he4")));
  EXPECT_TRUE(fs::is_fifo(F("pipe.he4")));
}

// Hero names and other texts of a script hold no control characters and stay within a length
// that every reader takes; a hero goes into ".he4".
TEST_F(Round2, ControlCharactersAndOtherOutputNamesAreRefused) {
  const struct {
    std::string name;
    std::string message;
  } names[] = {
      {"Al\\u0000rik", "Skript: held.name enthält an Stelle 3 ein Steuerzeichen (U+0000)"},
      {"Alrik\\nZeile", "Skript: held.name enthält an Stelle 6 ein Steuerzeichen (U+000A)"},
      {"Al\\trik", "Skript: held.name enthält an Stelle 3 ein Steuerzeichen (U+0009)"},
      {"Ä\\u0085", "Skript: held.name enthält an Stelle 2 ein Steuerzeichen (U+0085)"},
  };
  for (const auto& n : names) {
    SCOPED_TRACE(n.name);
    TRun r = Run({"create", Script(ExampleWith("\"Alrigo Horasios\"", "\"" + n.name + "\"")), "--quiet"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find(n.message), std::string::npos) << r.err;
  }
  TRun notes = Run({"create", Script(ExampleWith("\"Tritt am", "\"Zwei\\r\\nZeilen\", \"Tritt am")), "--quiet"});
  EXPECT_EQ(notes.rc, 1);
  EXPECT_NE(notes.err.find("held.notizen enthält an Stelle 5 ein Steuerzeichen (U+000D)"), std::string::npos)
      << notes.err;
  // Texts past any real length, and notes that would make a hero file too large to read back.
  TRun longName =
      Run({"create", Script(ExampleWith("\"Alrigo Horasios\"", "\"" + std::string(1001, 'n') + "\"")), "--quiet"});
  EXPECT_EQ(longName.rc, 1);
  EXPECT_NE(longName.err.find("Skript: held.name ist länger als 1000 Zeichen."), std::string::npos) << longName.err;
  std::string many;
  for (int i = 0; i < 2500; ++i) many += "\"" + std::string(1000, 'z') + "\", ";
  TRun tooLarge = Run({"create", Script(ExampleWith("\"Tritt am", many + "\"Tritt am")), "--quiet"});
  EXPECT_EQ(tooLarge.rc, 1);
  EXPECT_NE(tooLarge.err.find("zu groß für eine Heldendatei"), std::string::npos) << tooLarge.err.substr(0, 300);
  for (const char* out : {"held.txt", "held", "held.he4.bak", "ordner/"}) {
    TRun r = Run({"create", Script(ExampleScript()), "--out", F(out), "--quiet"});
    EXPECT_EQ(r.rc, 2) << out;
    EXPECT_NE(r.err.find("--out braucht einen Dateinamen auf \".he4\""), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(F(out))) << out;
  }
  EXPECT_EQ(Run({"create", Script(ExampleScript()), "--out", F("Gross.HE4"), "--quiet"}).rc, 0);
  EXPECT_EQ(Heroes(), kSampleHeroes);
}

// Stopped by a signal with its output in a file, a random run has named every hero it wrote.
TEST_F(Round2, AnInterruptedRandomRunNamesEveryHeroItWrote) {
  for (int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    fs::remove_all(F("helden"));
    fs::create_directory(F("helden"));
    const std::string outFile = scratch.File("ausgabe" + std::to_string(sig));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string cli = ORMEL_CLI_PATH;
    const std::string dirArg = dir.path();
    std::vector<std::string> args = {cli, "--dir", dirArg, "create", "--random", "--count", "10000", "--quiet"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The child starts with the default handling of both signals, whatever this process does.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, cli.c_str(), &actions, &attr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // Wait until a few heroes are written (however slow the machine), then stop the run.
    for (int waited = 0; Heroes().size() < 4 && waited < 6000; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(pid, sig);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    std::set<std::string> printed;
    std::istringstream lines(Bytes(outFile));
    for (std::string line; std::getline(lines, line);) printed.insert(fs::path(line).filename().string());
    EXPECT_GE(printed.size(), 4u);
    EXPECT_EQ(printed, Heroes());
  }
}

// Wrong arguments outside a start directory create nothing; a good command names the user start
// directory it chose, once, and nothing when the working directory or --dir gave it.
TEST(Round2Start, UsageErrorsCreateNothingAndTheChosenStartDirectoryIsNamed) {
  TTempDir home, work;
  const std::string env = "env -u XDG_DATA_HOME HOME=" + ShellQuote(home.path()) + " ";
  const std::vector<std::vector<std::string>> wrong = {
      {"create"},
      {"create", "--random", "--gp", "x"},
      {"show"},
      {"sheet"},
      {"sheet", "--bogus", "a.he4"},
      {"name"},
      {"check", "--bogus"},
      {"prereq"},
      {"resave", "a"},
      {"index", "x"},
      {"bonus"},
      {"bonus", "--prefix"},
      {"sheet", "a.he4", "b.he4", "--out", "c.rtf"},
      {"create", "--random", "--count", "2", "--out", "a.he4"},
      {"catalog", "x"},
  };
  for (const auto& args : wrong) {
    TRun r = RunCli(args, work.path(), env);
    EXPECT_EQ(r.rc, 2) << args[0] << ": " << r.err;
    EXPECT_TRUE(fs::is_empty(home.path())) << args[0];
  }
  const std::string user = home.path() + "/.local/share/ormel";
  const std::string named =
      "ormel-cli: Das Arbeitsverzeichnis enthält keinen Ordner \"daten\"; verwendet wird das "
      "eigene Startverzeichnis \"" +
      user + "\".\n";
  TRun first = RunCli({"name", "T_SWIM"}, work.path(), env);
  EXPECT_EQ(first.rc, 0) << first.err;
  EXPECT_EQ(first.err, named);
  EXPECT_TRUE(fs::is_directory(user + "/daten"));
  TRun again = RunCli({"check"}, work.path(), env);
  EXPECT_EQ(again.err, named);
  EXPECT_EQ(RunCli({"--dir", user, "name", "T_SWIM"}, work.path(), env).err, "");
  EXPECT_EQ(RunCli({"name", "T_SWIM"}, user, env).err, "");
}

// A user start directory that cannot be one says why: a dangling link, a loop of links, a file
// named "daten".
TEST(Round2Start, ABrokenUserStartDirectoryIsToldAsItIs) {
  TTempDir home, work;
  const std::string env = "env -u XDG_DATA_HOME HOME=" + ShellQuote(home.path()) + " ";
  const std::string share = home.path() + "/.local/share";
  fs::create_directories(share);
  const std::string user = share + "/ormel";
  fs::create_symlink(home.path() + "/nirgends", user);
  TRun dangling = RunCli({"name", "T_SWIM"}, work.path(), env);
  EXPECT_EQ(dangling.rc, 1);
  EXPECT_NE(
      dangling.err.find("es ist eine symbolische Verknüpfung auf \"" + home.path() + "/nirgends\", das es nicht gibt"),
      std::string::npos)
      << dangling.err;
  fs::remove(user);
  fs::create_symlink(share + "/ormel2", user);
  fs::create_symlink(user, share + "/ormel2");
  TRun loop = RunCli({"name", "T_SWIM"}, work.path(), env);
  EXPECT_EQ(loop.rc, 1);
  EXPECT_NE(loop.err.find("eine symbolische Verknüpfung, deren Kette im Kreis führt"), std::string::npos) << loop.err;
  fs::remove(user);
  fs::remove(share + "/ormel2");
  fs::create_directory(user);
  { std::ofstream(user + "/daten") << "x"; }
  TRun file = RunCli({"name", "T_SWIM"}, work.path(), env);
  EXPECT_EQ(file.rc, 1);
  EXPECT_NE(file.err.find("steht \"daten\", aber es ist kein Ordner"), std::string::npos) << file.err;
  EXPECT_EQ(file.err.find("rituale.dat"), std::string::npos) << file.err;
}
