#pragma once
// The name generator: name lists per region from "namen.dat" and the naming custom of each region.
#include <functional>
#include <string>
#include <vector>

#include "base/status.h"
#include "base/textutil.h"

namespace ormel {

class TNamenGenerator;

/// One region of the name tables: its lists and the generator whose other regions it consults.
struct TNamensRegion {
  TStrings male;         ///< list "M": male first names
  TStrings female;       ///< list "W": female first names
  TStrings family;       ///< list "N": family names
  TStrings maleExtra;    ///< list "m": second names for men
  TStrings femaleExtra;  ///< list "w": second names for women
  TStrings noble;        ///< list "A": parts of noble names and some endings
  std::string id;        ///< region ID, an "NM_" code
  std::string name;      ///< display name
  const TNamenGenerator* generator = nullptr;
};

/// A random number from 0 to n - 1 (the program's one generator, or a script in tests).
using TDraw = std::function<int(int n)>;
/// The program's random generator as a TDraw.
int DrawFromProgramRandom(int n);

/// The regions of "namen.dat", sorted by name, and the naming customs keyed by region ID.
class TNamenGenerator {
 public:
  TNamenGenerator() = default;
  // The regions point back at their generator, so it stays where it was made.
  TNamenGenerator(const TNamenGenerator&) = delete;
  TNamenGenerator& operator=(const TNamenGenerator&) = delete;

  /// Releases every region and reads the file. A file that cannot be opened leaves no regions;
  /// a bad line stops reading with "Fehler beim Einlesen von Namen.dat in Zeile " and the number,
  /// keeping the regions read before in file order. After a complete read the regions are sorted.
  TStatus Load(const std::string& path);
  /// How many name comparisons the sorts of every generator of this process have made, so that
  /// tests can see the work grow with the size of the table.
  static size_t SortComparisons();
  /// The same on lines already read (UTF-8).
  TStatus ReadLines(const std::vector<std::string>& lines);

  const std::vector<TNamensRegion>& Regions() const { return regions_; }
  /// The last region with this ID, or none.
  const TNamensRegion* Find(const std::string& id) const;

  /// A name after the custom of every region with exactly this ID (the last one wins);
  /// "Alrik" when no region has it.
  std::string Generate(const std::string& regionID, bool male, const std::string& birthplace, bool noble,
                       const TDraw& draw = DrawFromProgramRandom) const;

 private:
  std::string Apply(const TNamensRegion& r, bool male, const std::string& birthplace, bool noble,
                    const TDraw& draw) const;
  void SortByName();
  std::vector<TNamensRegion> regions_;
};

/// The error text of a bad line of the name tables.
std::string NameFileError(int line);

}  // namespace ormel
