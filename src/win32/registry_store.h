#pragma once
// The settings store over the Windows registry (ANSI calls, so names and values are the same
// 8-bit bytes the rest of the program uses).

#include "platform/settings_store.h"

namespace quill {

class RegistryStore final : public SettingsStore {
 public:
  bool HasKey(SettingsRoot root, const std::string& key) override;
  bool ReadString(SettingsRoot root, const std::string& key, const std::string& name,
                  std::string& value) override;
  bool ReadDword(SettingsRoot root, const std::string& key, const std::string& name,
                 std::uint32_t& value) override;
  bool WriteString(SettingsRoot root, const std::string& key, const std::string& name,
                   const std::string& value) override;
  bool WriteDword(SettingsRoot root, const std::string& key, const std::string& name,
                  std::uint32_t value) override;
};

}  // namespace quill
