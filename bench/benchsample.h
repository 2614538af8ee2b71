#pragma once
// The sample start directory of the source tree, for the benchmarks that load it.
#include <filesystem>
#include <string>

namespace ormel::bench {

/// The sample start directory of the source tree, ending in "/".
inline const std::string& SampleDir() {
  static const std::string dir =
      (std::filesystem::path(__FILE__).parent_path().parent_path() / "sample").string() + "/";
  return dir;
}

}  // namespace ormel::bench
