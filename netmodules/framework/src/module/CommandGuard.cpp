// The shared parts of the modules' command entries.

#include "netframework/CommandGuard.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

// Reads a module's request variable through the CAD interface and resets it to 0, so a request is
// consumed once; a failed read means no request.
bool TakeRecaptureRequest(int module, const wchar_t* name) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return false;
  const auto kind = static_cast<CADWrapper::enModuletype>(module);
  int value = 0;
  if (!cad->getIntVariable(kind, name, value, 3) || value == 0) return false;
  cad->setIntVariable(kind, name, 0, 3);
  return true;
}
