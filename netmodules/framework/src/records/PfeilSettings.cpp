// The marker-arrow settings in the drawing variables PFEILGROESSE,
// PFEILDELAY and SHOWANDZOOM (module number, save kind 1).
#include "netframework/PfeilSettings.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/NetModule.h"

namespace {
CADWrapper::enModuletype ModuleType() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }
}  // namespace

void CPfeilSettings::LoadFromDrawing() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  cad->getIntVariable(ModuleType(), L"PFEILGROESSE", m_size, 1);
  cad->getIntVariable(ModuleType(), L"PFEILDELAY", m_delay, 1);
  cad->getIntVariable(ModuleType(), L"SHOWANDZOOM", m_showAndZoom, 1);
}

void CPfeilSettings::SaveToDrawing() const {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  cad->storeIntVariable(ModuleType(), L"PFEILGROESSE", m_size, 1);
  cad->storeIntVariable(ModuleType(), L"PFEILDELAY", m_delay, 1);
  cad->storeIntVariable(ModuleType(), L"SHOWANDZOOM", m_showAndZoom, 1);
}

void CPfeilSettings::ShowAt(const vxBasePoint3d& point, double size, int flag) {
  if (CADWrapper* cad = CadInterface::Get()) cad->showLocation(point, this, size, flag);
}

CPfeilSettings& GetPfeilSettings() {
  static CPfeilSettings settings;
  static const bool loaded = (settings.LoadFromDrawing(), true);
  (void)loaded;
  return settings;
}
