#include "message_box_answerer.h"

#include <utility>

namespace quill::test {
namespace {

constexpr DWORD kPollMs = 10;
constexpr int kRepressPolls = 100;

int FallbackButton(const SeenMessageBox& box) {
  return box.buttons.find("cancel") != std::string::npos ? IDCANCEL : IDOK;
}

}  // namespace

MessageBoxAnswerer::MessageBoxAnswerer(std::vector<int> answers)
    : answers_(std::move(answers)), watcher_([this] { Watch(); }) {}

MessageBoxAnswerer::~MessageBoxAnswerer() { Seen(); }

std::vector<SeenMessageBox> MessageBoxAnswerer::Seen() {
  stop_ = true;
  if (watcher_.joinable()) watcher_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  return seen_;
}

void MessageBoxAnswerer::Watch() {
  const DWORD self = ::GetCurrentProcessId();
  std::size_t answered = 0;
  while (!stop_) {
    const HWND box = FindMessageBox(self);
    if (!box) {
      ::Sleep(kPollMs);
      continue;
    }
    const SeenMessageBox seen = ReadMessageBox(box);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      seen_.push_back(seen);
    }
    PressButton(box, answered < answers_.size() ? answers_[answered] : FallbackButton(seen));
    ++answered;
    // The same box is not answered twice while it closes; one that an answer did not close
    // (a button it does not have) is given the fallback every second.
    for (int waited = 1; ::IsWindow(box) && ::IsWindowVisible(box); ++waited) {
      ::Sleep(kPollMs);
      if (waited % kRepressPolls == 0) PressButton(box, FallbackButton(seen));
    }
  }
}

}  // namespace quill::test
