#pragma once
// "ormel-cli create": heroes from a script or at random, written into "helden".
#include <iosfwd>
#include <string>
#include <vector>

namespace ormel::cli {

/// "create SCRIPT.json [--out FILE] [--force] [--quiet] [--seed N]" and
/// "create --random [--seed N] [--count K] [--gp G] [--race R] [--culture C] [--profession P]
/// [--force] [--quiet]", on a loaded catalog of RunWide().StartDir. Exit 0 when every hero was
/// written, 1 when a step refused (nothing is written then), 2 on wrong usage.
int RunCreate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ormel::cli
