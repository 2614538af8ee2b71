#include "printing/pdfexport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "base/textfile.h"

extern char** environ;

namespace ormel {
namespace {

namespace fs = std::filesystem;

// How much of LibreOffice's output a message quotes: its last lines tell what went wrong.
constexpr size_t kQuotedOutput = 400;

// A file URL of an absolute path, as LibreOffice expects for its profile folder.
std::string FileUrl(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : path) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += hex[c >> 4];
      url += hex[c & 15];
    }
  }
  return url;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  if (text.size() > kQuotedOutput) text = "…" + text.substr(text.size() - kQuotedOutput);
  return text;
}

std::string WithOutput(std::string message, const std::string& output) {
  const std::string quoted = Trimmed(output);
  if (!quoted.empty()) message += " Ausgabe von LibreOffice: " + quoted;
  return message;
}

// A fresh private folder for one run, removed with the object.
class TWorkDir {
 public:
  TWorkDir() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "ormel-pdf-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TWorkDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

const char* const kMsgNoOffice =
    "LibreOffice ist nicht installiert (das Programm \"soffice\" wurde nicht gefunden); ohne LibreOffice lässt sich "
    "kein PDF erzeugen.";

std::string FindOffice(const std::string& pathVariable) {
  for (const char* name : {"soffice", "libreoffice"}) {
    size_t start = 0;
    while (start <= pathVariable.size()) {
      size_t end = pathVariable.find(':', start);
      if (end == std::string::npos) end = pathVariable.size();
      const std::string dir = pathVariable.substr(start, end - start);
      start = end + 1;
      if (dir.empty() || dir[0] != '/') continue;  // only absolute folders: never the working directory
      const std::string candidate = dir + "/" + name;
      std::error_code ec;
      if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
  }
  return {};
}

std::string FindOffice() {
  const char* path = std::getenv("PATH");
  return FindOffice(path ? path : "/usr/local/bin:/usr/bin:/bin");
}

TOfficeRun RunOffice(const std::string& office, const std::vector<std::string>& args, const std::string& logPath,
                     std::chrono::seconds limit, const std::function<void()>& idle) {
  std::vector<std::string> all = {office};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  TOfficeRun run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, office.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    run.startError = office + ": " + std::strerror(spawned);
    return run;
  }

  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      run.startError = std::string("waitpid: ") + std::strerror(errno);
      ::kill(-pid, SIGKILL);
      return run;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      run.hung = true;
      ::kill(-pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    if (idle) idle();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!run.hung && WIFSIGNALED(status)) {
    run.signal = WTERMSIG(status);
  } else if (!run.hung && WIFEXITED(status)) {
    run.exitCode = WEXITSTATUS(status);
    // LibreOffice's starter passes on a crash of the office process as 128 + the signal.
    if (run.exitCode > 128) run.signal = run.exitCode - 128;
  }
  // Output that cannot be read leaves the message without it.
  ReadFileBytes(logPath, run.output).Ignore();
  return run;
}

std::string PdfPathOf(const std::string& sheet) { return fs::path(sheet).replace_extension(".pdf").string(); }

TResult<std::string> ConvertSheetToPdf(const std::string& sheet, const TPdfOptions& options, TOfficeRun* lastRun) {
  TOfficeRun ignored;
  TOfficeRun& run = lastRun ? *lastRun : ignored;
  run = TOfficeRun{};
  const std::string office = options.office.empty() ? FindOffice() : options.office;
  if (office.empty()) return TStatus::Fail(kMsgNoOffice);
  std::error_code ec;
  const fs::path input = fs::absolute(sheet, ec);
  if (ec || !fs::is_regular_file(input, ec))
    return TStatus::Fail("Der Heldenbogen \"" + sheet + "\" wurde nicht gefunden.");

  TWorkDir work;
  if (work.path().empty()) {
    return TStatus::Fail("Der Arbeitsordner für LibreOffice konnte nicht angelegt werden: " +
                         std::string(std::strerror(errno)));
  }
  const std::string outDir = work.path() + "/pdf";
  fs::create_directory(outDir, ec);
  run = RunOffice(office,
                  {"-env:UserInstallation=" + FileUrl(work.path() + "/profil"), "--headless", "--invisible",
                   "--norestore", "--nologo", "--nodefault", "--nolockcheck", "--convert-to", "pdf:writer_pdf_Export",
                   "--outdir", outDir, input.string()},
                  work.path() + "/soffice.log", options.limit, options.idle);
  const std::string name = input.filename().string();
  if (!run.startError.empty()) return TStatus::Fail("LibreOffice ließ sich nicht starten: " + run.startError);
  if (run.hung) {
    return TStatus::Fail(WithOutput("LibreOffice hat \"" + name + "\" nicht binnen " +
                                        std::to_string(options.limit.count()) +
                                        " Sekunden umgewandelt und wurde beendet.",
                                    run.output));
  }
  if (run.signal) {
    return TStatus::Fail(WithOutput(
        "LibreOffice ist beim Umwandeln von \"" + name + "\" abgestürzt (Signal " + std::to_string(run.signal) + ").",
        run.output));
  }
  std::string pdf;
  const std::string made = outDir + "/" + input.stem().string() + ".pdf";
  if (run.exitCode != 0 || !ReadFileBytes(made, pdf) || pdf.rfind("%PDF-", 0) != 0) {
    std::string why = "LibreOffice hat aus \"" + name + "\" kein PDF erzeugt";
    if (run.exitCode != 0) why += " (Rückgabewert " + std::to_string(run.exitCode) + ")";
    return TStatus::Fail(WithOutput(why + ".", run.output));
  }
  const std::string target = PdfPathOf(input.string());
  if (TStatus saved = SaveFileAtomically(target, pdf); !saved) return saved;
  return target;
}

}  // namespace ormel
