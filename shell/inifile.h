#pragma once
// An initialisation file of sections and keys, kept with every line it does not own.
#include <string>
#include <vector>

namespace ormel {

class TIniFile {
 public:
  /// Reads the file; a missing file gives an empty one. Lines are kept in order.
  bool Load(const std::string& path);
  /// Takes the lines of an already read file.
  void LoadLines(const std::vector<std::string>& lines);
  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
  /// The integer under the key, or `def` when it is missing or not a decimal number.
  int ReadInteger(const std::string& section, const std::string& key, int def) const;
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  /// Writes through a temporary file and a rename.
  bool Save(const std::string& path, std::string* error = nullptr) const;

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

/// Reads the five settings of "ormel4.ini" in StartDir into the run-wide values.
void LoadConfiguration();
/// Writes the five settings back, keeping everything else in the file.
bool SaveConfiguration(std::string* error = nullptr);

}  // namespace ormel
