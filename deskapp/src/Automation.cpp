// The same-user automation socket: the private folder, the request check,
// the peer's user id, the command run on the user-interface thread, and the
// client.
#include "Automation.h"

#include <afx/encoding.h>
#include <afx/registry.h>
#include <calcbase/calcbase.h>
#include <fcntl.h>
#include <namedreg/NamedRegistry.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "App.h"
#include "ComClass.h"

namespace automation {
namespace {

constexpr UINT kMsgRunCommand = WM_APP + 0x190;
constexpr int kRequestMs = 5000;    // a whole request, from its accept
constexpr int kAnswerMs = 2000;     // the answer to a client that does not read it
constexpr size_t kMaxPending = 16;  // clients whose requests are being received

CString Reason(const char* what) {
  return CString(afx::NarrowToWide(what).c_str()) + L": " + CString(afx::NarrowToWide(std::strerror(errno)).c_str());
}

// Only letters, digits, '.', '-' and '_' of a named value go into the file name.
std::string FilePart(const CString& value) {
  std::string out;
  for (char c : afx::EncodeUtf8(value.str())) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    out += plain ? c : '_';
  }
  return out.substr(0, 40);
}

using Clock = std::chrono::steady_clock;

int MsUntil(Clock::time_point when) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(left);
}

// Sends on a non-blocking socket until all is sent or `deadline` has passed.
bool SendAll(int fd, const std::string& bytes, Clock::time_point deadline) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      const int wait = MsUntil(deadline);
      if (wait == 0 || ::poll(&p, 1, wait) <= 0) return false;
      continue;
    }
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool SendAll(int fd, const std::string& bytes) {
  return SendAll(fd, bytes, Clock::now() + std::chrono::milliseconds(kAnswerMs));
}

struct Job {
  CString command;
  CString result;
  bool handled = false;
};

// The window on the user-interface thread that the server thread hands its
// commands to.
class CCommandWindow : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kMsgRunCommand) {
      Job& job = *reinterpret_cast<Job*>(lParam);
      job.handled = InvokeOT(job.command, job.result);
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

std::unique_ptr<CAutomationServer>& Program() {
  static std::unique_ptr<CAutomationServer> server;
  return server;
}

}  // namespace

std::string SocketPath(CString& why) {
  const CString name = namedreg::GetNamedString(L"SFTR_COM_SERVER_NAME", L"");
  const CString clsid = namedreg::GetNamedString(L"SFTR_COM_SERVER_CLSID", L"");
  if (name.IsEmpty() || clsid.IsEmpty()) {
    why = L"no automation server is named (SFTR_COM_SERVER_NAME, SFTR_COM_SERVER_CLSID)";
    return std::string();
  }
  std::string base;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
    base = runtime;
  } else {
    base = "/tmp/vexaro-" + std::to_string(::getuid());
    if (!MakePrivateFolder(base, why)) return std::string();
  }
  const std::string folder = base + "/vexaro-ot";
  if (!MakePrivateFolder(folder, why)) return std::string();
  const std::string path = folder + "/" + FilePart(name) + "-" + FilePart(clsid) + ".sock";
  if (path.size() >= sizeof(sockaddr_un{}.sun_path)) {
    why = L"the socket path is too long";
    return std::string();
  }
  return path;
}

bool ParseRequest(const std::string& bytes, CString& text, CString& why) {
  const size_t end = bytes.find('\0');
  if (end == std::string::npos) {
    why = bytes.size() >= kMaxCommandBytes ? L"the command is too long" : L"the command is not ended";
    return false;
  }
  if (end + 1 > kMaxCommandBytes) {
    why = L"the command is too long";
    return false;
  }
  if (end + 1 != bytes.size()) {
    why = L"bytes follow the command";
    return false;
  }
  std::wstring wide;
  if (!afx::DecodeUtf8(std::string_view(bytes.data(), end), wide)) {
    why = L"the command is not UTF-8";
    return false;
  }
  text = wide.c_str();
  return true;
}

// As an automation client calls the object: made by its class, asked for
// its interface, the method's dispatch id looked up by name, the method
// invoked with the command text and a text for the result, released.
bool InvokeOT(const CString& command, CString& result) {
  auto* object = static_cast<CComClass*>(RUNTIME_CLASS(CComClass)->CreateObject());
  IVexaroOT* ot = nullptr;
  const HRESULT asked = object->ExternalQueryInterface(&IID_IVexaroOT, reinterpret_cast<void**>(&ot));
  object->ExternalRelease();  // the interface holds it now
  if (FAILED(asked) || !ot) return false;
  OLECHAR name[] = L"InvokeOT";
  LPOLESTR names[] = {name};
  DISPID id = 0;
  HRESULT hr = ot->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  BSTR text = SysAllocStringLen(command.GetString(), static_cast<UINT>(command.GetLength()));
  BSTR answer = nullptr;
  if (SUCCEEDED(hr)) {
    VARIANT args[2];  // the last argument first
    args[1].vt = VT_BSTR;
    args[1].bstrVal = text;
    args[0].vt = VT_BSTR | VT_BYREF;
    args[0].pbstrVal = &answer;
    DISPPARAMS params{args, nullptr, 2, 0};
    hr = ot->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
  }
  result = answer ? CString(answer, static_cast<int>(SysStringLen(answer))) : CString();
  SysFreeString(text);
  SysFreeString(answer);
  ot->Release();
  return hr == S_OK;
}

namespace {

bool SetDefault(const CString& key, const CString& value, CString& why) {
  CRegKey k;
  if (k.Create(HKEY_CLASSES_ROOT, key) != ERROR_SUCCESS || k.SetStringValue(nullptr, value) != ERROR_SUCCESS) {
    why = L"the registry key " + key + L" cannot be written";
    return false;
  }
  return true;
}

bool ServerGuid(const CString& text, GUID& clsid, CString& why) {
  if (AfxGuidFromString(text, clsid)) return true;
  why = L"the class identifier \"" + text + L"\" is not a GUID";
  return false;
}

}  // namespace

bool RegisterServer(const CString& progId, const CString& clsidText, const CString& program, CString& why) {
  GUID clsid{};
  if (progId.IsEmpty() || !ServerGuid(clsidText, clsid, why)) {
    if (progId.IsEmpty()) why = L"no program identifier";
    return false;
  }
  const CString cls = L"CLSID\\" + AfxGuidToString(clsid);
  const CString lib = AfxGuidToString(LIBID_VexaroOT);
  const CString iface = L"Interface\\" + AfxGuidToString(IID_IVexaroOT);
  return SetDefault(cls, L"CComClass", why) && SetDefault(cls + L"\\ProgID", progId, why) &&
         SetDefault(cls + L"\\LocalServer32", program, why) && SetDefault(cls + L"\\TypeLib", lib, why) &&
         SetDefault(progId + L"\\CLSID", AfxGuidToString(clsid), why) && SetDefault(iface, L"IVexaroOT", why) &&
         SetDefault(iface + L"\\TypeLib", lib, why) && SetDefault(L"TypeLib\\" + lib + L"\\1.0", L"VexaroOT", why) &&
         SetDefault(L"TypeLib\\" + lib + L"\\1.0\\0\\linux64", program, why);
}

bool UnregisterServer(const CString& progId, const CString& clsidText, CString& why) {
  GUID clsid{};
  if (!ServerGuid(clsidText, clsid, why)) return false;
  for (const CString& key :
       {L"CLSID\\" + AfxGuidToString(clsid), progId, L"Interface\\" + AfxGuidToString(IID_IVexaroOT),
        L"TypeLib\\" + AfxGuidToString(LIBID_VexaroOT)})
    if (!key.IsEmpty()) ::RegDeleteTree(HKEY_CLASSES_ROOT, key);
  return true;
}

// ---- the server

CAutomationServer::~CAutomationServer() { Stop(); }

bool CAutomationServer::Start(const std::string& path, CString& why) {
  if (m_fd >= 0) return true;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) {
    why = L"no socket path";
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  // A socket left by an ended program is replaced; one that answers is not.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode)) {
      why = CString(afx::NarrowToWide(path).c_str()) + L" is in the way";
      return false;
    }
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answers = probe >= 0 && ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (probe >= 0) ::close(probe);
    if (answers) {
      why = L"another program serves " + CString(afx::NarrowToWide(path).c_str());
      return false;
    }
    ::unlink(path.c_str());
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    why = Reason("socket");
    return false;
  }
  // The socket is made 0600 by bind itself: a client that sees it never sees a wider mode.
  const mode_t old = ::umask(0177);
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::umask(old);
  if (!bound || ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 8) != 0 || ::pipe2(m_wake, O_CLOEXEC) != 0) {
    why = Reason(path.c_str());
    ::close(fd);
    if (bound) ::unlink(path.c_str());
    return false;
  }
  auto window = std::make_unique<CCommandWindow>();
  window->CreateEx(0, nullptr, L"Automation", WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0);
  m_target = window->GetSafeHwnd();
  m_window = std::move(window);
  m_fd = fd;
  m_path = path;
  m_done = false;
  m_thread = std::thread([this] { Serve(); });
  CDeskLog::Line(L"Automatisierungsserver: " + CString(afx::NarrowToWide(path).c_str()));
  return true;
}

void CAutomationServer::Stop() {
  if (m_fd < 0) return;
  const char stop = 'x';
  (void)!::write(m_wake[1], &stop, 1);
  // The thread may be handing a command to this thread: keep delivering.
  while (!m_done) {
    AfxPumpWaitingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  m_thread.join();
  ::close(m_fd);
  ::close(m_wake[0]);
  ::close(m_wake[1]);
  m_fd = m_wake[0] = m_wake[1] = -1;
  ::unlink(m_path.c_str());
  if (m_window) m_window->DestroyWindow();
  m_window.reset();
  m_target = nullptr;
}

// Receives the requests of several clients at once, each within its
// deadline from the accept, and answers each complete one in turn: a client
// that trickles or idles holds no other one up.
void CAutomationServer::Serve() {
  std::vector<Pending> pending;
  auto drop = [this](Pending& p, const wchar_t* why) {
    ++refused;
    CDeskLog::Line(CString(L"Automatisierung: Anfrage abgelehnt: ") + why);
    // Said once, without waiting for a client that does not read.
    const std::string answer = "!" + afx::EncodeUtf8(why);
    (void)!::send(p.fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(p.fd);
    p.fd = -1;
  };
  for (;;) {
    std::vector<pollfd> fds{{m_fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    int wait = -1;
    for (const Pending& p : pending) {
      fds.push_back({p.fd, POLLIN, 0});
      const int left = MsUntil(p.deadline);
      wait = wait < 0 ? left : std::min(wait, left);
    }
    if (::poll(fds.data(), fds.size(), wait) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[1].revents) break;
    for (size_t i = 0; i < pending.size(); ++i) {
      Pending& p = pending[i];
      if (fds[i + 2].revents) {
        char buf[4096];
        const ssize_t n = ::recv(p.fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n > 0) p.bytes.append(buf, static_cast<size_t>(n));
        if (n <= 0 || p.bytes.find('\0') != std::string::npos || p.bytes.size() >= kMaxCommandBytes) {
          Answer(p);
          ::close(p.fd);
          p.fd = -1;
          continue;
        }
      }
      if (MsUntil(p.deadline) == 0) drop(p, L"the command did not arrive in time");
    }
    std::erase_if(pending, [](const Pending& p) { return p.fd < 0; });
    if (fds[0].revents & POLLIN) {
      const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (client < 0) continue;
      if (!Admit(client) || pending.size() >= kMaxPending) {
        if (pending.size() >= kMaxPending) ++refused;
        ::close(client);
        continue;
      }
      pending.push_back({client, std::string(), Clock::now() + std::chrono::milliseconds(kRequestMs)});
    }
  }
  for (Pending& p : pending) ::close(p.fd);
  m_done = true;
}

bool CAutomationServer::Admit(int client) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != allowedUser) {
    ++refused;
    CString line;
    line.Format(L"Automatisierung: Anfrage von Benutzer %u abgelehnt", static_cast<unsigned>(peer.uid));
    CDeskLog::Line(line);
    return false;  // another user learns nothing
  }
  return true;
}

void CAutomationServer::Answer(const Pending& p) {
  Job job;
  CString why;
  if (!ParseRequest(p.bytes, job.command, why)) {
    ++refused;
    CDeskLog::Line(L"Automatisierung: Anfrage abgelehnt: " + why);
    SendAll(p.fd, "!" + afx::EncodeUtf8(why.str()));
    return;
  }
  ::SendMessage(m_target, kMsgRunCommand, 0, reinterpret_cast<LPARAM>(&job));
  ++served;
  SendAll(p.fd, std::string(job.handled ? "1" : "0") + afx::EncodeUtf8(job.result.str()));
}

// ---- the client

bool Invoke(const std::string& path, const CString& command, bool& handled, CString& result, CString& why) {
  handled = false;
  result.Empty();
  const std::string text = afx::EncodeUtf8(command.str());
  if (text.size() + 1 > kMaxCommandBytes) {
    why = L"the command is too long";
    return false;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) {
    why = L"no socket path";
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    why = L"no program serves " + CString(afx::NarrowToWide(path).c_str());
    if (fd >= 0) ::close(fd);
    return false;
  }
  std::string answer;
  if (SendAll(fd, text + '\0')) {
    char buf[4096];
    for (;;) {
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      answer.append(buf, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  if (answer.empty()) {
    why = L"the program did not answer";
    return false;
  }
  std::wstring wide;
  afx::DecodeUtf8(std::string_view(answer).substr(1), wide, afx::Utf8Invalid::Replace);
  if (answer[0] == '!') {
    why = L"refused: " + CString(wide.c_str());
    return false;
  }
  handled = answer[0] == '1';
  result = wide.c_str();
  return true;
}

// ---- with the application

bool StartProgramServer(CString& why) {
  const std::string path = SocketPath(why);
  if (path.empty()) return false;
  Program() = std::make_unique<CAutomationServer>();
  if (Program()->Start(path, why)) return true;
  Program().reset();
  return false;
}

void StopProgramServer() { Program().reset(); }

CAutomationServer* ProgramServer() { return Program().get(); }

}  // namespace automation
