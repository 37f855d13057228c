// The window channel in one process: the launcher's side (ChildScreen, over a window that
// only records what it is asked) and the child's display on the other end. The child's
// pictures reach the window whole, a changed part alone; its name, the window's keys and
// its clicks, host controls and close button go across, and the child's control strip comes
// back to lie over its picture; a child's end hangs the channel up; a child's replay reads
// the channel as its run does.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "korvelin/dos.h"
#include "korvelin/graphics.h"
#include "platform/dos/textscreen.h"
#include "platform/host/child_screen.h"
#include "platform/host/display.h"
#include "platform/host/screen_picture.h"
#include "platform/machine.h"
#include "platform/run_program.h"

namespace korvelin {
namespace {

// A window that records what it is shown and hands out the events a test puts in.
class RecordingWindow final : public Display {
 public:
  bool open(const std::string&, std::string*) override { return true; }
  void set_title(const std::string& t) override { title = t; }
  void show_graphics(std::span<const std::uint8_t> px) override {
    shown.assign(px.begin(), px.end());
    ++frames;
  }
  void show_text(const TextScreen&) override {}
  void show_strip(const StripState& s) override { strip = s; }
  void wait_events(int, DisplayEvents* out) override {
    out->codes.insert(out->codes.end(), events.codes.begin(), events.codes.end());
    out->host.insert(out->host.end(), events.host.begin(), events.host.end());
    out->clicks.insert(out->clicks.end(), events.clicks.begin(), events.clicks.end());
    out->close = out->close || events.close;
    events = {};
  }
  std::string title;
  StripState strip;
  std::vector<std::uint8_t> shown;
  int frames = 0;
  DisplayEvents events;
};

class Channel : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(screen_.open(&why)) << why;
    child_ = make_channel_display(::dup(screen_.child_end()));
    screen_.spawned();
    ASSERT_TRUE(child_->open("Корвелин — куб", &why)) << why;
  }
  // The window's events go to the child; whether the window was closed.
  bool tick() {
    bool closed = false;
    EXPECT_EQ(screen_.tick(&closed), "");
    return closed;
  }
  // The launcher takes what the child sent; empty, or the fault.
  std::string launcher_takes(bool* hung_up = nullptr) {
    bool h = false;
    pollfd p{screen_.fd(), POLLIN, 0};
    ::poll(&p, 1, 1000);
    std::string fault = screen_.take_messages(&h);
    if (hung_up) *hung_up = h;
    return fault;
  }

  RecordingWindow window_;
  ChildScreen screen_{window_, kNormalSpeed};
  std::unique_ptr<Display> child_;
};

std::vector<std::uint8_t> pattern(int seed) {
  std::vector<std::uint8_t> px(640 * 480);
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>((i / 7 + i / 640 + static_cast<std::size_t>(seed)) % 16);
  return px;
}

TEST_F(Channel, TheChildsNameAndPicturesReachTheWindow) {
  EXPECT_EQ(launcher_takes(), "");
  EXPECT_EQ(window_.title, "Корвелин — куб");
  // The first picture replaces the launcher's whole, even a black one.
  const std::vector<std::uint8_t> black(640 * 480, 0);
  child_->show_graphics(black);
  EXPECT_EQ(launcher_takes(), "");
  EXPECT_EQ(window_.shown, black);
  // A picture shown before the window has shown the last waits for its turn, then comes whole.
  const std::vector<std::uint8_t> a = pattern(1);
  std::vector<std::uint8_t> b = a;
  for (int y = 100; y < 120; ++y) b[static_cast<std::size_t>(y * 640 + 300)] = 15;
  child_->show_graphics(a);
  child_->show_graphics(b);
  EXPECT_EQ(launcher_takes(), "");
  EXPECT_EQ(window_.frames, 1) << "nothing comes before the child has taken the shown";
  DisplayEvents ev;
  child_->wait_events(1000, &ev);  // the shown: its turn
  EXPECT_EQ(launcher_takes(), "");
  EXPECT_EQ(window_.shown, b);
  EXPECT_EQ(window_.frames, 2) << "the two pictures came as one";
  // The text screen as the child's window shows it.
  TextScreen text;
  text.textcolor(9);
  text.gotoxy(30, 15);
  text.write("\x86", true);
  child_->wait_events(1000, &ev);
  child_->show_text(text);
  EXPECT_EQ(launcher_takes(), "");
  std::vector<std::uint8_t> frame(640 * 480);
  text_frame(text, frame);
  EXPECT_EQ(window_.shown, frame);
}

TEST_F(Channel, TheWindowsKeysAndCloseButtonReachTheChild) {
  EXPECT_EQ(launcher_takes(), "");
  std::vector<std::uint8_t> codes;
  for (int i = 0; i < 150; ++i) codes.push_back(static_cast<std::uint8_t>(i));  // more than one message holds
  window_.events.codes = codes;
  EXPECT_FALSE(tick());
  DisplayEvents ev;
  for (int i = 0; i < 5 && ev.codes.size() < codes.size(); ++i) child_->wait_events(1000, &ev);
  EXPECT_EQ(ev.codes, codes);
  EXPECT_FALSE(ev.close);
  window_.events.clicks = {{10, 20}, {639, 479}};
  EXPECT_FALSE(tick());
  ev = {};
  for (int i = 0; i < 5 && ev.clicks.size() < 2; ++i) child_->wait_events(1000, &ev);
  ASSERT_EQ(ev.clicks.size(), 2u);
  EXPECT_EQ((std::array{ev.clicks[0].x, ev.clicks[0].y, ev.clicks[1].x, ev.clicks[1].y}), (std::array{10, 20, 639, 479}));
  window_.events.close = true;
  EXPECT_TRUE(tick());
  EXPECT_TRUE(screen_.closed());
  ev = {};
  child_->wait_events(1000, &ev);
  EXPECT_TRUE(ev.close);
}

TEST_F(Channel, HostControlsGoToTheChildAndItsStripComesBackToTheWindow) {
  EXPECT_EQ(launcher_takes(), "");
  const std::vector<HostAction> actions = {{HostKey::pause, 0}, {HostKey::task, 3}, {HostKey::next, 0}};
  window_.events.host = actions;
  EXPECT_FALSE(tick());
  DisplayEvents ev;
  for (int i = 0; i < 5 && ev.host.size() < actions.size(); ++i) child_->wait_events(1000, &ev);
  EXPECT_EQ(ev.host, actions);
  EXPECT_TRUE(ev.codes.empty()) << "host controls never become the child's keys";
  // One the host could not give is dropped where it arrives: no speed of 0, no task 9, no
  // seek past a day, no key of another number.
  for (const HostAction bad : {HostAction{HostKey::speed, 0}, HostAction{HostKey::task, 9},
                               HostAction{HostKey::seek, -1}, HostAction{HostKey::hold, kLongestMs + 1},
                               HostAction{static_cast<HostKey>(99), 0}})
    ASSERT_TRUE(send_message(screen_.fd(), host_message(bad)));
  ASSERT_TRUE(send_message(screen_.fd(), host_message({HostKey::speed, 16})));
  ev = {};
  for (int i = 0; i < 5 && ev.host.empty(); ++i) child_->wait_events(1000, &ev);
  EXPECT_EQ(ev.host, (std::vector<HostAction>{{HostKey::speed, 16}}));
  // The speed is the package's: a speed key sets it here and tells the child where it is.
  window_.events.host = {{HostKey::faster, 0}, {HostKey::faster, 0}, {HostKey::slower, 0}};
  EXPECT_FALSE(tick());
  ev = {};
  for (int i = 0; i < 5 && ev.host.size() < 3; ++i) child_->wait_events(1000, &ev);
  EXPECT_EQ(ev.host, (std::vector<HostAction>{{HostKey::speed, 8}, {HostKey::speed, 16}, {HostKey::speed, 8}}));
  EXPECT_EQ(screen_.speed(), 8);
  StripState s;
  s.visible = true;
  s.paused = true;
  s.recording = true;
  s.page = 12;
  s.task = 2;
  // Strips the child sent before it took the last speed tell older ones: the launcher's
  // stands until the child shows it, then the child's own is the package's too.
  for (const int speed : {16, 4, 8, 2}) {
    SCOPED_TRACE(speed);
    s.speed = speed;
    child_->show_strip(s);
    EXPECT_EQ(launcher_takes(), "");
    EXPECT_EQ(window_.strip, s);
    EXPECT_EQ(screen_.speed(), speed == 2 ? 2 : 8);
  }
  for (const StripNote note : {StripNote::waits_for_input, StripNote::no_such_section}) {
    StripState noted = s;
    noted.note = note;
    noted.note_task = 65;  // beyond the 64 bytes a count may give
    child_->show_strip(noted);
    EXPECT_EQ(launcher_takes(), "");
    EXPECT_EQ(window_.strip, noted);
  }
  {
    // The child's strip goes from the window with the child.
    RecordingWindow w;
    std::string why;
    {
      ChildScreen gone{w, kNormalSpeed};
      ASSERT_TRUE(gone.open(&why)) << why;
      auto child = make_channel_display(::dup(gone.child_end()));
      gone.spawned();
      ASSERT_TRUE(child->open("Корвелин", &why)) << why;
      child->show_strip(s);
      pollfd p{gone.fd(), POLLIN, 0};
      ::poll(&p, 1, 1000);
      bool hung_up = false;
      EXPECT_EQ(gone.take_messages(&hung_up), "");
      EXPECT_EQ(w.strip, s);
    }
    EXPECT_FALSE(w.strip.visible);
  }
  s.speed = 3;  // no such speed
  child_->show_strip(s);
  EXPECT_EQ(launcher_takes(), "it sent a control strip with no such speed");
}

TEST_F(Channel, TheChildsEndHangsItUpAndALauncherGoneClosesTheChildsWindow) {
  EXPECT_EQ(launcher_takes(), "");
  child_.reset();
  bool hung_up = false;
  EXPECT_EQ(launcher_takes(&hung_up), "");
  EXPECT_TRUE(hung_up);
  // The other way round: the launcher's side gone, the child's window reports a close.
  RecordingWindow w;
  std::string why;
  std::unique_ptr<Display> child;
  {
    ChildScreen s(w, kNormalSpeed);
    ASSERT_TRUE(s.open(&why)) << why;
    child = make_channel_display(::dup(s.child_end()));
    ASSERT_TRUE(child->open("Корвелин", &why)) << why;
  }
  DisplayEvents ev;
  child->wait_events(1000, &ev);
  EXPECT_TRUE(ev.close);
}

// A child whose seek back replays a second and more of drawing (as under valgrind): the
// launcher's answer to its last frame comes as the replay begins, and the replay reads it.
int g_launcher = -1;        // the launcher's end
int g_unread_replayed = -1;  // what the child had not read of it as its replay ended

void slowly_replayed() {
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  const bool replaying = machine().replaying();
  ChannelMessage shown;
  shown.kind = ChannelKind::shown;
  if (replaying) {
    EXPECT_TRUE(send_message(g_launcher, shown));
  }
  for (int i = 0; i < 50; ++i) {
    putpixel(i, 0, WHITE);
    if (replaying) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  if (replaying) g_unread_replayed = unread_on(g_launcher);
  delay(1000);
  delay(1000);
}

TEST(ChannelReplay, AReplayReadsTheLaunchersMessagesAsARunDoes) {
  RecordingWindow window;
  ChildScreen screen{window, kNormalSpeed};
  std::string why;
  ASSERT_TRUE(screen.open(&why)) << why;
  g_launcher = screen.fd();
  OptionsOutcome o;
  o.run = true;
  o.opts.clock = RunOptions::Clock::virtual_time;
  o.opts.channel = ::dup(screen.child_end());
  o.opts.keys = "1000:seek:500";  // back from the second delay's start: 1.25 s of replay
  EXPECT_EQ(run_with_options({"hexa", slowly_replayed}, std::move(o)), 0);
  EXPECT_EQ(g_unread_replayed, 0) << "the launcher's answer waited for the replay's end";
}

TEST(ChannelDisplay, ALauncherThatSendsNoPictureIsNoWindow) {
  int ends[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
  ChannelMessage m;
  m.kind = ChannelKind::hello;  // with no picture attached
  ASSERT_TRUE(send_message(ends[0], m));
  std::unique_ptr<Display> d = make_channel_display(ends[1]);
  std::string why;
  EXPECT_FALSE(d->open("hexa", &why));
  EXPECT_EQ(why, "the launcher's window: the channel did not start with the picture");
  ::close(ends[0]);
}

}  // namespace
}  // namespace korvelin
