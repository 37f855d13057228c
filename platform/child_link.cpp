// Starting a child with its environment and, in a window, the channel to it.
#include "platform/child_link.h"

#include <cstdio>
#include <memory>

#include "platform/host/channel.h"
#include "platform/host/child.h"
#include "platform/host/child_screen.h"

namespace korvelin {

std::vector<std::string> child_env(int run, int speed, std::optional<bool> exercise) {
  // The speed is the package's: the child starts at the launcher's, and leaves it to it.
  std::vector<std::string> env{"KORVELIN_RUN=" + std::to_string(run),
                               "KORVELIN_SPEED=" + std::string(speed_name(speed).substr(1)), "KORVELIN_CHANNEL="};
  if (exercise) env.insert(env.begin(), *exercise ? "KORVELIN_MODE=exercise" : "KORVELIN_MODE=lesson");
  return env;
}

std::optional<ChildOutcome> start_child(const ChildStart& s) {
  std::vector<std::string> env = child_env(s.run, s.speed, s.exercise);
  // In a window the child draws into the launcher's window, which stays as it is.
  std::unique_ptr<ChildScreen> screen;
  if (s.window) {
    screen = std::make_unique<ChildScreen>(*s.window, s.speed);
    if (std::string why; !screen->open(&why)) {
      std::fprintf(stderr, "%s: cannot start %s: %s\n", s.launcher.c_str(), s.name.c_str(), why.c_str());
      return std::nullopt;
    }
    env.back() += std::to_string(kChannelFd);
  }
  std::fflush(stdout);
  ChildOutcome c;
  c.status = run_child(s.name, env, screen.get());
  if (screen) {
    c.speed = screen->speed();
    c.drew = screen->drew();
    c.window_closed = screen->closed();
  }
  return c;
}

}  // namespace korvelin
