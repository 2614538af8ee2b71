// The JPEG pictures of colour schemes on arbitrary bytes: a damaged picture is refused with a
// German reason and leaves the picture in use unchanged.
#include <QImage>

#include "controls/jpegpicture.h"
#include "fuzz/fuzzsupport.h"

using namespace ormel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteScratch("bild.jpg", std::string(reinterpret_cast<const char*>(data), size));
  QImage image(2, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  if (!fuzz::FailedWithReason(LoadJpegFile(path, image))) {
    fuzz::Check(!image.isNull() && image.width() <= kMaxJpegSide && image.height() <= kMaxJpegSide);
  } else {
    fuzz::Check(image.width() == 2 && image.height() == 3 && image.pixel(0, 0) == qRgb(255, 0, 0));
  }
  return 0;
}
