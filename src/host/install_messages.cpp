/*
 * Composes the messages and captions for installing and uninstalling from the names, paths and
 * error text passed in, and displays nothing itself.
 */
#include "host/install_messages.h"

namespace quill {

std::string InstallQuestion(std::string_view saverName, bool replacing) {
  std::string text = "Do you want to install '";
  text += saverName;
  text += "' ?";
  if (replacing) text += "\r\n\r\n(This will replace the version that you have currently)";
  return text;
}

std::string InstallErrorText(std::string_view systemReason) {
  // Spaces go as well as line breaks: "Access denied. \r\n" leaves "Access denied.", and a reason
  // made of nothing else leaves an empty pair of quotes.
  const std::size_t end = systemReason.find_last_not_of("\r\n ");
  systemReason =
      end == std::string_view::npos ? std::string_view{} : systemReason.substr(0, end + 1);
  std::string text = "There was an error installing the saver.\r\n\r\n\"";
  text += systemReason;
  text += "\"";
  return text;
}

std::string UninstallCaption(std::string_view saverName) {
  return std::string(saverName) + " uninstaller";
}

std::string_view FileNameOf(std::string_view path) {
  // The result is a view into `path` and must not outlive its text; a path that ends in a
  // separator gives an empty name.
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string ManualUninstallText(std::string_view programPath) {
  std::string text =
      "There was a problem uninstalling.\r\nTo complete the uninstall manually, you should go "
      "into your Windows directory and delete the file '";
  text += FileNameOf(programPath);
  text += "'";
  return text;
}

}  // namespace quill
