// Application messages of the host: what it sends to a plug-in's
// acrxEntryPoint, the plug-in's answer, the service base of application
// objects, the host's release and its command-line text output.
#pragma once

#include "arx/rx.h"

namespace AcRx {
enum AppMsgCode {
  kNullMsg = 0,
  kInitAppMsg = 1,    // the application was loaded
  kUnloadAppMsg = 2,  // the application is being unloaded
  kLoadDwgMsg = 3,    // a drawing was opened or created
  kUnloadDwgMsg = 4,  // a drawing is being closed
  kInvkSubrMsg = 5,   // a function of the application is called
  kCfgMsg = 6,
  kEndMsg = 7,
  kQuitMsg = 8,
  kSaveMsg = 9,  // a drawing is being saved
  kDependencyMsg = 10,
  kNoDependencyMsg = 11,
  kOleUnloadAppMsg = 12,
  kPreQuitMsg = 13,
  kInitDialogMsg = 14,
  kEndDialogMsg = 15,
  kSuspendMsg = 16,
};

enum AppRetCode { kRetOK = 0, kRetError = 3 };
}  // namespace AcRx

// Entry point of a plug-in, exported under the name "acrxEntryPoint".
using AcRxEntryPointFunc = AcRx::AppRetCode (*)(AcRx::AppMsgCode msg, void* packet);
// The plug-in's interface version, exported as "acrxGetApiVersion".
using AcRxGetApiVersionFunc = int (*)();
// The interface version of this host's plug-ins.
constexpr int kAcRxApiVersion = 19;

// Base of the services that an application offers to others.
class AcRxService : public AcRxObject {
 public:
  ARX_DECLARE_CLASS(AcRxService)
  ~AcRxService() override = default;
};

// Major release number of the running host (19 unless the host sets it).
int acrxHostReleaseMajor();
void acrxSetHostReleaseMajor(int release);

// The host's command-line output. The format follows the host's convention:
// "%s" takes a wide text, "%S" a narrow one. The text goes to the sink that
// the host installed, else to the standard output.
int acutPrintf(const wchar_t* format, ...);
using AcutTextSink = void (*)(const wchar_t* text);
void acutSetTextSink(AcutTextSink sink);
