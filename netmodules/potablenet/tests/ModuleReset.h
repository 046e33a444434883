// The drinking-water module's globals put back as a fresh process would find
// them. Free of the test framework, so that the module's tests and the
// pipeline fuzz harness share it.
#pragma once

#include "corebase/InstallRoot.h"
#include "netframework/vxNetTecManager.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/PotableModule.h"
#include "vdiparts/ArmaturContainer.h"

inline void ResetModuleForTest() {
  ReleaseModuleData();
  SetTecManager(nullptr);  // its folders are those of the root it was made in
  // The catalogue of valves the module reads once per installation root, whatever a test did to it.
  TwArmaturContainer::instance().loadKatalog(vxInstall::GetInstallRoot() + L"Support\\Armaturen\\");
  GetModuleProfile() = ModuleProfile();
  C1988Config::setDefaultCatalogue(CatalogueRecord{L"Benutzerdefiniert", L"USER", L"RN_USER"});
}
