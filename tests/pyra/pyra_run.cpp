// The tetrahedron program's run without keys, made once; see pyra_run.h.
#include "tests/pyra/pyra_run.h"

namespace pyra_test {

const ProgramRun& plain_run() {
  static const ProgramRun r = run_pyra("");
  return r;
}

}  // namespace pyra_test
