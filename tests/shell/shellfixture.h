#pragma once
// A start directory with the sample colour schemes, and helpers to look at painted windows.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <filesystem>

#include "base/runwide.h"
#include "controls/hover.h"
#include "controls/qtcolour.h"
#include "shell/outfits.h"
#include "shell/pickers.h"
#include "support/testsupport.h"

namespace ormel::test {

/// A fresh StartDir holding a copy of the sample "daten" folder; scheme values back at their start.
class TShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path() + "/daten");
    CopyTree(SampleDir() + "/daten", dir.path() + "/daten");
    RunWide() = TRunWide{};
    RunWide().StartDir = MakeStartDir(dir.path());
    ResetScheme();
    pickers::ClearAnswers();
    Hover(nullptr);
  }
  // The run-state guards of the test main put the scheme, the pickers and the hover helper back.
  void TearDown() override {
    EXPECT_FALSE(pickers::HasPendingAnswers()) << "a queued file or colour answer was not used";
  }
  std::string Daten(const std::string& name) const { return dir.path() + "/daten/" + name; }

  TTempDir dir;
};

/// How many pixels of `image` have exactly the colour `c`.
inline int CountColour(const QImage& image, const QColor& c) {
  int n = 0;
  QImage img = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) == (c.rgb() & 0xFFFFFF)) ++n;
  return n;
}

/// The widget painted on a white ground.
inline QImage Paint(QWidget& w) {
  QImage img(w.size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
  return img;
}

}  // namespace ormel::test
