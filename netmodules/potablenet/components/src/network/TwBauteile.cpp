// The shared frame of the component classes, their creators, the module's factory table and the
// generic bill-of-material line.
#include "netmodel/TwBauteile.h"

#include "dialogs/demand/VerbraucherDlg.h"

#include <algorithm>
#include <new>

#include <matdb/matdb.h>
#include <netframework/BomArticles.h>
#include <netframework/MatHelpers.h>
#include <netframework/ModuleFunctions.h>
#include <netcommon/StListe.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/vxNetTecManager.h>

#include "ModuleText.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"

// Supplies the behaviour the component classes share, the table from which they are created and
// the generic line they add to a bill of materials. The frame keeps a slot per connection and
// leaves the work on these to the common dimension helpers. One class table serves both the lookup
// by type code and the registration of creators, so the two cannot differ. For a bill of materials
// the component is dimensioned first, because its article number, text and DN all derive from
// that; a component without a generic number adds no line.
bool TwBauteilFrame::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, nullptr);
}

CString TwBauteilFrame::getLabelElementKey() const { return CString(); }

// Stores the pointer alone, so the record has to outlive its use by the component. Null is
// accepted and makes the bill-of-material line refuse the component.
bool TwBauteilFrame::setTecData(vxNetTecData* tecData) {
  m_tecData = tecData;
  return true;
}

void TwBauteilFrame::setDefaults() {
  // Resets the slots in place without changing their number, so pointers to them stay valid.
  for (SDim& entry : m_connectionDims) entry = SDim();
}

// Gives null for a component that is not connected here. The call may enlarge the slots, so a
// pointer should not be kept across changes to the connections.
SDim* TwBauteilFrame::getConnectionDimension(vxNetBauteil* neighbour) {
  return GetConnectionEntry(*this, m_connectionDims, neighbour);
}

int16_t TwBauteilFrame::assignDimension() { return AssignDimensionFromNeighbours(*this, m_connectionDims); }

int32_t TwBauteilFrame::getDimensionText(CString& text) const { return FormatDimensionText(m_dimension.DN, text); }

namespace {

// Works on a copy and treats 0 as "not set", field by field: a stage of 55 and 0 with the defaults
// 50 and 5 becomes 55 and 5. A deliberate 0 therefore cannot be expressed.
TwWassererwaermer::UFCStufe WithDefaults(TwWassererwaermer::UFCStufe stufe, double temperature, double spread) {
  if (stufe.temperature == 0.0) stufe.temperature = temperature;
  if (stufe.spread == 0.0) stufe.spread = spread;
  return stufe;
}

}  // namespace

// The defaults are applied on reading only. The stored stage keeps its zeros and so still shows
// that nothing was entered.
TwWassererwaermer::UFCStufe TwWassererwaermer::UFCData::getStufe1() const { return WithDefaults(stufe1, 50.0, 5.0); }
TwWassererwaermer::UFCStufe TwWassererwaermer::UFCData::getStufe2() const { return WithDefaults(stufe2, 45.0, 3.0); }

// Built on the first call and never changed after it, so pointers to its rows stay valid for the
// process. A new component class needs its row here to be found and created.
const std::vector<BauteilClassInfo>& GetBauteilClassTable() {
  // 115 and 116 make a meter that answers 112.
  static const std::vector<BauteilClassInfo> kTable = {
      {BT_ROHR, TwRohr::create, L"TwRohr", false},
      {BT_HAUSANSCHLUSS, TwHausanschluss::create, L"TwHausanschluss", false},
      {BT_DRUCKMINDERER, TwDruckminderer::create, L"TwDruckminderer", false},
      {BT_STRANGVENTIL, TwStrangventil::create, L"TwStrangventil", false},
      {BT_PUMPE, TwPumpe::create, L"TwPumpe", false},
      {BT_FORMSTUECK, TwFormstueck::create, L"TwFormstueck", false},
      {BT_TSTUECK, TwTStueck::create, L"TwTStueck", false},
      {BT_VERTEILER, TwVerteiler::create, L"TwVerteiler", false},
      {BT_VERBRAUCHER, TwVerbraucher::create, L"TwVerbraucher", false},
      {BT_STRANGEINGANG, TwStrangeingang::create, L"TwStrangeingang", false},
      {BT_STRANGAUSGANG, TwStrangausgang::create, L"TwStrangausgang", false},
      {BT_WASSERERWAERMER, TwWassererwaermer::create, L"TwWassererwaermer", false},
      {BT_ABSCHLUSS, TwAbschluss::create, L"TwAbschluss", false},
      {BT_ZAEHLER, TwZaehler::create, L"TwZaehler", false},
      {BT_DOSE, TwDose::create, L"TwDose", false},
      {BT_FILTER, TwFilter::create, L"TwFilter", false},
      {BT_ENTHAERTUNG, TwZaehler::create, L"TwZaehler", false},
      {BT_DOSIERUNG, TwZaehler::create, L"TwZaehler", false},
      {BT_MISCHER, TwMischer::create, L"TwMischer", false},
      {BT_HYDRANT, TwHydrant::create, L"TwHydrant", false},
      {BT_SYSTEMTRENNER, TwSystemTrenner::create, L"TwSystemTrenner", false},
      {BT_RUECKFLUSSVERHINDERER, TwRueckflussverhinderer::create, L"TwRueckflussverhinderer", false},
      {BT_ABSPERRVENTIL, TwAbsperrventil::create, L"TwAbsperrventil", false},
      {BT_AUSDEHNUNGSGEFAESS, TwAusdehnungsgefaess::create, L"TwAusdehnungsgefaess", false},
      {BT_VENTURIDUESE, TwVenturiDuese::create, L"TwVenturiDuese", false},
      {BT_TSTUECKKREUZ, TwTStueckKreuz::create, L"TwTStueckKreuz", false},
      {BT_WASSERKUEHLER, TwWasserkuehler::create, L"TwWasserkuehler", false},
      {BT_RADIATOR, TwRadiator::create, L"TwRadiator", false},
      {BT_TWMSCONTROLLER, TwTWMSController::create, L"TwTWMSController", false},
  };
  return kTable;
}

// Null for a type code without a row, which callers have to test.
const BauteilClassInfo* FindBauteilClassInfo(int typeCode) {
  for (const BauteilClassInfo& row : GetBauteilClassTable())
    if (row.type == typeCode) return &row;
  return nullptr;
}

// Assigning by key replaces a creator already entered for the type, so a second run leaves the
// same map.
void RegisterBauteilCreators() {
  vxBauteilFactoryMap& map = GetBauteilFactoryMap();
  for (const BauteilClassInfo& row : GetBauteilClassTable()) map[row.type] = row.create;
}

// ---- the generic bill-of-material line

CString GetGenericArticleNumber(int typeCode, int subType, const CString& displayName, int dn) {
  // The DN is padded to six digits, so a pump of DN 25 gives "ZZ09000025". Both kinds of tee share
  // one prefix.
  static const struct {
    int type;
    const wchar_t* format;
  } kFormats[] = {
      {BT_HAUSANSCHLUSS, L"ZZ03%06d"}, {BT_DRUCKMINDERER, L"ZZ04%06d"},
      {BT_PUMPE, L"ZZ09%06d"},         {BT_TSTUECK, L"ZZ19%06d"},
      {BT_TSTUECKKREUZ, L"ZZ19%06d"},  {BT_VERTEILER, L"ZZ05%06d"},
      {BT_VERBRAUCHER, L"ZZ01%06d"},   {BT_WASSERERWAERMER, L"ZZ02%06d"},
      {BT_ABSCHLUSS, L"ZZ16%06d"},     {BT_ZAEHLER, L"ZZ10%06d"},
      {BT_DOSE, L"ZZ06%06d"},          {BT_FILTER, L"ZZ11%06d"},
      {BT_ENTHAERTUNG, L"ZZ12%06d"},   {BT_DOSIERUNG, L"ZZ13%06d"},
      {BT_MISCHER, L"ZZ22%06d"},       {BT_HYDRANT, L"ZZ17%06d"},
      {BT_SYSTEMTRENNER, L"ZZ15%06d"}, {BT_RUECKFLUSSVERHINDERER, L"ZZ14%06d"},
      {BT_ABSPERRVENTIL, L"ZZ08%06d"}, {BT_AUSDEHNUNGSGEFAESS, L"ZZ20%06d"},
      {BT_VENTURIDUESE, L"ZZ21%06d"},  {BT_WASSERKUEHLER, L"ZZ23%06d"},
      {BT_RADIATOR, L"ZZ24%06d"},
  };
  constexpr int kFittingWithOwnNumber = 50406;
  CString number;
  // Fittings come before the table because their number depends on more than the type: "ZZ52" for
  // the one subtype, otherwise "ZZ18" with the first letter of the display name. "Bogen" with DN
  // 20 gives "ZZ18B00020", and five digits after the letter keep the length at ten.
  if (typeCode == BT_FORMSTUECK) {
    if (subType == kFittingWithOwnNumber)
      number.Format(L"ZZ52%06d", dn);
    else
      number.Format(L"ZZ18%s%05d", static_cast<const wchar_t*>(displayName.Left(1)), dn);
    return number;
  }
  for (const auto& f : kFormats) {
    if (f.type != typeCode) continue;
    number.Format(f.format, dn);
    return number;
  }
  // Empty for a type without a format, such as a pipe. AddGenericBillOfMaterialsLine() takes that
  // as "no line".
  return number;
}

namespace {

// The "ArtikelInfo1" text of the component's material file for the article of the data-set number;
// empty for the neutral data set ("1988") and when file, table or article are missing.
CString MaterialFileText(const vxNetBauteil& component, const vxNetTecData& record) {
  const CString file = component.getMmdFileName();
  if (record.getCatalogKey().CompareNoCase(L"1988") == 0 || !IsCatalogAvailable(file)) return CString();
  // The selected catalogue is shared state of the material database, so it is remembered before
  // the lookup and put back afterwards, also when the lookup fails.
  const MATCATALOG previous = matdbGetCurrentCatalog();
  CString text;
  MATHANDLE table = 0, article = 0;
  // Each step needs the one before it: first the catalogue, then its table, then the article. The
  // first failure leaves the text empty.
  if (matdbSelectCatalog(file) == MATDB_OK && matdbFindNode(0, file + L".ArtikelInfo1", table) == MATDB_OK &&
      matdbFindArticle(record.getNumber(), article) == MATDB_OK)
    text = GetMatStringTableText(table, article, CString());
  if (previous) matdbActivateCatalog(previous);
  return text;
}

}  // namespace

// The default for every component class that does not override it. The line includes the text from
// the material file.
bool vxNetBauteil::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  return AddGenericBillOfMaterialsLine(*this, list, materialList, quantity, false);
}

bool AddGenericBillOfMaterialsLine(vxNetBauteil& component, StListeClass& list, StListeClass* materialList,
                                   double quantity, bool neutral) {
  const vxNetTecData* record = component.getTecData();
  // Without technical data, or with its parts-list flag at 0, the component is left out and the
  // lists stay unchanged.
  if (!record || record->getStlFlag() == 0) return false;
  // Has to run before the dimension text is read, since a neighbour may have changed. Its result
  // is not checked, so after a failure the line carries the dimension set before.
  component.assignDimension();
  CString dimensionText;
  const int32_t dn = component.getDimensionText(dimensionText);
  const CString displayName = component.getDisplayName();
  const CString articleNumber =
      GetGenericArticleNumber(component.getTypeCode(), component.getSubType(), displayName, dn);
  if (articleNumber.IsEmpty()) return false;
  const CString description = displayName + L"\n" + component.getConnectionMaterialHint();
  // A piece count of 0 or less counts as one: a quantity of 2 with 3 pieces gives 6, and with 0
  // pieces it gives 2.
  const double count = quantity * std::max<int>(1, component.getPieceCount());
  list.AddMMDArtikel(static_cast<float>(count), ScopedTranslation(L"@Stückliste_Menge@Stck", Translate),
                     neutral ? CString() : MaterialFileText(component, *record), CString(), record->getNumber(),
                     description, dimensionText, dn, articleNumber, 0);
  // The connection material is scaled by the same total count as the line itself, and is left out
  // when the caller passes no list for it.
  if (materialList) component.addMaterialArticles(list, *materialList, count);
  return true;
}
