// Page and task marks: the rule and the run's list.
#include "platform/marks.h"

#include <algorithm>

namespace korvelin {

Mark mark_of(const SeenCall& call) {
  if (call.in_handler) return Mark::none;
  switch (call.kind) {
    case SeenCall::Kind::delay: return call.delay_ms >= kReadingPauseMs ? Mark::page : Mark::none;
    case SeenCall::Kind::polling_loop: return Mark::page;
    case SeenCall::Kind::cleardevice: return call.after_whole_viewport ? Mark::task : Mark::none;
    case SeenCall::Kind::other: return Mark::none;
  }
  return Mark::none;
}

namespace {

void insert_sorted(std::vector<long>& v, long ms) {
  auto at = std::lower_bound(v.begin(), v.end(), ms);
  if (at == v.end() || *at != ms) v.insert(at, ms);
}

// The position of the latest mark at or before ms, 0 when none.
int position(const std::vector<long>& v, long ms) {
  return static_cast<int>(std::upper_bound(v.begin(), v.end(), ms) - v.begin());
}

}  // namespace

void Marks::add(Mark kind, long ms) {
  if (kind == Mark::page) insert_sorted(pages_, ms);
  if (kind == Mark::task) insert_sorted(tasks_, ms);
}

void Marks::forget_after(long ms) {
  for (std::vector<long>* v : {&pages_, &tasks_}) v->erase(std::upper_bound(v->begin(), v->end(), ms), v->end());
}

long Marks::previous_page(long ms) const {
  const int current = position(pages_, ms);
  return current >= 2 ? pages_[static_cast<std::size_t>(current - 2)] : 0;
}

long Marks::task_start(long ms) const {
  const int current = position(tasks_, ms);
  return current >= 1 ? tasks_[static_cast<std::size_t>(current - 1)] : 0;
}

long Marks::task(int n) const {
  return n >= 1 && n <= static_cast<int>(tasks_.size()) ? tasks_[static_cast<std::size_t>(n - 1)] : -1;
}

int Marks::page_number(long ms) const { return position(pages_, ms); }
int Marks::task_number(long ms) const { return position(tasks_, ms); }

}  // namespace korvelin
