// A virtual display for tests that look and act as a person would: Xvfb on
// a free display number, xdotool as the hands, xwd as the eyes. Every wait
// is bounded; a program that does not end in time is killed.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace xtest {

// Whether a program is found on PATH.
inline bool HasProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string all = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    std::string candidate = all.substr(start, end - start) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The environment with DISPLAY set (none when display is empty) and extra
// NAME=value entries.
inline std::vector<std::string> EnvWith(const std::string& display, const std::vector<std::string>& extra = {}) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  for (const auto& x : extra) env.push_back(x);
  return env;
}

// A started program: its id, and stdout/stderr going to files.
struct Child {
  pid_t pid = -1;
  int status = -1;
  bool Running() {
    if (pid <= 0) return false;
    int st = 0;
    pid_t r = ::waitpid(pid, &st, WNOHANG);
    if (r == pid) {
      status = st;
      pid = -1;
      return false;
    }
    return r == 0;
  }
  // Waits up to ms for the end; kills it after that. The exit code, or -1
  // when killed or ended by a signal.
  int Wait(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (Running() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (Running()) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      pid = -1;
      return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Kill() {
    if (Running()) {
      ::kill(pid, SIGTERM);
      if (Wait(3000) == -1 && pid > 0) Wait(0);
    }
  }
};

inline Child Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::string& outFile = "/dev/null", const std::string& errFile = "/dev/null",
                   int extraFd = -1) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (extraFd >= 0 && extraFd != 3) posix_spawn_file_actions_adddup2(&fa, extraFd, 3);
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  Child c;
  if (posix_spawnp(&c.pid, argv[0].c_str(), &fa, nullptr, args.data(), envp.data()) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return c;
}

// Runs a program to its end (at most ms); its exit code, -1 when it could
// not start or was killed.
inline int Run(const std::vector<std::string>& argv, const std::vector<std::string>& env, int ms = 20000,
               const std::string& outFile = "/dev/null") {
  Child c = Spawn(argv, env, outFile);
  if (c.pid <= 0) return -1;
  return c.Wait(ms);
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An Xvfb server on a free display number (it picks one and tells it).
class VirtualDisplay {
 public:
  // A display already running (another process's): no server of its own.
  explicit VirtualDisplay(const std::string& existing) : name(existing) {}
  explicit VirtualDisplay(int width = 1280, int height = 1024) {
    if (!HasProgram("Xvfb")) {
      why = "Xvfb is not installed (scripts/setup.sh installs it)";
      return;
    }
    int fds[2];
    if (::pipe(fds) != 0) return;
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
    m_server = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", size, "-nolisten", "tcp", "-noreset"}, EnvWith(":0"),
                     "/dev/null", "/dev/null", fds[1]);
    ::close(fds[1]);
    std::string number;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{fds[0], POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) {
        if (!m_server.Running()) break;
        continue;
      }
      char c = 0;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
      why = "Xvfb did not start";
      m_server.Kill();
      return;
    }
    name = ":" + number;
  }
  ~VirtualDisplay() { Stop(); }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  bool Ok() const { return !name.empty(); }
  // Ends the server (the display goes away).
  void Stop() { m_server.Kill(); }

  // xdotool with these arguments on this display; true when it succeeded.
  bool Do(const std::vector<std::string>& args, int ms = 20000) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return Run(argv, EnvWith(name), ms) == 0;
  }
  // Another program on this display (xprop ...); true when it succeeded.
  bool Exec(const std::vector<std::string>& argv, int ms = 20000) const {
    return xtest::Run(argv, EnvWith(name), ms) == 0;
  }
  // xdotool's output (one line), empty when it failed.
  std::string Ask(const std::vector<std::string>& args, int ms = 20000) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    char path[] = "/tmp/vxxdoXXXXXX";
    int fd = ::mkstemp(path);
    if (fd < 0) return {};
    ::close(fd);
    std::string out;
    if (Run(argv, EnvWith(name), ms, path) == 0) out = ReadAll(path);
    std::remove(path);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  bool Click(int x, int y, int button = 1) const {
    return Do({"mousemove", std::to_string(x), std::to_string(y), "click", std::to_string(button)});
  }
  bool Key(const std::string& keys) const { return Do({"key", "--delay", "30", keys}); }
  bool Type(const std::string& text) const { return Do({"type", "--delay", "40", text}); }

  // The pixels of a window (0: the whole screen), rows top-down as
  // 0x00RRGGBB; false when xwd failed or wrote something unreadable.
  bool Screenshot(unsigned long window, std::vector<std::uint32_t>& pixels, int& width, int& height) const {
    char path[] = "/tmp/vxxwdXXXXXX";
    int fd = ::mkstemp(path);
    if (fd < 0) return false;
    ::close(fd);
    std::vector<std::string> argv{"xwd", "-silent", "-display", name, "-out", path};
    if (window) {
      argv.push_back("-id");
      argv.push_back(std::to_string(window));
    } else {
      argv.push_back("-root");
    }
    const bool ran = Run(argv, EnvWith(name), 20000) == 0;
    const std::string data = ReadAll(path);
    std::remove(path);
    return ran && ReadXwd(data, pixels, width, height);
  }

  // An XWD file of 24/32-bit true colour (the format xwd writes).
  static bool ReadXwd(const std::string& d, std::vector<std::uint32_t>& pixels, int& width, int& height) {
    auto be = [&](size_t at) {
      return std::uint32_t(std::uint8_t(d[at])) << 24 | std::uint32_t(std::uint8_t(d[at + 1])) << 16 |
             std::uint32_t(std::uint8_t(d[at + 2])) << 8 | std::uint32_t(std::uint8_t(d[at + 3]));
    };
    if (d.size() < 100) return false;
    const std::uint32_t headerSize = be(0), format = be(8), w = be(16), h = be(20), byteOrder = be(28), bpp = be(44),
                        stride = be(48), ncolors = be(76);
    if (format != 2 || bpp != 32 || w == 0 || h == 0 || w > 8192 || h > 8192) return false;
    const size_t at = size_t(headerSize) + size_t(ncolors) * 12;
    if (at + size_t(stride) * h > d.size() || stride < w * 4) return false;
    pixels.assign(size_t(w) * h, 0);
    for (std::uint32_t y = 0; y < h; ++y)
      for (std::uint32_t x = 0; x < w; ++x) {
        const size_t p = at + size_t(y) * stride + size_t(x) * 4;
        std::uint32_t v = byteOrder == 0
                              ? (std::uint32_t(std::uint8_t(d[p])) | std::uint32_t(std::uint8_t(d[p + 1])) << 8 |
                                 std::uint32_t(std::uint8_t(d[p + 2])) << 16)
                              : be(p) & 0xFFFFFFu;
        pixels[size_t(y) * w + x] = v & 0xFFFFFFu;
      }
    width = int(w);
    height = int(h);
    return true;
  }

  std::string name;
  std::string why;

 private:
  Child m_server;
};

// How far two pictures of one size differ: the share of pixels whose
// colour differs by more than `tolerance` in a channel.
inline double DifferentShare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                             int tolerance = 48) {
  if (a.size() != b.size() || a.empty()) return 1.0;
  size_t different = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      const int ca = int((a[i] >> shift) & 0xFF), cb = int((b[i] >> shift) & 0xFF);
      if (std::abs(ca - cb) > tolerance) {
        ++different;
        break;
      }
    }
  }
  return double(different) / double(a.size());
}

// The same, where a pixel counts as shown when a pixel within `reach` of
// its place in the other picture has its colour (lines smoothed or moved
// by a pixel do not count).
inline double DifferentShareNear(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width,
                                 int height, int tolerance = 64, int reach = 1) {
  if (a.size() != b.size() || a.size() != size_t(width) * size_t(height) || a.empty()) return 1.0;
  auto close = [&](std::uint32_t p, std::uint32_t q) {
    for (int shift : {0, 8, 16})
      if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > tolerance) return false;
    return true;
  };
  size_t different = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = a[size_t(y) * size_t(width) + size_t(x)];
      bool found = false;
      for (int dy = -reach; dy <= reach && !found; ++dy)
        for (int dx = -reach; dx <= reach && !found; ++dx) {
          const int xx = x + dx, yy = y + dy;
          if (xx >= 0 && yy >= 0 && xx < width && yy < height && close(p, b[size_t(yy) * size_t(width) + size_t(xx)]))
            found = true;
        }
      if (!found) ++different;
    }
  return double(different) / double(a.size());
}

}  // namespace xtest
