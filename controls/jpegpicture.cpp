/*
 * Turns a JPEG file into a 32-bit QImage. The file is read whole into memory and checked for its
 * opening bytes, libjpeg unpacks it into a plain pixel buffer, and a second pass converts that
 * buffer to the image's pixels. Errors inside libjpeg come back by a long jump to the decoder
 * routine, which reports plain failure; the loader then picks the German message.
 */
#include "controls/jpegpicture.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include "base/paths.h"
#include "base/safefile.h"
#include "base/textfile.h"

extern "C" {
#include <jpeglib.h>
}

namespace ormel {
namespace {

struct TJpegError {
  // Must stay the first member: OnJpegError gets only a pointer to this part and casts it to the
  // whole struct.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
  auto* err = reinterpret_cast<TJpegError*>(info->err);
  (*info->err->format_message)(info, err->message);
  // libjpeg does not expect error_exit to return, and its default handler ends the program; the
  // jump lands in RunDecoder instead.
  std::longjmp(err->jump, 1);
}

void OnJpegMessage(j_common_ptr, int) {}  // warnings of slightly damaged files stay quiet

// Everything the decoder touches lives on the heap, so that the jump back from libjpeg's error
// handler never skips a destructor or leaves a changed local behind.
struct TDecodeState {
  jpeg_decompress_struct info;
  TJpegError err;
  std::vector<unsigned char> pixels;
  unsigned width = 0, height = 0, components = 0;
  bool cmyk = false;
  bool tooLarge = false;
};

bool RunDecoder(TDecodeState& s, const std::string& bytes) {
  s.info.err = jpeg_std_error(&s.err.mgr);
  s.err.mgr.error_exit = OnJpegError;
  s.err.mgr.emit_message = OnJpegMessage;
  s.err.message[0] = 0;
  // Set before the first libjpeg call that can fail, since an error before this point would jump
  // through an unfilled buffer. After a jump setjmp returns nonzero, and the decoder's memory is
  // released here.
  if (setjmp(s.err.jump)) {
    jpeg_destroy_decompress(&s.info);
    return false;
  }
  jpeg_create_decompress(&s.info);
  // The decoder reads straight from this memory, so bytes must stay alive and unchanged until the
  // decoder is destroyed.
  jpeg_mem_src(&s.info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&s.info, TRUE);
  s.cmyk = s.info.jpeg_color_space == JCS_CMYK || s.info.jpeg_color_space == JCS_YCCK;
  // Has to stand between reading the header, which sets the default, and starting the decoder,
  // which acts on it. CMYK is requested as it is and converted to RGB in Decode.
  s.info.out_color_space = s.cmyk ? JCS_CMYK : JCS_RGB;
  // Checked on the header alone, before the pixel buffer is allocated. At 4096 by 4096 that buffer
  // takes 50331648 bytes with three components and 67108864 with four.
  if (s.info.image_width > static_cast<unsigned>(kMaxJpegSide) ||
      s.info.image_height > static_cast<unsigned>(kMaxJpegSide)) {
    s.tooLarge = true;
    jpeg_destroy_decompress(&s.info);
    return false;
  }
  jpeg_start_decompress(&s.info);
  s.width = s.info.output_width;
  s.height = s.info.output_height;
  s.components = static_cast<unsigned>(s.info.output_components);
  size_t stride = static_cast<size_t>(s.width) * s.components;
  s.pixels.assign(stride * s.height, 0);
  while (s.info.output_scanline < s.height) {
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and places the next
    // row: at 100 pixels of three components, row 2 starts at byte 600.
    unsigned char* rows[1] = {s.pixels.data() + stride * s.info.output_scanline};
    jpeg_read_scanlines(&s.info, rows, 1);
  }
  jpeg_finish_decompress(&s.info);
  jpeg_destroy_decompress(&s.info);
  return true;
}

bool Decode(const std::string& bytes, QImage& out, bool& tooLarge) {
  auto state = std::make_unique<TDecodeState>();
  TDecodeState& s = *state;
  bool ok = RunDecoder(s, bytes);
  // Passed on before the failure return, because the caller needs it to tell an oversized picture
  // from a damaged one.
  tooLarge = s.tooLarge;
  if (!ok || s.width == 0 || s.height == 0) return false;
  QImage image(static_cast<int>(s.width), static_cast<int>(s.height), QImage::Format_RGB32);
  for (unsigned y = 0; y < s.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
    const unsigned char* px = s.pixels.data() + static_cast<size_t>(y) * s.width * s.components;
    for (unsigned x = 0; x < s.width; ++x, px += s.components) {
      if (s.cmyk) {
        // Adobe stores CMYK inverted: the channels already hold the light share.
        int k = px[3];
        // Each colour share is dimmed by the black share: 200 with k = 128 gives 25600 / 255 =
        // 100.
        line[x] = qRgb(px[0] * k / 255, px[1] * k / 255, px[2] * k / 255);
      } else if (s.components >= 3) {
        line[x] = qRgb(px[0], px[1], px[2]);
      } else {
        line[x] = qRgb(px[0], px[0], px[0]);
      }
    }
  }
  // Assigned only once every row is converted, so a failed decode leaves the caller's image as it
  // was.
  out = image;
  return true;
}

}  // namespace

TStatus LoadJpegFile(const std::string& path, QImage& image) {
  std::string name = BaseName(path);
  std::string bytes;
  const std::string unopened = "Das Bild \"" + name + "\" kann nicht geöffnet werden";
  if (!PathExists(path)) return TStatus::Fail(unopened + ".");
  // A picture that is there but cannot be read (a FIFO, a device, far too large) says why.
  if (TStatus read = ReadFileBytes(path, bytes); !read)
    return TStatus::Fail(unopened + ": " + ReadFailureReason(read) + ".");
  // Separates a file of another type from a JPEG that breaks off or is damaged later, which Decode
  // finds out.
  if (bytes.size() < 3 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xD8) {
    return TStatus::Fail("Das Bild \"" + name + "\" ist kein JPEG-Bild.");
  }
  bool tooLarge = false;
  if (!Decode(bytes, image, tooLarge)) {
    return TStatus::Fail(tooLarge ? "Das Bild \"" + name + "\" ist zu groß (höchstens " + std::to_string(kMaxJpegSide) +
                                        " Punkte breit und hoch)."
                                  : "Das Bild \"" + name + "\" ist beschädigt und kann nicht gelesen werden.");
  }
  return TStatus::Ok();
}

}  // namespace ormel
