// The display text of a technical-data record, as every module's components show it.
#pragma once

#include <afx/string.h>
#include <corebase/Translation.h>

#include "netframework/NetModule.h"
#include "netframework/vxNetTecManager.h"

// The record's "#BEZ" row (translated as a data text already), else its designation as a data
// text of the module's translations; empty for null.
inline CString TecDataDisplayText(const vxNetTecData* tecData) {
  if (!tecData) return CString();
  if (const vxTecRow* row = tecData->findRow(L"#BEZ")) return row->getValue();
  const CString text = tecData->getBezeichnung();
  return text.IsEmpty() ? text : CTranslationManager::GetInstance().GetDataText(text, GetModuleTranslationModule());
}
