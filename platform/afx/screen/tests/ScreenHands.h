// The person at a virtual display for tests of the screen driver in the
// program's own process: a script on another thread, with the UI thread's
// answers to "where is it".
#pragma once

#include <afx/ui/screen.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "XDisplay.h"
#include "native.h"

namespace xtest {

// Asks done every 20 ms until it answers true or ms have passed (at least once); whether it
// answered true.
inline bool WaitUntil(const std::function<bool()>& done, int ms = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// On the UI thread once its loop has ended: delivers what other threads post until done
// answers true, woken as each call is posted. The thread that ends the wait sets what done
// reads in a call run here (afxui::RunOnUiThread), so its wake-up cannot be missed.
inline void PumpPostedUntil(const std::function<bool()>& done) {
  while (!done()) {
    AfxPumpWaitingMessages();
    if (!done()) afxui::WaitForPosted(1000);
  }
}

class Hands {
 public:
  Hands(CScreenDriver& driver, VirtualDisplay& display) : m_driver(driver), m_display(display) {}
  ~Hands() {
    if (m_thread.joinable()) m_thread.join();
  }
  void Start(std::function<void(Hands&)> script) {
    m_thread = std::thread([this, script] {
      script(*this);
      // The program must have stopped waiting for the user by now; what
      // still waits is ended, and the test fails.
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!m_released && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (!m_released) {
        m_stuck = true;
        OnUi([] {
          for (afxui::Window* w : afxui::TopLevelWindows()) {
            if (w->cls == L"VxPopupList" && w->perm)
              w->perm->DestroyWindow();
            else if (w->perm && w->perm->ContinueModal())
              w->perm->EndModalLoop(-2);
          }
        });
      }
      m_finished = true;
    });
  }
  // Keeps the UI thread pumping until the script is done (bounded), then
  // joins it.
  void Finish() {
    m_released = true;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!m_finished && std::chrono::steady_clock::now() < end) m_driver.Pump(10);
    EXPECT_TRUE(m_finished) << "the script did not end";
    EXPECT_FALSE(m_stuck) << "the program still waited for the user after the script";
    if (m_thread.joinable()) m_thread.join();
  }
  // Runs fn on the UI thread (which pumps while the program waits).
  void OnUi(const std::function<void()>& fn) { afxui::RunOnUiThread(fn); }
  // WaitUntil with done asked on the UI thread.
  bool WaitUntil(const std::function<bool()>& done, int ms = 10000) {
    return xtest::WaitUntil(
        [&] {
          bool ok = false;
          OnUi([&] { ok = done(); });
          return ok;
        },
        ms);
  }
  // The shown top-level window with this caption (or window class), once
  // it is on the display and painted; null after ms.
  HWND WaitForWindow(const CString& caption, const CString& cls = CString(), int ms = 15000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      HWND found = nullptr;
      OnUi([&] {
        for (afxui::Window* w : afxui::TopLevelWindows())
          if ((w->style & WS_VISIBLE) && (cls.IsEmpty() ? w->text == caption : w->cls == cls) &&
              m_driver.NativeWindow(w->hwnd))
            found = w->hwnd;
      });
      if (found) {
        OnUi([] {});  // one more round: the window is painted and flushed
        // A window of its own (not a popup list) has the keyboard before
        // the hands type, as a person waits for it.
        if (cls.IsEmpty()) {
          const std::string xid = std::to_string(Native(found));
          for (int i = 0; i < 100 && m_display.Ask({"getwindowfocus"}) != xid; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return found;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return nullptr;
  }
  // The centre of a control of a window, in screen coordinates.
  CPoint Centre(HWND hWnd, int nID) {
    CPoint p(-1, -1);
    OnUi([&] {
      HWND h = afxui::FindControl(hWnd, nID);
      CRect r;
      if (h && ::GetWindowRect(h, &r)) p = r.CenterPoint();
    });
    return p;
  }
  bool ClickOn(HWND hWnd, int nID, int dx = 0, int dy = 0) {
    CPoint p = Centre(hWnd, nID);
    if (p.x < 0) return false;
    const bool ok = m_display.Click(p.x + dx, p.y + dy);
    Settle();
    return ok;
  }
  bool ClickAt(CPoint p) {
    const bool ok = m_display.Click(p.x, p.y);
    Settle();
    return ok;
  }
  bool Key(const std::string& keys) {
    const bool ok = m_display.Key(keys);
    Settle();
    return ok;
  }
  // xdotool with these arguments ("mousemove", "click" ...).
  bool Do(const std::vector<std::string>& args) {
    const bool ok = m_display.Do(args);
    Settle();
    return ok;
  }
  bool Type(const std::string& text) {
    const bool ok = m_display.Type(text);
    Settle();
    return ok;
  }
  // Two rounds of the UI thread: what the display sent has been handled.
  void Settle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    OnUi([] {});
    OnUi([] {});
  }
  unsigned long Native(HWND h) {
    unsigned long xid = 0;
    OnUi([&] { xid = m_driver.NativeWindow(h); });
    return xid;
  }

 private:
  CScreenDriver& m_driver;
  VirtualDisplay& m_display;
  std::thread m_thread;
  std::atomic<bool> m_finished{false};
  std::atomic<bool> m_released{false};
  std::atomic<bool> m_stuck{false};
};

}  // namespace xtest
