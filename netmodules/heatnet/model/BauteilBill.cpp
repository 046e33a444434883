// The component side of the heating bill of materials: whether a component writes lines, its own
// line with the placeholder article number, the lines of its article sets and the hint on further
// connection material.
#include <algorithm>

#include <corebase/StringFormat.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <netframework/BomArticles.h>
#include <netframework/BomCatalogue.h>
#include <netframework/MatHelpers.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxNetTecManager.h>

#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/vxNetBauteil.h"

namespace {

constexpr int32_t kNotInBill = 0x1000;  // article-set item that writes no line
constexpr int kQueryPipeText = 36;      // a pipe answers its dimension text

// One table row. A subtype listed in sub overrides other, and an empty sub gives the whole type
// one prefix. An initializer_list does not own its elements, so a row copied out of a local table
// would dangle once that table is gone; the rows of kPrefixes last for the program's run.
struct Prefix {
  int32_t type;
  const wchar_t* other;  // any other subtype
  std::initializer_list<std::pair<int32_t, const wchar_t*>> sub;
};

// "ZZnn" per type code and subtype; the throttle valve's order is 30600, 30602, 30601.
const Prefix kPrefixes[] = {
    {HZ_STRANGARMATUR, L"ZZ31", {}},
    {HZ_PUMPE, L"ZZ03", {}},
    {HZ_FORMSTUECK, L"ZZ50", {{30700, L"ZZ51"}, {50406, L"ZZ52"}}},
    {HZ_TSTUECK, L"ZZ55", {}},
    {HZ_ANBINDEVERTEILER, L"ZZ35", {}},
    {HZ_STRANGEINGANG, L"ZZ36", {}},
    {HZ_STRANGAUSGANG,
     L"ZZ40",
     {{30300, L"ZZ41"},
      {30301, L"ZZ42"},
      {30302, L"ZZ43"},
      {30303, L"ZZ44"},
      {30304, L"ZZ45"},
      {30305, L"ZZ46"},
      {30306, L"ZZ47"},
      {30307, L"ZZ48"}}},
    {HZ_TSTUECKKREUZ, L"ZZ56", {}},
    {HZ_ERZEUGER, L"ZZ02", {}},
    {HZ_HEIZKOERPER, L"ZZ05", {}},
    {HZ_ABSPERRARMATUR, L"ZZ10", {{30701, L"ZZ11"}, {30702, L"ZZ12"}}},
    {HZ_ENTHALPIEUEBERTRAGER,
     L"ZZ70",
     {{30100, L"ZZ71"}, {30101, L"ZZ72"}, {30102, L"ZZ73"}, {30103, L"ZZ74"}, {30104, L"ZZ75"}}},
    {HZ_DREIWEGEARMATUR, L"ZZ81", {{30500, L"ZZ82"}, {30501, L"ZZ83"}, {30502, L"ZZ84"}}},
    {HZ_DIFFDRUCKREGLER, L"ZZ85", {{30400, L"ZZ86"}, {30401, L"ZZ87"}, {30402, L"ZZ88"}}},
    {HZ_ENDBAUTEIL,
     L"ZZ60",
     {{30200, L"ZZ61"},
      {30201, L"ZZ62"},
      {30202, L"ZZ63"},
      {30203, L"ZZ64"},
      {30204, L"ZZ65"},
      {30205, L"ZZ66"},
      {30206, L"ZZ67"},
      {30207, L"ZZ68"}}},
    {HZ_DURCHFLUSSREGLER, L"ZZ30", {}},
    {HZ_DROSSELARMATUR, L"ZZ20", {{30600, L"ZZ21"}, {30602, L"ZZ22"}, {30601, L"ZZ23"}}},
    {HZ_ZWEIWEGEARMATUR, L"ZZ90", {}},
    {HZ_FLATSTATION, L"ZZ80", {}},
};

// A pipe's dimension text through query 36; false when the component does not answer.
bool PipeText(vxNetBauteil* c, CString& text) {
  // Emptied before the query because getConnectionMaterialHint reuses one variable for each
  // connection, and a failed query must not leave the previous pipe's text in it.
  text.Empty();
  return c && c->queryValue(kQueryPipeText, &text, 0) != 0;
}

}  // namespace

// Compares the bare file name without case, so "data\Heizung.abc" matches while
// "data\Heizung2.abc" does not. A null record gives false.
bool IsHzHeatingRecord(const vxNetTecData* tec) {
  if (!tec) return false;
  CString file = tec->getFileName();
  // ReverseFind gives -1 for a missing separator, so the larger result is the last separator of
  // either kind. Cutting the folders off first keeps a dot in a folder name from being taken for
  // the extension.
  const int slash = std::max(file.ReverseFind(L'\\'), file.ReverseFind(L'/'));
  if (slash >= 0) file = file.Mid(slash + 1);
  const int dot = file.ReverseFind(L'.');
  if (dot > 0) file = file.Left(dot);
  return file.CompareNoCase(L"heizung") == 0;
}

// A data record can only forbid the lines, through flag 0. Without a record the marker alone
// decides, and any value other than 0 suppresses them.
bool vxNetBauteil::hasOwnBillOfMaterials() const {
  if (m_tecData && m_tecData->getStlFlag() == 0) return false;
  return m_bomMarker == 0;
}

// Builds the number from the prefix and the DN padded to six digits: a HZ_PUMPE with DN 25 gives
// "ZZ03000025", a HZ_ABSPERRARMATUR of subtype 30702 with DN 50 gives "ZZ12000050". A type without
// a row in kPrefixes gets "ZZ99".
CString vxNetBauteil::getPlaceholderArtikelNr(int dn) const {
  const wchar_t* prefix = L"ZZ99";
  for (const Prefix& p : kPrefixes) {
    if (p.type != m_typeCode) continue;
    prefix = p.other;
    for (const auto& [sub, text] : p.sub)
      if (sub == m_subType) prefix = text;
    break;
  }
  return FormatText(L"%s%06d", CString(prefix), dn);
}

// Walks the connections in index order and skips those that join nothing or whose neighbour gives
// no dimension text. A connection without its own text adds the pipe text to a chain joined by " -
// "; one with its own text adds a line of its own.
CString vxNetBauteil::getConnectionMaterialHint() {
  const CString heading = TranslateModuleText(L"Ggf. weiteres Material f\u00fcr Verbindung(en):");
  CString hint, pipeText;
  bool uniform = true, any = false;
  int reference = 0;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetBauteil* joined = nullptr;
    if (!getConnectedBauteil(i, joined) || !joined) continue;
    if (!PipeText(joined, pipeText)) continue;
    const int dn = joined->getOwnDruckverlustDaten().DN;
    if (i == 0)
      reference = dn;
    else if (dn != reference)
      uniform = false;
    if (!any) hint = heading + L"\n";
    any = true;
    const CString& type = getConnectionText(i);
    if (type.IsEmpty()) {
      // The run of a tee names the larger of its two pipes.
      if (m_typeCode == HZ_TSTUECK && (i == 0 || i == 2)) {
        vxNetBauteil* other = nullptr;
        CString otherText;
        // Puts the larger pipe of the run first. With DN 40 at connection 0 and DN 50 at
        // connection 2, connection 0 takes the DN 50 text and connection 2 the DN 40 text; with 50
        // and 40 both keep their own. The branch at connection 1 stays between them and is never
        // swapped.
        if (getConnectedBauteil(2 - i, other) && other && other->isRohr() && PipeText(other, otherText)) {
          const int otherDn = other->getOwnDruckverlustDaten().DN;
          if ((i == 0 && otherDn > dn) || (i == 2 && dn > otherDn)) pipeText = otherText;
        }
      }
      hint += i == 0 ? pipeText : FormatText(L" - %s", pipeText);
    } else {
      // A connection text equal to the pipe text is written once, without "auf".
      hint += pipeText != type ? FormatText(TranslateModuleText(L"%s auf %s\n"), pipeText, type)
                               : FormatText(TranslateModuleText(L"%s\n"), pipeText);
    }
  }
  // Without any joined pipe there is nothing to hint at.
  if (m_typeCode == HZ_HEIZKOERPER || !any) return CString();
  // With one DN throughout, the collected list is replaced by a single pipe text, so three equal
  // pipes are not named three times.
  if (uniform) hint = heading + L"\n" + pipeText;
  return hint;
}

int vxNetBauteil::addArtikelSetLines(StListeClass& list, const CString& catalogueKey, const CString& catalogueName,
                                     double factor) {
  // The sets are merged in a copy, so the component's own two sets stay unchanged however often
  // the bill is written.
  CArtikelSet set(m_artikelSet1);
  set += m_artikelSet2;
  return AddArtikelSetToStueckliste(catalogueKey, catalogueName, set, list, factor);
}

// Needs the data record for the article number and returns false without one, before anything is
// added. A multiplicity of 0 counts as one piece.
bool vxNetBauteil::addOwnBillLine(StListeClass& list, const CString& description, const CString& dimensionText, int dn,
                                  const CString& numberSuffix) {
  if (!m_tecData) return false;
  const CHzKonfiguration* config = GetHzKonfiguration();
  const float quantity = static_cast<float>(std::max<uint16_t>(m_multiplicity, 1));
  CString manufacturer = getDataSetName();
  // The component's own catalogue may hold another manufacturer text for it.
  if (!m_mmdFileName.IsEmpty() && IsCatalogAvailable(m_mmdFileName) && matdbSelectCatalog(m_mmdFileName) == MATDB_OK) {
    // The data set name is the row key. If the table, the row or the cell is not found, or the
    // cell is empty, the name itself stays as the manufacturer.
    MATHANDLE table = 0;
    CString text;
    if (matdbFindNode(0, m_mmdFileName + L".ArtikelInfo1", table) == MATDB_OK)
      if (const MATHANDLE row = matdbGetKeyHandle(manufacturer))
        if (matdbReadCellText(text, table, row, 0, 0) == MATDB_OK && !text.IsEmpty()) manufacturer = text;
  }
  // Must follow the catalogue lookup, since a text found there would otherwise bring the
  // manufacturer back for records from the "heizung" file.
  if (IsHzHeatingRecord(m_tecData)) manufacturer.Empty();
  list.AddMMDArtikel(quantity, TranslateModuleText(L"@St\u00fcckliste_Menge@Stck"), manufacturer,
                     config ? config->catalogueName : CString(), m_tecData->getNumber(), description, dimensionText, dn,
                     getPlaceholderArtikelNr(dn) + numberSuffix, 0);
  return true;
}

// Writes the component's own line first, then its article sets. The result of addOwnBillLine is
// not passed on: a component without a data record still writes its articles, and true means only
// that hasOwnBillOfMaterials let it through.
bool vxNetBauteil::addBillOfMaterials(StListeClass& list) {
  if (!hasOwnBillOfMaterials()) return false;
  CString dimensionText;
  const int dn = getDimensionText(dimensionText);
  addOwnBillLine(list, getDisplayName() + L"\n" + getConnectionMaterialHint(), dimensionText, dn);
  const CHzKonfiguration* config = GetHzKonfiguration();
  // The articles are scaled by the same multiplicity, at least 1, as the own line. Without a
  // configuration the catalogue key and name are empty.
  addArtikelSetLines(list, config ? config->catalogueKey : CString(), config ? config->catalogueName : CString(),
                     std::max<uint16_t>(m_multiplicity, 1));
  return true;
}
