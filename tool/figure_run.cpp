/*
 * Makes a figure from text or from a path, runs the pose steps on it and gathers the outcome for
 * the JSON output. Both entry points differ only in the function they hand to Collect.
 */
#include "figure_run.h"

#include <functional>

#include "body/error_report.h"
#include "body/random.h"
#include "body/stick_reader.h"
#include "library/package_loader.h"

namespace quill::tool {
namespace {

FigureRun Collect(
    const PoseOptions& options,
    const std::function<bool(std::unique_ptr<Body>&, std::string&, RandomGenerator&)>& make) {
  FigureRun run;
  // Stands before the figure is made and is emptied only after the pose steps, so it spans both.
  ReportList reports;
  RandomGenerator random;
  // Seeded before make draws on it, so a run can be repeated.
  random.Seed(options.seed);
  run.ok = make(run.body, run.message, random);
  // A failed make may leave no body; an empty one takes its place, since the pose steps and
  // FigureRunToJson dereference it even when ok is false.
  if (!run.body) run.body = std::make_unique<Body>();
  RunPoseSteps(*run.body, options);
  run.errors = std::move(reports.reports);
  return run;
}

}  // namespace

FigureRun ReadFigure(const std::string& text, const PoseOptions& options) {
  return Collect(options,
                 [&](std::unique_ptr<Body>& body, std::string& message, RandomGenerator& random) {
                   body = std::make_unique<Body>();
                   // Passed as a C string, so the text ends at its first zero byte.
                   return ReadStickText(text.c_str(), *body, message, random);
                 });
}

FigureRun LoadFigurePath(const std::string& path, const PoseOptions& options,
                         ToolPlatform& platform) {
  return Collect(options,
                 [&](std::unique_ptr<Body>& body, std::string& message, RandomGenerator& random) {
                   return LoadFigure(body, path, message, platform.Services(), random);
                 });
}

Json FigureRunToJson(const FigureRun& run) {
  Json errors = Json::array();
  for (const std::string& error : run.errors) errors.push_back(ByteString(error));
  return Json{{"ok", run.ok},
              {"message", ByteString(run.message)},
              {"errors", std::move(errors)},
              {"body", BodyToJson(*run.body)}};
}

}  // namespace quill::tool
