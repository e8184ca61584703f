#pragma once
// Answers this process's message boxes from a second thread, as a user would, while the test
// thread sits in the call that shows them.

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "message_boxes.h"

namespace quill::test {

class MessageBoxAnswerer {
 public:
  // The buttons to press, one per box in turn. A box beyond them is cancelled (or its OK
  // pressed), so that a test never hangs on a box it did not expect, and is reported.
  explicit MessageBoxAnswerer(std::vector<int> answers);
  ~MessageBoxAnswerer();
  MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
  MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

  // Stops answering; every box seen, in order.
  std::vector<SeenMessageBox> Seen();

 private:
  void Watch();

  std::vector<int> answers_;
  std::vector<SeenMessageBox> seen_;
  std::mutex mutex_;
  std::atomic<bool> stop_{false};
  std::thread watcher_;
};

}  // namespace quill::test
