// The drinking-water management controller: technical data, records and the bill-of-material line.
#include "netmodel/TwTWMSController.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <afx/tchar.h>
#include <corebase/SubStr.h>
#include <matdb/matdb.h>

#include <netcommon/StListe.h>
#include <netframework/vxNetTecManager.h>

#include "model/BomLines.h"
#include "ModuleText.h"
#include "netmodel/BauteilFamilies.h"
#include "potablenet/C1988Config.h"

TwTWMSController::TwTWMSController(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {}

vxNetBauteil* TwTWMSController::create(const CString& id) { return new (std::nothrow) TwTWMSController(id); }

CString TwTWMSController::getLabelElementKey() const { return L"VX_PW_TWMSCONTROLLER"; }

bool TwTWMSController::setTecData(vxNetTecData* tecData) {
  if (!tecData) return false;
  m_tecData = tecData;
  text0.Empty();
  designation.Empty();
  typeText.Empty();
  articleNumber.Empty();
  TecTagWalker tag(tecData);
  while (tag.next()) {
    if (tag.text().IsEmpty()) continue;
    if (tag.is(L"#BEZ"))
      designation = tag.text();
    else if (tag.is(L"#CUR"))
      supplyVoltage = tag.text();
    else if (tag.is(L"#ART"))
      articleNumber = tag.text();
  }
  return true;
}

void TwTWMSController::setDefaults() {
  text0.Empty();
  designation.Empty();
  typeText.Empty();
  articleNumber.Empty();
  location = {-1, -1, -1, -1};
}

void TwTWMSController::setLocationIndex(int kind, int32_t index) {
  if (kind >= 0 && kind <= 2) location[static_cast<size_t>(kind)] = index;
}

bool TwTWMSController::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  if (!own.active()) return filer.status();
  CString list;
  for (INT_PTR i = 0; i < controlled.GetSize(); ++i)
    if (!controlled[i].IsEmpty()) list += controlled[i] + L":";
  return own(designation)(typeText)(articleNumber)(supplyVoltage)(list).ok();
}

bool TwTWMSController::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  BauteilValueReader own(filer);
  if (!own.active()) return true;
  // An empty stored text keeps the current value.
  for (CString* field : {&designation, &typeText, &articleNumber, &supplyVoltage}) {
    CString value;
    own(value);
    if (!value.IsEmpty()) *field = value;
  }
  CString list;
  own(list);
  if (!own.ok()) return false;
  if (list.IsEmpty()) return true;
  controlled.RemoveAll();
  int start = 0;
  while (start < list.GetLength()) {
    const int colon = list.Find(L':', start);
    const CString field = colon < 0 ? list.Mid(start) : list.Mid(start, colon - start);
    if (field.IsEmpty()) break;
    controlled.Add(field);
    if (colon < 0) break;
    start = colon + 1;
  }
  return true;
}

CString TwTWMSController::getDescription() const {
  CString d;
  d += Translate(L"Hersteller:") + L" \n";
  d += text0 + L"\n";
  d += Translate(L"Serie:") + L" " + designation + L"\n";
  d += designation + L"\n";
  d += Translate(L"Typ:") + L" " + typeText + L"\n";
  d += typeText + L"\n";
  if (!articleNumber.IsEmpty()) d += articleNumber;
  if (!supplyVoltage.IsEmpty()) d += L", " + supplyVoltage + L" " + Translate(L"@Einheit@V");
  return d;
}

namespace {

// The article of the record's article key in the component's material catalogue (else the module's);
// its text and its article number without what is not a digit. False when none is found.
bool CatalogueArticle(const vxNetBauteil& component, const vxNetTecData& record, CString& text, CString& number) {
  if (record.getMmtKey().IsEmpty()) return false;
  const MATCATALOG previous = matdbGetCurrentCatalog();
  const C1988Config* settings = GetModuleSettings();
  const CString own = component.getMmdFileName();
  bool selected = !own.IsEmpty() && matdbSelectCatalog(own) == MATDB_OK;
  if (!selected && settings && !settings->catalogueKey.IsEmpty())
    selected = matdbSelectCatalog(settings->catalogueKey) == MATDB_OK;
  bool found = false;
  if (selected)
    if (const MATHANDLE article = matdbGetKeyHandle(record.getMmtKey())) {
      CString key;
      found = matdbGetArticleText(article, text) == MATDB_OK;
      if (found && matdbGetKeyText(article, key) == MATDB_OK) number = vxStrUtil::removeAllNonNumeric(key);
    }
  if (previous) matdbActivateCatalog(previous);
  return found;
}

}  // namespace

bool TwTWMSController::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  vxNetTecData* record = m_tecData;
  if (!record || record->getStlFlag() == 0) return false;
  const double factor = quantity * std::max<int>(1, getPieceCount());
  CString number = articleNumber;
  CString description;
  if (!CatalogueArticle(*this, *record, description, number)) description = getDescription();
  const CString dataSet = record->getCatalogKey();
  const bool neutral = dataSet.CompareNoCase(L"1988") == 0;
  if (!neutral)
    list.AddMMDArtikel(static_cast<float>(factor), Translate(L"@Stückliste_Menge@Stck"), dataSet, CString(), number,
                       description, CString(), 0, CString(), 0);
  AddTecAccessoryLines(list, *record, *this);
  return vxNetBauteil::addBillOfMaterials(list, materialList, quantity);
}
