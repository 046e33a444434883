// The discharge point's consumer-set articles: edited in the pipe system's article dialog and kept
// as the component's article strings.
#include <matdb/ArtikelSet.h>
#include <netframework/ArtikelSetStrings.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxNetTecManager.h>

#include "drainnet/AwMaterial.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/Verbraucher.h"

INT_PTR Verbraucher::showConnectionDialog(CWnd*) {
  CArtikelSet set;
  LoadArtikelSetFromStrings(m_articleTexts, set);
  if (C12056Config* config = GetAwConfig(); config && config->netState > 2) config->netState = 2;
  CRodeVuzeSystem* system = AwMaterialSystem(*this);
  if (!system) {
    ShowModuleMessageBox(TranslateModuleText(L"Kein Rohrsystem gefunden !"), MB_ICONINFORMATION);
    return 2;
  }
  if (!m_tecData) return 2;
  const vxTecRow* row = m_tecData->findRow(L"#STD");
  CString key = row ? row->getValue() : CString();
  if (key.IsEmpty()) {
    CString text = TranslateModuleText(L"Keine Materialdefinition zu diesem Einrichtungsgegenstand gefunden !");
    vxNetBauteil* neighbour = nullptr;
    if (getConnectedBauteil(0, neighbour) && neighbour)
      text += L"\n(" + TranslateModuleText(L"für Rohrsystem") + L" " + neighbour->getDisplayName() + L")";
    ShowModuleMessageBox(text, MB_ICONINFORMATION);
    return 2;
  }
  int mounting = m_setIndex > 0 ? m_setIndex : 0;
  if (set.IsEmpty()) {
    // Loading no strings marked the set as reset; the consumer set filled in is the component's own.
    system->GetVerbraucherSet(&set, nullptr, nullptr, key, mounting, 0, 0, false);
    if (!set.IsEmpty()) set.m_bZurueckgesetzt = false;
  }
  if (system->EditBauteilMaterial(&set, nullptr, key, mounting, 0, 0, 0, 0) != IDOK) return 2;
  m_articleTexts.RemoveAll();
  if (!set.m_bZurueckgesetzt) SaveArtikelSetToStrings(set, m_articleTexts);
  m_setIndex = mounting;
  return 1;
}
