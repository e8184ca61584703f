#pragma once
// A system component loaded by name for the few calls that need it and freed again at once,
// so that its absence never stops the saver.

#include "win32/windows_api.h"

#include <utility>

namespace quill {

class LoadedLibrary {
 public:
  LoadedLibrary() = default;  // none
  explicit LoadedLibrary(const char* name) : module_(::LoadLibraryA(name)) {}
  ~LoadedLibrary() {
    if (module_) ::FreeLibrary(module_);
  }
  LoadedLibrary(LoadedLibrary&& other) noexcept : module_(std::exchange(other.module_, nullptr)) {}
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(LoadedLibrary&&) = delete;

  bool Loaded() const { return module_ != nullptr; }
  // The named entry point as a function of the given type; null when it is not exported.
  template <typename Function>
  Function Find(const char* entry) const {
    if (!module_) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module_, entry)));
  }

 private:
  HMODULE module_ = nullptr;
};

}  // namespace quill
