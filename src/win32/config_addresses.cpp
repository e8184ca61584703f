/*
 * Turns a string-table id into a link's target and text. A configured address wins; without one,
 * the figure folder is looked up through the registry and the program's own path.
 */
#include "win32/config_addresses.h"

#include "host/link_address.h"
#include "library/figure_folder.h"
#include "names/file_names.h"
#include "win32/link_control.h"
#include "win32/module_instance.h"
#include "win32/registry_store.h"

namespace quill {

namespace {

constexpr int kAddressBufferSize = 1024;

bool FolderExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  // INVALID_FILE_ATTRIBUTES has the directory bit set too, so a missing path must be ruled out
  // first.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

LinkDestination FigureFolderDestination() {
  RegistryStore registry;
  const std::string folder = FindFigureFolder(registry, ModulePath(gModuleInstance));
  return {FolderExists(folder) ? folder : std::string(FolderOf(folder)), folder};
}

}  // namespace

std::string ConfiguredAddress(UINT id) {
  char address[kAddressBufferSize] = {};
  const int length = ::LoadStringA(gModuleInstance, id, address, sizeof address);
  // LoadString cuts a longer string to 1023 characters; 0 stands for a missing string as well as
  // an empty one.
  return length > 0 ? std::string(address, static_cast<std::size_t>(length)) : std::string();
}

LinkDestination DestinationFor(UINT id) {
  std::string address = ConfiguredAddress(id);
  if (address.empty()) return FigureFolderDestination();
  // Taken before address is moved from on the next line.
  std::string shown = ShortAddress(address);
  return {std::move(address), std::move(shown)};
}

void LinkTo(HWND dialog, int controlId, const LinkDestination& destination) {
  MakeLink(dialog, controlId, destination.target.c_str());
  ::SetDlgItemTextA(dialog, controlId, destination.shown.c_str());
}

}  // namespace quill
