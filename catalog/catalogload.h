#pragma once
// Loading the whole rule catalog at start, in its fixed file order.
#include <string>

namespace ormel {

/// Loads every catalog file of StartDir + "daten/" into Catalog() and Tables(). Bad lines are
/// reported through Dialogs().Error (or the message dialog) as each file's rule says. Returns false,
/// with a German reason naming the file in `fatal`, when a catalog file cannot be opened.
bool LoadCatalog(int argc, const char* const* argv, std::string& fatal);

/// Releases the catalog and its tables at the end of the run.
void ReleaseCatalog();

}  // namespace ormel
