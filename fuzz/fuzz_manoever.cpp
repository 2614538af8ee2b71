// The TManoever catalog line and hero record line on arbitrary input.
#include "catalog/manoever.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ormel::fuzz::FuzzItemLine<ormel::TManoever>(data, size);
  return 0;
}
