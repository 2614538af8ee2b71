// ormel-cli: checks and inspects an Ormel data set from the command line.
//   ormel-cli [--dir DIR] COMMAND [ARGS...]
// Output is UTF-8. Exit status 0 on success, 1 when the command found problems, 2 on wrong usage.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>
#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "base/runwide.h"
#include "base/startdir.h"
#include "cli/commands.h"
#include "cli/utf8output.h"

using namespace ormel::cli;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORMEL_CLANG_ASAN 1
#endif
#endif
#ifndef ORMEL_CLANG_ASAN
#define ORMEL_CLANG_ASAN 0
#endif

namespace {

// A command that loads a large catalog builds tens of thousands of small items; most of its time
// would go to the kernel handing out the heap 4 KB at a time on first touch. The heap is grown in
// one step instead and marked for huge pages (where the kernel offers them on request), so that it
// is handed out 2 MB at a time. Memory that is never touched is never handed out.
void PrepareLargeHeap() {
#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !ORMEL_CLANG_ASAN
  constexpr size_t kRoom = size_t{32} << 20;
  constexpr uintptr_t kHuge = uintptr_t{2} << 20;
  // Blocks up to 8 MB (a catalog file's bytes among them) come from the heap, too.
  if (mallopt(M_MMAP_THRESHOLD, 8 << 20) != 1 || mallopt(M_TOP_PAD, static_cast<int>(kRoom)) != 1) return;
  // A block larger than what the heap has left makes it grow by the room at once.
  void* probe = std::malloc(size_t{1} << 20);
  if (!probe) return;
  const auto from = (reinterpret_cast<uintptr_t>(probe) + kHuge - 1) & ~(kHuge - 1);
  const auto to = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(kHuge - 1);
  std::free(probe);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

// The command table. A new command group adds its file to cli/CMakeLists.txt, declares its
// commands in cli/commands.h and enters them here.
const TCommand kCommands[] = {
    {"check", "[--all]",
     "lädt den Katalog wie das Programm und zeigt dessen Meldungen; mit --all jede fehlerhafte Zeile", CmdCheck},
    {"catalog", "", "gibt den geladenen Katalog als JSON aus", CmdCatalog},
    {"name", "CODE...", "zeigt den Anzeigenamen jedes Kürzels", CmdName},
    {"prereq", "TEXT...",
     "zeigt Anzeigetext und Quelltext jeder Voraussetzung (Rückgabewert 1, wenn eine fehlerhaft ist)", CmdPrereq},
    {"show", "HELD.he4", "gibt einen Helden, wie ihn der Editor nach dem Öffnen zeigt, als JSON aus", CmdShow},
    {"resave", "EIN AUS", "liest einen Helden oder eine Vorlage und schreibt sie im aktuellen Format", CmdResave},
    {"index", "", "erzeugt den Vorlagenindex daten\\rkpindex.dat", CmdIndex},
    {"bonus", "[--prefix] EINTRAG...", "beschreibt jeden Bonuseintrag auf Deutsch", CmdBonus},
    {"sheet", "HELD.he4... [--template NAME.rtf] [--out DATEI] [--pdf [--pdf-zeit SEKUNDEN]] [--html]",
     "erzeugt den Heldenbogen jedes Helden, mit --pdf auch als PDF (mit LibreOffice), mit --html als HTML-Seite",
     CmdSheet},
    {"gruppe", "ORDNER --out ZIELORDNER",
     "schreibt die Gruppenseite index.html aller Helden des Ordners mit dem HTML-Bogen jedes Helden", CmdGruppe},
    {"create", "SKRIPT.json [OPTIONEN] | --random [OPTIONEN]",
     "erschafft Helden durch alle Schritte der Heldenerschaffung, nach Skript oder zufällig (Optionen: create ohne "
     "Argumente)",
     CmdCreate},
    {"probe", "HELD.he4 NAME_ODER_ID [--erschwernis N] [--wurf] [--seed S] [--json]",
     "zeigt die genaue Chance einer Talent-, Zauber- oder Eigenschaftsprobe des Helden, mit --wurf einen Wurf",
     CmdProbe},
    {"journal", "HELD.he4 [--json]", "gibt das Abenteuerprotokoll eines Helden aus", CmdJournal},
    {"diff", "A.he4 B.he4 [--json]",
     "zeigt, was zwei Helden unterscheidet, mit den AP der Unterschiede (Exit 0 gleich, 1 verschieden)", CmdDiff},
};

void Usage(std::ostream& os) {
  os << "Aufruf: ormel-cli [--dir VERZEICHNIS] BEFEHL [ARGUMENTE...]\n\n"
     << "  --dir VERZEICHNIS  Startverzeichnis mit dem Ordner \"daten\" (Vorgabe: das Arbeitsverzeichnis,\n"
     << "                     wenn es \"daten\" enthält, sonst das eigene Startverzeichnis\n"
     << "                     $XDG_DATA_HOME/ormel, meist ~/.local/share/ormel)\n\n"
     << "Befehle:\n";
  for (const auto& c : kCommands) {
    std::string head = std::string(c.name) + (*c.usage ? std::string(" ") + c.usage : "");
    os << "  " << head << std::string(head.size() < 18 ? 18 - head.size() : 1, ' ') << c.help << "\n";
  }
}

}  // namespace

namespace {

int Run(int argc, char** argv) {
  // Arguments and file contents may hold bytes that are no UTF-8; what is printed always is.
  TUtf8Output utf8Out(std::cout), utf8Err(std::cerr);
  std::string dir;
  bool dirGiven = false;
  std::string command;
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--dir" || a.rfind("--dir=", 0) == 0) {
      if (a == "--dir" && i + 1 >= argc) {
        std::cerr << "ormel-cli: --dir braucht ein Verzeichnis\n";
        return kExitUsage;
      }
      dir = a == "--dir" ? argv[++i] : a.substr(6);
      // An empty name would silently mean the working directory.
      if (dir.empty()) {
        std::cerr << "ormel-cli: --dir braucht ein Verzeichnis, die Angabe ist leer\n";
        return kExitUsage;
      }
      dirGiven = true;
    } else if (command.empty() && (a == "--help" || a == "-h" || a == "help")) {
      Usage(std::cout);
      return kExitOK;
    } else if (command.empty()) {
      if (!a.empty() && a[0] == '-') {
        std::cerr << "ormel-cli: unbekannte Option \"" << a << "\"\n";
        Usage(std::cerr);
        return kExitUsage;
      }
      command = a;
    } else {
      rest.push_back(a);
    }
  }
  if (command.empty()) {
    Usage(std::cerr);
    return kExitUsage;
  }
  const TCommand* found = nullptr;
  for (const auto& c : kCommands)
    if (command == c.name) found = &c;
  if (!found) {
    std::cerr << "ormel-cli: unbekannter Befehl \"" << command << "\"\n";
    Usage(std::cerr);
    return kExitUsage;
  }
  TCliContext ctx{"", rest, std::cout, std::cerr};
  if (dirGiven) {
    std::error_code ec;
    const std::filesystem::path start(dir);
    if (!std::filesystem::is_directory(start, ec)) {
      if (std::filesystem::exists(start, ec)) {
        std::cerr << "ormel-cli: das Startverzeichnis \"" << start.string() << "\" ist kein Ordner\n";
      } else {
        std::cerr << "ormel-cli: das Startverzeichnis \"" << start.string() << "\" gibt es nicht\n";
      }
      return kExitUsage;
    }
    ctx.startDir = ormel::MakeStartDir(std::filesystem::absolute(start, ec).lexically_normal().string());
  } else {
    // Without --dir the program's rule: the working directory when it holds "daten", else the
    // user's own start directory. Choosing may create that folder, so the command does it once
    // its arguments are known to be good.
    ctx.argv0 = argv[0];
    ctx.startDirPending = true;
  }
  int rc = found->run(ctx);
  std::cout.flush();
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  PrepareLargeHeap();
  const int rc = Run(argc, argv);
  std::cout.flush();
  std::cerr.flush();
#if defined(__SANITIZE_ADDRESS__) || ORMEL_CLANG_ASAN
  return rc;  // the leak check runs at the end of the process
#else
  // Everything is written: the process ends without freeing the catalog piece by piece, which
  // takes as long as a fifth of loading a large one.
  std::fflush(nullptr);
  std::_Exit(rc);
#endif
}
