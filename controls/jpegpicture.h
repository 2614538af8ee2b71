#pragma once
// JPEG pictures of the colour schemes, decoded with libjpeg.
#include <QImage>
#include <string>

#include "base/status.h"

namespace ormel {

/// Decodes a JPEG file into `image`. On failure `image` is unchanged and the German reason names
/// the file (cannot be opened, no JPEG picture, damaged, too large).
TStatus LoadJpegFile(const std::string& path, QImage& image);

/// Largest width or height accepted, so that a damaged header cannot claim gigabytes.
inline constexpr int kMaxJpegSide = 4096;

}  // namespace ormel
