/*
 * Holds the source text as given and returns it verbatim, empty text included.
 */
#include "rules/prerequisite.h"

namespace ormel {

TVoraussetzung::TVoraussetzung(const std::string& source) : source_(source) {}
TVoraussetzung::~TVoraussetzung() = default;
std::string TVoraussetzung::SourceText() const { return source_; }

}  // namespace ormel
