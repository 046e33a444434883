// The article-set dialog in its component mode on one component's set,
// opened from the pipe-system cache.
#include <matdb/ArtikelSet.h>
#include <netcommon/SetArtDlg.h>

#include "netframework/NetModule.h"
#include "netframework/RodeVuzeSystem.h"

// Fills the article-set dialog from the pipe system and the caller's arguments, runs it modally
// and returns its result code. Consumer and mounting kind are copied back only on IDOK; after any
// other result the caller's values stay as they were.
int CRodeVuzeSystem::EditBauteilMaterial(CArtikelSet* target, void* /*ignored*/, CString& consumer, int& mountingKind,
                                         int connectionKind, int variant, int lock, int family) {
  CModuleResourceScope scope;
  std::unique_ptr<CSetArtDlg> dlg = CSetArtDlg::CreateFrameworkForm();
  dlg->m_strKatalog = m_strName;
  dlg->m_strCaption = L"Materialien am Bauteil editieren";
  dlg->m_pTarget = target;
  dlg->m_hSystem = m_hSystem;
  dlg->m_strConsumer = consumer;
  dlg->m_nMounting = dlg->m_nPresetMounting = mountingKind;
  dlg->m_nConnection = dlg->m_nPresetConnection = connectionKind;
  // The two flags exclude each other; a variant other than 1 or 2 clears both.
  dlg->m_nVariante1 = variant == 1;
  dlg->m_nVariante2 = variant == 2;
  dlg->m_nLock = lock;
  dlg->m_nFamily = family;
  const INT_PTR result = dlg->DoModal();
  if (result == IDOK) {
    consumer = dlg->m_strConsumer;
    mountingKind = dlg->m_nMounting;
  }
  return int(result);
}
