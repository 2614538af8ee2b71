#pragma once
// ormel-cli command "probe": the exact chance of a probe of a saved hero, and a roll.
#include <iosfwd>
#include <string>
#include <vector>

namespace ormel::cli {

/// "probe HERO.he4 NAME_OR_ID [--erschwernis N] [--wurf] [--seed S] [--json]": the chance of the
/// hero's talent, spell or attribute probe (as the editor shows the hero after opening) as a
/// fraction and a percentage, the distribution of the points left, and with --wurf one roll
/// (seeded with --seed, otherwise from the clock). Runs on a loaded catalog. Exit 0, 1 when the
/// hero cannot be read (completely) or has no such probe, 2 on wrong usage.
int RunProbe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ormel::cli
