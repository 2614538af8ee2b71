#pragma once
// Which folder a run works in. A working directory that holds "daten" is the start directory, as
// in a data set of one's own or a copy of the sample; any other start (from the desktop menu,
// from the home folder) works in the user's own start directory, made from the installed sample
// data on the first start.
#include <string>

#include "base/status.h"

namespace ormel {

/// What the choice depends on: read from the process by StartDirSettingOfProcess(), given
/// explicitly by tests.
struct TStartDirSetting {
  std::string workingDir;  ///< the working directory of the run
  std::string dataHome;    ///< the value of XDG_DATA_HOME, empty when unset
  std::string home;        ///< the value of HOME
  std::string executable;  ///< the running program's file, to find the installed sample data
};

/// The setting of this process: its working directory, XDG_DATA_HOME, HOME (from the password
/// database when unset) and /proc/self/exe (`argv0` when that cannot be read).
TStartDirSetting StartDirSettingOfProcess(const char* argv0);

/// True when `dir` holds a folder "daten" (in any letter case, as the catalog finds it).
bool HoldsDataFolder(const std::string& dir);

/// The user's own start directory: $XDG_DATA_HOME/ormel, or $HOME/.local/share/ormel when
/// XDG_DATA_HOME is unset, empty or not an absolute path. Fails when neither gives a folder.
TResult<std::string> UserStartDir(const TStartDirSetting& setting);

/// Where the installed sample data lie for this program file: the data folder of the
/// installation prefix (<prefix>/share/ormel beside <prefix>/bin). A build tree has the same
/// layout, its share/ormel leading to the source tree's sample data.
std::string InstalledSampleDir(const std::string& executable);

/// Makes `target` a start directory from the sample start directory `sample`, which is only read.
/// A missing `target` is filled in a fresh folder beside it and then renamed into place, so that
/// an interrupted copy never looks like a start directory; when another start made it meanwhile,
/// that one is kept. An existing `target` without "daten" gets the sample's files that it lacks;
/// none of its own files is replaced. Every copy is writable by the user.
TStatus CreateStartDirFrom(const std::string& sample, const std::string& target);

/// The start directory of a run: the working directory when it holds "daten", else the user's own
/// start directory, created from the installed sample data when it holds no "daten" yet. The
/// folder is returned as given (without a final "/"); a failure says in German what is missing.
TResult<std::string> ChooseStartDir(const TStartDirSetting& setting);

}  // namespace ormel
