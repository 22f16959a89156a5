#include "classroom/server_recorder.h"

namespace slate::classroom {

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

RecordingOutcome ServerRecorder::record(const SentRecording& request) {
  Job job{request, {}, false};
  std::unique_lock lock(queue_mutex_);
  queue_.push_back(&job);
  queued_.notify_one();
  written_.wait(lock, [&] { return job.done; });
  return job.outcome;
}

void ServerRecorder::read(const std::function<void()>& read) {
  std::lock_guard lock(folder_mutex_);
  read();
}

void ServerRecorder::write(const std::vector<Job*>& batch) {
  std::vector<SentRecording> recordings;
  for (const Job* job : batch) recordings.push_back(job->request);
  std::vector<RecordingOutcome> outcomes;
  {
    std::lock_guard folder(folder_mutex_);
    outcomes = record_sent(folder_, recordings);
  }
  {
    std::lock_guard lock(queue_mutex_);
    for (std::size_t i = 0; i < batch.size(); ++i) {
      batch[i]->outcome = outcomes[i];
      batch[i]->done = true;
    }
  }
  written_.notify_all();
}

void ServerRecorder::write_batches() {
  for (;;) {
    std::vector<Job*> batch;
    {
      std::unique_lock lock(queue_mutex_);
      queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and nothing is left
      batch.assign(queue_.begin(), queue_.end());
      queue_.clear();
    }
    write(batch);
  }
}

}  // namespace slate::classroom
