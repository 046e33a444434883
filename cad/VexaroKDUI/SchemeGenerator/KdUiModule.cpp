// The plug-in's module object: the host module objects by net type.
#include "VexaroKDUI/KdUiModule.h"

CKdUiModule* CKdUiModule::GetImplPtr() {
  static CKdUiModule module;
  return &module;
}

int CKdUiModule::SetHostModule(COrNetModuleExports* host, SG::ENetType net) {
  if (net >= 0 && net < 4) m_hosts[net] = host;
  return net;
}

COrNetModuleExports* CKdUiModule::GetHostModule(SG::ENetType net) const {
  return net >= 0 && net < 4 ? m_hosts[net] : nullptr;
}
