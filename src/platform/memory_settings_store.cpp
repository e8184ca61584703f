/*
 * Keeps strings and numbers in two maps under the same root, key and name, beside a set of written
 * keys. A write clears its address in the other map before storing, so a read of the wrong kind
 * finds nothing.
 */
#include "platform/settings_store.h"

namespace quill {

namespace {

// The address takes no part in template deduction, which lets callers pass a braced list such as
// {root, key, name}.
template <typename Map, typename Value>
bool Find(const Map& values, const typename Map::key_type& address, Value& value) {
  auto found = values.find(address);
  if (found == values.end()) return false;
  value = found->second;
  return true;
}

}  // namespace

bool MemorySettingsStore::HasKey(SettingsRoot root, const std::string& key) {
  return keys_.count({root, key}) != 0;
}

bool MemorySettingsStore::ReadString(SettingsRoot root, const std::string& key,
                                     const std::string& name, std::string& value) {
  return Find(strings_, {root, key, name}, value);
}

bool MemorySettingsStore::ReadDword(SettingsRoot root, const std::string& key,
                                    const std::string& name, std::uint32_t& value) {
  return Find(dwords_, {root, key, name}, value);
}

// A value has one type at a time, as in the registry: writing one kind drops the other.
bool MemorySettingsStore::WriteString(SettingsRoot root, const std::string& key,
                                      const std::string& name, const std::string& value) {
  // After WriteDword and then this call at one address, ReadDword returns false; erasing an absent
  // address does nothing.
  dwords_.erase({root, key, name});
  strings_[{root, key, name}] = value;
  keys_.insert({root, key});
  return true;
}

bool MemorySettingsStore::WriteDword(SettingsRoot root, const std::string& key,
                                     const std::string& name, std::uint32_t value) {
  strings_.erase({root, key, name});
  dwords_[{root, key, name}] = value;
  keys_.insert({root, key});
  return true;
}

}  // namespace quill
