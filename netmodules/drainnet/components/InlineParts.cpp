// Helpers of the in-line and end components.
#include "drainnet/InlineParts.h"

#include <cwctype>

#include <PipeTab/DimTab.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netframework/TecArmatur.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxNetTecManager.h>

#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"

CString AwTr(const wchar_t* text) { return TranslateModuleText(text); }

// Maps only a to z and the three umlauts, independent of the locale and without changing the
// length. Other characters stay: "süß" becomes "SÜß".
CString AwUpperText(const CString& text) {
  CString upper = text;
  for (int i = 0; i < upper.GetLength(); ++i) {
    const wchar_t c = upper[i];
    wchar_t u = c;
    if (c >= L'a' && c <= L'z')
      u = static_cast<wchar_t>(c - L'a' + L'A');
    else if (c == L'ä')
      u = L'Ä';
    else if (c == L'ö')
      u = L'Ö';
    else if (c == L'ü')
      u = L'Ü';
    if (u != c) upper.SetAt(i, u);
  }
  return upper;
}

// Texts the component already has are kept; the record fills only empty ones, with USER standing
// in for a missing key. The variants are given the resulting texts before checkData runs on them.
void TakeAwTecTexts(vxNetBauteil& component, const vxNetTecData& tecData, CTecArmatur& variants) {
  if (component.getDataSetName().IsEmpty()) component.setDataSetName(GetAwTecDataText(&tecData));
  if (component.getMmdFileName().IsEmpty())
    component.setMmdFileName(tecData.getMmtKey().IsEmpty() ? CString(L"USER") : tecData.getMmtKey());
  variants.m_sMmdKuerzel = component.getMmdFileName();
  variants.m_sHersteller = component.getDataSetName();
  variants.checkData(false);
}

vxNetBauteil* FirstSectionPipe(const vxNetTeilstrecke* section) {
  if (!section) return nullptr;
  for (INT_PTR i = 0; i < section->getBauteilCount(); ++i)
    if (vxNetBauteil* c = section->getBauteilAt(i); c && c->getTypeCode() == AW_ROHR) return c;
  return nullptr;
}

vxNetBauteil* LastSectionPipe(const vxNetTeilstrecke* section) {
  if (!section) return nullptr;
  for (INT_PTR i = section->getBauteilCount() - 1; i >= 0; --i)
    if (vxNetBauteil* c = section->getBauteilAt(i); c && c->getTypeCode() == AW_ROHR) return c;
  return nullptr;
}

// With a pipe record the pipe's size is taken, and without any pipe the section's own. A pipe that
// has no record leaves the component's size unchanged. Without a section 0 is returned and nothing
// is touched.
int16_t AssignSectionPipeDimension(vxNetBauteil& component) {
  vxNetTeilstrecke* section = component.getTeilstrecke();
  if (!section) return 0;
  CTsDaten& own = component.getTsDaten();
  vxNetBauteil* pipe = FirstSectionPipe(section);
  const SDim* record = pipe ? pipe->getConnectionDimension(nullptr) : nullptr;
  if (record)
    own.setDimension(record->DN, record->di);
  else if (!pipe)
    own.setDimension(section->getTsDaten().dn, section->getTsDaten().innerDiameter);
  component.setShownDN(own.dn);
  return own.dn;
}

void SetAwConnectionSizeTexts(vxNetBauteil& component, int dn) {
  CString text;
  text.Format(L"DN %d", dn);
  for (int i = 0; i < component.getAnschlussCount(); ++i)
    if (vxNetAnschluss* a = component.getAnschlussAt(i)) a->text = text;
}

// Returns the catalogue used: the type's own, or the given one if that is empty. It must be
// selected before the order number is looked up. If no article is found the set stays unchanged
// and the connections show the plain DN.
CString TakeAwVariantArticle(vxNetBauteil& component, const CTecArmatur& type, const CArmatur& variant,
                             const CString& catalogue, int dn, CArtikelSet& set) {
  const CString own = type.m_sMmdKuerzel.IsEmpty() ? catalogue : type.m_sMmdKuerzel;
  MATHANDLE article = 0;
  if (matdbSelectCatalog(own) == MATDB_OK && matdbFindArticle(variant.m_sBestellnummer, article) == MATDB_OK &&
      article) {
    // Connection 0 takes the first text and all others the second, so three connections get texts
    // 1, 2 and 2.
    for (int i = 0; i < component.getAnschlussCount(); ++i)
      if (vxNetAnschluss* a = component.getAnschlussAt(i))
        a->text = i == 0 ? variant.m_sAnschluss1 : variant.m_sAnschluss2;
    set.Add(1.0f, article, 0);
  } else {
    SetAwConnectionSizeTexts(component, dn);
  }
  return own;
}
