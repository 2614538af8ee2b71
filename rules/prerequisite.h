#pragma once
// TVoraussetzung: a prerequisite expression parsed from its source text.
#include <memory>
#include <string>

namespace ormel {

class TVoraussetzung {
 public:
  /// Parses the source text; an empty text gives an empty expression (always satisfied).
  explicit TVoraussetzung(const std::string& source);
  ~TVoraussetzung();

  /// The expression written back in its source syntax.
  std::string SourceText() const;

 private:
  std::string source_;
};

}  // namespace ormel
