#include "classroom/server_recorder.h"

#include <map>

namespace slate::classroom {

namespace {
// Recordings remembered by the page's id, so a page that sends one again is not counted
// twice in the history.
constexpr std::size_t remembered_ids = 4096;
constexpr std::size_t already_taken = static_cast<std::size_t>(-1);  // a job not written again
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

void ServerRecorder::write(const std::vector<Job*>& batch) {
  // The recordings to write: a page's id recorded before is answered as recorded, and an
  // id sent twice within the batch is written once and both are answered alike.
  std::vector<Recording> recordings;
  std::vector<std::size_t> written_as(batch.size(), already_taken);
  std::map<std::string, std::size_t> batch_ids;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const std::string& id = batch[i]->request.id;
    if (!id.empty() && taken_ids_.count(id)) continue;
    if (!id.empty()) {
      auto [first, fresh] = batch_ids.emplace(id, recordings.size());
      if (!fresh) {
        written_as[i] = first->second;
        continue;
      }
    }
    written_as[i] = recordings.size();
    recordings.push_back(batch[i]->request.recording);
  }
  std::vector<RecordingOutcome> outcomes;
  {
    std::lock_guard folder(folder_mutex_);
    outcomes = record_all(folder_, recordings);
  }
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const std::string& id = batch[i]->request.id;
    if (written_as[i] != already_taken && !id.empty() && outcomes[written_as[i]].results_error.empty() &&
        !taken_ids_.count(id))
      remember(id);
  }
  {
    std::lock_guard lock(queue_mutex_);
    for (std::size_t i = 0; i < batch.size(); ++i) {
      if (written_as[i] != already_taken) batch[i]->outcome = outcomes[written_as[i]];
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
