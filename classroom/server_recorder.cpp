#include "classroom/server_recorder.h"

namespace slate::classroom {

namespace {
// Recordings remembered by the page's id, so a page that sends one again is not counted
// twice in the history.
constexpr std::size_t remembered_ids = 4096;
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

RecordingOutcome ServerRecorder::record(const RecordingRequest& request) {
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

void ServerRecorder::remember(const std::string& id) {
  taken_ids_.insert(id);
  taken_order_.push_back(id);
  if (taken_order_.size() > remembered_ids) {
    taken_ids_.erase(taken_order_.front());
    taken_order_.pop_front();
  }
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
    for (Job* job : batch) {
      const std::string& id = job->request.id;
      if (id.empty() || !taken_ids_.count(id)) {
        std::lock_guard folder(folder_mutex_);
        job->outcome = classroom::record(folder_, job->request.recording);
        if (!id.empty() && job->outcome.results_error.empty()) remember(id);
      }
      {
        std::lock_guard lock(queue_mutex_);
        job->done = true;  // its answer goes out while the rest of the batch is written
      }
      written_.notify_all();
    }
  }
}

}  // namespace slate::classroom
