// The configuration file reader on arbitrary bytes: the file's own sections and keys, and the
// settings of "ormel4.ini" read, written back and read again to the same run-wide values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/inifile.h"
#include "base/runwide.h"
#include "base/textfile.h"
#include "fuzz/fuzzsupport.h"

using namespace ormel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  TIniFile ini;
  ini.LoadLines(SplitTextLines(bytes));
  ini.ReadString("Schema", "Name", "hell.csf");
  ini.ReadInteger("Werte", "MaxNachteilGP", 50);
  ini.WriteString("Werte", "MaxNachteilGP", "50");
  ini.WriteInteger("Neu", "X", 1);
  if (ini.ReadInteger("Neu", "X", 0) != 1) __builtin_trap();

  fuzz::WriteScratch("konfig/ormel4.ini", bytes);
  TRunWide& rw = RunWide();
  rw.StartDir = fuzz::ScratchDir() + "/konfig/";
  fuzz::CheckOk(LoadConfiguration());
  const TRunWide first = rw;
  fuzz::CheckOk(SaveConfiguration());
  fuzz::CheckOk(LoadConfiguration());
  // Characters Windows-1252 lacks come back as "?"; a save that reads back as UTF-8 is made up.
  if (fuzz::ReadsBackAsUtf8(rw.StartDir + "ormel4.ini")) return 0;
  fuzz::Check(rw.SchemeName == fuzz::AsSaved(first.SchemeName) &&
              rw.ViewerProgram == fuzz::AsSaved(first.ViewerProgram) && rw.MaxNachteilGP == first.MaxNachteilGP &&
              rw.MaxSchlechteEigenschaftenGP == first.MaxSchlechteEigenschaftenGP &&
              rw.ProzentEigenschaftenGP == first.ProzentEigenschaftenGP);
  return 0;
}
