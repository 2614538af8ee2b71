#pragma once
// Run-wide values of the program, readable everywhere.
#include <string>

#include "base/fileversion.h"

namespace ormel {

struct TRunWide {
  /// The working directory at start, always ending in "/".
  std::string StartDir;
  std::string SchemeName = "hell.csf";
  std::string ViewerProgram;
  int MaxNachteilGP = 50;
  int MaxSchlechteEigenschaftenGP = 30;
  int ProzentEigenschaftenGP = 91;
  int GPBudget = 110;
  bool TestMode = false;
  /// Switched by the hero editor: free input of values without costs.
  bool FreeInputMode = false;
  /// The program's version, shown as "1.02"; the version of the files it writes.
  static constexpr int ProgramVersion = kCurrentFileVersion;
};

/// The one set of run-wide values.
TRunWide& RunWide();

/// StartDir from a directory text: "/" is appended unless it already ends in one.
std::string MakeStartDir(const std::string& cwd);

/// StartDir plus a stored relative path ("daten\talente.dat"), resolved against letter case
/// and Windows-1252 spellings when the exact file is missing.
std::string DataPath(const std::string& relative);

/// The attribute limit of step 2: GPBudget / 100 * ProzentEigenschaftenGP, rounded half up.
int AttributeGPLimit(int budget, int percent);

/// Test mode is on exactly when the first argument is "testlauf".
bool IsTestModeArgument(int argc, const char* const* argv);

}  // namespace ormel
