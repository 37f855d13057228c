// The page writes no files: recordings are for the command line. The page's options cannot
// ask for one; open says so if reached, and the recorder then stays closed.
#include "platform/host/recorder.h"

namespace korvelin {

GifRecorder::~GifRecorder() = default;

bool GifRecorder::open(const std::string&, int, int, std::string* error) {
  if (error) *error = "recordings are not written in the page";
  return false;
}

void GifRecorder::frame(std::span<const std::uint8_t>, long) {}

bool GifRecorder::close(long, std::string*) { return true; }  // never open: nothing to end

}  // namespace korvelin
