// ormel-cli: checks and inspects an Ormel data set from the command line.
//   ormel-cli [--dir DIR] COMMAND [ARGS...]
// Output is UTF-8. Exit status 0 on success, 1 when the command found problems, 2 on wrong usage.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/utf8out.h"
#include "shell/basetypes.h"
#include "shell/startdir.h"

using namespace ormel::cli;

namespace {

// The command table. A new command group adds its file to cli/CMakeLists.txt, declares its
// commands in cli/commands.h and enters them here.
const TCommand kCommands[] = {
    {"check", "[--all]",
     "lädt den Katalog wie das Programm und zeigt dessen Meldungen; mit --all jede fehlerhafte Zeile", CmdCheck},
    {"catalog", "", "gibt den geladenen Katalog als JSON aus", CmdCatalog},
    {"name", "CODE...", "zeigt den Anzeigenamen jedes Kürzels", CmdName},
    {"prereq", "TEXT...", "zeigt Anzeigetext und Quelltext jeder Voraussetzung", CmdPrereq},
    {"show", "HELD.he4", "gibt einen Helden, wie ihn der Editor nach dem Öffnen zeigt, als JSON aus", CmdShow},
    {"resave", "EIN AUS", "liest einen Helden oder eine Vorlage und schreibt sie im aktuellen Format", CmdResave},
    {"index", "", "erzeugt den Vorlagenindex daten\\rkpindex.dat", CmdIndex},
    {"bonus", "[--prefix] EINTRAG...", "beschreibt jeden Bonuseintrag auf Deutsch", CmdBonus},
    {"sheet", "HELD.he4... [--template NAME.rtf] [--out DATEI] [--pdf]",
     "erzeugt den Heldenbogen jedes Helden, mit --pdf auch als PDF (mit LibreOffice)", CmdSheet},
    {"create", "SKRIPT.json [OPTIONEN] | --random [OPTIONEN]",
     "erschafft Helden durch alle Schritte der Heldenerschaffung, nach Skript oder zufällig (Optionen: create ohne "
     "Argumente)",
     CmdCreate},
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

int main(int argc, char** argv) {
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
  std::error_code ec;
  std::filesystem::path start(dir);
  if (!dirGiven) {
    // Without --dir the program's rule: the working directory when it holds "daten", else the
    // user's own start directory.
    const ormel::TResult<std::string> chosen = ormel::ChooseStartDir(ormel::StartDirSettingOfProcess(argv[0]));
    if (!chosen) {
      std::cerr << "ormel-cli: " << chosen.Reason() << "\n";
      return kExitProblems;
    }
    start = chosen.Value();
  }
  if (!std::filesystem::is_directory(start, ec)) {
    if (std::filesystem::exists(start, ec)) {
      std::cerr << "ormel-cli: das Startverzeichnis \"" << start.string() << "\" ist kein Ordner\n";
    } else {
      std::cerr << "ormel-cli: das Startverzeichnis \"" << start.string() << "\" gibt es nicht\n";
    }
    return kExitUsage;
  }
  std::string startDir = ormel::MakeStartDir(std::filesystem::absolute(start, ec).lexically_normal().string());
  TCliContext ctx{startDir, rest, std::cout, std::cerr};
  int rc = found->run(ctx);
  std::cout.flush();
  return rc;
}
