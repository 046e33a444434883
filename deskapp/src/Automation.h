// The automation interface: another program of the same user hands the
// running desktop a command text through a local socket in an owner-only
// folder, and gets back whether it was handled and the result text.
//
// Request: the command as UTF-8, ended by one NUL byte, at most
// kMaxCommandBytes in all. Answer: "1" (handled) or "0" (not handled), then
// the result as UTF-8; or "!" and the reason when the request was refused.
#pragma once

#include <afx/safefile.h>
#include <afxwin.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace automation {

constexpr size_t kMaxCommandBytes = 64 * 1024;
// The names that --serve and --invoke take when the edition names none.
constexpr const wchar_t* kDefaultServerName = L"VexaroOT.Application";
constexpr const wchar_t* kDefaultServerClsid = L"7C1E5A30-4B7D-4E61-9B2A-3F0D8C6A1E21";

// The socket path from the named values "SFTR_COM_SERVER_NAME" and
// "SFTR_COM_SERVER_CLSID" under the user's runtime folder ($XDG_RUNTIME_DIR,
// else /tmp/vexaro-<uid>). Empty with the reason when either value is empty
// or the folder cannot be made private. The folder is made when missing.
std::string SocketPath(CString& why);
// Makes the folder (mode 0700) when it is missing; false with the reason
// when it is not a folder of this user that only the user can enter.
using afx::MakePrivateFolder;

// Checks received bytes: ended by NUL, within the bound, valid UTF-8. The
// command text, or false with the reason.
bool ParseRequest(const std::string& bytes, CString& text, CString& why);

// Runs one command on the user-interface thread: the main window comes to
// the front, then calcbase's dispatcher. False without a main window.
bool InvokeOT(const CString& command, CString& result);

// The server of a running program.
class CAutomationServer {
 public:
  CAutomationServer() = default;
  ~CAutomationServer();
  CAutomationServer(const CAutomationServer&) = delete;
  CAutomationServer& operator=(const CAutomationServer&) = delete;
  // Binds the socket (owner-only) and serves clients on a thread; call on
  // the user-interface thread. False with the reason.
  bool Start(const std::string& path, CString& why);
  // Ends serving; the socket is removed. The user-interface thread keeps
  // delivering commands until the thread has ended.
  void Stop();
  bool IsRunning() const { return m_fd >= 0; }
  const std::string& Path() const { return m_path; }
  // The user whose clients are served (the program's own user).
  uid_t allowedUser = ::getuid();
  // Requests handled and refused so far.
  std::atomic<int> served{0}, refused{0};

 private:
  struct Pending {
    int fd;
    std::string bytes;
    std::chrono::steady_clock::time_point deadline;
  };
  void Serve();
  // Whether the peer is the allowed user (logged and counted when not).
  bool Admit(int client);
  // Checks a received request, runs it and sends the answer.
  void Answer(const Pending& client);
  int m_fd = -1;
  int m_wake[2] = {-1, -1};
  std::string m_path;
  std::thread m_thread;
  std::atomic<bool> m_done{false};
  HWND m_target = nullptr;
  std::unique_ptr<CWnd> m_window;
};

// The client: hands the command to the server of the socket. False with the
// reason when it could not ask or was refused.
bool Invoke(const std::string& path, const CString& command, bool& handled, CString& result, CString& why);

// The registry entries of the automation object below the classes root: the
// class (its program identifier, program file and type library), the program
// identifier, the interface and the type library. False with the reason when
// the class identifier of the named values is not a GUID or a key cannot be
// written; removing takes away all of them.
bool RegisterServer(const CString& progId, const CString& clsid, const CString& program, CString& why);
bool UnregisterServer(const CString& progId, const CString& clsid, CString& why);

// Starts and stops the program's server with the application (the named
// values decide whether there is one).
bool StartProgramServer(CString& why);
void StopProgramServer();
CAutomationServer* ProgramServer();

}  // namespace automation
