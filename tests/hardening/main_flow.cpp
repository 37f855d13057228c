// A run's trace split into its main flow and its exit confirmations; see main_flow.h.
#include "tests/hardening/main_flow.h"

namespace harden {

const HandlerShape kHexaHandler{{"gettextsettings", "setvect 9"}, true, "outportb 33 2", "outportb 33 0"};
const HandlerShape kPyraHandler{{"setvect 9"}, false, "disable", "enable"};

namespace {

// A pattern ending in '*' matches every call that begins with the rest.
bool matches(const std::string& call, const std::string& pattern) {
  if (!pattern.empty() && pattern.back() == '*') return call.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
  return call == pattern;
}

const std::vector<std::string> kClboard = {"disable", "peekb 64 26", "pokeb 64 28 *", "enable"};
constexpr const char* kReadKey = "inportb 96";

// Reads the trace call by call; the first call that breaks the expected shape is kept as
// the flow's error, and reading stops there.
class Reader {
 public:
  Reader(const std::vector<Call>& trace, Flow* flow) : t_(trace), flow_(flow) {}

  bool done() const { return i_ >= t_.size() || failed(); }
  bool failed() const { return !flow_->error.empty(); }
  const Call& here() const { return t_[i_]; }
  bool is(const std::string& pattern, std::size_t ahead = 0) const {
    return i_ + ahead < t_.size() && matches(t_[i_ + ahead].call, pattern);
  }
  bool are(const std::vector<std::string>& patterns) const {
    for (std::size_t k = 0; k < patterns.size(); ++k)
      if (!is(patterns[k], k)) return false;
    return true;
  }
  bool take(const std::string& pattern) {
    if (!is(pattern)) return false;
    ++i_;
    return true;
  }
  // The ms of the call taken.
  long expect(const std::string& pattern) {
    if (failed()) return 0;
    if (!is(pattern)) {
      flow_->error = "trace line " + std::to_string(i_ + 1) + ": expected \"" + pattern + "\", found \"" +
                     (i_ < t_.size() ? t_[i_].call : std::string("the end")) + "\"";
      return 0;
    }
    return t_[i_++].ms;
  }
  void expect_all(const std::vector<std::string>& patterns) {
    for (const std::string& p : patterns) expect(p);
  }
  // Skips calls up to the first that matches pattern, which is not taken.
  void skip_to(const std::string& pattern) {
    while (i_ < t_.size() && !is(pattern)) ++i_;
  }
  // A main-flow call, with the value a pokeb copies blanked.
  void keep() {
    Call c = t_[i_++];
    if (c.call.rfind("pokeb ", 0) == 0) c.call = c.call.substr(0, c.call.rfind(' '));
    flow_->main.push_back(c);
  }

 private:
  const std::vector<Call>& t_;
  Flow* flow_;
  std::size_t i_ = 0;
};

// One read of port 60h by the figure programs' handler: its time.
long read_port(Reader& r, const HandlerShape& shape) {
  const long ms = r.expect(kReadKey);
  if (shape.ack) r.expect_all({"inportb 97", "outportb 97 *", "outportb 97 *"});
  return ms;
}

bool handler_starts(const Reader& r, const HandlerShape& shape) {
  std::vector<std::string> start = shape.entry;
  start.push_back(kReadKey);
  return r.are(start);
}

// One run of newint from its entry: the key passed on and, on the C of Ctrl+C, the box.
void figure_handler(Reader& r, const HandlerShape& shape, Flow* flow) {
  ++flow->handler_runs;
  r.expect_all(shape.entry);
  read_port(r, shape);
  if (r.take("setvect 9")) return;
  Box box;
  r.expect_all({"getcolor", "setviewport 4 356 630 470 1"});
  box.up_ms = r.expect("getimage 168 4 482 72");
  r.skip_to(shape.hold_on);
  r.expect(shape.hold_on);
  do {
    read_port(r, shape);
  } while (!r.failed() && r.is(kReadKey));
  box.answered_ms = r.expect(shape.hold_off);  // a poll's line has the time it began to wait
  const auto ctrl1 = [&r] {
    if (r.is("peekb 64 23")) r.expect_all({"peekb 64 23", "pokeb 64 23 *"});
  };
  if (r.take("closegraph")) {
    box.answer = 'Y';
    ctrl1();
    r.expect("exit 1");
  } else {
    box.answer = 'N';
    ctrl1();
    r.expect_all({"putimage 168 4 0", "setviewport 4 10 630 350 *", "setcolor *", "settextstyle *", "setvect 9"});
    r.expect_all(kClboard);
  }
  flow->boxes.push_back(box);
}

// The launcher's box, run by its break handler: drawn, then getch until Y or N.
void launcher_box(Reader& r, Flow* flow) {
  Box box;
  box.up_ms = r.expect("getimage 188 398 502 462");
  r.skip_to("getch");
  for (;;) {
    r.expect("getch");
    if (r.done()) {
      r.expect("the answer");  // the trace ends inside the box
      return;
    }
    box.answered_ms = r.here().ms;  // getch's line has the time it began to wait
    if (r.take("cleardevice")) {
      box.answer = 'Y';
      r.expect_all({"closegraph", "exit 1"});
      break;
    }
    r.expect_all(kClboard);
    if (r.take("putimage 188 398 0")) {
      box.answer = 'N';
      r.expect("settextstyle 1 0 1");
      break;
    }
  }
  flow->boxes.push_back(box);
}

}  // namespace

Flow figure_flow(const std::vector<Call>& trace, const HandlerShape& shape) {
  Flow flow;
  Reader r(trace, &flow);
  while (!r.done()) {
    if (handler_starts(r, shape)) figure_handler(r, shape, &flow);
    else r.keep();
  }
  return flow;
}

Flow launcher_flow(const std::vector<Call>& trace) {
  Flow flow;
  Reader r(trace, &flow);
  while (!r.done()) {
    // A Ctrl+C poll stays in the main flow; what it led to, the box or the emptying of the
    // type-ahead buffer, is taken out.
    const bool poll = r.is("bdos 6 255 0");
    r.keep();
    if (!poll) continue;
    ++flow.handler_runs;
    if (r.take("getvect 35")) {
      r.expect_all({"setvect 35", "intr 35"});
      launcher_box(r, &flow);
      if (!r.failed() && flow.boxes.back().answer == 'N') r.expect("setvect 35");
    } else if (r.are(kClboard)) {
      r.expect_all(kClboard);
    }
  }
  return flow;
}

}  // namespace harden
