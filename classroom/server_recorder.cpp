// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/server_recorder.h"

#include <algorithm>
#include <chrono>

namespace slate::classroom {

namespace {
// How long the writer waits for the next recording of a batch, and for a whole batch.
constexpr auto gather_gap = std::chrono::microseconds(500);
constexpr auto gather_at_most = std::chrono::milliseconds(3);
}  // namespace

ServerRecorder::ServerRecorder(std::filesystem::path folder)
    : folder_(std::move(folder)), writer_([this] { write_batches(); }) {}

ServerRecorder::~ServerRecorder() {
  {
    std::lock_guard lock(queue_mutex_);
    stopping_ = true;
  }
  queued_.notify_all();
  writer_.join();
}

RecordingOutcome ServerRecorder::record(SentRecording request) {
  Job job{std::move(request), std::make_shared<std::promise<RecordingOutcome>>()};
  std::future<RecordingOutcome> answer = job.answer->get_future();
  {
    std::lock_guard lock(queue_mutex_);
    queue_.push_back(&job);
  }
  queued_.notify_one();
  return answer.get();
}

void ServerRecorder::read(const std::function<void()>& read) {
  std::lock_guard lock(folder_mutex_);
  read();
}

void ServerRecorder::write(const std::vector<Job*>& batch) {
  // Moved, not copied: each job's thread only waits for its answer. Many threads allocating
  // and freeing at once contend for the allocator's locks.
  std::vector<SentRecording> recordings;
  recordings.reserve(batch.size());
  for (Job* job : batch) recordings.push_back(std::move(job->request));
  std::vector<RecordingOutcome> outcomes;
  {
    std::lock_guard folder(folder_mutex_);
    if (!history_) {
      try {
        history_ = std::make_unique<History>(folder_);
      } catch (const std::exception&) {
        // record_sent opens it again, and says why it cannot.
      }
    }
    outcomes = history_ ? record_sent(folder_, recordings, *history_) : record_sent(folder_, recordings);
    // A connection that failed may be left in a state of its own: the next batch opens a new one.
    for (const RecordingOutcome& o : outcomes)
      if (!o.history_error.empty()) history_.reset();
  }
  for (std::size_t i = 0; i < batch.size(); ++i) {
    // Held here: once answered, the job's thread may return and take the job with it.
    std::shared_ptr<std::promise<RecordingOutcome>> answer = batch[i]->answer;
    answer->set_value(outcomes[i]);
  }
}

void ServerRecorder::write_batches() {
  for (;;) {
    std::vector<Job*> batch;
    {
      std::unique_lock lock(queue_mutex_);
      queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and nothing is left
      // A class's recordings of one moment arrive over a few milliseconds: while more keep
      // coming, the writer waits a little for them, so they share one write and flush.
      for (auto until = std::chrono::steady_clock::now() + gather_at_most; !stopping_;) {
        std::size_t had = queue_.size();
        if (!queued_.wait_until(lock, std::min(until, std::chrono::steady_clock::now() + gather_gap),
                                [&] { return stopping_ || queue_.size() > had; }) ||
            std::chrono::steady_clock::now() >= until)
          break;
      }
      batch.assign(queue_.begin(), queue_.end());
      queue_.clear();
    }
    write(batch);
  }
}

}  // namespace slate::classroom
