// quillopade-tool read: a stick file through the reader, printed as JSON.

#include <cstdio>
#include <string>
#include <vector>

#include "body/error_report.h"
#include "body/random.h"
#include "body/stick_reader.h"
#include "body_json.h"
#include "file_bytes.h"
#include "pose_options.h"
#include "tool_commands.h"

namespace quill::tool {

int RunRead(const Arguments& args) {
  PoseOptions options;
  Arguments files;
  std::string message;
  if (!ParsePoseOptions(args, options, files, message) || files.size() != 1) {
    std::fprintf(stderr, "quillopade-tool read: %s\nusage: quillopade-tool read FILE [--seed N] "
                 "[--frames K] [--dt D] [--music v0,...,v13]\n",
                 message.empty() ? "one FILE is needed" : message.c_str());
    return kExitUsage;
  }
  std::string text;
  if (!ReadFileBytes(files[0], text, message)) {
    std::fprintf(stderr, "quillopade-tool read: %s\n", message.c_str());
    return kExitUsage;
  }

  std::vector<std::string> errors;
  gErrorBanner.log = &errors;
  gRandom.Seed(options.seed);
  Body body;
  const bool ok = ReadStickText(text.c_str(), body, message);
  RunPoseSteps(body, options);
  gErrorBanner.log = nullptr;

  Json errorList = Json::array();
  for (const std::string& error : errors) errorList.push_back(ByteString(error));
  const Json result{{"ok", ok},
                    {"message", ByteString(message)},
                    {"errors", std::move(errorList)},
                    {"body", BodyToJson(body)}};
  std::printf("%s\n", DumpJson(result).c_str());
  return ok ? kExitOk : kExitFailed;
}

}  // namespace quill::tool
