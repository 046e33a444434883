// PipeTab's translation module, made on first use.
#include "PipeTab/PipeTabExport.h"

#include <afx/module.h>
#include <corebase/Translation.h>

CTranslationModule* PipeTabTranslationModule() {
  static CTranslationModule* s_module =
      CTranslationManager::GetInstance().AddModule(AfxGetStaticModuleState()->m_hCurrentInstanceHandle);
  return s_module;
}
