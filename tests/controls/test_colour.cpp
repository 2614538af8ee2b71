// Stored colours, the button shades and the label kind table.
#include <gtest/gtest.h>

#include "controls/colour.h"

namespace ormel {
namespace {

TEST(Colour, ContrastRatioAsTheRuleForReadableTextMeasuresIt) {
  // The ratio is (lighter + 0.05) / (darker + 0.05), so black and white give 1.05 / 0.05 = 21 in
  // either order, and a colour against itself gives 1.
  EXPECT_NEAR(ContrastRatio(clBlack, clWhite), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(clWhite, clBlack), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(clNavy, clNavy), 1.0, 1e-9);
  // Known pairs: #777 on white just misses 4.5, #767676 just reaches it.
  EXPECT_LT(ContrastRatio(MakeColor(0x77, 0x77, 0x77), clWhite), 4.5);
  EXPECT_GE(ContrastRatio(MakeColor(0x76, 0x76, 0x76), clWhite), 4.5);
  EXPECT_NEAR(ContrastRatio(clRed, clWhite), 4.0, 0.01);
  EXPECT_NEAR(RelativeLuminance(MakeColor(0, 255, 0)), 0.7152, 1e-9);
}

TEST(Colour, StoredFormIsBlueGreenRed) {
  // Blue sits in the highest of the three bytes: 72 * 65536 + 72 * 256 + 72 = 4737096, while pure
  // red 225 stays 225.
  EXPECT_EQ(MakeColor(72, 72, 72), 4737096);
  EXPECT_EQ(MakeColor(0, 0, 128), 8388608);
  EXPECT_EQ(MakeColor(225, 0, 0), 225);
  TColor c = MakeColor(1, 2, 3);
  EXPECT_EQ(RedOf(c), 1);
  EXPECT_EQ(GreenOf(c), 2);
  EXPECT_EQ(BlueOf(c), 3);
}

TEST(Colour, ScalingRoundsHalvesToEvenAndLimits) {
  // 5 * 0.7 = 3.5 -> 4 (even), 15 * 0.7 = 10.5 -> 10, 1 * 1.5 = 1.5 -> 2, 3 * 1.5 = 4.5 -> 4.
  EXPECT_EQ(ScaleColor(MakeColor(5, 15, 0), 7, 10), MakeColor(4, 10, 0));
  // A channel that grows past the byte is cut, not wrapped: 200 * 1.5 = 300 becomes 255.
  EXPECT_EQ(ScaleColor(MakeColor(1, 3, 200), 3, 2), MakeColor(2, 4, 255));
  EXPECT_EQ(ScaleColor(clSilver, 3, 2), clWhite);
}

TEST(Colour, ButtonShadesOfSilver) {
  TButtonColors b = DeriveButtonColors(clSilver);
  EXPECT_EQ(b.face, clSilver);
  EXPECT_EQ(b.light, clWhite);
  EXPECT_EQ(b.dark, MakeColor(134, 134, 134));  // 192 * 0.7 = 134.4
  EXPECT_EQ(b.faceHi, clWhite);
  EXPECT_EQ(b.lightHi, clWhite);
  // The highlight is limited before it is darkened: 192 * 1.5 = 288 is cut to 255 first. Darkening
  // the uncut 288 would give 202 instead.
  EXPECT_EQ(b.darkHi, MakeColor(178, 178, 178));  // 255 * 0.7 = 178.5 -> 178 (even)
  TButtonColors black = DeriveButtonColors(clBlack);
  // Shades come from multiplying, so a channel of 0 stays 0 and a black button has no visible
  // edges.
  EXPECT_EQ(black.light, clBlack);
  EXPECT_EQ(black.darkHi, clBlack);
}

TEST(Colour, InitialKindTable) {
  auto k = InitialKindColors();
  EXPECT_EQ(k[tzlred].text, MakeColor(225, 0, 0));
  EXPECT_EQ(k[tzlselectlo].text, MakeColor(0, 0, 102));
  EXPECT_EQ(k[tzlselecthi].text, MakeColor(0, 0, 255));
  EXPECT_EQ(k[tzlgreen].text, MakeColor(0, 128, 0));
  EXPECT_EQ(k[tzltext].text, MakeColor(72, 72, 72));
  EXPECT_EQ(k[tzlvalue].text, clNavy);
  EXPECT_EQ(k[tzldefault].text, clBlack);
  // The shadow is the same for the whole table, including kinds not named above.
  for (const auto& pair : k) EXPECT_EQ(pair.shade, clSilver);
}

}  // namespace
}  // namespace ormel
