/*
 * Turns an RTF sheet into a PDF by running LibreOffice as a child process and checking what it
 * leaves behind. ConvertSheetToPdf finds the program, makes a temporary work folder and hands the
 * command to RunOffice, then tests the fields of the returned TOfficeRun in a fixed order to
 * choose the message. The PDF reaches the sheet's folder only after it was read and checked in the
 * work folder. RunOffice blocks its caller: it polls the child and calls the idle and cancel
 * callbacks on the calling thread.
 */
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

// A file URL of an absolute path, as LibreOffice expects for its profile folder.
std::string FileUrl(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string url = "file://";
  // The bytes are taken as unsigned because the shift and the mask below index `hex`; a negative
  // char would index outside it. A space (0x20) becomes "%20".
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

std::string Trimmed(std::string text, size_t maxBytes) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  if (text.size() > maxBytes) {
    // Keeps the tail. The loop below only moves `from` forward, so fewer than `maxBytes` bytes of
    // the text may remain; the "…" put in front adds three bytes on top.
    size_t from = text.size() - maxBytes;
    // Never in the middle of a UTF-8 character.
    while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) ++from;
    text = "…" + text.substr(from);
  }
  return text;
}

// An older PDF of the sheet's name that no new one replaces is removed: beside the new sheet it
// would pass for its PDF. Only a plain file is removed (a link goes, not what it points to).
std::string RemoveOlderPdf(const std::string& target) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(target, ec);
  // Nothing at that path, or a folder, gives an empty string, so the caller's reason stays as it
  // is.
  if (ec || !(fs::is_regular_file(status) || fs::is_symlink(status))) return {};
  const std::string name = fs::path(target).filename().string();
  if (fs::remove(target, ec) && !ec)
    return " Die ältere PDF-Datei \"" + name + "\" gehörte zu einem früheren Bogen und wurde entfernt.";
  return " Die ältere PDF-Datei \"" + name +
         "\" gehört zu einem früheren Bogen, ließ sich aber nicht entfernen: " + ec.message() + ".";
}

// A fresh private folder for one run, removed with the object.
class TWorkDir {
 public:
  TWorkDir() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "ormel-pdf-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs a modifiable buffer. On
    // failure `path_` stays empty, which is what ConvertSheetToPdf tests.
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TWorkDir() {
    // With an error_code remove_all reports a failure there instead of throwing a filesystem error
    // out of the destructor.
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
  // The name is the outer loop: a "soffice" in the last folder wins over a "libreoffice" in the
  // first.
  for (const char* name : {"soffice", "libreoffice"}) {
    size_t start = 0;
    while (start <= pathVariable.size()) {
      size_t end = pathVariable.find(':', start);
      if (end == std::string::npos) end = pathVariable.size();
      const std::string dir = pathVariable.substr(start, end - start);
      // Steps over the colon. For "/usr/bin:/bin" (13 characters) `start` goes 0, 9, 14, and 14
      // ends the loop.
      start = end + 1;
      if (dir.empty() || dir[0] != '/') continue;  // only absolute folders: never the working directory
      const std::string candidate = dir + "/" + name;
      std::error_code ec;
      // Folders usually carry the execute bit too, so access() alone would accept one;
      // is_regular_file follows links, so a linked program counts.
      if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
  }
  return {};
}

std::string FindOffice() {
  const char* path = std::getenv("PATH");
  // getenv gives null when PATH is unset, and a std::string must not be built from null.
  return FindOffice(path ? path : "/usr/local/bin:/usr/bin:/bin");
}

TOfficeRun RunOffice(const std::string& office, const std::vector<std::string>& args, const std::string& logPath,
                     std::chrono::seconds limit, const std::function<void()>& idle,
                     const std::function<bool()>& cancel) {
  std::vector<std::string> all = {office};
  all.insert(all.end(), args.begin(), args.end());
  // The pointers lead into the strings of `all`, which must stay alive and unchanged until
  // posix_spawn has returned. The list has to end with a null pointer.
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  TOfficeRun run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The actions run in the order they were added: standard output must already be the log when
  // standard error is made a copy of it. Sharing one open file, the two also share its write
  // position and do not overwrite each other.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 means a new group numbered like the child's pid. That is why kill(-pid) further down
  // reaches the child and the processes it started in that group, but not this program.
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, office.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // posix_spawn returns the error number itself, so strerror gets `spawned` and not errno.
  if (spawned != 0) {
    run.startError = office + ": " + std::strerror(spawned);
    return run;
  }

  // The steady clock does not jump when the system time is changed, so the limit stays a true
  // duration.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    // WNOHANG returns 0 while the child still runs; that case, and an interrupted call, go on to
    // the checks below and another round.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      run.startError = std::string("waitpid: ") + std::strerror(errno);
      ::kill(-pid, SIGKILL);
      return run;
    }
    // `cancel` is asked before the clock is looked at, so a run that is both cancelled and overdue
    // counts as cancelled.
    const bool cancelled = cancel && cancel();
    if (cancelled || std::chrono::steady_clock::now() > deadline) {
      (cancelled ? run.cancelled : run.hung) = true;
      ::kill(-pid, SIGKILL);
      // Waits for the killed child so that it does not remain as a zombie; a signal arriving
      // meanwhile just repeats the wait.
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    if (idle) idle();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // After a kill from here `status` would show SIGKILL, which must not be reported as a crash of
  // LibreOffice.
  const bool killed = run.hung || run.cancelled;
  if (!killed && WIFSIGNALED(status)) {
    run.signal = WTERMSIG(status);
  } else if (!killed && WIFEXITED(status)) {
    // An exit code of 139 stays in `exitCode` and also sets `signal` to 11, so ConvertSheetToPdf
    // reports a crash rather than a plain return value.
    run.exitCode = WEXITSTATUS(status);
    // LibreOffice's starter passes on a crash of the office process as 128 + the signal.
    if (run.exitCode > 128) run.signal = run.exitCode - 128;
  }
  // Output that cannot be read leaves the message without it.
  ReadFileBytes(logPath, run.output).Ignore();
  return run;
}

std::string PdfWaitMessage(const std::string& sheetName, std::chrono::seconds limit) {
  return "Warte bis zu " + std::to_string(limit.count()) + (limit.count() == 1 ? " Sekunde" : " Sekunden") +
         " auf LibreOffice, das \"" + sheetName + "\" in ein PDF umwandelt …";
}

std::string OfficeOutputDetail(const TOfficeRun& run, size_t maxBytes) { return Trimmed(run.output, maxBytes); }

// Only the last extension is exchanged: "Alrik.v2.rtf" gives "Alrik.v2.pdf".
std::string PdfPathOf(const std::string& sheet) { return fs::path(sheet).replace_extension(".pdf").string(); }

TResult<std::string> ConvertSheetToPdf(const std::string& sheet, const TPdfOptions& options, TOfficeRun* lastRun) {
  TOfficeRun ignored;
  TOfficeRun& run = lastRun ? *lastRun : ignored;
  // Clears what a reused `lastRun` holds from an earlier call, since the returns before RunOffice
  // would otherwise leave the old result in it.
  run = TOfficeRun{};
  std::error_code ec;
  // The absolute path starts with "/", so LibreOffice cannot take a sheet name beginning with "-"
  // for an option.
  const fs::path input = fs::absolute(sheet, ec);
  if (ec || !fs::is_regular_file(input, ec))
    return TStatus::Fail("Der Heldenbogen \"" + sheet + "\" wurde nicht gefunden.");
  const std::string target = PdfPathOf(input.string());
  // The message is German; what LibreOffice printed stays in `run` for a detail.
  auto failed = [&target](const std::string& why) { return TStatus::Fail(why + RemoveOlderPdf(target)); };
  const std::string office = options.office.empty() ? FindOffice() : options.office;
  if (office.empty()) return failed(kMsgNoOffice);

  // Lives until the function returns, so profile, log and the PDF made there are removed on the
  // failing paths as well. RunOffice has read the log by then.
  TWorkDir work;
  if (work.path().empty()) {
    return failed(
        "Der Arbeitsordner für LibreOffice konnte nicht angelegt werden: " + std::string(std::strerror(errno)) + ".");
  }
  const std::string outDir = work.path() + "/pdf";
  fs::create_directory(outDir, ec);
  run = RunOffice(office,
                  {"-env:UserInstallation=" + FileUrl(work.path() + "/profil"), "--headless", "--invisible",
                   "--norestore", "--nologo", "--nodefault", "--nolockcheck", "--convert-to", "pdf:writer_pdf_Export",
                   "--outdir", outDir, input.string()},
                  work.path() + "/soffice.log", options.limit, options.idle, options.cancel);
  const std::string name = input.filename().string();
  if (!run.startError.empty()) return failed("LibreOffice ließ sich nicht starten: " + run.startError + ".");
  if (run.cancelled) return failed("Das Umwandeln von \"" + name + "\" in ein PDF wurde abgebrochen.");
  if (run.hung) {
    return failed("LibreOffice hat \"" + name + "\" nicht binnen " + std::to_string(options.limit.count()) +
                  " Sekunden umgewandelt und wurde beendet.");
  }
  // Has to come before the exit code test: a crash passed on by the starter sets both fields.
  if (run.signal) {
    return failed("LibreOffice ist beim Umwandeln von \"" + name + "\" abgestürzt (Signal " +
                  std::to_string(run.signal) + ").");
  }
  std::string pdf;
  // LibreOffice names its output after the input without the last extension, which is what stem()
  // gives.
  const std::string made = outDir + "/" + input.stem().string() + ".pdf";
  // An exit code of 0 is not taken as proof: the file must also be readable and begin with
  // "%PDF-".
  if (run.exitCode != 0 || !ReadFileBytes(made, pdf) || pdf.rfind("%PDF-", 0) != 0) {
    std::string why = "LibreOffice hat aus \"" + name + "\" kein PDF erzeugt";
    if (run.exitCode != 0) why += " (Rückgabewert " + std::to_string(run.exitCode) + ")";
    return failed(why + ".");
  }
  // When saving fails, an older PDF is removed as after any other failed conversion.
  if (TStatus saved = SaveFileAtomically(target, pdf); !saved) return failed(saved.Reason());
  return target;
}

}  // namespace ormel
