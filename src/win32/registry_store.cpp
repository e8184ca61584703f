/*
 * Reads and writes settings in the registry. Each call opens its key, does one operation and
 * closes the key again, so no handle is kept between calls. Reads go through QueryStored, which
 * fetches the stored bytes with the wide query and converts string types to the ANSI code page;
 * writes use the ANSI call and leave that conversion to the system. A registry error comes back as
 * plain false, and a failed read leaves the caller's bytes as they were.
 */
#include "win32/registry_store.h"

#include "win32/windows_api.h"

#include <cstring>
#include <utility>

namespace quill {

namespace {

HKEY RootKey(SettingsRoot root) {
  return root == SettingsRoot::localMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

DWORD RegistryType(SettingsType type) {
  switch (type) {
    case SettingsType::text:
      return REG_SZ;
    case SettingsType::number:
      return REG_DWORD;
    case SettingsType::binary:
      break;
  }
  return REG_BINARY;
}

bool IsStringType(DWORD type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

std::wstring Widened(const std::string& text) {
  // The first call only measures. The source length is passed explicitly, so no terminator is
  // added or counted, and empty text measures 0 and gives an empty string.
  const int length =
      MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string Narrowed(const std::wstring& wide) {
  const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length,
                      nullptr, nullptr);
  return text;
}

// The value's bytes as they were stored. The system keeps strings as UTF-16, and its 8-bit
// query counts a terminator that a string stored without one lacks (and refuses a buffer with
// no room for it), so strings are read as stored and converted here, terminator or none.
bool QueryStored(HKEY key, const std::string& name, std::string& bytes) {
  const std::wstring wideName = Widened(name);
  DWORD type = REG_NONE;
  DWORD size = 0;
  if (RegQueryValueExW(key, wideName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    return false;
  // Sized from the first query; the second sets size again, and the resize after it drops the tail
  // of a value that shrank in between.
  std::string data(size, '\0');
  // A value that grew in between does not fit the buffer and fails with ERROR_MORE_DATA.
  if (RegQueryValueExW(key, wideName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                       &size) != ERROR_SUCCESS)
    return false;
  data.resize(size);
  if (IsStringType(type)) {
    // Whole UTF-16 units only: 7 stored bytes give 3 units, and the odd last byte is dropped. A
    // stored terminator is kept as a character of the result.
    std::wstring wide(data.size() / sizeof(wchar_t), L'\0');
    std::memcpy(wide.data(), data.data(), wide.size() * sizeof(wchar_t));
    data = Narrowed(wide);
  }
  bytes = std::move(data);
  return true;
}

}  // namespace

// A key that exists but cannot be opened for reading counts as absent.
bool RegistryStore::HasKey(SettingsRoot root, const std::string& key) {
  HKEY opened;
  if (RegOpenKeyExA(RootKey(root), key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
    return false;
  RegCloseKey(opened);
  return true;
}

bool RegistryStore::ReadBytes(SettingsRoot root, const std::string& key, const std::string& name,
                              std::size_t limit, std::string& bytes) {
  HKEY opened;
  if (RegOpenKeyExA(RootKey(root), key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
    return false;
  std::string data;
  const bool read = QueryStored(opened, name, data);
  RegCloseKey(opened);
  // The limit is checked after conversion, so for strings it counts 8-bit bytes: "abc" stored with
  // its terminator takes 8 bytes in the registry but counts as 4 here.
  if (!read || data.size() > limit) return false;
  bytes = std::move(data);
  return true;
}

bool RegistryStore::WriteBytes(SettingsRoot root, const std::string& key, const std::string& name,
                               SettingsType type, std::string_view bytes) {
  HKEY created;
  // Creates the key when it is missing and opens it otherwise, so the first write needs no
  // preparation.
  if (RegCreateKeyExA(RootKey(root), key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &created,
                      nullptr) != ERROR_SUCCESS)
    return false;
  const LONG status =
      RegSetValueExA(created, name.c_str(), 0, RegistryType(type),
                     reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
  RegCloseKey(created);
  return status == ERROR_SUCCESS;
}

}  // namespace quill
