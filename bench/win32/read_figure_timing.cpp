// How long reading each built-in figure's stick text takes, the cost of a figure's first
// appearance in the parade that is not its pictures.
#include "win32/windows_api.h"

#include <cstdio>
#include <string>

#include "body/body.h"
#include "body/random.h"
#include "body/stick_reader.h"
#include "platform/builtin_figures.h"
#include "time_per_call.h"

namespace quill {
namespace {

int Run() {
  EmbeddedFigures builtins;
  std::string text;
  for (int id = kFirstBuiltinFigure; builtins.Text(id, text); ++id) {
    std::string message;
    std::size_t limbs = 0;
    bool read = true;
    const double ms = TimePerCall([&] {
      RandomGenerator random;
      random.Seed(1);
      Body body;
      read = read && ReadStickText(text.c_str(), body, message, random);
      limbs = body.limbs.size();
    });
    if (!read) {
      std::fprintf(stderr, "*%d does not read: %s\n", id, message.c_str());
      return 1;
    }
    std::printf("ReadStickText *%d, %5zu limbs, %6zu bytes: %8.4f ms, %6.1f MB/s\n", id, limbs,
                text.size(), ms, text.size() / (ms * 1000.0));
  }
  return 0;
}

}  // namespace
}  // namespace quill

int main() { return quill::Run(); }
