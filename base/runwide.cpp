/*
 * Keeps the single set of run-wide values and resolves data paths against its start directory; the
 * other helpers work from their arguments alone.
 */
#include "base/runwide.h"

#include <cstring>

#include "base/paths.h"
#include "base/textutil.h"

namespace ormel {

TRunWide& RunWide() {
  // Built on the first call, so static initialisers elsewhere can already use it.
  static TRunWide values;
  return values;
}

std::string MakeStartDir(const std::string& cwd) {
  if (!cwd.empty() && cwd.back() == '/') return cwd;
  // An empty cwd becomes "/", the root folder.
  return cwd + "/";
}

std::string DataPath(const std::string& relative) { return ResolveExisting(JoinPath(RunWide().StartDir, relative)); }

int AttributeGPLimit(int budget, int percent) {
  // Integer arithmetic: budget * percent / 100 rounded half up, exact for every budget.
  long long scaled = static_cast<long long>(budget) * percent;
  long long whole = scaled / 100;
  long long rest = scaled % 100;
  // Budget 105 at 91 percent: 9555 gives 95, rest 55, so 96; negative products are just cut
  // towards zero.
  if (scaled >= 0 && rest >= 50) ++whole;
  return static_cast<int>(whole);
}

bool IsTestModeArgument(int argc, const char* const* argv) {
  return argc > 1 && argv[1] && std::strcmp(argv[1], "testlauf") == 0;
}

}  // namespace ormel
