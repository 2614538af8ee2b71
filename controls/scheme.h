#pragma once
// The values of a colour scheme and its file ".csf": 25 lines, one value each.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/status.h"
#include "controls/colour.h"

namespace ormel {

/// The three pictures a scheme names.
enum class TSchemePicture { Window, DarkTexture, LightTexture };

/// One set of scheme values. The run-wide set (Scheme()) is what every window shows.
/// Until a scheme is loaded the colours are those of the default scheme "hell.csf" without its
/// pictures, so that a missing scheme file gives plain, readable windows rather than black ones.
struct TScheme {
  std::string windowPicture;  ///< file name without folder, empty for none
  std::array<TKindColors, kKindCount> kinds = InitialKindColors();
  TColor fieldColor = MakeColor(255, 252, 240);   ///< background of lists, edit fields, combo boxes ...
  TColor windowColor = MakeColor(236, 228, 206);  ///< window background when there is no window picture
  TColor fieldTextColor = clBlack;                ///< font colour of the fields
  TColor lineColor = MakeColor(120, 96, 60);      ///< outline of shapes
  TColor buttonColor = MakeColor(200, 190, 160);  ///< base colour of the themed buttons
  TColor buttonTextColor = clBlack;               ///< font colour of the themed buttons
  std::string darkTexture;                        ///< TextureLo of the themed buttons
  std::string lightTexture;                       ///< TextureHi of the themed buttons
  bool operator==(const TScheme&) const = default;
};

/// The active scheme of the run.
TScheme& Scheme();

/// Loads or releases one picture while a scheme is read: `name` is the file name from the
/// scheme (empty releases the picture). A failure carries a German reason.
using TSchemePictureLoader = std::function<TStatus(TSchemePicture which, const std::string& name)>;

/// Reads scheme lines into `scheme` in file order. Each value takes effect as soon as its line
/// is read; at the first bad or missing line reading stops, the values read before stay, and
/// the failure names the file (`fileName`) and the line. Integer lines may start with blanks and
/// carry anything after the number.
TStatus ReadSchemeLines(const std::vector<std::string>& lines, const std::string& fileName, TScheme& scheme,
                        const TSchemePictureLoader& loadPicture);

/// Reads a scheme file (see ReadSchemeLines); a file that cannot be opened changes nothing.
TStatus ReadSchemeFile(const std::string& path, TScheme& scheme, const TSchemePictureLoader& loadPicture);

/// The 25 lines of a scheme, integers in decimal.
std::vector<std::string> SchemeLines(const TScheme& scheme);

/// Writes the scheme through a temporary file and a rename.
TStatus WriteSchemeFile(const std::string& path, const TScheme& scheme);

/// The schemes the scheme editor offers: the ".csf" files of StartDir + "daten", sorted.
std::vector<std::string> SchemeFileNames();

/// A picture name as a scheme stores it: the bare file name, without any folder.
std::string SchemePictureName(const std::string& name);

}  // namespace ormel
