// Running a program for its tests and reading its outputs back; see program_run.h.
#include "tests/support/program_run.h"

#include "tests/support/run.h"

namespace korvelin::test {

ProgramRun run_traced(const std::string& program, const std::string& keys, const std::vector<std::string>& args,
                      const std::vector<std::string>& env) {
  ProgramRun r;
  r.program = program;
  r.dir = temp_dir();
  std::vector<std::string> all = args;
  // The screenshots and the trace share one folder, so r.dir is all that the readers below need.
  all.insert(all.end(), {"--shots", r.dir, "--trace", r.dir + "/trace"});
  if (!keys.empty()) all.insert(all.end(), {"--keys", keys});
  const RunResult res = run(bin(program), all, env);
  r.status = res.status;
  r.out = res.out;
  r.err = res.err;
  // run() returns after the child has ended, so the trace is complete here. If the program never
  // started there is no file, and the trace stays empty.
  r.trace = read_calls(r.dir + "/trace");
  return r;
}

Picture shot(const ProgramRun& r, const std::string& name) { return read_shot(r.dir + "/" + name); }

// For "hexa" at 1500 ms the name is "hexa-1-001500.png".
Picture shot_at(const ProgramRun& r, long ms) { return shot(r, r.program + shot_name("-1-", ms)); }

std::string shot_named(const ProgramRun& r, const std::string& prefix) { return file_named(r.dir, prefix); }

}  // namespace korvelin::test
