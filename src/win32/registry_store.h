#pragma once
// The settings store over the Windows registry (ANSI calls, so names and values are the same
// 8-bit bytes the rest of the program uses).

#include "platform/settings_store.h"

namespace quill {

class RegistryStore final : public SettingsStore {
 public:
  bool HasKey(SettingsRoot root, const std::string& key) override;
  bool ReadBytes(SettingsRoot root, const std::string& key, const std::string& name,
                 std::size_t limit, std::string& bytes) override;
  bool WriteBytes(SettingsRoot root, const std::string& key, const std::string& name,
                  SettingsType type, std::string_view bytes) override;
};

}  // namespace quill
