#pragma once
// Colours as the data files store them (blue * 65536 + green * 256 + red) and the label kinds.
#include <array>
#include <cstdint>

namespace ormel {

/// A colour in the stored form: blue * 65536 + green * 256 + red.
using TColor = int32_t;

constexpr TColor MakeColor(int red, int green, int blue) { return blue * 65536 + green * 256 + red; }
constexpr int RedOf(TColor c) { return c & 0xFF; }
constexpr int GreenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(TColor c) { return (c >> 16) & 0xFF; }

inline constexpr TColor clBlack = MakeColor(0, 0, 0);
inline constexpr TColor clWhite = MakeColor(255, 255, 255);
inline constexpr TColor clSilver = MakeColor(192, 192, 192);
inline constexpr TColor clGray = MakeColor(128, 128, 128);
inline constexpr TColor clNavy = MakeColor(0, 0, 128);
inline constexpr TColor clRed = MakeColor(255, 0, 0);

/// Each channel times num/den, rounded to the nearest integer (halves to the even neighbour)
/// and limited to 0..255. The button shades use 3/2 and 7/10.
TColor ScaleColor(TColor c, int num, int den);

/// Relative luminance of a colour (0 black to 1 white), as the contrast rule of readable text
/// measures it: each channel linearised from sRGB, then weighted 0.2126, 0.7152, 0.0722.
double RelativeLuminance(TColor c);
/// The contrast ratio of two colours, from 1 (equal) to 21 (black on white): (L1 + 0.05) /
/// (L2 + 0.05) with L1 the lighter. Text is readable from 4.5.
double ContrastRatio(TColor a, TColor b);
/// The same for two luminances.
double LuminanceContrast(double a, double b);

/// The label kinds of TZapLabel; each takes a (text colour, shade colour) pair from the kind table.
enum TZLType { tzldefault, tzlbutton, tzlselectlo, tzlselecthi, tzlred, tzlgreen, tzltext, tzlvalue };
inline constexpr int kKindCount = 8;

struct TKindColors {
  TColor text = clBlack;
  TColor shade = clSilver;
  bool operator==(const TKindColors&) const = default;
};

/// The kind table as it stands before any colour scheme is loaded.
std::array<TKindColors, kKindCount> InitialKindColors();

/// The face and edge colours a themed button derives from its base colour.
struct TButtonColors {
  TColor face, light, dark;        ///< normal look
  TColor faceHi, lightHi, darkHi;  ///< hot or down
};
TButtonColors DeriveButtonColors(TColor base);

}  // namespace ormel
