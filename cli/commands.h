#pragma once
// The commands of ormel-cli, one group per file (cmd_*.cpp).
#include "cli/clicontext.h"

namespace ormel::cli {

// cmd_catalog.cpp: checking and inspecting a data set.
int CmdCheck(TCliContext& ctx);
int CmdCatalog(TCliContext& ctx);
int CmdName(TCliContext& ctx);
int CmdPrereq(TCliContext& ctx);

// cmd_hero.cpp: heroes, templates, the template index and bonus entries.
int CmdShow(TCliContext& ctx);
int CmdResave(TCliContext& ctx);
int CmdIndex(TCliContext& ctx);
int CmdBonus(TCliContext& ctx);

// cmd_sheet.cpp: character sheets.
int CmdSheet(TCliContext& ctx);
// cmd_gruppe.cpp: the group page of a folder of heroes.
int CmdGruppe(TCliContext& ctx);

// cmd_create.cpp: heroes made by the wizard's steps from a script, or at random.
int CmdCreate(TCliContext& ctx);

// cmd_probe.cpp: the chance of a hero's probe, and a roll.
int CmdProbe(TCliContext& ctx);
// cmd_journal.cpp: the adventure journal and comparing two heroes.
int CmdJournal(TCliContext& ctx);
int CmdDiff(TCliContext& ctx);

}  // namespace ormel::cli
