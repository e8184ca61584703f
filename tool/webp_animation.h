#pragma once
// An animated WebP picture written frame by frame through libwebp's animation encoder. Each
// frame is encoded losslessly as it is added, only the part that changed since the frame
// before; every few hundred frames the encoded ones go to the file, so a long song holds no
// more than that many encoded frames and two pictures. The same frames give the same bytes in
// every build.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

struct WebPAnimEncoder;
struct WebPPicture;

namespace quill::tool {

class AnimationWriter {
 public:
  // Check Valid(): a size the encoder refuses, or memory it cannot have, gives none.
  AnimationWriter(int width, int height);
  // A file begun and never finished is removed.
  ~AnimationWriter();
  AnimationWriter(const AnimationWriter&) = delete;
  AnimationWriter& operator=(const AnimationWriter&) = delete;

  bool Valid() const { return frame_ != nullptr; }

  // Creates the file; false with a message when it cannot be written.
  bool Open(const std::string& path, std::string& message);
  // The frame being made, width words a row, top row first, each 0x00RRGGBB; it keeps what
  // the last frame held.
  std::uint32_t* Row(int y);
  // Adds the frame, shown from timestampMs until the next one's timestamp. Timestamps must
  // rise. False with a message when encoding or writing fails.
  bool AddFrame(int timestampMs, std::string& message);
  // Ends the last frame at endMs and completes the file, which loops for ever. False with a
  // message when it fails; the file is then removed.
  bool Finish(int endMs, std::string& message);

 private:
  bool StartEncoder(std::string& message);
  // Ends the encoder's frames at endMs and appends them to the file: the first time with the
  // picture's header, then their frame chunks alone.
  bool FlushFrames(int endMs, std::string& message);
  bool AppendFrames(std::string_view bytes, int endMs, std::string& message);
  bool Append(std::string_view bytes, std::string& message);
  void Discard();

  int width_ = 0;
  int height_ = 0;
  WebPAnimEncoder* encoder_ = nullptr;
  WebPPicture* frame_ = nullptr;
  int framesHeld_ = 0;
  int batchStartMs_ = 0;
  std::string path_;
  std::FILE* file_ = nullptr;
  std::uint64_t written_ = 0;
};

}  // namespace quill::tool
