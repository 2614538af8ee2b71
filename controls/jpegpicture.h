#pragma once
// JPEG pictures of the colour schemes, decoded with libjpeg.
#include <QImage>
#include <string>

namespace ormel {

/// Decodes a JPEG file into `image`. On failure `image` is unchanged and `reason` holds a German
/// message naming the file (cannot be opened, no JPEG picture, damaged, too large).
bool LoadJpegFile(const std::string& path, QImage& image, std::string& reason);

/// Largest width or height accepted, so that a damaged header cannot claim gigabytes.
inline constexpr int kMaxJpegSide = 4096;

}  // namespace ormel
