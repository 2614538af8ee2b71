// The line reader, the field helpers and the encoding on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/encoding.h"
#include "base/textfile.h"
#include "base/textutil.h"

using namespace ormel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : SplitTextLines(bytes)) {
    if (Utf8ToCp1252(line).find('\n') != std::string::npos) __builtin_trap();
    Split(line, '\\');
    Split(line, ';');
    SplitDetail(line);
    SplitFirst(line, ':');
    std::string copy = line;
    CutBetween(copy, "!");
    ReplaceText(copy, "!", "", true);
    SafeInt(line);
    CharSubstr(line, 2, 3);
    LastChar(line);
  }
  // Every byte string survives the way through UTF-8 and back.
  if (Utf8ToCp1252(Cp1252ToUtf8(bytes)) != bytes) __builtin_trap();
  return 0;
}
