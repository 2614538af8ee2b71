#pragma once
// ormel-cli command "sheet": character sheets of heroes from the command line.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace ormel::cli {

/// "sheet HERO.he4... [--template NAME.rtf] [--out FILE] [--pdf [--pdf-zeit SEKUNDEN]] [--html]": fills the sheet of
/// each hero (as the editor shows it after opening) from its own template, or from --template, into helden/<name>.rtf
/// of `startDir`, or into FILE for a single hero, and prints each written path. With --pdf LibreOffice converts each
/// sheet into a PDF beside it, whose path is printed next; without LibreOffice nothing is written. Before each
/// conversion `err` says what it waits for and how long at most: 180 seconds, or --pdf-zeit SEKUNDEN (1 to 86400). A
/// template that With --html the sheet is an HTML page, helden/<name>.html, from the HTML template of the hero's
/// template (HtmlTemplateFor) or --template. A template that looks damaged gives its sheet all the same, with a note on
/// `err` and exit 1. Runs on a loaded catalog. Exit 0, 1 when a hero, a template or a sheet failed (the reason on
/// `err`), 2 on wrong usage. `prepare`, when given, runs once the arguments are known to be good and before anything is
/// read; it may settle `startDir` and load the catalog, and stops the command (exit 1) with false.
int RunSheet(const std::vector<std::string>& args, const std::string& startDir, std::ostream& out, std::ostream& err,
             const std::function<bool(std::string& startDir)>& prepare = {});

}  // namespace ormel::cli
