#pragma once
// Named string and number values under a root and a key path, as the registry keeps them.
// The Windows build reads and writes the registry; tests and the headless tool use memory.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace quill {

// HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER.
enum class SettingsRoot { localMachine, currentUser };

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // True when the key can be opened for reading, whether or not it holds values.
  virtual bool HasKey(SettingsRoot root, const std::string& key) = 0;
  // Each returns false, leaving the value untouched, when the key or value is missing or
  // unreadable. The registry reads a value whatever type it was written with (a number must
  // hold exactly four bytes); the memory store keeps strings and numbers apart.
  virtual bool ReadString(SettingsRoot root, const std::string& key, const std::string& name,
                          std::string& value) = 0;
  virtual bool ReadDword(SettingsRoot root, const std::string& key, const std::string& name,
                         std::uint32_t& value) = 0;
  // Each creates the key when needed; false when the store refuses.
  virtual bool WriteString(SettingsRoot root, const std::string& key, const std::string& name,
                           const std::string& value) = 0;
  virtual bool WriteDword(SettingsRoot root, const std::string& key, const std::string& name,
                          std::uint32_t value) = 0;
};

// Values held in memory, for tests and the headless tool. Key paths compare exactly.
class MemorySettingsStore final : public SettingsStore {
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

 private:
  using Address = std::tuple<SettingsRoot, std::string, std::string>;
  std::map<Address, std::string> strings_;
  std::map<Address, std::uint32_t> dwords_;
  std::set<std::pair<SettingsRoot, std::string>> keys_;  // every key written to, values or not
};

}  // namespace quill
