#include "win32/engine_endpoint.h"

#include <audioclient.h>
#include <mmdeviceapi.h>
#include <mmreg.h>

#include <cstring>

namespace quill {
namespace {

// How much the engine keeps for us between two reads of the worker (which reads every 40 ms).
constexpr REFERENCE_TIME kEngineBufferHns = 2000000;  // 200 ms

// Releases a COM interface when it goes.
template <typename Interface>
class Held {
 public:
  Held() = default;
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() { Reset(); }
  void Reset() {
    if (p_) p_->Release();
    p_ = nullptr;
  }
  Interface** Out() {
    Reset();
    return &p_;
  }
  Interface* operator->() const { return p_; }
  Interface* Get() const { return p_; }

 private:
  Interface* p_ = nullptr;
};

std::string HresultText(const char* call, HRESULT hr) {
  char text[64];
  std::snprintf(text, sizeof text, "%s failed with 0x%08lX", call, static_cast<unsigned long>(hr));
  return text;
}

// The subformat GUIDs of WAVE_FORMAT_EXTENSIBLE are the format tag in the engine's base GUID.
bool TagOfSubformat(const GUID& guid, WORD& tag) {
  static constexpr unsigned char kBase[8] = {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  if (guid.Data2 != 0 || guid.Data3 != 0x10 || std::memcmp(guid.Data4, kBase, 8) != 0 ||
      guid.Data1 > 0xFFFF)
    return false;
  tag = static_cast<WORD>(guid.Data1);
  return true;
}

class WasapiStream final : public EngineStream {
 public:
  const CaptureFormat& Format() const override { return format_; }
  HRESULT NextPacket(const BYTE*& data, UINT32& frames, DWORD& flags) override {
    UINT32 waiting = 0;
    HRESULT hr = capture_->GetNextPacketSize(&waiting);
    if (FAILED(hr)) return hr;
    frames = 0;
    if (waiting == 0) return S_OK;
    BYTE* bytes = nullptr;
    hr = capture_->GetBuffer(&bytes, &frames, &flags, nullptr, nullptr);
    if (hr == AUDCLNT_S_BUFFER_EMPTY) {
      frames = 0;
      return S_OK;
    }
    data = bytes;
    return hr;
  }
  HRESULT ReleasePacket(UINT32 frames) override { return capture_->ReleaseBuffer(frames); }
  ~WasapiStream() override {
    if (started_) client_->Stop();
  }

  HRESULT Open(IMMDeviceEnumerator* devices, EDataFlow flow, bool loopback, std::wstring& id,
               std::string& why) {
    HRESULT hr = devices->GetDefaultAudioEndpoint(flow, eConsole, device_.Out());
    if (FAILED(hr)) return why = HresultText("finding the default device", hr), hr;
    LPWSTR deviceId = nullptr;
    if (SUCCEEDED(device_->GetId(&deviceId))) {
      id = deviceId;
      CoTaskMemFree(deviceId);
    }
    hr = device_->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr,
                           reinterpret_cast<void**>(client_.Out()));
    if (FAILED(hr)) return why = HresultText("activating the audio client", hr), hr;
    WAVEFORMATEX* mix = nullptr;
    hr = client_->GetMixFormat(&mix);
    if (FAILED(hr)) return why = HresultText("asking the mix format", hr), hr;
    const bool known = CaptureFormatOf(*mix, format_);
    if (known) {
      hr =
          client_->Initialize(AUDCLNT_SHAREMODE_SHARED, loopback ? AUDCLNT_STREAMFLAGS_LOOPBACK : 0,
                              kEngineBufferHns, 0, mix, nullptr);
    }
    CoTaskMemFree(mix);
    if (!known) return why = "the mix format is not one of float, 16, 24 or 32 bits", E_FAIL;
    if (FAILED(hr)) return why = HresultText("starting a shared stream", hr), hr;
    hr = client_->GetService(__uuidof(IAudioCaptureClient),
                             reinterpret_cast<void**>(capture_.Out()));
    if (FAILED(hr)) return why = HresultText("getting the capture service", hr), hr;
    hr = client_->Start();
    if (FAILED(hr)) return why = HresultText("starting the stream", hr), hr;
    started_ = true;
    return S_OK;
  }

 private:
  // Released in the reverse order of their making.
  Held<IMMDevice> device_;
  Held<IAudioClient> client_;
  Held<IAudioCaptureClient> capture_;
  CaptureFormat format_;
  bool started_ = false;
};

class WasapiEndpoint final : public EngineEndpoint {
 public:
  WasapiEndpoint(EngineDevice device) : device_(device) {}
  HRESULT Create(std::string& why) {
    const HRESULT hr =
        CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                         __uuidof(IMMDeviceEnumerator), reinterpret_cast<void**>(devices_.Out()));
    if (FAILED(hr)) why = HresultText("making the device enumerator", hr);
    return hr;
  }
  HRESULT DefaultDevice(std::wstring& id) override {
    Held<IMMDevice> device;
    HRESULT hr = devices_->GetDefaultAudioEndpoint(Flow(), eConsole, device.Out());
    if (FAILED(hr)) return hr;
    LPWSTR deviceId = nullptr;
    hr = device->GetId(&deviceId);
    if (FAILED(hr)) return hr;
    id = deviceId;
    CoTaskMemFree(deviceId);
    return S_OK;
  }
  HRESULT Open(std::unique_ptr<EngineStream>& stream, std::wstring& id, std::string& why) override {
    auto opened = std::make_unique<WasapiStream>();
    const HRESULT hr =
        opened->Open(devices_.Get(), Flow(), device_ == EngineDevice::kOutputLoopback, id, why);
    if (SUCCEEDED(hr)) stream = std::move(opened);
    return hr;
  }

 private:
  EDataFlow Flow() const { return device_ == EngineDevice::kOutputLoopback ? eRender : eCapture; }

  EngineDevice device_;
  Held<IMMDeviceEnumerator> devices_;
};

}  // namespace

bool CaptureFormatOf(const WAVEFORMATEX& mix, CaptureFormat& format) {
  WORD tag = mix.wFormatTag;
  if (tag == WAVE_FORMAT_EXTENSIBLE) {
    if (mix.cbSize < sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX)) return false;
    const auto& extensible = reinterpret_cast<const WAVEFORMATEXTENSIBLE&>(mix);
    if (!TagOfSubformat(extensible.SubFormat, tag)) return false;
  }
  const int bits = mix.wBitsPerSample;
  if (tag == WAVE_FORMAT_IEEE_FLOAT && bits == 32) {
    format.encoding = SampleEncoding::kFloat32;
  } else if (tag == WAVE_FORMAT_PCM && bits == 16) {
    format.encoding = SampleEncoding::kInt16;
  } else if (tag == WAVE_FORMAT_PCM && bits == 24) {
    format.encoding = SampleEncoding::kInt24;
  } else if (tag == WAVE_FORMAT_PCM && bits == 32) {
    format.encoding = SampleEncoding::kInt32;
  } else {
    return false;
  }
  format.channels = mix.nChannels;
  format.framesPerSecond = static_cast<int>(mix.nSamplesPerSec);
  // The engine's frames must be what the converter steps over.
  return mix.nBlockAlign == BytesPerFrame(format) && format.channels >= 1 &&
         format.channels <= kMaxCaptureChannels && format.framesPerSecond >= kMinCaptureRate &&
         format.framesPerSecond <= kMaxCaptureRate;
}

std::unique_ptr<EngineEndpoint> MakeEngineEndpoint(EngineDevice device, std::string& why) {
  auto endpoint = std::make_unique<WasapiEndpoint>(device);
  if (FAILED(endpoint->Create(why))) return nullptr;
  return endpoint;
}

}  // namespace quill
