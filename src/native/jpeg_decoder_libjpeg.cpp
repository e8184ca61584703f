// JPEG decoding for the native build, through libjpeg. libjpeg reports errors by calling
// a handler that must not return; ours jumps back here, so a bad file is refused rather than
// ending the process. Warnings mean corrupt data that libjpeg would paper over: they refuse
// the file too.

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "draw/jpeg_decoder.h"

namespace quill {

namespace {

// A file needs a handful of scans; thousands of tiny ones only cost time.
constexpr int kMostScans = 1000;

struct JumpingErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JumpingErrors*>(info->err)->jump, 1);
}

void RefuseWarnings(j_common_ptr info, int level) {
  if (level < 0) JumpBack(info);
}

void LimitScans(j_common_ptr info) {
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > kMostScans) JumpBack(info);
}

class LibjpegDecoder : public JpegDecoder {
  bool DecodeColour(std::span<const std::uint8_t> bytes, const JpegFrame& frame,
                    PixelImage& image) override {
    // Everything with a destructor is made before the jump target, so a jump skips none.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(frame.width) * 3);
    image.pixels.assign(static_cast<std::size_t>(frame.width) * frame.height, 0);
    jpeg_decompress_struct info{};
    JumpingErrors errors{};
    jpeg_progress_mgr progress{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpBack;
    errors.manager.emit_message = RefuseWarnings;
    progress.progress_monitor = LimitScans;
    if (setjmp(errors.jump)) {
      jpeg_destroy_decompress(&info);
      return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.num_components != 3 ||
        static_cast<int>(info.image_width) != frame.width ||
        static_cast<int>(info.image_height) != frame.height)
      JumpBack(reinterpret_cast<j_common_ptr>(&info));
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) JumpBack(reinterpret_cast<j_common_ptr>(&info));
    while (info.output_scanline < info.output_height) {
      Colour* out = &image.pixels[static_cast<std::size_t>(info.output_scanline) * frame.width];
      JSAMPROW rows[1] = {row.data()};
      jpeg_read_scanlines(&info, rows, 1);
      for (int x = 0; x < frame.width; ++x)
        out[x] = MakeColour(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    image.width = frame.width;
    image.height = frame.height;
    return true;
  }
};

}  // namespace

std::unique_ptr<JpegDecoder> MakePlatformJpegDecoder() {
  return std::make_unique<LibjpegDecoder>();
}

}  // namespace quill
