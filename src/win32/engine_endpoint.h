#pragma once
// Where the audio engine's shared-mode streams come from: a default device, whose stream
// delivers packets in the engine's mix format. The engine's own endpoints are one kind;
// tests stand in a scripted device, to play what only real Windows does (loopback's silence,
// devices unplugged, a new default).

#include "win32/windows_api.h"

#include <memory>
#include <string>

#include "audio/capture_converter.h"

namespace quill {

// One open, started stream. Every call comes from the thread that opened it.
class EngineStream {
 public:
  virtual ~EngineStream() = default;
  virtual const CaptureFormat& Format() const = 0;
  // The next packet, held until ReleasePacket: S_OK with frames 0 when none is waiting. The
  // data is not to be read when flags has AUDCLNT_BUFFERFLAGS_SILENT.
  virtual HRESULT NextPacket(const BYTE*& data, UINT32& frames, DWORD& flags) = 0;
  virtual HRESULT ReleasePacket(UINT32 frames) = 0;
};

class EngineEndpoint {
 public:
  virtual ~EngineEndpoint() = default;
  // The id of the device a stream would open now; fails when there is none.
  virtual HRESULT DefaultDevice(std::wstring& id) = 0;
  // Opens and starts a stream on the default device and gives that device's id; on failure
  // says why in a few words.
  virtual HRESULT Open(std::unique_ptr<EngineStream>& stream, std::wstring& id,
                       std::string& why) = 0;
};

// The engine's endpoints: the default output device's loopback, or the default recording
// device. Made and used on one thread, which has initialised COM; null when the engine is not
// there (Windows before Vista).
enum class EngineDevice { kOutputLoopback, kRecording };
std::unique_ptr<EngineEndpoint> MakeEngineEndpoint(EngineDevice device, std::string& why);

// The mix format as the converter knows it; false for a format it cannot take.
bool CaptureFormatOf(const WAVEFORMATEX& mix, CaptureFormat& format);

}  // namespace quill
