/*
 * Holds an ini file as sections in file order, each entry with its raw line, so that changing some
 * keys and saving leaves the other entries as they were. Lookups ignore letter case and skip
 * entries with an empty key, which stand for comments, blanks and other lines without a key.
 * LoadConfiguration copies five settings into the run-wide values; SaveConfiguration first loads
 * the file again and merges them into it.
 */
#include "base/inifile.h"

#include <filesystem>

#include "base/paths.h"
#include "base/runwide.h"
#include "base/textfile.h"
#include "base/textutil.h"

namespace ormel {
namespace {

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

}  // namespace

TStatus TIniFile::Load(const std::string& path) {
  std::vector<std::string> lines;
  TStatus read = ReadLines(path, lines);
  // After a failed read the empty list clears whatever the object held before, so later reads
  // return their defaults.
  LoadLines(read ? lines : std::vector<std::string>{});
  // No file yet is the first run, not a failure; a file that cannot even be looked at is there.
  std::error_code ec;
  if (!read && !std::filesystem::exists(path, ec) && !ec) return TStatus::Ok();
  return read;
}

void TIniFile::LoadLines(const std::vector<std::string>& lines) {
  sections_.clear();
  // The nameless first section takes the lines before any header and makes sections_.back() valid
  // from the first line on.
  sections_.push_back({});
  for (const auto& line : lines) {
    std::string t = Trim(line);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      sections_.push_back({t.substr(1, t.size() - 2), {}});
      continue;
    }
    Entry e;
    e.raw = line;
    size_t eq = line.find('=');
    // The first '=' separates: "a = b=c" gives the key "a" and the value " b=c", whose blanks
    // ReadString and ReadInteger trim. Any other line keeps an empty key and lives on only as
    // `raw`.
    if (!t.empty() && t[0] != ';' && eq != std::string::npos) {
      e.key = Trim(line.substr(0, eq));
      e.value = line.substr(eq + 1);
    }
    sections_.back().entries.push_back(e);
  }
}

// When a section name occurs twice, the search goes on into the later one; the first matching key
// wins. The pointer is valid only until the sections change.
const TIniFile::Entry* TIniFile::FindEntry(const std::string& section, const std::string& key) const {
  for (const auto& s : sections_) {
    if (LowerCase(s.name) != LowerCase(section)) continue;
    for (const auto& e : s.entries) {
      if (!e.key.empty() && LowerCase(e.key) == LowerCase(key)) return &e;
    }
  }
  return nullptr;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
  // Blanks around a value are no part of it (as a hand-edited "Name = dunkel.csf" means).
  const Entry* e = FindEntry(section, key);
  return e ? Trim(e->value) : def;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  const Entry* e = FindEntry(section, key);
  if (!e) return def;
  // A number beyond the range of numbers from files is no setting the rules could work with.
  int v;
  return ParseFileInt(Trim(e->value), v) ? v : def;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  Section* target = nullptr;
  for (auto& s : sections_) {
    if (!s.name.empty() && LowerCase(s.name) == LowerCase(section)) {
      target = &s;
      break;
    }
  }
  if (!target) {
    sections_.push_back({section, {}});
    // Taken after the push, which may move the sections in memory.
    target = &sections_.back();
  }
  for (auto& e : target->entries) {
    if (!e.key.empty() && LowerCase(e.key) == LowerCase(key)) {
      e.value = value;
      // Save writes only `raw`, so it must change together with `value`. The key keeps its
      // spelling from the file, but blanks around "=" go: "Name = a" becomes "Name=b".
      e.raw = e.key + "=" + value;
      return;
    }
  }
  // New keys go after the last key line, before trailing blank lines.
  auto pos = target->entries.end();
  while (pos != target->entries.begin() && std::prev(pos)->key.empty() && Trim(std::prev(pos)->raw).empty()) --pos;
  target->entries.insert(pos, Entry{key, value, key + "=" + value});
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

TStatus TIniFile::Save(const std::string& path) const {
  TLineWriter w;
  for (const auto& s : sections_) {
    if (!s.name.empty()) w.Add("[" + s.name + "]");
    for (const auto& e : s.entries) w.Add(e.raw);
  }
  return w.Save(path);
}

TStatus LoadConfiguration() {
  TRunWide& rw = RunWide();
  TIniFile ini;
  // The reads below run even when loading failed; the object is then empty and each yields its
  // default.
  TStatus read = ini.Load(JoinPath(rw.StartDir, "ormel4.ini"));
  rw.SchemeName = ini.ReadString("Schema", "Name", "hell.csf");
  rw.ViewerProgram = ini.ReadString("Anzeige", "Programm", "");
  rw.MaxNachteilGP = ini.ReadInteger("Werte", "MaxNachteilGP", 50);
  rw.MaxSchlechteEigenschaftenGP = ini.ReadInteger("Werte", "MaxSchlechteEigenschaftenGP", 30);
  rw.ProzentEigenschaftenGP = ini.ReadInteger("Werte", "ProzentEigenschaftenGP", 91);
  return read;
}

TStatus SaveConfiguration() {
  const TRunWide& rw = RunWide();
  std::string path = JoinPath(rw.StartDir, "ormel4.ini");
  TIniFile ini;
  // A missing file loads as empty and successful, so the first save creates it.
  ORMEL_RETURN_IF_FAILED(ini.Load(path));
  ini.WriteString("Schema", "Name", rw.SchemeName);
  ini.WriteString("Anzeige", "Programm", rw.ViewerProgram);
  ini.WriteInteger("Werte", "MaxNachteilGP", rw.MaxNachteilGP);
  ini.WriteInteger("Werte", "MaxSchlechteEigenschaftenGP", rw.MaxSchlechteEigenschaftenGP);
  ini.WriteInteger("Werte", "ProzentEigenschaftenGP", rw.ProzentEigenschaftenGP);
  return ini.Save(path);
}

}  // namespace ormel
