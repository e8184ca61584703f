// JPEG decoding under Windows: the system's OLE picture loader reads the file from a stream
// on a movable memory block, and the picture's bitmap is read back as 32-bit rows from the
// top. Its depth is not trusted to tell grey from colour (Wine hands back 32 bits for
// both); the frame header has already decided that.

#include "win32/windows_api.h"
#include <ole2.h>
#include <olectl.h>

#include <cstring>
#include <vector>

#include "draw/jpeg_decoder.h"
#include "win32/dib_format.h"

namespace quill {

namespace {

// Releases a COM interface when it goes.
template <typename Interface>
class Held {
 public:
  ~Held() {
    if (pointer) pointer->Release();
  }
  Interface* pointer = nullptr;
};

IStream* StreamOnCopy(std::span<const std::uint8_t> bytes) {
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!block) return nullptr;
  void* data = ::GlobalLock(block);
  if (!data) {
    ::GlobalFree(block);
    return nullptr;
  }
  std::memcpy(data, bytes.data(), bytes.size());
  ::GlobalUnlock(block);
  IStream* stream = nullptr;
  // The stream frees the block when it is released.
  if (FAILED(::CreateStreamOnHGlobal(block, TRUE, &stream))) {
    ::GlobalFree(block);
    return nullptr;
  }
  return stream;
}

bool ReadBitmap(HBITMAP bitmap, const JpegFrame& frame, PixelImage& image) {
  BITMAP header{};
  if (::GetObjectA(bitmap, sizeof header, &header) != sizeof header ||
      header.bmWidth != frame.width || header.bmHeight != frame.height)
    return false;
  BITMAPINFO info{};
  info.bmiHeader = TopDownDibHeader(frame.width, frame.height, 32);
  std::vector<std::uint32_t> rows(static_cast<std::size_t>(frame.width) * frame.height);
  HDC screen = ::GetDC(nullptr);
  const int copied = ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(frame.height), rows.data(),
                                 &info, DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  if (copied != frame.height) return false;
  image.pixels.resize(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) image.pixels[i] = SwapRedAndBlue(rows[i]);
  image.width = frame.width;
  image.height = frame.height;
  return true;
}

class OleJpegDecoder : public JpegDecoder {
 public:
  // The picture loader needs COM on this thread; a thread that already has it keeps it.
  OleJpegDecoder() : initialised_(SUCCEEDED(::CoInitialize(nullptr))) {}
  ~OleJpegDecoder() override {
    if (initialised_) ::CoUninitialize();
  }
  OleJpegDecoder(const OleJpegDecoder&) = delete;
  OleJpegDecoder& operator=(const OleJpegDecoder&) = delete;

 private:
  bool DecodeColour(std::span<const std::uint8_t> bytes, const JpegFrame& frame,
                    PixelImage& image) override {
    Held<IStream> stream;
    stream.pointer = StreamOnCopy(bytes);
    if (!stream.pointer) return false;
    Held<IPicture> picture;
    if (FAILED(::OleLoadPicture(stream.pointer, static_cast<LONG>(bytes.size()), FALSE,
                                IID_IPicture, reinterpret_cast<void**>(&picture.pointer))) ||
        !picture.pointer)
      return false;
    SHORT type = PICTYPE_NONE;
    OLE_HANDLE handle = 0;
    if (FAILED(picture.pointer->get_Type(&type)) || type != PICTYPE_BITMAP ||
        FAILED(picture.pointer->get_Handle(&handle)) || !handle)
      return false;
    return ReadBitmap(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), frame, image);
  }

  const bool initialised_;
};

}  // namespace

std::unique_ptr<JpegDecoder> MakePlatformJpegDecoder() {
  return std::make_unique<OleJpegDecoder>();
}

}  // namespace quill
