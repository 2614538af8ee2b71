// The configuration file reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "catalog/textfile.h"
#include "shell/inifile.h"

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
  return 0;
}
