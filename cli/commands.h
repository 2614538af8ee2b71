#pragma once
// The commands of ormel-cli, one group per file (cmd_*.cpp).
#include "cli/clicontext.h"

namespace ormel::cli {

// cmd_catalog.cpp: checking and inspecting a data set.
int CmdCheck(TCliContext& ctx);
int CmdCatalog(TCliContext& ctx);
int CmdName(TCliContext& ctx);
int CmdPrereq(TCliContext& ctx);

}  // namespace ormel::cli
