/*
 * Derives the shades of the themed controls and measures how well two colours stand apart. Shading
 * unpacks a colour, scales each channel in integers and packs it again; the button colours chain
 * two such steps. Contrast goes from channels through luminance to a ratio.
 */
#include "controls/colour.h"

#include <algorithm>
#include <cmath>

namespace ormel {
namespace {

// value * num / den rounded half to even, in integers so that 7/10 is exact.
int ScaleChannel(int value, int num, int den) {
  long long p = static_cast<long long>(value) * num;
  long long q = p / den;
  long long r = p % den;
  // A tie goes up only from an odd quotient: 5 * 7 / 10 leaves q = 3, r = 5 and gives 4, while 255
  // * 7 / 10 stays at 178.
  if (2 * r > den || (2 * r == den && (q % 2) != 0)) ++q;
  return static_cast<int>(std::clamp<long long>(q, 0, 255));
}

}  // namespace

TColor ScaleColor(TColor c, int num, int den) {
  return MakeColor(ScaleChannel(RedOf(c), num, den), ScaleChannel(GreenOf(c), num, den),
                   ScaleChannel(BlueOf(c), num, den));
}

// The rows stand in the order of TZLType, so a new kind needs its row at the same place.
std::array<TKindColors, kKindCount> InitialKindColors() {
  return {{
      {clBlack, clSilver},                // tzldefault
      {clBlack, clSilver},                // tzlbutton
      {MakeColor(0, 0, 102), clSilver},   // tzlselectlo
      {MakeColor(0, 0, 255), clSilver},   // tzlselecthi
      {MakeColor(225, 0, 0), clSilver},   // tzlred
      {MakeColor(0, 128, 0), clSilver},   // tzlgreen
      {MakeColor(72, 72, 72), clSilver},  // tzltext
      {MakeColor(0, 0, 128), clSilver},   // tzlvalue
  }};
}

TButtonColors DeriveButtonColors(TColor base) {
  TButtonColors b{};
  b.face = base;
  b.light = ScaleColor(base, 3, 2);
  b.dark = ScaleColor(base, 7, 10);
  b.faceHi = b.light;
  b.lightHi = ScaleColor(b.light, 3, 2);
  // Starts from the already limited light shade: a channel of 192 gives light 255 and here 178,
  // not 192 again.
  b.darkHi = ScaleColor(b.light, 7, 10);
  return b;
}

double RelativeLuminance(TColor c) {
  auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(RedOf(c)) + 0.7152 * linear(GreenOf(c)) + 0.0722 * linear(BlueOf(c));
}

double LuminanceContrast(double a, double b) {
  const double hi = std::max(a, b), lo = std::min(a, b);
  return (hi + 0.05) / (lo + 0.05);
}

double ContrastRatio(TColor a, TColor b) { return LuminanceContrast(RelativeLuminance(a), RelativeLuminance(b)); }

}  // namespace ormel
