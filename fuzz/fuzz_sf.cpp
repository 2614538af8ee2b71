// The TSF catalog line and hero record line on arbitrary input.
#include "catalog/sf.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ormel::fuzz::FuzzItemLine<ormel::TSF>(data, size);
  return 0;
}
