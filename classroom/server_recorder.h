// SPDX-License-Identifier: GPL-3.0-or-later
// The class server's one writer to the class's folder. Request threads hand it the
// recordings that arrive and wait for their own; it takes all that wait as a batch and
// writes them together in the order they came (classroom::record_all: one flush of
// scores.DAT and one history transaction), each answered once the batch is written. Reads
// of the folder for the teacher take their turn between batches.
#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "classroom/history.h"
#include "classroom/recording.h"

namespace slate::classroom {

class ServerRecorder {
 public:
  explicit ServerRecorder(std::filesystem::path folder);
  // Writes what is queued, then stops the writer.
  ~ServerRecorder();
  ServerRecorder(const ServerRecorder&) = delete;
  ServerRecorder& operator=(const ServerRecorder&) = delete;

  // Records REQUEST and returns once it is written; a lesson whose name the history holds
  // (its answer was lost on the way) is recorded only once (classroom::record_sent).
  RecordingOutcome record(SentRecording request);
  // Runs READ with the folder to itself: no recording is written meanwhile.
  void read(const std::function<void()>& read);

 private:
  // A recording waiting to be written, on the stack of the thread that waits for it. The
  // writer answers each through its own promise, so that a whole batch's threads wake at
  // once rather than one after another on the queue's lock.
  struct Job {
    SentRecording request;
    std::shared_ptr<std::promise<RecordingOutcome>> answer;
  };
  void write_batches();
  void write(const std::vector<Job*>& batch);  // records the batch, then answers each job

  std::filesystem::path folder_;
  std::mutex queue_mutex_;
  std::condition_variable queued_;
  std::deque<Job*> queue_;
  bool stopping_ = false;
  // Held while recordings are written or the folder is read: the record lock keeps other
  // processes out, not other threads of this one.
  std::mutex folder_mutex_;
  // The writer's own connection to the history, held between batches (opened again after
  // a failure).
  std::unique_ptr<History> history_;
  std::thread writer_;
};

}  // namespace slate::classroom
