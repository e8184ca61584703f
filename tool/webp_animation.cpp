#include "webp_animation.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <cstdio>
#include <memory>

namespace quill::tool {
namespace {

// The encoder's effort: three times as fast as its default, for files under a third of a per
// cent larger; its fastest makes them two thirds larger.
constexpr float kLosslessEffort = 50.0f;
constexpr int kLosslessMethod = 3;

std::string EncoderError(WebPAnimEncoder* encoder) {
  const char* text = WebPAnimEncoderGetError(encoder);
  return std::string("WebP encoder: ") + (text && *text ? text : "failed");
}

}  // namespace

AnimationWriter::AnimationWriter(int width, int height) : width_(width), height_(height) {
  WebPAnimEncoderOptions options;
  if (!WebPAnimEncoderOptionsInit(&options)) return;
  options.anim_params.loop_count = 0;
  options.anim_params.bgcolor = 0xFF000000;  // opaque black, as the saver's screen
  options.allow_mixed = 0;
  encoder_ = WebPAnimEncoderNew(width, height, &options);
  if (!encoder_) return;
  auto frame = std::make_unique<WebPPicture>();
  if (!WebPPictureInit(frame.get())) return;
  frame->use_argb = 1;
  frame->width = width;
  frame->height = height;
  if (!WebPPictureAlloc(frame.get())) return;
  frame_ = frame.release();
  for (int y = 0; y < height_; ++y) {
    std::uint32_t* row = Row(y);
    for (int x = 0; x < width_; ++x) row[x] = 0;
  }
}

AnimationWriter::~AnimationWriter() {
  if (frame_) {
    WebPPictureFree(frame_);
    delete frame_;
  }
  if (encoder_) WebPAnimEncoderDelete(encoder_);
}

std::uint32_t* AnimationWriter::Row(int y) {
  return frame_->argb + static_cast<std::size_t>(y) * frame_->argb_stride;
}

bool AnimationWriter::AddFrame(int timestampMs, std::string& message) {
  // Every pixel opaque: the encoder keeps alpha, and a browser would show the page through.
  for (int y = 0; y < height_; ++y) {
    std::uint32_t* row = Row(y);
    for (int x = 0; x < width_; ++x) row[x] |= 0xFF000000u;
  }
  WebPConfig config;
  if (!WebPConfigInit(&config)) {
    message = "WebP encoder: version mismatch";
    return false;
  }
  config.lossless = 1;
  config.quality = kLosslessEffort;
  config.method = kLosslessMethod;
  if (!WebPAnimEncoderAdd(encoder_, frame_, timestampMs, &config)) {
    message = EncoderError(encoder_);
    return false;
  }
  return true;
}

bool AnimationWriter::Write(int endMs, const std::string& path, std::string& message) {
  if (!WebPAnimEncoderAdd(encoder_, nullptr, endMs, nullptr)) {
    message = EncoderError(encoder_);
    return false;
  }
  WebPData data;
  WebPDataInit(&data);
  if (!WebPAnimEncoderAssemble(encoder_, &data)) {
    message = EncoderError(encoder_);
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool written = file != nullptr;
  if (written) {
    written = std::fwrite(data.bytes, 1, data.size, file) == data.size;
    written = std::fclose(file) == 0 && written;
    if (!written) std::remove(path.c_str());
  }
  WebPDataClear(&data);
  if (!written) message = "cannot write " + path;
  return written;
}

}  // namespace quill::tool
