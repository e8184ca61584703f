#include "win32/config_addresses.h"

#include "library/figure_folder.h"
#include "names/file_names.h"
#include "win32/module_instance.h"
#include "win32/registry_store.h"

namespace quill {

namespace {

constexpr int kAddressBufferSize = 1024;

bool FolderExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string ConfiguredAddress(UINT id) {
  char address[kAddressBufferSize] = {};
  const int length = ::LoadStringA(gModuleInstance, id, address, sizeof address);
  return length > 0 ? std::string(address, static_cast<std::size_t>(length)) : std::string();
}

std::string FigureFolderTarget() {
  char file[MAX_PATH + 1] = {};
  ::GetModuleFileNameA(gModuleInstance, file, MAX_PATH);
  RegistryStore registry;
  const std::string folder = FindFigureFolder(registry, file);
  return FolderExists(folder) ? folder : std::string(FolderOf(folder));
}

std::string AddressOrFigureFolder(UINT id) {
  std::string address = ConfiguredAddress(id);
  return address.empty() ? FigureFolderTarget() : address;
}

}  // namespace quill
