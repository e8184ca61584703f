#pragma once
// Named values under a root and a key path, as the registry keeps them: bytes of a type.
// The Windows build reads and writes the registry; tests and the headless tool use memory.

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace quill {

// HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER.
enum class SettingsRoot { localMachine, currentUser };

// REG_SZ, REG_DWORD and REG_BINARY.
enum class SettingsType { text, number, binary };

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // True when the key can be opened for reading, whether or not it holds values.
  virtual bool HasKey(SettingsRoot root, const std::string& key) = 0;
  // The value's bytes as stored, whatever type it was written with: another program, or a
  // person with an editor, may have written a number as binary or as text. False, leaving
  // bytes untouched, when the key or value is missing or unreadable, or the value holds more
  // than limit bytes.
  virtual bool ReadBytes(SettingsRoot root, const std::string& key, const std::string& name,
                         std::size_t limit, std::string& bytes) = 0;
  // Creates the key when needed and sets the value to exactly these bytes; false when the
  // store refuses.
  virtual bool WriteBytes(SettingsRoot root, const std::string& key, const std::string& name,
                          SettingsType type, std::string_view bytes) = 0;

  // Text up to its first zero byte, whatever the value's type: the stored terminator may be
  // missing or doubled, and an expandable string is taken as it stands.
  bool ReadString(SettingsRoot root, const std::string& key, const std::string& name,
                  std::string& value);
  // A number of one to four bytes, lowest first, the bytes not stored being zero: a flag
  // kept in one byte, or as the text "1", is not lost. Anything longer does not fit and
  // reads as missing.
  bool ReadDword(SettingsRoot root, const std::string& key, const std::string& name,
                 std::uint32_t& value);
  // Text with its terminating zero.
  bool WriteString(SettingsRoot root, const std::string& key, const std::string& name,
                   std::string_view value);
  // Four bytes, lowest first.
  bool WriteDword(SettingsRoot root, const std::string& key, const std::string& name,
                  std::uint32_t value);
};

// Values held in memory, for tests and the headless tool. Key paths compare exactly.
class MemorySettingsStore final : public SettingsStore {
 public:
  bool HasKey(SettingsRoot root, const std::string& key) override;
  bool ReadBytes(SettingsRoot root, const std::string& key, const std::string& name,
                 std::size_t limit, std::string& bytes) override;
  bool WriteBytes(SettingsRoot root, const std::string& key, const std::string& name,
                  SettingsType type, std::string_view bytes) override;
  // The type the value was last written with; false when it is missing.
  bool TypeOf(SettingsRoot root, const std::string& key, const std::string& name,
              SettingsType& type) const;

 private:
  using Address = std::tuple<SettingsRoot, std::string, std::string>;
  std::map<Address, std::pair<SettingsType, std::string>> values_;
  std::set<std::pair<SettingsRoot, std::string>> keys_;  // every key written to, values or not
};

}  // namespace quill
