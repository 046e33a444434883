// The same-user automation socket: the request check, the private folder,
// the socket's name, commands from a second process, refused peers and bad
// clients, and the serving program.
#include <calcbase/calcbase.h>
#include <namedreg/NamedRegistry.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <cstdio>
#include <thread>

#include <afx/registry.h>
#include <afx/ui/keyboard.h>

#include "Automation.h"
#include "ComClass.h"
#include "DeskFixture.h"

namespace desktest {
namespace {

// Sets an environment variable and named values for a test; puts them back.
class AutomationTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    hadRuntime = old != nullptr;
    oldRuntime = old ? old : "";
    runtime = dir / "run";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    for (const wchar_t* n : kNames) {
      CString v;
      saved.push_back(namedreg::GetNamedString(n, v) ? std::optional<CString>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < saved.size(); ++i)
      namedreg::SetNamedString(kNames[i], saved[i] ? saved[i]->GetString() : nullptr);
    if (hadRuntime)
      ::setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
    DeskTest::TearDown();
  }
  void DefaultNames() {
    namedreg::SetNamedString(kNames[0], automation::kDefaultServerName);
    namedreg::SetNamedString(kNames[1], automation::kDefaultServerClsid);
  }
  static constexpr const wchar_t* kNames[2] = {L"SFTR_COM_SERVER_NAME", L"SFTR_COM_SERVER_CLSID"};
  std::vector<std::optional<CString>> saved;
  bool hadRuntime = false;
  std::string oldRuntime;
  fs::path runtime;
};

// Runs a shell command on a thread while this thread delivers the
// server's commands; its exit status and output.
int RunPumping(const std::string& command, std::string& out) {
  int status = -1;
  std::atomic<bool> done{false};
  std::thread t([&] {
    FILE* p = ::popen(command.c_str(), "r");
    if (p) {
      char buf[4096];
      while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
      status = ::pclose(p);
    }
    done = true;
  });
  while (!done) {
    AfxPumpWaitingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  t.join();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a raw client gets back for these bytes (it may close early).
std::string RawClient(const std::string& path, const std::string& bytes, bool closeEarly = false) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return "(no connection)";
  }
  (void)!::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  if (closeEarly) {
    ::close(fd);
    return std::string();
  }
  ::shutdown(fd, SHUT_WR);
  std::string answer;
  char buf[256];
  while (ssize_t n = ::recv(fd, buf, sizeof buf, 0)) {
    if (n < 0) break;
    answer.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return answer;
}

// A module that answers "Echo:<text>" with the text, the query "Projekt?"
// with the name of the project's building and the command "Projekt=<name>"
// by renaming it.
struct EchoModule : CHtExtensionModule {
  explicit EchoModule(CProjekt* project = nullptr) : CHtExtensionModule(L"Echo", 0), m_project(project) {}
  int OnCommandText(const CString& text, CString& result) override {
    if (m_project && text == L"Projekt?") {
      result = m_project->GetBuildingRoot().GetName();
      return 1;
    }
    if (m_project && text.Left(8) == L"Projekt=") {
      m_project->GetBuildingRoot().SetName(text.Mid(8));
      result = L"umbenannt";
      return 1;
    }
    if (text.Left(5) != L"Echo:") return -1;
    result = text.Mid(5);
    return 1;
  }
  CProjekt* m_project;
};

TEST(AutomationRequest, BoundedTerminatedUtf8) {
  struct Case {
    std::string bytes;
    const wchar_t* text;  // null: refused
  };
  const Case cases[] = {
      {std::string("Echo:1\0", 7), L"Echo:1"},
      {std::string("Gr\xC3\xB6\xC3\x9F"
                   "e\0",
                   8),
       L"Größe"},
      {std::string("\0", 1), L""},
      {"", nullptr},
      {"ohne Ende", nullptr},
      {std::string("\xFF\xFE\0", 3), nullptr},
      {std::string("\xE4\0", 2), nullptr},  // code page 1252
      {std::string("a\0b", 3), nullptr},
      {std::string(automation::kMaxCommandBytes, 'x'), nullptr},
      {std::string(automation::kMaxCommandBytes - 1, 'x') + '\0', L"*"},
  };
  for (const Case& c : cases) {
    CString text, why;
    const bool ok = automation::ParseRequest(c.bytes, text, why);
    EXPECT_EQ(c.text != nullptr, ok) << c.bytes.substr(0, 12);
    if (c.text && CString(c.text) != L"*") {
      EXPECT_EQ(CString(c.text), text);
    }
    if (!c.text) {
      EXPECT_FALSE(why.IsEmpty());
    }
  }
}

TEST_F(AutomationTest, PrivateFolderAndSocketName) {
  CString why;
  EXPECT_TRUE(automation::SocketPath(why).empty());  // no names: no server
  EXPECT_FALSE(why.IsEmpty());
  namedreg::SetNamedString(kNames[0], L"Prog/../Id");
  EXPECT_TRUE(automation::SocketPath(why).empty());  // one name is not enough
  namedreg::SetNamedString(kNames[1], L"{1-2}");
  const std::string path = automation::SocketPath(why);
  EXPECT_EQ((runtime / "vexaro-ot" / "Prog_.._Id-_1-2_.sock").string(), path) << CStringA(why).GetString();
  struct stat st {};
  ASSERT_EQ(0, ::lstat((runtime / "vexaro-ot").c_str(), &st));
  EXPECT_EQ(0700u, st.st_mode & 0777);

  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool ok;
  };
  const Case cases[] = {
      {"missing", [](const fs::path&) {}, true},
      {"open to others", [](const fs::path& p) { fs::create_directory(p), fs::permissions(p, fs::perms(0755)); },
       false},
      {"a file", [](const fs::path& p) { WriteFile(p, "x"); }, false},
      {"a link to a private folder", [this](const fs::path& p) { fs::create_directory_symlink(runtime, p); }, false},
  };
  for (const Case& c : cases) {
    const fs::path p = dir / c.name;
    c.make(p);
    EXPECT_EQ(c.ok, automation::MakePrivateFolder(p.string(), why)) << c.name;
  }
}

// `deskapp --invoke` in a second process runs a command through calcbase's
// dispatcher on this thread; an unknown text is not handled; bad clients
// and another user are refused, and the server runs on.
TEST_F(AutomationTest, SecondProcessInvokesAndBadClientsAreRefused) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  CProjekt& project = s.app.Document()->Project();
  EchoModule echo(&project);
  project.RegisterModule(&echo);
  project.GetBuildingRoot().SetName(L"Haus Ost");
  DefaultNames();
  CString why;
  const std::string path = automation::SocketPath(why);
  automation::CAutomationServer server;
  ASSERT_TRUE(server.Start(path, why)) << CStringA(why).GetString();
  struct stat st {};
  ASSERT_EQ(0, ::lstat(path.c_str(), &st));
  EXPECT_EQ(0600u, st.st_mode & 0777);

  const std::string env = "XDG_RUNTIME_DIR=" + runtime.string() + " ";
  struct Case {
    const char* text;
    int rc;
    const char* out;
  };
  const Case cases[] = {
      {"Echo:Grüße an alle", 0, "Grüße an alle\n"},
      {"Echo:", 0, "\n"},
      {"Unbekannt", 3, ""},
      {"", 3, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(c.rc, RunPumping(env + DESKAPP_EXE + " --invoke '" + c.text + "' 2>/dev/null", out)) << c.text;
    EXPECT_EQ(c.out, out) << c.text;
  }
  // A query and a command on the project, through the automation object.
  for (const Case& c : {Case{"Projekt?", 0, "Haus Ost\n"}, Case{"Projekt=Haus West", 0, "umbenannt\n"},
                        Case{"Projekt?", 0, "Haus West\n"}}) {
    std::string out;
    EXPECT_EQ(c.rc, RunPumping(env + DESKAPP_EXE + " --invoke '" + c.text + "' 2>/dev/null", out)) << c.text;
    EXPECT_EQ(c.out, out) << c.text;
  }
  EXPECT_EQ(CString(L"Haus West"), project.GetBuildingRoot().GetName());

  // Bad clients, each answered on a thread while this one delivers.
  struct Bad {
    std::string bytes;
    bool closeEarly;
    const char* answer;
  };
  const Bad bads[] = {
      {std::string(automation::kMaxCommandBytes + 10, 'x'), false, "!the command is too long"},
      {"Echo:ohne Ende", false, "!the command is not ended"},
      {std::string("Echo:\xE4\0", 7), false, "!the command is not UTF-8"},
      {"Echo:", true, ""},
  };
  for (const Bad& b : bads) {
    std::string answer;
    std::atomic<bool> done{false};
    std::thread t([&] {
      answer = RawClient(path, b.bytes, b.closeEarly);
      done = true;
    });
    while (!done) AfxPumpWaitingMessages();
    t.join();
    if (!b.closeEarly) {
      EXPECT_EQ(b.answer, answer);
    }
  }
  // A peer of another user gets nothing (the check of its user id).
  server.allowedUser = ::getuid() + 1;
  EXPECT_EQ("", RawClient(path, std::string("Echo:x\0", 7)));
  server.allowedUser = ::getuid();
  std::string out;
  EXPECT_EQ(0, RunPumping(env + DESKAPP_EXE + " --invoke 'Echo:noch da' 2>/dev/null", out));
  EXPECT_EQ("noch da\n", out);
  EXPECT_GE(server.refused.load(), 4);

  // Where this test may take another user id, that user cannot even reach the socket.
  if (::geteuid() == 0) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      ::_exit(RawClient(path, std::string("Echo:x\0", 7)) == "(no connection)" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  server.Stop();
  EXPECT_FALSE(fs::exists(path));
  project.RemoveModuleAt(project.GetModuleCount() - 1);
}

// The automation object: its interfaces and dispatch id, the checks of its
// arguments, the Alt key it presses and releases around bringing the program
// to the front, a handled and an unhandled text, and no main window.
TEST_F(AutomationTest, AutomationObject) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  CProjekt& project = s.app.Document()->Project();
  EchoModule echo;
  project.RegisterModule(&echo);
  auto* object = static_cast<CComClass*>(RUNTIME_CLASS(CComClass)->CreateObject());
  IVexaroOT* ot = nullptr;
  ASSERT_EQ(S_OK, object->ExternalQueryInterface(&IID_IVexaroOT, reinterpret_cast<void**>(&ot)));
  object->ExternalRelease();
  void* other = nullptr;
  ASSERT_EQ(S_OK, ot->QueryInterface(IID_IDispatch, &other));
  static_cast<IDispatch*>(other)->Release();
  OLECHAR name[] = L"InvokeOT";
  LPOLESTR names[] = {name};
  DISPID id = 0;
  ASSERT_EQ(S_OK, ot->GetIDsOfNames(IID_NULL, names, 1, 0, &id));
  EXPECT_EQ(1, id);

  BSTR text = SysAllocString(L"Echo:Hallo");
  BSTR answer = SysAllocString(L"alt");
  VARIANT args[2];
  args[1].vt = VT_BSTR;
  args[1].bstrVal = text;
  args[0].vt = VT_BSTR | VT_BYREF;
  args[0].pbstrVal = &answer;
  DISPPARAMS two{args, nullptr, 2, 0};
  DISPPARAMS one{args + 1, nullptr, 1, 0};
  EXPECT_EQ(DISP_E_BADPARAMCOUNT, ot->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &one, nullptr, nullptr, nullptr));
  args[1].vt = VT_I4;
  EXPECT_EQ(DISP_E_TYPEMISMATCH, ot->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &two, nullptr, nullptr, nullptr));
  EXPECT_STREQ(L"alt", answer);
  args[1].vt = VT_BSTR;

  // The user holds Alt: nothing pressed, and the last release lets it go.
  for (bool held : {false, true}) {
    AfxSetKeyState(VK_MENU, held);
    EXPECT_EQ(S_OK, ot->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &two, nullptr, nullptr, nullptr)) << held;
    EXPECT_STREQ(L"Hallo", answer);
    EXPECT_GE(::GetKeyState(VK_MENU), 0) << held;
  }
  // A text no module takes: S_FALSE, and an empty result in place of the old one.
  BSTR unknown = SysAllocString(L"Unbekannt");
  EXPECT_EQ(S_FALSE, ot->InvokeOT(unknown, &answer));
  EXPECT_EQ(0u, SysStringLen(answer));
  // Without a main window nothing runs and the result stays.
  AfxSetSysString(&answer, L"bleibt");
  CWinThread* thread = AfxGetThread();
  CWnd* threadMain = thread ? thread->m_pMainWnd : nullptr;
  CWnd* appMain = AfxGetApp()->m_pMainWnd;
  if (thread) thread->m_pMainWnd = nullptr;
  AfxGetApp()->m_pMainWnd = nullptr;
  CWnd* globalMain = AfxGetMainWnd();
  AfxSetMainWnd(nullptr);
  EXPECT_EQ(S_FALSE, ot->InvokeOT(text, &answer));
  AfxSetMainWnd(globalMain);
  if (thread) thread->m_pMainWnd = threadMain;
  AfxGetApp()->m_pMainWnd = appMain;
  EXPECT_STREQ(L"bleibt", answer);
  SysFreeString(unknown);
  SysFreeString(text);
  SysFreeString(answer);
  EXPECT_EQ(0u, ot->Release());
  project.RemoveModuleAt(project.GetModuleCount() - 1);
}

// The registry entries of the object: class, program identifier, interface
// and type library; a class identifier that is no GUID is refused with the
// reason; removing leaves none.
TEST_F(AutomationTest, RegistryEntries) {
  const CString clsid = L"7C1E5A30-4B7D-4E61-9B2A-3F0D8C6A1E21";
  CString why;
  EXPECT_FALSE(automation::RegisterServer(L"Test.App", L"42", L"/opt/vexaro/deskapp", why));
  EXPECT_GE(why.Find(L"not a GUID"), 0) << CStringA(why).GetString();
  ASSERT_TRUE(automation::RegisterServer(L"Test.App", clsid, L"/opt/vexaro/deskapp", why)) << CStringA(why).GetString();
  const auto value = [](const CString& key) {
    CRegKey k;
    if (k.Open(HKEY_CLASSES_ROOT, key, KEY_READ) != ERROR_SUCCESS) return CString(L"(none)");
    wchar_t buf[256] = {};
    ULONG chars = 256;
    return k.QueryStringValue(nullptr, buf, &chars) == ERROR_SUCCESS ? CString(buf) : CString(L"(no value)");
  };
  const CString cls = L"CLSID\\{" + clsid + L"}";
  EXPECT_EQ(CString(L"Test.App"), value(cls + L"\\ProgID"));
  EXPECT_EQ(CString(L"/opt/vexaro/deskapp"), value(cls + L"\\LocalServer32"));
  EXPECT_EQ(L"{" + clsid + L"}", value(L"Test.App\\CLSID"));
  EXPECT_EQ(AfxGuidToString(LIBID_VexaroOT), value(cls + L"\\TypeLib"));
  EXPECT_EQ(CString(L"VexaroOT"), value(L"TypeLib\\" + AfxGuidToString(LIBID_VexaroOT) + L"\\1.0"));
  EXPECT_EQ(CString(L"IVexaroOT"), value(L"Interface\\" + AfxGuidToString(IID_IVexaroOT)));
  ASSERT_TRUE(automation::UnregisterServer(L"Test.App", clsid, why));
  for (const CString& key : {cls, CString(L"Test.App"), L"TypeLib\\" + AfxGuidToString(LIBID_VexaroOT),
                             L"Interface\\" + AfxGuidToString(IID_IVexaroOT)})
    EXPECT_EQ(CString(L"(none)"), value(key)) << CStringA(key).GetString();
}

// The edition file names the server: its values are set at the start (a
// text with ':' kept whole), the server runs under that name, and at the end
// the values are what they were and the server is gone.
TEST_F(AutomationTest, EditionNamesTheServer) {
  const wchar_t* support = L"FTR_REMOTE_SUPPORT_FILENAME";
  CString v;
  const bool hadSupport = namedreg::GetNamedString(support, v);
  const CString oldSupport = v;
  namedreg::SetNamedString(kNames[0], nullptr);
  namedreg::SetNamedString(kNames[1], L"vorher");
  WriteFile(dir / "root" / "Edition.ppx",
            "Edition {\n  Name = \"VexaroBU\";\n  Version = \"VexaroOT\";\n  VersionNumber = \"21\";\n"
            "  Werte {\n    SFTR_COM_SERVER_NAME = \"Test.App\";\n    SFTR_COM_SERVER_CLSID = \"42\";\n"
            "    FTR_REMOTE_SUPPORT_FILENAME = \"https://hilfe.example/fern\";\n  }\n}\n");
  {
    StartedApp started;
    ASSERT_TRUE(started.started);
    EXPECT_EQ(CString(L"Test.App"), namedreg::GetNamedString(kNames[0], L""));
    EXPECT_EQ(CString(L"https://hilfe.example/fern"), namedreg::GetNamedString(support, L""));
    ASSERT_NE(nullptr, automation::ProgramServer());
    EXPECT_EQ((runtime / "vexaro-ot" / "Test.App-42.sock").string(), automation::ProgramServer()->Path());
    // Its class identifier is no GUID: the registry entries are not made, and the log says why.
    const auto& lines = CDeskLog::Lines();
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(),
                                     CString(L"Automatisierung: the class identifier \"42\" is not a GUID")));
  }
  EXPECT_EQ(nullptr, automation::ProgramServer());
  EXPECT_FALSE(namedreg::GetNamedString(kNames[0], v));
  EXPECT_EQ(CString(L"vorher"), namedreg::GetNamedString(kNames[1], L""));
  EXPECT_EQ(hadSupport, namedreg::GetNamedString(support, v));
  // A batch run that ends by itself takes no clients.
  {
    CVexaroHTApp batch;
    batch.m_withModules = false;
    batch.m_watchAnnouncements = false;
    batch.m_serveClients = false;
    ASSERT_TRUE(batch.InitInstance());
    EXPECT_EQ(nullptr, automation::ProgramServer());
    batch.ExitInstance();
  }
  namedreg::SetNamedString(support, hadSupport ? oldSupport.GetString() : nullptr);
}

// `deskapp --serve` serves until SIGTERM; --invoke with a text no module
// takes gets the "not handled" answer with an empty text.
TEST_F(AutomationTest, ServingProgram) {
  const pid_t server = ::fork();
  if (server == 0) {
    ::setenv("VX_REGISTRY_FILE", (dir / "serve.vxreg").c_str(), 1);
    ::setenv("VX_INSTALL_ROOT", DESKAPP_INSTALL_ROOT, 1);
    const std::string log = (dir / "serve.out").string();
    if (!std::freopen(log.c_str(), "w", stdout)) ::_exit(9);
    ::execl(DESKAPP_EXE, DESKAPP_EXE, "--serve", static_cast<char*>(nullptr));
    ::_exit(9);
  }
  const fs::path socket = runtime / "vexaro-ot" /
                          (CStringA(automation::kDefaultServerName).GetString() + std::string("-") +
                           CStringA(automation::kDefaultServerClsid).GetString() + ".sock");
  for (int i = 0; i < 600 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(fs::exists(socket)) << ReadFile(dir / "serve.out");
  struct stat st {};
  ASSERT_EQ(0, ::lstat(socket.parent_path().c_str(), &st));
  EXPECT_EQ(0700u, st.st_mode & 0777);
  ASSERT_EQ(0, ::lstat(socket.c_str(), &st));
  EXPECT_EQ(0600u, st.st_mode & 0777);
  std::string out;
  FILE* p = ::popen(
      (std::string("XDG_RUNTIME_DIR=") + runtime.string() + " " + DESKAPP_EXE + " --invoke 'Rodevuze starten' 2>&1")
          .c_str(),
      "r");
  ASSERT_NE(nullptr, p);
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = ::pclose(p);
  EXPECT_EQ(3, WEXITSTATUS(status)) << out;
  EXPECT_EQ("deskapp: not handled\n", out);
  ::kill(server, SIGTERM);
  int served = 0;
  ::waitpid(server, &served, 0);
  EXPECT_TRUE(WIFEXITED(served) && WEXITSTATUS(served) == 0) << ReadFile(dir / "serve.out");
  EXPECT_FALSE(fs::exists(socket));
}

// A client that trickles a byte every half second and eight that send
// nothing hold no other client up: the second client is answered at once,
// each of the others is dropped at its deadline of 5 s from its accept.
TEST_F(AutomationTest, TricklingAndIdleClientsHoldNoOtherOne) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  EchoModule echo;
  s.app.Document()->Project().RegisterModule(&echo);
  DefaultNames();
  CString why;
  const std::string path = automation::SocketPath(why);
  automation::CAutomationServer server;
  ASSERT_TRUE(server.Start(path, why)) << CStringA(why).GetString();
  using Clock = std::chrono::steady_clock;
  auto connectTo = [&] {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
    EXPECT_EQ(0, ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a));
    return fd;
  };
  // Seconds until the server closes the connection (at most 10).
  auto secondsUntilClosed = [](int fd, bool trickle, Clock::time_point from) {
    while (Clock::now() - from < std::chrono::seconds(10)) {
      if (trickle) (void)!::send(fd, "E", 1, MSG_NOSIGNAL);
      pollfd p{fd, POLLIN, 0};
      char c;
      if (::poll(&p, 1, 500) > 0 && ::recv(fd, &c, 1, 0) <= 0) break;
    }
    return std::chrono::duration<double>(Clock::now() - from).count();
  };
  const Clock::time_point start = Clock::now();
  const int trickler = connectTo();
  std::vector<int> idle;
  for (int i = 0; i < 8; ++i) idle.push_back(connectTo());
  double trickled = 0;
  std::vector<double> idled(idle.size());
  std::thread slow([&] {
    trickled = secondsUntilClosed(trickler, true, start);
    for (size_t i = 0; i < idle.size(); ++i) idled[i] = secondsUntilClosed(idle[i], false, start);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::string answer;
  double answered = 0;
  std::atomic<bool> done{false};
  std::thread second([&] {
    answer = RawClient(path, std::string("Echo:sofort\0", 12));
    answered = std::chrono::duration<double>(Clock::now() - start).count();
    done = true;
  });
  while (!done) AfxPumpWaitingMessages();
  second.join();
  slow.join();
  EXPECT_EQ("1sofort", answer);
  EXPECT_LT(answered, 6.0);
  EXPECT_GE(trickled, 4.5);
  EXPECT_LT(trickled, 6.5);
  for (double t : idled) EXPECT_LT(t, 6.5);
  ::close(trickler);
  for (int fd : idle) ::close(fd);
  s.app.Document()->Project().RemoveModuleAt(s.app.Document()->Project().GetModuleCount() - 1);
}

}  // namespace
}  // namespace desktest
