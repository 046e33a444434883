// The bill-of-material articles of the drains: the gully and roof drain and the siphonic roof
// drain take their product article from their catalogue, the article of their product text, and
// join their pipe through the further pipe systems of the catalogue, the connected pipe's system,
// the connection pieces (siphonic drain) and the catalogue's transitions. The siphonic drain's
// product article also gives its connection kinds when its medium is set.
#include <vector>

#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netframework/BomArticles.h>
#include <netframework/RodeVuzeSystem.h>

#include "drainnet/AwAblauf.h"
#include "drainnet/AwDruckablauf.h"
#include "drainnet/AwMaterial.h"
#include "drainnet/AwPipeSystem.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

vxNetBauteil* DrainAt(const vxNetBauteil& c, int i) {
  vxNetBauteil* other = nullptr;
  return c.getConnectedBauteil(i, other) ? other : nullptr;
}

// The product article of the data-set number in the current catalogue; the data-set name becomes
// its manufacturer. Its set (with the catalogue's set groups) gives the connection kinds; without
// one connection 0 is named by its size.
MATHANDLE TakeProductArticle(vxNetBauteil& drain, const CString& catalogue, int connectionDn, CArtikelSet& set) {
  const CString number = drain.getDataSetNumber();
  const MATHANDLE article = number.IsEmpty() ? 0 : matdbGetKeyHandle(number);
  if (!article) {
    if (vxNetAnschluss* c0 = drain.getAnschlussAt(0)) c0->text.Format(L"DN %d", connectionDn);
    return 0;
  }
  const ArticleTexts texts = ReadArticle(article);
  if (!texts.manufacturer.IsEmpty()) drain.setDataSetName(texts.manufacturer);
  CArtikelSet grouped;
  grouped.Add(1.0f, article, 0);
  ApplyDin1986ArtikelSetGruppen(catalogue, grouped);
  POSITION head = grouped.GetHeadPosition();
  if (const CArtikelSetItem* first = head ? grouped.GetNext(head) : nullptr)
    AssignAnschlussTypen(first->m_hArtikel, drain, catalogue);
  set.Add(1.0f, article, 0);
  return article;
}

// The article that the product text names, once, as a line of its own.
void AddProductTextArticle(vxNetBauteil& drain, const CString& catalogue, const CString& productText) {
  if (productText.IsEmpty() || productText == L"0") return;
  if (const MATHANDLE article = matdbGetKeyHandle(productText)) {
    CArtikelSet set;
    set.Add(1.0f, article, 0);
    AddAwArtikelSet(catalogue, set, drain.getStueckliste(), 1.0);
  }
}

// The reducers of a pipe system for the two materials, with the flag, then the other way.
bool DrainReducers(CRodeVuzeSystem* system, CArtikelSet& set, MATHANDLE own, MATHANDLE other, bool eccentric) {
  return system && (system->AddReduzierungen(&set, own, other, 0, eccentric) ||
                    system->AddReduzierungen(&set, own, other, 0, !eccentric));
}

// The further pipe systems of the catalogue ("<catalogue>.DIN1986.Systeme"), in list order.
bool ReducersOfCatalogueSystems(const CString& catalogue, CArtikelSet& set, MATHANDLE own, MATHANDLE other,
                                bool eccentric) {
  std::vector<MATHANDLE> systems;
  if (catalogue.IsEmpty() || !GetRohrsystemListe(catalogue, L"DIN1986", systems)) return false;
  for (const MATHANDLE handle : systems)
    if (DrainReducers(GetRodeVuzeSystem(handle, L"DIN1986"), set, own, other, eccentric)) return true;
  return false;
}

// The connected pipe's own system, its catalogue made current.
bool ReducersOfConnectedPipe(const AwAblaufEx& drain, CArtikelSet& set, MATHANDLE own, MATHANDLE other,
                             bool eccentric) {
  CRodeVuzeSystem* system = drain.getConnectionPipeSystem();
  if (!system || !system->GetSystem()) return false;
  const MATCATALOG catalogue = matdbGetHandleCatalog(system->GetSystem());
  if (catalogue && matdbActivateCatalog(catalogue) != MATDB_OK) return false;
  return DrainReducers(system, set, own, other, eccentric);
}

// No joints when the pipe at connection 0 is the stub of a house connection.
bool JoinsAStub(const vxNetBauteil& drain) {
  const vxNetBauteil* pipe = DrainAt(drain, 0);
  return pipe && pipe->isRohr() && pipe->isHausanschlussStub();
}

}  // namespace

bool AwAblauf::determineMaterial() {
  clearMaterial();
  if (!AwMaterialSystem(*this)) return false;
  if (!hasNoProductData()) {
    setMmdFileName(materialFile);
    setDataSetNumber(articleNumber);
  }
  CString catalogue = getMmdFileName();
  if (catalogue.IsEmpty()) catalogue = AwDataSetCatalogue(CString());
  matdbSelectCatalog(catalogue);
  CArtikelSet set;
  TakeProductArticle(*this, catalogue, connectionDn >= 1 ? connectionDn : m_dim.DN, set);
  AwFinishOwnSet(*this, catalogue, set, false, L"gg");
  AddProductTextArticle(*this, catalogue, productText);
  if (JoinsAStub(*this)) return true;

  const bool eccentric = materialFlag != 0;
  const CString joints = GetMaterialKatalog(*this);
  for (int i = 0; i < getAnschlussCount(); ++i)
    DetermineJointWith(*this, i, joints, eccentric, false, [&](CArtikelSet& s, MATHANDLE own, MATHANDLE other) {
      const bool resolved = ReducersOfCatalogueSystems(joints, s, own, other, eccentric) ||
                            ReducersOfConnectedPipe(*this, s, own, other, eccentric) ||
                            FindUebergangDin1986(*this, joints, s, own, other);
      matdbSelectCatalog(joints);
      return resolved;
    });
  return true;
}

namespace {

// The siphonic drain's catalogue: its own material file, else the settings'; a catalogue that is
// not installed is tried under its paired key ("AKAT" and "AK02" stand for each other).
CString SiphonicCatalogue(const AwDruckablauf& drain) {
  CString catalogue = AwDataSetCatalogue(drain.getMmdFileName());
  if (catalogue.IsEmpty()) catalogue = drain.getMmdFileName();
  if (!catalogue.IsEmpty() && matdbSelectCatalog(catalogue) == MATDB_OK) return catalogue;
  const CString paired = catalogue == L"AKAT" ? CString(L"AK02") : catalogue == L"AK02" ? CString(L"AKAT") : CString();
  if (!paired.IsEmpty() && matdbSelectCatalog(paired) == MATDB_OK) return paired;
  return catalogue;
}

}  // namespace

bool AwDruckablauf::determineMaterial() {
  clearMaterial();
  if (!AwMaterialSystem(*this)) return false;
  const CString catalogue = SiphonicCatalogue(*this);
  CArtikelSet set;
  TakeProductArticle(*this, catalogue, m_connectionDn, set);
  AwFinishOwnSet(*this, catalogue, set, true, L"ff");
  AddProductTextArticle(*this, catalogue, m_productText);
  if (JoinsAStub(*this)) return true;

  const bool eccentric = m_eccentric != 0;
  CString joints = GetMaterialKatalog(*this);
  for (int i = 0; i < getAnschlussCount(); ++i)
    DetermineJointWith(*this, i, joints, eccentric, true, [&](CArtikelSet& s, MATHANDLE own, MATHANDLE other) {
      const bool resolved = FindAnschlussstueck(*this, joints, s, own, other) ||
                            ReducersOfConnectedPipe(*this, s, own, other, eccentric) ||
                            ReducersOfCatalogueSystems(joints, s, own, other, eccentric) ||
                            FindUebergangDin1986(*this, joints, s, own, other);
      matdbSelectCatalog(joints);
      return resolved;
    });
  return true;
}

void AwDruckablauf::initMedium() {
  m_medium = 64;
  // The product article: its short text names the data set, its first article's connections the
  // drain's connection kinds.
  const CString number = getDataSetNumber();
  if (number.IsEmpty()) return;
  const CString catalogue = AwDataSetCatalogue(getMmdFileName());
  if (catalogue.IsEmpty() || matdbSelectCatalog(catalogue) != MATDB_OK) return;
  const MATHANDLE article = matdbGetKeyHandle(number);
  if (!article) return;
  const ArticleTexts texts = ReadArticle(article);
  if (!texts.shortText.IsEmpty()) setDataSetName(texts.shortText);
  CArtikelSet set;
  set.Add(1.0f, article, 0);
  ApplyDin1986ArtikelSetGruppen(catalogue, set);
  POSITION head = set.GetHeadPosition();
  if (const CArtikelSetItem* first = head ? set.GetNext(head) : nullptr)
    AssignAnschlussTypen(first->m_hArtikel, *this, catalogue);
}
