#pragma once
// ormel-cli commands for heroes, templates, the template index and bonus entries.
#include <iosfwd>
#include <string>
#include <vector>

namespace ormel {
class theld;
}

namespace ormel::cli {

/// The command functions below run on a loaded catalog (RunIndex: on RunWide().StartDir).

/// "show HERO.he4": the hero as the editor shows it after opening, as one JSON object.
/// Exit 1 (reason on `err`) when the file could not be read completely.
int RunShow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
/// "resave IN OUT": reads a hero or template and writes it in the current format.
int RunResave(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
/// "index": builds daten\rkpindex.dat without asking.
int RunIndex(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
/// "bonus [--prefix] ENTRY...": the description of each entry, one per line.
int RunBonus(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// The JSON text of a loaded hero (what "show" prints), with the file's version.
std::string HeroJson(theld& hero, int version);

}  // namespace ormel::cli
