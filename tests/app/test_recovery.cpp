// Recovery after a kill: the real program (its whole run, with a scripted user) changes a hero in
// the editor and is killed with SIGKILL; the next start offers the copy and "Ja" gives back the
// hero byte for byte as it was unsaved. Two programs at once never see each other's copies.
// No step waits a fixed time: each waits for the file the other program writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "base/recoverystore.h"
#include "support/teststatus.h"
#include "support/testsupport.h"
#include "wizard/rkpindex.h"

extern char** environ;

namespace ormel {
namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class RecoveryRun : public ::testing::Test {
 protected:
  void SetUp() override {
    start = tmp.File("start");
    fs::create_directories(start);
    test::CopyTree(test::SampleDir(), start);
    state = tmp.File("zustand");
    fs::create_directories(state);
    fs::create_directories(tmp.File("heim"));
    fs::permissions(tmp.File("heim"), fs::perms::owner_all);
  }
  void TearDown() override {
    for (pid_t p : running) {
      ::kill(p, SIGKILL);
      ::waitpid(p, nullptr, 0);
    }
  }

  // Starts the driver with the test's own state folder and home.
  pid_t Start(std::vector<std::string> args, const std::string& log) {
    args.insert(args.begin(), ORMEL_RECOVERY_DRIVER);
    std::vector<std::string> env = {"XDG_STATE_HOME=" + state, "HOME=" + tmp.File("heim"), "QT_QPA_PLATFORM=offscreen",
                                    "XDG_CONFIG_HOME=" + tmp.File("heim/konfig"),
                                    "XDG_RUNTIME_DIR=" + tmp.File("heim")};
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("LSAN_OPTIONS=", 0) == 0 || v.rfind("ASAN_OPTIONS=", 0) == 0 || v.rfind("UBSAN_OPTIONS=", 0) == 0 ||
          v.rfind("PATH=", 0) == 0)
        env.push_back(v);
    }
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&files);
    running.push_back(pid);
    return pid;
  }

  // Waits until `ready` holds or the program `pid` has ended (a hang guard of minutes, no
  // measure of speed); false when it ended first.
  bool WaitFor(pid_t pid, const std::function<bool()>& ready, const std::string& log) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    while (!ready()) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        std::erase(running, pid);
        if (ready()) return true;
        ADD_FAILURE() << "the program ended early (" << status << "): " << Read(log);
        return false;
      }
      if (std::chrono::steady_clock::now() > guard) {
        ADD_FAILURE() << "the program hangs: " << Read(log);
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  // Ends a program without a chance to clean up.
  void Kill(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::erase(running, pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }

  // Waits for a program to end by itself (a hang guard of minutes, then it is killed).
  int Finish(pid_t pid) {
    int status = 0;
    const auto guard = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    while (::waitpid(pid, &status, WNOHANG) != pid) {
      if (std::chrono::steady_clock::now() > guard) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ADD_FAILURE() << "the program hangs";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::erase(running, pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The copies in the state folder, read.
  std::vector<TRecoveryCopy> Copies() const {
    std::vector<TRecoveryCopy> copies;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(state + "/ormel", ec)) {
      if (e.path().extension() != ".wdh") continue;
      TRecoveryCopy c;
      c.path = e.path().string();
      if (ParseRecoveryCopy(Read(c.path), c)) copies.push_back(c);
    }
    return copies;
  }
  bool HasCopyOf(const std::string& bytes) const {
    for (const auto& c : Copies())
      if (c.bytes == bytes) return true;
    return false;
  }

  // Starts an editing program on `hero` and waits for its copy of the unsaved change.
  pid_t EditAndWaitForCopy(const std::string& hero, const std::string& name, std::string& unsaved) {
    const std::string expected = tmp.File(name + ".erwartet");
    const std::string log = tmp.File(name + ".log");
    pid_t pid = Start({"edit", start, start + "/helden/" + hero, name, expected}, log);
    const bool ready = WaitFor(
        pid, [&] { return fs::exists(expected) && HasCopyOf(Read(expected)); }, log);
    unsaved = Read(expected);
    EXPECT_TRUE(ready);
    return pid;
  }

  // A start that answers every question with `answer` and ends after the offer.
  void AskRun(const std::string& answer, const std::string& out) {
    pid_t pid = Start({"ask", start, answer, out}, out + ".log");
    EXPECT_EQ(Finish(pid), 0) << Read(out + ".log");
  }

  test::TTempDir tmp;
  std::string start, state;
  std::vector<pid_t> running;
};

TEST_F(RecoveryRun, AKilledEditorsHeroComesBackByteForByte) {
  const std::string original = Read(start + "/helden/Alrik_Eisenfaust.he4");
  std::string unsaved;
  pid_t editing = EditAndWaitForCopy("Alrik_Eisenfaust.he4", "Alrik der Gerettete", unsaved);
  ASSERT_FALSE(HasFailure());
  ASSERT_NE(unsaved, original);
  ASSERT_NE(unsaved.find("Alrik der Gerettete"), std::string::npos);
  Kill(editing);

  // "Später" keeps the copy; "Ja" opens it in the editor, marked as changed, offering its file.
  AskRun("spaeter", tmp.File("spaeter"));
  const std::string asked = Read(tmp.File("spaeter.fragen"));
  EXPECT_EQ(asked.rfind("Ungesicherte Änderungen vom ", 0), 0u) << asked;
  EXPECT_NE(asked.find("an dem Helden \"Alrik der Gerettete\" (Datei \"" + start + "/helden/Alrik_Eisenfaust.he4\")"),
            std::string::npos)
      << asked;
  EXPECT_EQ(Read(tmp.File("spaeter")), "");  // no editor opened
  ASSERT_EQ(Copies().size(), 1u);
  const std::string oldCopy = Copies()[0].path;

  AskRun("ja", tmp.File("ja"));
  EXPECT_EQ(Read(tmp.File("ja")), "offen\nverändert\n" + start + "/helden/Alrik_Eisenfaust.he4\n");
  EXPECT_EQ(Read(tmp.File("ja.he4")), unsaved);
  // The hero file itself was never touched.
  EXPECT_EQ(Read(start + "/helden/Alrik_Eisenfaust.he4"), original);
  // The old copy is gone; the restoring program keeps a copy of its own (it ended without
  // saving, so the next start offers that one).
  EXPECT_FALSE(fs::exists(oldCopy));
  ASSERT_EQ(Copies().size(), 1u);
  EXPECT_EQ(Copies()[0].bytes, unsaved);

  // "Nein" removes it.
  AskRun("nein", tmp.File("nein"));
  EXPECT_NE(Read(tmp.File("nein.fragen")).find("Alrik der Gerettete"), std::string::npos);
  EXPECT_TRUE(Copies().empty());
  AskRun("ja", tmp.File("leer"));
  EXPECT_EQ(Read(tmp.File("leer.fragen")), "");
}

TEST_F(RecoveryRun, AKilledTemplateEditorsTemplateComesBackByteForByte) {
  const std::string expected = tmp.File("vorlage.erwartet");
  pid_t editing = Start({"template", start, "Sumpfelf", expected}, tmp.File("vorlage.log"));
  ASSERT_TRUE(WaitFor(
      editing, [&] { return fs::exists(expected) && HasCopyOf(Read(expected)); }, tmp.File("vorlage.log")));
  const std::string unsaved = Read(expected);
  ASSERT_NE(unsaved.find("Sumpfelf"), std::string::npos);
  Kill(editing);
  AskRun("ja", tmp.File("ja"));
  const std::string asked = Read(tmp.File("ja.fragen"));
  EXPECT_NE(asked.find("an der Vorlage \"Sumpfelf\" (noch nicht gespeichert) wiederherstellen?"), std::string::npos)
      << asked;
  EXPECT_EQ(Read(tmp.File("ja")), "vorlage\nverändert\n");
  EXPECT_EQ(Read(tmp.File("ja.vorlage")), unsaved);
}

// A creation killed in step 3 comes back as its hero in the editor: exactly the hero that opening
// a file of the unsaved creation's bytes gives.
TEST_F(RecoveryRun, AKilledCreationInStepThreeComesBackAsItsHeroInTheEditor) {
  ASSERT_TRUE(WriteIndex(start + "/"));
  const std::string expected = tmp.File("erschaffung.erwartet");
  pid_t creating = Start({"creation", start, expected}, tmp.File("erschaffung.log"));
  ASSERT_TRUE(WaitFor(
      creating, [&] { return fs::exists(expected) && HasCopyOf(Read(expected)); }, tmp.File("erschaffung.log")));
  const std::string unsaved = Read(expected);
  Kill(creating);
  ASSERT_EQ(Copies().size(), 1u);
  EXPECT_EQ(Copies()[0].kind, TRecoveryKind::Creation);

  AskRun("ja", tmp.File("ja"));
  const std::string asked = Read(tmp.File("ja.fragen"));
  EXPECT_NE(asked.find("an der Heldenerschaffung \""), std::string::npos) << asked;
  EXPECT_NE(asked.find("(Halbelf, Mittelreichische Städte, Magier"), std::string::npos) << asked;
  EXPECT_NE(asked.find("als unfertiger Held."), std::string::npos) << asked;
  EXPECT_EQ(Read(tmp.File("ja")), "offen\nverändert\n\n");
  // The same bytes as a file, opened in the editor, give the same hero.
  const std::string asFile = tmp.File("erschaffung.he4");
  tmp.WriteBytes("erschaffung.he4", unsaved);
  pid_t opening = Start({"open", start, asFile, tmp.File("datei")}, tmp.File("datei.log"));
  EXPECT_EQ(Finish(opening), 0) << Read(tmp.File("datei.log"));
  EXPECT_EQ(Read(tmp.File("ja.he4")), Read(tmp.File("datei.he4")));
  EXPECT_NE(Read(tmp.File("ja.he4")).find("Halbelf"), std::string::npos);
}

// A creation killed in step 2a (a choice still open) or in step 2 (a point of MU bought) comes
// back as its hero in the editor too, the question naming the step it cannot go on in.
TEST_F(RecoveryRun, AKilledCreationInStepTwoComesBackAsItsHeroInTheEditor) {
  ASSERT_TRUE(WriteIndex(start + "/"));
  for (const std::string step : {"2a", "2"}) {
    SCOPED_TRACE("Schritt " + step);
    fs::remove_all(state + "/ormel");  // the copy the last restoring program kept
    const std::string expected = tmp.File("schritt" + step + ".erwartet");
    const std::string log = tmp.File("schritt" + step + ".log");
    pid_t creating = Start({"creation2", start, step, expected}, log);
    ASSERT_TRUE(WaitFor(
        creating, [&] { return fs::exists(expected) && HasCopyOf(Read(expected)); }, log));
    const std::string unsaved = Read(expected);
    Kill(creating);
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_EQ(Copies()[0].kind, TRecoveryKind::Creation);
    EXPECT_EQ(Copies()[0].detail, step);

    const std::string out = tmp.File("ja" + step);
    AskRun("ja", out);
    const std::string asked = Read(out + ".fragen");
    EXPECT_NE(asked.find("an der Heldenerschaffung \""), std::string::npos) << asked;
    EXPECT_NE(asked.find("(Halbelf, Mittelreichische Städte, Magier"), std::string::npos) << asked;
    EXPECT_NE(asked.find("nicht in Schritt " + step + " fortsetzen"), std::string::npos) << asked;
    EXPECT_NE(asked.find("als unfertiger Held."), std::string::npos) << asked;
    EXPECT_EQ(Read(out), "offen\nverändert\n\n");
    // The same bytes as a file, opened in the editor, give the same hero.
    tmp.WriteBytes("schritt" + step + ".he4", unsaved);
    pid_t opening = Start({"open", start, tmp.File("schritt" + step + ".he4"), out + "-datei"}, out + "-datei.log");
    EXPECT_EQ(Finish(opening), 0) << Read(out + "-datei.log");
    EXPECT_EQ(Read(out + ".he4"), Read(out + "-datei.he4"));
    EXPECT_NE(Read(out + ".he4").find("Halbelf"), std::string::npos);
  }
}

// A hero whose file named items the catalog lacks keeps that note through a kill and a restore:
// the restored hero tells of the lines again (and would ask before a save loses them).
TEST_F(RecoveryRun, AKilledEditorsHeroKeepsTheNoteOfItsSkippedLines) {
  std::string hero = Read(start + "/helden/Alrik_Eisenfaust.he4");
  for (const std::string talent : {"T_BRET", "T_GEOG"}) {
    const size_t at = hero.find(talent + "\\");
    ASSERT_NE(at, std::string::npos);
    hero.replace(at, 3, "T_X");
  }
  tmp.WriteBytes("start/helden/Altlast.he4", hero);
  std::string unsaved;
  pid_t editing = EditAndWaitForCopy("Altlast.he4", "Alrik mit Altlast", unsaved);
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(Copies().size(), 1u);
  const std::string detail = Copies()[0].detail;
  EXPECT_NE(detail.find("(Talente) übergangen"), std::string::npos) << detail;
  EXPECT_NE(detail.find("T_XRET"), std::string::npos) << detail;
  EXPECT_NE(detail.find("\nZeile "), std::string::npos) << detail;  // both lines, one a line
  EXPECT_NE(detail.find("T_XEOG"), std::string::npos) << detail;
  Kill(editing);

  AskRun("ja", tmp.File("ja"));
  const std::string asked = Read(tmp.File("ja.fragen"));
  EXPECT_NE(asked.find("Altlast.he4\" nennt Einträge, die der Katalog nicht kennt"), std::string::npos) << asked;
  EXPECT_NE(asked.find(detail), std::string::npos) << asked;
  EXPECT_EQ(Read(tmp.File("ja.he4")), unsaved);
  // The restoring program's own copy names the lines as well.
  ASSERT_EQ(Copies().size(), 1u);
  EXPECT_EQ(Copies()[0].detail, detail);
}

TEST_F(RecoveryRun, TwoProgramsAtOnceNeverSeeEachOthersCopies) {
  std::string alrik, rhenaya;
  pid_t first = EditAndWaitForCopy("Alrik_Eisenfaust.he4", "Alrik Zwei", alrik);
  pid_t second = EditAndWaitForCopy("Rhenaya_von_Punin.he4", "Rhenaya Zwei", rhenaya);
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(Copies().size(), 2u);
  // A third start while both run is offered nothing.
  AskRun("ja", tmp.File("beide"));
  EXPECT_EQ(Read(tmp.File("beide.fragen")), "");
  EXPECT_EQ(Copies().size(), 2u);
  // Once the first has been killed, only its copy is offered; the second's stays untouched.
  Kill(first);
  AskRun("ja", tmp.File("erster"));
  const std::string asked = Read(tmp.File("erster.fragen"));
  EXPECT_NE(asked.find("Alrik Zwei"), std::string::npos) << asked;
  EXPECT_EQ(asked.find("Rhenaya Zwei"), std::string::npos) << asked;
  EXPECT_EQ(Read(tmp.File("erster.he4")), alrik);
  EXPECT_TRUE(HasCopyOf(rhenaya));
  Kill(second);
}

}  // namespace
}  // namespace ormel
