#include "webp_animation.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <limits>
#include <memory>

namespace quill::tool {
namespace {

// The encoder's effort: three times as fast as its default, for files under a third of a per
// cent larger; its fastest makes them two thirds larger.
constexpr float kLosslessEffort = 50.0f;
constexpr int kLosslessMethod = 3;
// Frames encoded before they go to the file: twelve seconds of song. Each batch starts with a
// whole frame, which costs a few per cent of the file.
constexpr int kFramesPerBatch = 256;
// "RIFF", its size, "WEBP"; each chunk has a four-byte tag and a four-byte size.
constexpr std::size_t kFileHeader = 12;
constexpr std::size_t kChunkHeader = 8;

std::string EncoderError(WebPAnimEncoder* encoder) {
  const char* text = WebPAnimEncoderGetError(encoder);
  return std::string("WebP encoder: ") + (text && *text ? text : "failed");
}

void PutLittle(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t Little32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

AnimationWriter::AnimationWriter(int width, int height) : width_(width), height_(height) {
  auto frame = std::make_unique<WebPPicture>();
  if (!WebPPictureInit(frame.get())) return;
  frame->use_argb = 1;
  frame->width = width;
  frame->height = height;
  if (!WebPPictureAlloc(frame.get())) return;  // zeroed: black
  frame_ = frame.release();
}

AnimationWriter::~AnimationWriter() {
  Discard();
  if (frame_) {
    WebPPictureFree(frame_);
    delete frame_;
  }
}

void AnimationWriter::Discard() {
  if (encoder_) WebPAnimEncoderDelete(encoder_);
  encoder_ = nullptr;
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
    std::remove(path_.c_str());
  }
}

bool AnimationWriter::Open(const std::string& path, std::string& message) {
  path_ = path;
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    message = "cannot write " + path;
    return false;
  }
  // The canvas chunk says the picture is animated (and, as the encoder says, may have alpha),
  // with its size; the animation chunk gives the opaque black background, in B G R A order,
  // and loops for ever. The RIFF size is written once the frames are.
  std::string header = "RIFF";
  PutLittle(header, 0, 4);
  header += "WEBPVP8X";
  PutLittle(header, 10, 4);
  PutLittle(header, 0x12, 4);
  PutLittle(header, static_cast<std::uint32_t>(width_ - 1), 3);
  PutLittle(header, static_cast<std::uint32_t>(height_ - 1), 3);
  header += "ANIM";
  PutLittle(header, 6, 4);
  PutLittle(header, 0xFF000000, 4);
  PutLittle(header, 0, 2);
  return Append(header, message) && StartEncoder(message);
}

bool AnimationWriter::StartEncoder(std::string& message) {
  WebPAnimEncoderOptions options;
  if (WebPAnimEncoderOptionsInit(&options)) {
    options.anim_params.loop_count = 0;
    options.anim_params.bgcolor = 0xFF000000;  // opaque black, as the saver's screen
    options.allow_mixed = 0;
    encoder_ = WebPAnimEncoderNew(width_, height_, &options);
  }
  framesHeld_ = 0;
  if (!encoder_) message = "WebP encoder: cannot start one";
  return encoder_ != nullptr;
}

std::uint32_t* AnimationWriter::Row(int y) {
  return frame_->argb + static_cast<std::size_t>(y) * frame_->argb_stride;
}

bool AnimationWriter::AddFrame(int timestampMs, std::string& message) {
  if (framesHeld_ == kFramesPerBatch &&
      (!FlushFrames(timestampMs, message) || !StartEncoder(message))) {
    Discard();
    return false;
  }
  // Every pixel opaque: the encoder keeps alpha, and a browser would show the page through.
  for (int y = 0; y < height_; ++y) {
    std::uint32_t* row = Row(y);
    for (int x = 0; x < width_; ++x) row[x] |= 0xFF000000u;
  }
  WebPConfig config;
  if (!WebPConfigInit(&config)) {
    message = "WebP encoder: version mismatch";
    Discard();
    return false;
  }
  config.lossless = 1;
  config.quality = kLosslessEffort;
  config.method = kLosslessMethod;
  if (!WebPAnimEncoderAdd(encoder_, frame_, timestampMs, &config)) {
    message = EncoderError(encoder_);
    Discard();
    return false;
  }
  if (framesHeld_++ == 0) batchStartMs_ = timestampMs;
  return true;
}

bool AnimationWriter::FlushFrames(int endMs, std::string& message) {
  if (!WebPAnimEncoderAdd(encoder_, nullptr, endMs, nullptr)) {
    message = EncoderError(encoder_);
    return false;
  }
  WebPData data;
  WebPDataInit(&data);
  const bool assembled = WebPAnimEncoderAssemble(encoder_, &data);
  if (!assembled) message = EncoderError(encoder_);
  WebPAnimEncoderDelete(encoder_);
  encoder_ = nullptr;
  bool ok = assembled;
  if (ok) {
    const std::string_view bytes(reinterpret_cast<const char*>(data.bytes), data.size);
    ok = AppendFrames(bytes, endMs, message);
  }
  WebPDataClear(&data);
  return ok;
}

bool AnimationWriter::AppendFrames(std::string_view bytes, int endMs, std::string& message) {
  // The frames only: the file's header, canvas and loop chunks are written once. A batch that
  // came to one frame (all its frames alike) is a still picture, whose image chunks become
  // one frame of the whole canvas.
  std::string image;
  bool framed = false;
  for (std::size_t at = kFileHeader; bytes.size() - at >= kChunkHeader;) {
    const std::size_t size = kChunkHeader + Little32(bytes, at + 4);
    const std::size_t padded = size + (size & 1);
    if (padded > bytes.size() - at) break;
    const std::string_view tag = bytes.substr(at, 4);
    if (tag == "ANMF") {
      if (!Append(bytes.substr(at, padded), message)) return false;
      framed = true;
    } else if (tag == "ALPH" || tag == "VP8 " || tag == "VP8L") {
      image.append(bytes.substr(at, padded));
    }
    at += padded;
  }
  if (framed) return true;
  // X and Y offsets, width - 1, height - 1 and the duration in three bytes each, then the
  // flags: this frame is not blended with the one before.
  std::string chunk = "ANMF";
  PutLittle(chunk, static_cast<std::uint32_t>(16 + image.size()), 4);
  PutLittle(chunk, 0, 3);
  PutLittle(chunk, 0, 3);
  PutLittle(chunk, static_cast<std::uint32_t>(width_ - 1), 3);
  PutLittle(chunk, static_cast<std::uint32_t>(height_ - 1), 3);
  PutLittle(chunk, static_cast<std::uint32_t>(endMs - batchStartMs_), 3);
  PutLittle(chunk, 0x02, 1);
  return Append(chunk + image, message);
}

bool AnimationWriter::Append(std::string_view bytes, std::string& message) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    message = "cannot write " + path_;
    return false;
  }
  written_ += bytes.size();
  return true;
}

bool AnimationWriter::Finish(int endMs, std::string& message) {
  bool ok = FlushFrames(endMs, message);
  // The RIFF size counts what follows its own eight bytes.
  if (ok && written_ - 8 > std::numeric_limits<std::uint32_t>::max()) {
    message = path_ + " would be over 4 GB, more than a WebP picture can hold";
    ok = false;
  }
  if (ok) {
    const std::uint32_t size = static_cast<std::uint32_t>(written_ - 8);
    const unsigned char little[4] = {
        static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8),
        static_cast<unsigned char>(size >> 16), static_cast<unsigned char>(size >> 24)};
    ok = std::fseek(file_, 4, SEEK_SET) == 0 && std::fwrite(little, 1, 4, file_) == 4;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (!ok) {
      message = "cannot write " + path_;
      std::remove(path_.c_str());
    }
  }
  if (!ok) Discard();
  return ok;
}

}  // namespace quill::tool
