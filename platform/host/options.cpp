// Run options: the flags set their environment variables (so that child programs inherit
// them), then every option is read and checked from the environment, before the program
// starts: the output folders are made then and the trace file opened once.
//
// Depends on: keyscript.h (the script is parsed here to reject a bad one early), trace.h
// (the trace file is opened once as a check), channel.h (the launcher's channel is checked),
// output_files.h (the folders).
#include "platform/host/options.h"

#include <stdlib.h>

#include <charconv>
#include <limits>
#include <map>
#include <optional>

#include "platform/host/channel.h"
#include "platform/host/controls.h"
#include "platform/host/keyscript.h"
#include "platform/host/output_files.h"
#include "platform/host/trace.h"

#ifndef KORVELIN_VERSION
#error "KORVELIN_VERSION must be defined by the build"
#endif

namespace korvelin {

namespace {

// One row ties a flag to the variable it sets. A row has either a fixed value and no arg, or an
// empty value and an arg naming what the user must supply. read_run_options and help_text both
// tell the two kinds apart by value.empty() alone.
struct Flag {
  std::string_view flag;
  std::string_view variable;
  std::string_view value;  // what the flag sets; empty: the flag takes a value, named by arg
  std::string_view arg;
  std::string_view help;
};

// Flags may share a variable: --lesson and --exercise both write KORVELIN_MODE, so the later one
// on the command line wins. The flag and variable texts are literals, which lets Reader keep views
// of them as map keys.
constexpr Flag kFlags[] = {
    {"--headless", "KORVELIN_VIDEO", "headless", "", "run without a window (default: a window)"},
    {"--fast", "KORVELIN_CLOCK", "virtual", "", "virtual time: waits take no wall time"},
    {"--keys", "KORVELIN_KEYS", "", "SCRIPT", "scripted key events, e.g. \"2000:ctrl+c 3000:n\""},
    {"--shots", "KORVELIN_SHOTS", "", "DIR", "PNG screenshots at shot events, closegraph and the end (DIR made if missing)"},
    {"--trace", "KORVELIN_TRACE", "", "FILE", "append one line per platform call to FILE"},
    {"--record", "KORVELIN_RECORD", "", "DIR", "an animated GIF of each program run (DIR made if missing)"},
    {"--cycles", "KORVELIN_CYCLES", "", "N", "the launcher ends with status 0 after N cycles"},
    {"--scale", "KORVELIN_SCALE", "", "N", "window scale 1-8 (default: the largest that fits)"},
    {"--fullscreen", "KORVELIN_FULLSCREEN", "1", "", "start in full screen (Alt+Enter toggles it)"},
    {"--display", "KORVELIN_DISPLAY", "", "N", "open the window on monitor N (default: 1)"},
    {"--lesson", "KORVELIN_MODE", "lesson", "", "lesson mode: the pupil chooses (default: the demonstration)"},
    {"--exercise", "KORVELIN_MODE", "exercise", "", "exercise mode: the pupil chooses and builds the section"},
    {"--pace", "KORVELIN_PACE", "", "WHAT", "a lesson's pages: key, each waits for the pupil (default); auto, timed"},
    {"--points", "KORVELIN_POINTS", "", "POINTS", "the first section through F:X,Y;F:X,Y;F:X,Y (face digit, pixel)"},
    {"--speed", "KORVELIN_SPEED", "", "X", "machine time at 0.25, 0.5, 1, 2 or 4 times the wall clock"},
    {"--start", "KORVELIN_START", "", "MS", "begin at machine time MS (this program, not its children)"},
    {"--task", "KORVELIN_TASK", "", "N", "begin at the start of task 1-3 (this program, not its children)"},
    {"--shots-at", "KORVELIN_SHOTS_AT", "", "WHAT", "pages: a PNG at the end of each page and step, into DIR of shots"},
    {"--record-tasks", "KORVELIN_RECORD_TASKS", "1", "", "one GIF per task, into DIR of record"},
};


// Builds the text from kFlags, so a new flag shows up here without further work; only --help and
// --version, which have no variable, are added by hand.
std::string help_text(std::string_view program) {
  std::string s = std::string("Usage: ").append(program).append(" [OPTION]...\n");
  s += "Each option sets its environment variable, which child programs inherit.\n";
  // left is taken by value because it is padded in place. resize also cuts, so a flag with its
  // argument must stay under 16 characters and a variable with its value under 28 to keep a blank
  // between the columns; "--points POINTS" takes 15.
  auto row = [&s](std::string left, std::string_view variable, std::string_view help) {
    left.resize(16, ' ');
    std::string var(variable);
    var.resize(28, ' ');
    s.append("  ").append(left).append(var).append(help).append("\n");
  };
  for (const Flag& f : kFlags) {
    std::string left(f.flag), var(f.variable);
    if (f.value.empty()) {
      left.append(" ").append(f.arg);
      var.append("=").append(f.arg);
    } else {
      var.append("=").append(f.value);
    }
    row(left, var, f.help);
  }
  row("--help", "", "show this text and exit");
  row("--version", "", "show the version and exit");
  return s;
}

// Accepts s only if the whole text is a decimal number from 1 to max. from_chars takes no leading
// blank or plus sign, the end check refuses "3x", and ec catches a number too large for long. A
// minus sign does parse, but v < 1 refuses the result. With max 8, "8" gives 8 and "9" gives
// nullopt.
std::optional<long> positive(std::string_view s, long max) {
  long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < 1 || v > max)
    return std::nullopt;
  return v;
}

}  // namespace

// Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable. A newline, 0x0A, becomes the
// four characters \x0a.
std::string one_line(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (char c : s) {
    // Where char is signed, a byte such as 0xC3 would be negative and count as below 0x20; the
    // unsigned copy prevents that and also keeps the shift and mask within kHex.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b != 0x7F) {
      out += c;
      continue;
    }
    out.append("\\x").append(1, kHex[b >> 4]).append(1, kHex[b & 0x0F]);
  }
  return out;
}

namespace {

// Reads the variables, naming each bad one as the user gave it: by its flag or its variable.
class Reader {
 public:
  // Only a view of the program name is kept, so the caller's text must outlive the Reader.
  explicit Reader(std::string_view program) : program_(program) {}

  // The variable was set by a flag ("--keys SCRIPT") or by a page's parameter ("keys=...").
  void set_by_flag(std::string_view variable, std::string_view flag) { flags_[variable] = {std::string(flag), " "}; }
  void set_by_parameter(std::string_view variable, std::string_view name) {
    flags_[variable] = {std::string(name), "="};
  }

  // The variable's value; unset and empty are the same: the default.
  std::optional<std::string> get(std::string_view variable) const {
    // getenv needs a terminated string, which a string_view does not promise, hence the temporary
    // copy.
    const char* v = std::getenv(std::string(variable).c_str());
    if (!v || !*v) return std::nullopt;
    return std::string(v);
  }

  // "--scale" or "KORVELIN_SCALE", as the user gave it.
  std::string name(std::string_view variable) const {
    auto f = flags_.find(variable);
    return f != flags_.end() ? f->second.name : std::string(variable);
  }

  // "--scale 9: why", "cycles=0: why" or "KORVELIN_SCALE=9: why".
  OptionsOutcome fail(std::string_view variable, std::string_view value, std::string_view why) const {
    // The joint follows the origin of the value: a blank after a flag, "=" after a page parameter,
    // and "=" too for a variable that was inherited and so has no entry in flags_.
    auto f = flags_.find(variable);
    const char* joint = f != flags_.end() ? f->second.joint : "=";
    return fail_line(name(variable).append(joint).append(value).append(": ").append(why));
  }
  // Common end of the failures here: run keeps its default false and status 2 marks a usage error.
  // The whole line goes through one_line, so callers can put raw user text into it.
  OptionsOutcome fail_line(const std::string& line) const {
    OptionsOutcome o;
    o.status = 2;
    o.message = std::string(program_).append(": ").append(one_line(line));
    return o;
  }

 private:
  struct Given {
    std::string name;
    const char* joint;  // between the name and the value in a message
  };
  std::string_view program_;
  // Keyed by variable, not by flag. The keys are views, so they must refer to text that lives as
  // long as the Reader, as the entries of kFlags and kParameters do. A later setting of the same
  // variable replaces the earlier name.
  std::map<std::string_view, Given> flags_;
};

// Every option read from the environment, after the flags or parameters have set it.
OptionsOutcome read_variables(const Reader& r, std::string_view program, points_judge judge);

}  // namespace

// Walks the arguments from left to right and writes each flag's value over the inherited variable,
// then lets read_variables judge the result. With KORVELIN_SCALE=2 inherited, "--scale 3" gives 3,
// and of two --scale flags the last one counts. --help and --version end the walk where they
// stand, so an unknown option before them is reported instead.
OptionsOutcome read_run_options(std::string_view program, int argc, char** argv, points_judge judge) {
  Reader r(program);
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help") return {false, 0, help_text(program), {}};
    if (arg == "--version") return {false, 0, std::string(program).append(" (Korvelin) " KORVELIN_VERSION), {}};
    const Flag* flag = nullptr;
    for (const Flag& f : kFlags) {
      if (f.flag == arg) flag = &f;
    }
    if (!flag) return r.fail_line(std::string("unknown option \"").append(arg).append("\" (see --help)"));
    std::string_view value = flag->value;
    if (value.empty()) {
      // The next argument is taken whatever it looks like, even if it starts with dashes; only the
      // end of the list counts as a missing value.
      if (i + 1 >= argc) return r.fail_line(std::string(arg).append(" needs a value: ").append(flag->arg));
      value = argv[++i];
    }
    ::setenv(std::string(flag->variable).c_str(), std::string(value).c_str(), 1);
    // Only flags with a user's value are recorded. A fixed value comes from kFlags, not from the
    // user.
    if (flag->value.empty()) r.set_by_flag(flag->variable, arg);
  }
  return read_variables(r, program, judge);
}

// Cuts the text at the semicolons first and reads the points afterwards, so a wrong count is
// reported before a wrong point. On failure out is left empty, never holding the first good
// points.
bool parse_points(std::string_view text, std::vector<lesson_point>* out, std::string* why) {
  out->clear();
  std::vector<std::string_view> parts;
  for (std::size_t from = 0;;) {
    const std::size_t semicolon = text.find(';', from);
    // Without a further semicolon the count is npos, which takes the rest of the text. A trailing
    // ";" therefore adds an empty part, and three points followed by one count as four and are
    // refused.
    parts.push_back(text.substr(from, semicolon == std::string_view::npos ? semicolon : semicolon - from));
    if (semicolon == std::string_view::npos) break;
    from = semicolon + 1;
  }
  if (parts.size() != 3) {
    *why = "must be three points F:X,Y;F:X,Y;F:X,Y";
    return false;
  }
  // Checks for digits before from_chars, which would accept a minus sign: "-0" would otherwise
  // pass as 0 where min is 0. Leading zeros are allowed, so "007" reads as 7.
  const auto number = [](std::string_view s, int min, int max) -> std::optional<int> {
    int v = 0;
    if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return std::nullopt;
    return v;
  };
  for (std::size_t n = 0; n < parts.size(); ++n) {
    const std::string_view part = parts[n];
    const std::size_t comma = part.find(',');
    // The shape test comes before any cutting: more than two characters makes substr(2) valid, and
    // the colon must stand at index 1, so the face is a single character. For "2:320,240" the
    // comma is at 5, X is the three characters from index 2 and Y is the rest. A second comma ends
    // up in Y and fails there.
    const bool shaped = part.size() > 2 && part[1] == ':' && comma != std::string_view::npos;
    const std::optional<int> digit = shaped ? number(part.substr(0, 1), 1, 9) : std::nullopt;
    const std::optional<int> x = shaped ? number(part.substr(2, comma - 2), 0, 639) : std::nullopt;
    const std::optional<int> y = shaped ? number(part.substr(comma + 1), 0, 479) : std::nullopt;
    if (!digit || !x || !y) {
      *why = "point " + std::to_string(n + 1) + " \"" + std::string(part) +
             "\" is not F:X,Y (a face digit 1-9, a screen pixel X 0-639, Y 0-479)";
      out->clear();
      return false;
    }
    out->push_back({*digit, *x, *y});
  }
  return true;
}

std::string points_text(std::span<const lesson_point> points) {
  std::string text;
  for (const lesson_point& p : points) {
    // The separator goes before every point but the first, since parse_points would count a
    // trailing one as a fourth part.
    if (!text.empty()) text += ';';
    text += std::to_string(p.digit) + ':' + std::to_string(p.x) + ',' + std::to_string(p.y);
  }
  return text;
}

namespace {

// The first bad variable ends the reading, and the failure returned is a fresh outcome without the
// options read so far. The order matters: KORVELIN_MODE is read before the points, which need
// lesson, and KORVELIN_RUN before start, task and keys, which depend on child. Checks that touch
// the disk come last.
OptionsOutcome read_variables(const Reader& r, std::string_view program, points_judge judge) {
  OptionsOutcome o;
  RunOptions& opts = o.opts;
  if (auto v = r.get("KORVELIN_VIDEO")) {
    if (*v == "window") opts.video = RunOptions::Video::window;
    else if (*v == "headless") opts.video = RunOptions::Video::headless;
    else return r.fail("KORVELIN_VIDEO", *v, "must be \"window\" or \"headless\"");
  }
  if (auto v = r.get("KORVELIN_CLOCK")) {
    if (*v == "real") opts.clock = RunOptions::Clock::real;
    else if (*v == "virtual") opts.clock = RunOptions::Clock::virtual_time;
    else return r.fail("KORVELIN_CLOCK", *v, "must be \"real\" or \"virtual\"");
  }
  if (auto v = r.get("KORVELIN_CYCLES")) {
    auto n = positive(*v, std::numeric_limits<long>::max());
    if (!n) return r.fail("KORVELIN_CYCLES", *v, "must be a positive whole number");
    opts.cycles = *n;
  }
  if (auto v = r.get("KORVELIN_SCALE")) {
    auto n = positive(*v, 8);
    if (!n) return r.fail("KORVELIN_SCALE", *v, "must be a whole number from 1 to 8");
    opts.scale = static_cast<int>(*n);
  }
  if (auto v = r.get("KORVELIN_FULLSCREEN")) {
    if (*v != "0" && *v != "1") return r.fail("KORVELIN_FULLSCREEN", *v, "must be 1 or 0");
    opts.fullscreen = *v == "1";
  }
  if (auto v = r.get("KORVELIN_MODE")) {
    if (*v != "lesson" && *v != "exercise" && *v != "demo")
      return r.fail("KORVELIN_MODE", *v, "must be \"lesson\", \"exercise\" or \"demo\"");
    // An exercise is also a lesson, so both fields become true for it; "lesson" sets only lesson,
    // and "demo" clears both.
    opts.exercise = *v == "exercise";
    opts.lesson = *v == "lesson" || opts.exercise;
  }
  if (auto v = r.get("KORVELIN_PACE")) {
    if (*v != "key" && *v != "auto") return r.fail("KORVELIN_PACE", *v, "must be \"key\" or \"auto\"");
    opts.pages_timed = *v == "auto";
  }
  // The mere presence of a run number marks this program as a child. That later makes it ignore
  // the inherited start, task and stop, and drop script events without a program prefix.
  if (auto v = r.get("KORVELIN_RUN")) {
    auto n = positive(*v, std::numeric_limits<int>::max());
    if (!n) return r.fail("KORVELIN_RUN", *v, "must be a positive whole number");
    opts.run = static_cast<int>(*n);
    opts.child = true;
  }
  // The points are one figure's: the launcher, which starts both in turn, takes none.
  if (auto v = r.get("KORVELIN_POINTS")) {
    std::string why;
    if (!parse_points(*v, &opts.points, &why)) return r.fail("KORVELIN_POINTS", *v, why);
    // This test must precede the call below, since judge is null by default. An empty text from
    // judge means that the points are accepted.
    if (!judge) return r.fail("KORVELIN_POINTS", *v, "only hexa and pyra take points");
    if (!opts.lesson) {
      return r.fail("KORVELIN_POINTS", *v, "points are for a lesson or an exercise (--lesson, --exercise)");
    }
    if (why = judge(opts.points); !why.empty()) return r.fail("KORVELIN_POINTS", *v, why);
  }
  if (auto v = r.get("KORVELIN_DISPLAY")) {
    auto n = positive(*v, 16);
    if (!n) return r.fail("KORVELIN_DISPLAY", *v, "must be a whole number from 1 to 16");
    opts.monitor = static_cast<int>(*n);
  }
  if (auto v = r.get("KORVELIN_CHANNEL")) {
    // positive starts at 1, so descriptor 0 is refused, and the int limit keeps the cast below
    // exact.
    auto n = positive(*v, std::numeric_limits<int>::max());
    if (!n) return r.fail("KORVELIN_CHANNEL", *v, "must be a descriptor number");
    if (std::string why = channel_problem(static_cast<int>(*n)); !why.empty())
      return r.fail("KORVELIN_CHANNEL", *v, why);
    opts.channel = static_cast<int>(*n);
  }
  if (auto v = r.get("KORVELIN_SPEED")) {
    auto q = parse_speed(*v);
    if (!q) return r.fail("KORVELIN_SPEED", *v, "must be 0.25, 0.5, 1, 2 or 4");
    opts.speed = *q;
  }
  if (auto v = r.get("KORVELIN_START")) {
    // Zero is handled apart because positive refuses it. Only the exact text "0" counts; "00"
    // falls through to positive and fails.
    auto ms = *v == "0" ? std::optional<long>(0) : positive(*v, kLongestMs);
    if (!ms) return r.fail("KORVELIN_START", *v, "must be a machine time in milliseconds from 0 to 86400000");
    // A child inherits the variable too, so the value is still checked but not used; otherwise
    // each program the launcher starts would skip ahead as well.
    if (!opts.child) opts.start_ms = *ms;
  }
  if (auto v = r.get("KORVELIN_TASK")) {
    auto n = positive(*v, 3);
    if (!n) return r.fail("KORVELIN_TASK", *v, "must be 1, 2 or 3");
    if (!opts.child) opts.task = static_cast<int>(*n);
  }
  if (auto v = r.get("KORVELIN_SHOTS_AT")) {
    if (*v != "pages") return r.fail("KORVELIN_SHOTS_AT", *v, "must be \"pages\"");
    opts.shots_at_pages = true;
  }
  if (auto v = r.get("KORVELIN_RECORD_TASKS")) {
    if (*v != "0" && *v != "1") return r.fail("KORVELIN_RECORD_TASKS", *v, "must be 1 or 0");
    opts.record_tasks = *v == "1";
  }
  if (auto v = r.get("KORVELIN_KEYS")) {
    // The parsed events are dropped here; only the error matters, and opts keeps the script's
    // text. Passing !child as top follows the rule that events without a prefix belong to the
    // program started with the script.
    KeyScript script = parse_key_script(*v, program, opts.run, !opts.child);
    // Uses fail_line rather than fail, because the script's error already names the bad event and
    // repeating the whole script would bury it.
    if (!script.error.empty()) return r.fail_line(r.name("KORVELIN_KEYS") + ": " + script.error);
    opts.keys = *v;
  }
  // The output folders are made (with their parents) last but one; a check after that fails
  // takes away again the folders it made.
  std::vector<std::string> made;
  // Both folders add to the same list, so if the recording folder fails, those just made for the
  // screenshots go too. remove_folders works from the last made to the first, so "a/b" goes before
  // "a", and rmdir leaves a folder that is not empty.
  for (auto [variable, field] : {std::pair{"KORVELIN_SHOTS", &opts.shots}, {"KORVELIN_RECORD", &opts.record}}) {
    if (auto v = r.get(variable)) {
      if (std::string why = make_output_folder(*v, &made); !why.empty()) {
        remove_folders(made);
        return r.fail(variable, *v, why);
      }
      *field = *v;
    }
  }
  // Last, so that no check after it can fail and leave a newly created trace file behind.
  if (auto v = r.get("KORVELIN_TRACE")) {
    TraceFile t;
    if (std::string why; !t.open(*v, &why)) {
      remove_folders(made);
      return r.fail_line(why);
    }
    opts.trace = *v;
  }
  // The only place that sets run, reached when no check has failed.
  o.run = true;
  return o;
}

// The page's parameters and the variables they set; stop is the page's own.
struct Parameter {
  std::string_view name;
  std::string_view variable;
};
// "stop" has an empty variable, which read_query_options takes as the sign to parse the value
// itself. Nothing is put in the environment for it, so children do not inherit it.
constexpr Parameter kParameters[] = {{"mode", "KORVELIN_MODE"},     {"pace", "KORVELIN_PACE"},
                                     {"speed", "KORVELIN_SPEED"},   {"clock", "KORVELIN_CLOCK"},
                                     {"keys", "KORVELIN_KEYS"},     {"cycles", "KORVELIN_CYCLES"},
                                     {"points", "KORVELIN_POINTS"}, {"stop", ""}};

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Copies plain bytes and turns each %XX into one byte: "%20" gives 2 * 16 + 0 = 32, a blank. The
// result may hold a zero byte, which read_query_options refuses later.
bool decode(std::string_view text, std::string* out, std::string* error) {
  out->clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      *out += text[i];
      continue;
    }
    // Both digits must lie within the text before either is read, so "%4" at the end fails. lo
    // stays -1 when hi is bad, which is why testing lo alone covers both.
    const int hi = i + 2 < text.size() ? hex_digit(text[i + 1]) : -1;
    const int lo = hi >= 0 ? hex_digit(text[i + 2]) : -1;
    if (lo < 0) {
      *error = one_line(std::string("malformed escape in \"").append(text).append("\": % needs two hex digits"));
      return false;
    }
    *out += static_cast<char>(hi * 16 + lo);
    // Skips the two digits; the loop's own step then moves past the percent sign.
    i += 2;
  }
  return true;
}

}  // namespace

// Splits at "&" and "=" before decoding, so an escaped %26 or %3D is part of a name or value and
// separates nothing. Duplicates and unknown names are kept here, in order, for read_query_options
// to judge.
bool parse_query(std::string_view query, std::vector<QueryParameter>* out, std::string* error) {
  out->clear();
  if (query.starts_with('?')) query.remove_prefix(1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view part = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    // Skips the gaps left by "a=1&&b=2" or a trailing "&".
    if (part.empty()) continue;
    // Only the first "=" separates, so a value may contain more of them. Without one, the whole
    // part is the name and the value stays empty.
    const std::size_t eq = part.find('=');
    QueryParameter p;
    if (!decode(part.substr(0, eq), &p.name, error)) return false;
    if (eq != std::string_view::npos && !decode(part.substr(eq + 1), &p.value, error)) return false;
    out->push_back(std::move(p));
  }
  return true;
}

// Works as read_run_options does, but stricter: a repeated parameter is an error instead of the
// last one winning. Values are written to the environment as they are met and checked by
// read_variables only after the loop.
OptionsOutcome read_query_options(std::string_view program, const std::vector<QueryParameter>& params,
                                  points_judge judge) {
  Reader r(program);
  // -1 means no stop was given, which keeps it distinct from stop=0, a valid time.
  long stop_ms = -1;
  std::map<std::string_view, bool> seen;
  for (const QueryParameter& p : params) {
    const Parameter* known = nullptr;
    for (const Parameter& k : kParameters) {
      if (k.name == p.name) known = &k;
    }
    if (!known)
      return r.fail_line("unknown parameter \"" + p.name +
                         "\" (known: program, mode, pace, speed, clock, keys, cycles, points, stop)");
    // Names are compared after decoding, so an escaped spelling of the same name also counts as a
    // repeat.
    if (seen[known->name]) return r.fail_line(p.name + " is given twice");
    seen[known->name] = true;
    if (p.value.empty()) return r.fail_line(p.name + " needs a value");
    // The environment would end the value there: "demo%00" is no "demo".
    if (p.value.find('\0') != std::string::npos) return r.fail_line(p.name + "=" + p.value + ": must not hold %00");
    if (known->variable.empty()) {
      long v = 0;
      auto [end, ec] = std::from_chars(p.value.data(), p.value.data() + p.value.size(), v);
      if (ec != std::errc() || end != p.value.data() + p.value.size() || v < 0)
        return r.fail_line(p.name + "=" + p.value + ": must be a whole number of milliseconds");
      stop_ms = v;
      continue;
    }
    ::setenv(std::string(known->variable).c_str(), p.value.c_str(), 1);
    r.set_by_parameter(known->variable, known->name);
  }
  OptionsOutcome o = read_variables(r, program, judge);
  // Set after read_variables because only then is child known; the stop holds for the program
  // started by the page, not for those a launcher starts.
  if (o.run && !o.opts.child) o.opts.stop_ms = stop_ms;
  return o;
}

}  // namespace korvelin
