// A network module in the CAD host for one job of the runner: a fresh installation root in the
// output folder, the host with the module loaded by its system name and the CAD bridge, the
// drawing open; the module is reached by its C entries only.
#pragma once

#include <afx/library.h>
#include <afx/string.h>

namespace vxbatch {

// The host, the module and the drawing of one job: the drawing and the host go on every way out.
class ModuleSession {
 public:
  // `doc` the drawing's name in the host, `library` the module's file name.
  ModuleSession(const wchar_t* doc, const wchar_t* library) : m_doc(doc), m_library(library) {}
  ModuleSession(const ModuleSession&) = delete;
  ModuleSession& operator=(const ModuleSession&) = delete;
  ~ModuleSession();

  // Starts the host, loads the module (`modulePath` its system name) and the CAD bridge and opens
  // the drawing; the reason when one of them fails, else empty. `what` names the module.
  CString open(const wchar_t* modulePath, const CString& drawing, const wchar_t* what);

  // Saves the drawing under its own name (".dxf" added when it has another) into the folder and
  // says so; the reason when it cannot be saved, else empty. `path` (when given) takes the file.
  CString save(const CString& folder, const CString& drawing, CString* path = nullptr);

  // An entry of the module by its C name; null when it has none.
  template <class F>
  F entry(const char* name) const {
    HMODULE module = ::GetModuleHandle(m_library);
    return module ? reinterpret_cast<F>(::GetProcAddress(module, name)) : nullptr;
  }

 private:
  const wchar_t* m_doc;
  const wchar_t* m_library;
  bool m_opened = false;
};

// Runs the module's capture entry (output folder, four counts: reports, errors, installations,
// sections) with the runner's step lines as its log and says what it found; its answer (1
// captured, 0 not, -1 files not written). `listing` names the listing file in the last line.
using CaptureEntry = int (*)(const wchar_t*, int*);
int RunCaptureEntry(CaptureEntry capture, const CString& folder, int counts[4], const wchar_t* listing);

// A fresh copy of the installation root in the folder ("Installation"), made the current root; the
// reason when the root lacks `tecFile` ("the installation root … has no <what> technical data") or
// cannot be copied, else empty.
CString UseFreshInstallation(const CString& folder, const wchar_t* tecFile, const wchar_t* what);

}  // namespace vxbatch
