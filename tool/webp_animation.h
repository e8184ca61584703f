#pragma once
// An animated WebP picture written frame by frame through libwebp's animation encoder. Each
// frame is encoded losslessly as it is added, only the part that changed since the frame
// before, so what is held until the file is written is the encoded frames and two pictures;
// the same frames give the same bytes in every build.

#include <cstdint>
#include <string>

struct WebPAnimEncoder;
struct WebPPicture;

namespace quill::tool {

class AnimationWriter {
 public:
  // Check Valid(): a size the encoder refuses, or memory it cannot have, gives none.
  AnimationWriter(int width, int height);
  ~AnimationWriter();
  AnimationWriter(const AnimationWriter&) = delete;
  AnimationWriter& operator=(const AnimationWriter&) = delete;

  bool Valid() const { return encoder_ != nullptr && frame_ != nullptr; }

  // The frame being made, width words a row, top row first, each 0x00RRGGBB; it keeps what
  // the last frame held.
  std::uint32_t* Row(int y);
  // Adds the frame, shown from timestampMs until the next one's timestamp. Timestamps must
  // rise. False with the encoder's message when it fails.
  bool AddFrame(int timestampMs, std::string& message);
  // Ends the last frame at endMs and writes the file, which loops for ever. False with a
  // message when nothing could be written; a part written is removed.
  bool Write(int endMs, const std::string& path, std::string& message);

 private:
  int width_ = 0;
  int height_ = 0;
  WebPAnimEncoder* encoder_ = nullptr;
  WebPPicture* frame_ = nullptr;
};

}  // namespace quill::tool
