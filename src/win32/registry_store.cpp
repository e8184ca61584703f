#include "win32/registry_store.h"

#include "win32/windows_api.h"

#include <vector>

namespace quill {

namespace {

HKEY RootKey(SettingsRoot root) {
  return root == SettingsRoot::localMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

// Reads one value into bytes, whatever its type: another saver, or a person with an editor,
// may have written a number as binary or a folder as an expandable string. False when absent.
bool QueryValue(SettingsRoot root, const std::string& key, const std::string& name,
                std::vector<BYTE>& bytes) {
  HKEY opened;
  if (RegOpenKeyExA(RootKey(root), key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
    return false;
  DWORD size = 0;
  LONG status = RegQueryValueExA(opened, name.c_str(), nullptr, nullptr, nullptr, &size);
  if (status == ERROR_SUCCESS) {
    bytes.resize(size);
    status = RegQueryValueExA(opened, name.c_str(), nullptr, nullptr, bytes.data(), &size);
    bytes.resize(size);
  }
  RegCloseKey(opened);
  return status == ERROR_SUCCESS;
}

bool SetValue(SettingsRoot root, const std::string& key, const std::string& name, DWORD type,
              const BYTE* data, DWORD size) {
  HKEY created;
  if (RegCreateKeyExA(RootKey(root), key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &created,
                      nullptr) != ERROR_SUCCESS)
    return false;
  LONG status = RegSetValueExA(created, name.c_str(), 0, type, data, size);
  RegCloseKey(created);
  return status == ERROR_SUCCESS;
}

}  // namespace

bool RegistryStore::HasKey(SettingsRoot root, const std::string& key) {
  HKEY opened;
  if (RegOpenKeyExA(RootKey(root), key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
    return false;
  RegCloseKey(opened);
  return true;
}

bool RegistryStore::ReadString(SettingsRoot root, const std::string& key, const std::string& name,
                               std::string& value) {
  std::vector<BYTE> bytes;
  if (!QueryValue(root, key, name, bytes)) return false;
  // The stored terminator may be missing or doubled; the text ends at the first NUL. An
  // expandable string is taken as it stands.
  std::string text(bytes.begin(), bytes.end());
  value = text.substr(0, text.find('\0'));
  return true;
}

bool RegistryStore::ReadDword(SettingsRoot root, const std::string& key, const std::string& name,
                              std::uint32_t& value) {
  std::vector<BYTE> bytes;
  // Exactly four bytes: a longer value does not fit, and a shorter one holds no number.
  if (!QueryValue(root, key, name, bytes) || bytes.size() != sizeof(DWORD)) return false;
  value = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
          (static_cast<std::uint32_t>(bytes[2]) << 16) |
          (static_cast<std::uint32_t>(bytes[3]) << 24);
  return true;
}

bool RegistryStore::WriteString(SettingsRoot root, const std::string& key, const std::string& name,
                                const std::string& value) {
  return SetValue(root, key, name, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                  static_cast<DWORD>(value.size() + 1));
}

bool RegistryStore::WriteDword(SettingsRoot root, const std::string& key, const std::string& name,
                               std::uint32_t value) {
  DWORD dword = value;
  return SetValue(root, key, name, REG_DWORD, reinterpret_cast<const BYTE*>(&dword), sizeof dword);
}

}  // namespace quill
