#pragma once
// Shared set-up of the fuzz targets: a small catalog loaded once per process, a per-process
// scratch folder for readers that only take a path, and a trap for broken invariants.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/dialogs.h"
#include "base/encoding.h"
#include "base/runwide.h"
#include "base/textfile.h"
#include "catalog/catalogload.h"
#include "catalog/daten.h"
#include "catalog/tables.h"

namespace ormel::fuzz {

/// Stops the run at a broken invariant (libFuzzer records the input as a crash).
inline void Check(bool condition) {
  if (!condition) __builtin_trap();
}
/// Stops the run when `status` is a failure.
inline void CheckOk(const TStatus& status) { Check(status.IsOk()); }
/// True for a failure; a failure without a reason stops the run.
inline bool FailedWithReason(const TStatus& status) {
  if (status) return false;
  Check(!status.Reason().empty());
  return true;
}

/// The fuzz input as a UTF-8 text, the way the line reader hands file lines to the readers.
inline std::string AsText(const uint8_t* data, size_t size) {
  return Cp1252ToUtf8(std::string(reinterpret_cast<const char*>(data), size));
}

/// What a save makes of UTF-8 lines: the files are Windows-1252, so a character it lacks (a file
/// read as UTF-8 may hold any) comes back as "?".
inline std::string AsSaved(const std::string& text) { return Cp1252ToUtf8(Utf8ToCp1252(text)); }
inline std::vector<std::string> AsSaved(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) out.push_back(AsSaved(line));
  return out;
}
/// Whether a saved file reads back as UTF-8: Windows-1252 bytes that form UTF-8 throughout, which
/// only a made-up text does ("Ã¤" for "ä"); its lines then read back as other characters.
inline bool ReadsBackAsUtf8(const std::string& path) {
  std::string bytes;
  return ReadFileBytes(path, bytes).IsOk() && IsUtf8Text(bytes);
}

/// A scratch folder of this process, removed at exit.
inline const std::string& ScratchDir() {
  static const std::string dir = [] {
    // A memory file system where there is one: the savers' fsync costs nothing there.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string tmpl = (base / "ormel-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    static std::string keep = tmpl;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(keep, ec);
    });
    return tmpl;
  }();
  return dir;
}

/// Writes raw bytes to a file below the scratch folder (creating folders) and returns its path.
inline std::string WriteScratch(const std::string& relative, const std::string& bytes) {
  std::filesystem::path path = std::filesystem::path(ScratchDir()) / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

/// Writes UTF-8 lines as Windows-1252 with CR LF.
inline std::string WriteScratchLines(const std::string& relative, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += Utf8ToCp1252(line) + "\r\n";
  return WriteScratch(relative, bytes);
}

/// The good lines of a small catalog with an entry of every kind, keyed by file name.
inline std::map<std::string, std::vector<std::string>> FixtureCatalog() {
  return {
      {"rituale.dat",
       {"/ Rituale", "=SF_RIT_HEX\\Hexenflüche", "RT_HEX1\\SF_RIT_HEX\\Krötenfluch\\\\100\\Fluch\\MU/IN/CH"}},
      {"traditionen.dat", {"TRHEX\\Hexe", "TRMAG\\Gildenmagier"}},
      {"marken.dat", {"HEL\\Held", "DIL\\Dilettant"}},
      {"repr.dat", {"P_MAG\\Gildenmagisch", "P_DRU\\Druidisch"}},
      {"merkmale.dat", {"M_E_FUER;Elementar (Feuer);2", "M_HELL;Hellsicht;1", "M_META;Metamagie;1"}},
      {"vn.dat",
       {"V_VOZ;Vollzauberer;12;-;0;0;0;-;V_HLZ|V_VIZ;HZ", "N_MIE;Miesepeter;-2;E;12;5;2;-;;NZVH",
        "V_BTA;Begabung für [Talent];6;-;0;0;0;-;;NZVH",
        "V_GAB;Gabe der Gefahrenahnung;10;G MU/IN/IN;0;0;0;-;N_MIE;NZVH"}},
      {"waffen.dat", {"WFDOL;Dolch;T_DOLC", "WFSPE;Speer;T_SPEE|T_STAB"}},
      {"rüstungen.dat", {"RULED;Lederharnisch"}},
      {"manöver.dat", {"MV_GRIF\\Griff\\\\50\\SF_WLGL", "MV_TRIT\\Tritt\\\\30"}},
      {"vertraute.dat", {"VTKAT\\Katze\\5\\1"}},
      {"talente.dat",
       {"// Talente", "0\\T_RAUF\\Raufen\\N\\B\\C\\\\BE", "0\\T_DOLC\\Dolche\\N\\B\\D\\\\BE-1",
        "1\\T_SWIM\\Schwimmen\\MU/GE/KK\\B\\B\\+10:>KK;11\\BEx2", "4\\T_MAGK\\Magiekunde\\KL/KL/IN\\R\\F\\+10:\\-",
        "2\\T_BETO\\Betören\\IN/CH/CH\\S\\B\\eV_SCH\\-"}},
      {"sprachen.dat",
       {"L_GARE\\Tulamidisch\\Garethi\\18\\S_KUSL\\A\\L_BOSP\\NM_GARE",
        "L_BOSP\\Tulamidisch\\Bosparano\\21\\S_KUSL\\A"}},
      {"schriften.dat", {"S_KUSL\\Kusliker Zeichen\\10\\A"}},
      {"sf.dat",
       {"SF_AUSW1\\\\Ausweichen I\\>GE;11\\200\\NZVH\\Bemerkung\\K", "SF_RITU\\1\\Ritual [Hexe]\\\\0\\NZVH\\-\\R",
        "SF_MERK\\0\\Merkmalskenntnis [Element]\\eV_VOZ\\300\\ZH\\Bemerkung\\Magie",
        "SF_WLGL\\\\Waffenloser Kampf\\\\100\\NZVH\\-\\K"}},
      {"skt.dat",
       {"1;1;1;2;2;2;3;3;3;4;4;4;5;5;5;6;6;6;7;7;7;8;8;8;9;9;9;10;10;10;11;11", "2;2;2;3", "3", "4", "5", "6", "7", "8",
        "9"}},
      {"zauber.dat",
       {"Z_ARCA\\Arcanovi\\KL/KL/CH\\M_META\\E\\P_MAG;7&P_DRU:P_MAG;2", "Z_Y\\Y\\KL/IN/CH\\M_HELL\\C\\P_ELF;3"}},
  };
}

/// Writes a catalog data set into `startDir`/daten.
inline void WriteCatalogFiles(const std::string& startDir,
                              const std::map<std::string, std::vector<std::string>>& files) {
  for (const auto& [file, lines] : files) {
    std::string bytes;
    for (const std::string& line : lines) bytes += Utf8ToCp1252(line) + "\r\n";
    std::filesystem::path path = std::filesystem::path(startDir) / "daten" / std::filesystem::u8path(file);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
}

/// Loads, once per process, the sample catalog when the source tree has one, else the fixture.
/// Hero record lines look their items up in it.
inline void EnsureCatalog() {
  static const bool loaded = [] {
    std::string sample = std::string(ORMEL_FUZZ_SAMPLE_DIR) + "/";
    std::string start = sample;
    if (!std::filesystem::exists(sample + "daten/talente.dat")) {
      start = ScratchDir() + "/catalog/";
      WriteCatalogFiles(start, FixtureCatalog());
    }
    RunWide().StartDir = start;
    ormel::TSilentDialogs quiet;
    if (!LoadCatalog(Catalog(), quiet)) std::abort();
    return true;
  }();
  (void)loaded;
}

}  // namespace ormel::fuzz

namespace ormel::fuzz {

/// The first line of a text: file lines never hold a line break.
inline std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

/// One item line layout on arbitrary input. The first byte picks the mode: a catalog line, or a
/// hero record line of version 100, 101 or 102. Every accepted record must survive a save and a
/// load in the current format unchanged, or a hero would lose it.
template <class TItem>
void FuzzItemLine(const uint8_t* data, size_t size) {
  if (size == 0) return;
  EnsureCatalog();
  const int mode = data[0] % 4;
  const std::string line = FirstLine(AsText(data + 1, size - 1));
  TItem item;
  if (mode == 0) {
    if (FailedWithReason(item.ReadLine(line, nullptr, 0))) return;
    item.WriteLine();
    TItem copy;
    copy.CopyFrom(item);
    return;
  }
  const int version = std::array{kFileVersion100, kFileVersion101, kFileVersion102}[mode - 1];
  if (FailedWithReason(item.ReadLine(line, &Catalog(), version))) return;
  const std::string saved = item.WriteLine();
  TItem again;
  CheckOk(again.ReadLine(saved, &Catalog(), kCurrentFileVersion));
  Check(again.WriteLine() == saved);
}

}  // namespace ormel::fuzz
