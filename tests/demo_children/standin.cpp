// A stand-in for a figure program in the launcher's tests: ends at once with the status
// that STANDIN_<NAME>_STATUS asks for (0 when unset), so a test chooses how a start ends.
#include <cstdlib>

int main() {
  const char* status = std::getenv("STANDIN_" STANDIN_NAME "_STATUS");
  return status ? std::atoi(status) : 0;
}
