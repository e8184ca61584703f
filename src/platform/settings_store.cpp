/*
 * Turns strings and 32-bit numbers into plain bytes and back, on top of the byte-level calls that
 * a store supplies. The typed readers never look at the stored type; they judge by length and
 * content alone. The memory store keeps values and keys in separate containers, both updated by
 * each write.
 */
#include "platform/settings_store.h"

namespace quill {

namespace {

constexpr std::size_t kDwordBytes = 4;

}  // namespace

bool SettingsStore::ReadString(SettingsRoot root, const std::string& key, const std::string& name,
                               std::string& value) {
  std::string bytes;
  if (!ReadBytes(root, key, name, std::string::npos, bytes)) return false;
  // With no zero byte find gives npos, and substr then takes the whole value.
  value = bytes.substr(0, bytes.find('\0'));
  return true;
}

bool SettingsStore::ReadDword(SettingsRoot root, const std::string& key, const std::string& name,
                              std::uint32_t& value) {
  std::string bytes;
  // The limit makes ReadBytes itself refuse five bytes or more; an empty value is refused here,
  // and the caller's value stays as it was.
  if (!ReadBytes(root, key, name, kDwordBytes, bytes) || bytes.empty()) return false;
  std::uint32_t number = 0;
  // The cast to unsigned char stops a byte such as 0xFF from sign-extending over the higher ones.
  // The text "1" with its terminator, 0x31 0x00, reads as 49.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    number |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  value = number;
  return true;
}

bool SettingsStore::WriteString(SettingsRoot root, const std::string& key, const std::string& name,
                                std::string_view value) {
  std::string bytes(value);
  bytes.push_back('\0');
  return WriteBytes(root, key, name, SettingsType::text, bytes);
}

bool SettingsStore::WriteDword(SettingsRoot root, const std::string& key, const std::string& name,
                               std::uint32_t value) {
  char bytes[kDwordBytes];
  for (std::size_t i = 0; i < kDwordBytes; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
  return WriteBytes(root, key, name, SettingsType::number, std::string_view(bytes, kDwordBytes));
}

bool MemorySettingsStore::HasKey(SettingsRoot root, const std::string& key) {
  return keys_.count({root, key}) != 0;
}

bool MemorySettingsStore::ReadBytes(SettingsRoot root, const std::string& key,
                                    const std::string& name, std::size_t limit,
                                    std::string& bytes) {
  const auto found = values_.find({root, key, name});
  if (found == values_.end() || found->second.second.size() > limit) return false;
  bytes = found->second.second;
  return true;
}

bool MemorySettingsStore::WriteBytes(SettingsRoot root, const std::string& key,
                                     const std::string& name, SettingsType type,
                                     std::string_view bytes) {
  values_[{root, key, name}] = {type, std::string(bytes)};
  // HasKey looks only in this set, so without the insert a key just written would seem missing.
  keys_.insert({root, key});
  return true;
}

bool MemorySettingsStore::TypeOf(SettingsRoot root, const std::string& key, const std::string& name,
                                 SettingsType& type) const {
  const auto found = values_.find({root, key, name});
  if (found == values_.end()) return false;
  type = found->second.first;
  return true;
}

}  // namespace quill
