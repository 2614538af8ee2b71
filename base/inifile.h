#pragma once
// An initialisation file of sections and keys, kept with every line it does not own.
#include <string>
#include <vector>

#include "base/status.h"

namespace ormel {

class TIniFile {
 public:
  /// Reads the file; lines are kept in order. A file that is not there gives an empty one; a file
  /// that is there but cannot be read gives an empty one too, and fails with the reason.
  TStatus Load(const std::string& path);
  /// Takes the lines of an already read file.
  void LoadLines(const std::vector<std::string>& lines);
  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
  /// The integer under the key, or `def` when it is missing or not a decimal number.
  int ReadInteger(const std::string& section, const std::string& key, int def) const;
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  /// Writes through a temporary file and a rename.
  TStatus Save(const std::string& path) const;

 private:
  struct Entry {
    std::string key;  ///< empty for a line that is no key (comment, blank)
    std::string value;
    std::string raw;
  };
  struct Section {
    std::string name;  ///< empty for the lines before the first section
    std::vector<Entry> entries;
  };
  const Entry* FindEntry(const std::string& section, const std::string& key) const;
  std::vector<Section> sections_;
};

/// Reads the five settings of "ormel4.ini" in StartDir into the run-wide values; defaults stand
/// for what is missing. Fails, the defaults in force, when the file is there but cannot be read.
TStatus LoadConfiguration();
/// Writes the five settings back, keeping everything else in the file. A file that is there but
/// cannot be read is not overwritten, so that the rest of it is not lost: that fails with the reason.
TStatus SaveConfiguration();

}  // namespace ormel
