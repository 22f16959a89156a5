// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/results_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "common/record_file.h"
#include "common/record_text.h"

namespace slate {

namespace {
constexpr std::size_t label_length = 15, name_length = 7;
constexpr std::size_t identity_length = label_length + name_length;
constexpr auto record_length = static_cast<std::size_t>(results_record_length);
// A look-up reads about 1 MiB at a time: a large file costs few system calls.
constexpr std::size_t block_records = (1 << 20) / record_length;

std::string fit(const std::string& s, std::size_t n) {
  std::string t = s.substr(0, n);
  t.resize(n, ' ');
  return t;
}

// A count as the file holds it: leading blanks skipped, then digits up to the first other
// character; no digit reads 0 (a sign is not a digit: "-5" reads 0).
int stored_count(const char* s) {
  std::size_t i = 0;
  while (i < 2 && s[i] == ' ') ++i;
  int v = 0;
  for (; i < 2 && s[i] >= '0' && s[i] <= '9'; ++i) v = v * 10 + (s[i] - '0');
  return v;
}

// The child's identity as the file compares it: label and name in the record's bytes.
struct Child {
  Child(const std::string& l, const std::string& n) {
    std::optional<std::string> l_bytes = record_from_utf8(trim_trailing_blanks(l));
    std::optional<std::string> n_bytes = record_from_utf8(trim_trailing_blanks(n));
    keepable = l_bytes && n_bytes;
    if (keepable) label = *l_bytes, name = *n_bytes;
  }
  std::string label, name;
  // False when the label or the name holds a letter the record's set lacks.
  bool keepable = true;
  // A longer label or name is stored cut and never matches the cut record again.
  bool findable() const { return keepable && label.size() <= label_length && name.size() <= name_length; }
  std::string identity() const { return fit(label, label_length) + fit(name, name_length); }
};

// Said for a child whose label or name the file cannot hold: nothing is written for it.
constexpr const char* unkeepable = "the class or the name holds a letter scores.DAT cannot keep";

// The results of a record (padded to its whole length).
LessonResults decode(const char* record) {
  LessonResults results{};
  const char* digits = record + identity_length;
  for (std::size_t p = 1; p <= 4; ++p)
    for (std::size_t e = 1; e <= 2; ++e) {
      const char* group = digits + 8 * (p - 1) + 4 * (e - 1);
      results[p][e] = {stored_count(group), stored_count(group + 2)};
    }
  return results;
}

// The child's whole record; each count as its last two digits.
std::string encode(const Child& child, const LessonResults& results) {
  std::string record = child.identity();
  for (std::size_t p = 1; p <= 4; ++p)
    for (std::size_t e = 1; e <= 2; ++e)
      for (int v : results[p][e]) {
        int a = std::abs(v);
        record += static_cast<char>('0' + (a / 10) % 10);
        record += static_cast<char>('0' + a % 10);
      }
  return record;
}

// The child's record in the open file, from record 1 on: its number and results, or
// number 0 when the file has none.
RecordOutcome find(RecordFile& file, const Child& child, const std::function<void()>& keep_alive) {
  RecordOutcome out;
  if (!child.findable()) return out;
  const std::string identity = child.identity();
  std::string block;
  for (long first = 1;; first += static_cast<long>(block_records)) {
    if (first > 1 && keep_alive) keep_alive();
    std::size_t records = file.read_block(first, block_records, block);
    for (std::size_t i = 0; i < records; ++i) {
      const char* record = block.data() + i * record_length;
      if (std::memcmp(record, identity.data(), identity_length) == 0) {
        out.record_number = static_cast<int>(first + static_cast<long>(i));
        out.results = decode(record);
        return out;
      }
    }
    if (records < block_records) return out;
  }
}

// Adds the child's record after every byte of the file. A record cut short before it is
// completed as an empty record would be, blanks in its names and zeros in its counts, so
// the file holds whole records that any reader takes.
int append_record(RecordFile& file, const std::string& record) {
  static const std::string empty = encode(Child("", ""), {});
  return file.append(record, empty);
}

// Flushes what was written; the error of the whole step, or "".
std::string finish(RecordFile& file, bool written) {
  if (written) written = file.flush();
  return written ? "" : file.error();
}
}  // namespace

std::string trim_trailing_blanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::vector<RecordOutcome> record_results(const std::string& path, std::span<const ResultChange> changes,
                                          const std::function<void()>& keep_alive) {
  std::vector<RecordOutcome> outcomes(changes.size());
  std::vector<Child> children;
  for (const ResultChange& change : changes) children.emplace_back(change.label, change.name);
  if (std::none_of(children.begin(), children.end(), [](const Child& c) { return c.keepable; })) {
    for (RecordOutcome& out : outcomes) out.error = unkeepable;
    return outcomes;  // and no file made for nothing
  }
  RecordFile file(path, results_record_length);
  if (!file.ok()) {
    for (RecordOutcome& out : outcomes) out.error = file.error();
    return outcomes;
  }
  // One open over every look-up and write: another program recording at the same moment
  // waits for the lock, and neither loses the other's record. Each look-up reads the file
  // as the writes before it left it, so a child's second change finds the first.
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const ResultChange& change = changes[i];
    const Child& child = children[i];
    RecordOutcome& out = outcomes[i];
    if (!child.keepable) {
      out.error = unkeepable;
      continue;
    }
    out = find(file, child, keep_alive);
    if (change.program_slot >= 1 && change.program_slot <= 4 && change.exercise_slot >= 1 && change.exercise_slot <= 2)
      out.results[static_cast<std::size_t>(change.program_slot)][static_cast<std::size_t>(change.exercise_slot)] = {
          change.problems, change.right};
    const std::string record = encode(child, out.results);
    bool written = out.record_number > 0 ? file.write(out.record_number, record)
                                         : (out.record_number = append_record(file, record)) > 0;
    if (!written) out.error = file.error();
  }
  if (!file.flush())
    for (RecordOutcome& out : outcomes)
      if (out.error.empty()) out.error = file.error();
  return outcomes;
}

RecordOutcome record_result(const std::string& path, const std::string& label, const std::string& name,
                            int program_slot, int exercise_slot, int problems, int right,
                            const std::function<void()>& keep_alive) {
  const ResultChange change{label, name, program_slot, exercise_slot, problems, right};
  return record_results(path, std::span(&change, 1), keep_alive).front();
}

RecordOutcome look_up_results(const std::string& path, const std::string& label, const std::string& name,
                              const std::function<void()>& keep_alive) {
  const Child child(label, name);
  if (!child.keepable) return {0, {}, unkeepable};
  RecordFile file(path, results_record_length);
  if (!file.ok()) return {0, {}, file.error()};
  RecordOutcome out = find(file, child, keep_alive);
  if (out.record_number == 0)
    out.error = finish(file, (out.record_number = append_record(file, encode(child, {}))) > 0);
  return out;
}

std::string write_results_record(const std::string& path, int record_number, const std::string& label,
                                 const std::string& name, const LessonResults& results) {
  const Child child(label, name);
  if (!child.keepable) return unkeepable;
  RecordFile file(path, results_record_length);
  if (!file.ok()) return file.error();
  return finish(file, file.write(record_number, encode(child, results)));
}

std::vector<ChildRecord> read_all_results(const std::string& path) {
  std::vector<ChildRecord> children;
  RecordFile file(path, results_record_length, RecordFile::Access::read_only);
  std::string block;
  for (long first = 1; file.ok(); first += static_cast<long>(block_records)) {
    std::size_t records = file.read_block(first, block_records, block);
    for (std::size_t i = 0; i < records; ++i) {
      const char* record = block.data() + i * record_length;
      children.push_back({utf8_from_record(trim_trailing_blanks(std::string(record, label_length))),
                          utf8_from_record(trim_trailing_blanks(std::string(record + label_length, name_length))),
                          decode(record)});
    }
    if (records < block_records) break;
  }
  return children;
}

}  // namespace slate
