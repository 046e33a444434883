// The pipe system and the dimension of pipes and fittings, old record values and technical-data
// numbers.
#include "drainnet/AwPipeSystem.h"

#include <PipeTab/DimTab.h>

#include <cmath>
#include <cstdlib>
#include <cwctype>

#include <corebase/CheckedNumber.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/TecRefusal.h>
#include <netframework/MatHelpers.h>

#include "drainnet/AWFormteil.h"
#include "drainnet/AwRohr.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"

// Turns a stored pipe system index into a dimension table, on which the size lookup, the material
// system and the section's table in the functions below depend. An index outside the list, an
// empty name or a name without a table sets the caller's index to -1, and the configured default
// for rigid or flexible pipe is used. With 5 systems, index 7 becomes -1 and gives the default.
// The result is null if there are no tables or the default is not found either.
DimTabClass* ResolveAwDimTab(int32_t& index, bool rigid) {
  DimTabBufferClass* tables = GetAwPipeTables();
  DimTabClass* table = nullptr;
  if (index >= 0) {
    CDrawingVariableList& systems = GetAwManufacturerSystems();
    const CString name = index < systems.GetSize() ? systems.GetAt(index) : CString();
    if (!name.IsEmpty() && tables) table = tables->GetTab(rigid, name);
    if (!table) index = -1;
  }
  if (!table && tables) {
    const C12056Config* config = GetAwConfig();
    const CString fallback = config ? (rigid ? config->defaultStarr : config->defaultFlex) : CString();
    if (!fallback.IsEmpty()) table = tables->GetTab(rigid, fallback);
  }
  return table;
}

// A fixedDN other than 0 is a size chosen by hand and takes the place of dn. If the lookup returns
// a negative result for it, fixedDN becomes the DN left in entry. With dn 100 and fixedDN 70, size
// 70 is asked for; a negative result with entry.DN at 80 makes fixedDN 80. An entry.DN of 0 or
// less clears it, so the next call uses dn again.
int LookupAwDimension(DimTabClass& table, SDim& entry, uint16_t& fixedDN, int dn) {
  const bool byHand = fixedDN != 0;
  DimTabBufferClass* tables = GetAwPipeTables();
  const int found = table.Dimensioniere(tables ? tables->GetMode() : 4, &entry, byHand ? fixedDN : dn, 1);
  if (byHand && found < 0) fixedDN = static_cast<uint16_t>(entry.DN > 0 ? entry.DN : 0);
  return found;
}

namespace {}  // namespace

// The table's node handle decides the catalogue, and its catalogue key is used only when the
// handle gives none. The catalogue has to be active before the DIN1986 node is looked up, and it
// stays active after the return.
CRodeVuzeSystem* FindAwRodeVuzeSystem(const DimTabClass* table) {
  if (!table) return nullptr;
  const MATCATALOG catalogue = table->m_hNode ? matdbGetHandleCatalog(table->m_hNode) : 0;
  if (catalogue) {
    matdbActivateCatalog(catalogue);
  } else if (table->m_sKatalogKey.IsEmpty() || matdbSelectCatalog(table->m_sKatalogKey) != MATDB_OK) {
    return nullptr;
  }
  const MATHANDLE system = FindMatNode(0, L"DIN1986");
  return system ? GetRodeVuzeSystem(system, L"DIN1986") : nullptr;
}

// Prefers the catalogue of the given system and falls back on the configured key. The name is
// returned whether or not the selection succeeded; an empty name means that nothing was selected.
CString SelectAwMaterialKatalog(const CRodeVuzeSystem* system) {
  CString name;
  if (const MATCATALOG catalogue = system && system->GetSystem() ? matdbGetHandleCatalog(system->GetSystem()) : 0)
    matdbGetCatalogName(catalogue, name);
  if (name.IsEmpty())
    if (const C12056Config* config = GetAwConfig()) name = config->catalogueKey;
  if (!name.IsEmpty()) matdbSelectCatalog(name);
  return name;
}

// Sets the text of each joined connection: from the article's cell, else from the neighbour's
// facing connection. The result only says that the catalogue has its table of connections. It is
// true even if no text was found, and a connection without a source keeps its old text.
bool AssignAnschlussTypen(MATHANDLE article, vxNetBauteil& component, const CString& catalogue) {
  if (catalogue.IsEmpty()) return false;
  const MATHANDLE table = FindMatNode(0, catalogue + L".Anschluesse");
  if (!table) return false;
  const CRodeVuzeSystem* system = component.getRohrsystem();
  for (int i = 0; i < component.getAnschlussCount(); ++i) {
    vxNetAnschluss* connection = component.getAnschlussAt(i);
    if (!connection || !connection->connected) continue;
    MATHANDLE own = 0;
    // The index of the connection is also the column: connection 1 reads column 1 of the article's
    // row.
    if (article && matdbReadCellHandle(own, table, article, 0, i) == MATDB_OK && own) {
      connection->text = GetMatHandleText(own);
      continue;
    }
    vxNetBauteil* neighbour = connection->connected;
    const int back = neighbour->findAnschlussTo(&component);
    const vxNetAnschluss* facing = back >= 0 ? neighbour->getAnschlussAt(back) : nullptr;
    // The neighbour must have its text already, so the result depends on the order in which
    // components are handled.
    if (!facing || facing->text.IsEmpty()) continue;
    CString kind;
    if (const MATHANDLE key = system ? matdbGetKeyHandle(facing->text) : 0) {
      // The first handle in the fit row that is not 0 wins. Without one, the neighbour's text is
      // taken over unchanged.
      for (const MATHANDLE fit : system->FitRow(key))
        if (fit) {
          kind = GetMatHandleText(fit);
          break;
        }
    }
    connection->text = kind.IsEmpty() ? facing->text : kind;
  }
  return true;
}

void AssignAwConnectionData(vxNetBauteil& component, MATHANDLE article, MATHANDLE entryArticle, MATHANDLE material,
                            int dn, bool connectedOnly) {
  const CString catalogue = SelectAwMaterialKatalog(component.getRohrsystem());
  if (article && AssignAnschlussTypen(article, component, catalogue)) return;
  // The first call fails only when the catalogue or its table is missing, and then this one fails
  // as well. The entry's article therefore counts only when article is 0.
  if (entryArticle && AssignAnschlussTypen(entryArticle, component, catalogue)) return;
  const CString text = GetMatHandleText(material);
  for (int i = 0; i < component.getAnschlussCount(); ++i) {
    vxNetAnschluss* connection = component.getAnschlussAt(i);
    if (!connection || (connectedOnly && !connection->connected)) continue;
    connection->text = text;
    // The nominal size is set only on this last path; the article paths above set texts alone.
    connection->nominalSize = dn;
  }
}

CString GetConnectionMaterialText(const vxNetBauteil& component) {
  const CRodeVuzeSystem* system = component.getRohrsystem();
  CStringArray texts;
  for (int i = 0; i < component.getAnschlussCount(); ++i) {
    const vxNetAnschluss* connection = component.getAnschlussAt(i);
    if (!connection || connection->text.IsEmpty()) continue;
    CString text;
    // The stored text is a key. If the system has no readable text for it, the key itself is
    // shown.
    if (const MATHANDLE kind = system && system->m_hTexte ? matdbGetKeyHandle(connection->text) : 0)
      matdbReadCellText(text, system->m_hTexte, kind, 0, 0);
    texts.Add(text.IsEmpty() ? connection->text : text);
  }
  CString joined;
  bool same = true;
  for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
    // Equal texts are shown once: "A" and "A" give "A", while "A" and "B" give "A - B". No texts
    // give an empty string.
    same = same && texts[i] == texts[0];
    joined += (i ? L" - " : L"") + texts[i];
  }
  return same && !texts.IsEmpty() ? texts[0] : joined;
}

// Gives the section the table of its pipe or fitting, which is resolved first only if it has none
// yet.
void AktualisiereRohrsystem(vxNetTeilstrecke& section) {
  vxNetBauteil* component = section.getRohrOrFormteil();
  DimTabClass* table = nullptr;
  if (auto* pipe = dynamic_cast<AwRohr*>(component)) {
    if (!pipe->getDimTab()) pipe->resolveRohrsystem();
    table = pipe->getDimTab();
  } else if (auto* fitting = dynamic_cast<AWFormteil*>(component)) {
    if (!fitting->getDimTab()) {
      fitting->resolveRohrsystem();
      fitting->assignRodeVuzeSystem();
    }
    table = fitting->getDimTab();
  }
  if (!table) {
    // A local index is used, so falling back on the rigid default changes no component's stored
    // index.
    int32_t index = -1;
    table = ResolveAwDimTab(index, true);
  }
  section.setDimTab(table);
}

// Always returns a positive value, because callers divide by it. A missing CAD or a unit of 0 or
// less counts as 1.
double AwDrawingUnit() {
  CADWrapper* cad = CadInterface::Get();
  const double unit = cad ? cad->getDrawingUnit(false) : 1.0;
  return unit > 0.0 ? unit : 1.0;
}

// Reads the leading digits only: "12x" gives 12, and text without a leading number gives 0.
int TecInt(const CString& value) { return static_cast<int>(std::wcstol(value.GetString(), nullptr, 10)); }

double TecReal(const CString& value, const CString& tag) {
  // An absent value is 0; one that is no finite number is named and taken as 0.
  CString text = value;
  text.Trim();
  if (text.IsEmpty()) return 0.0;
  double v = 0.0;
  std::wstring why;
  if (vxNumber::Parse(std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength())), v,
                      vxNumber::Rule::Any(), &why))
    return v;
  // The message carries the value as it was given, before trimming, together with its tag.
  ReportRefusedTecValue(CString(vxNumber::Refusal(L"", tag.GetString(), value.GetString(), why).c_str()));
  return 0.0;
}

// Compares at most four characters and ignores case. "ABCDE" matches "abcd", but "AB" does not
// match "ABC". The tag is not read past its terminating zero.
bool TecTagIs(const CString& rowTag, const wchar_t* tag) {
  for (int i = 0; i < 4; ++i) {
    const wchar_t a = i < rowTag.GetLength() ? rowTag[i] : 0;
    const wchar_t b = tag[i];
    if (std::towupper(a) != std::towupper(b)) return false;
    if (b == 0) return true;
  }
  return true;
}

float LegacyFloat(const uint8_t* p) {
  float v = 0.0f;
  // The bytes are copied because p may lie at any offset in a packed record, where a direct float
  // access could be misaligned. NaN and infinity become 0.
  std::memcpy(&v, p, sizeof v);
  return std::isfinite(v) ? v : 0.0f;
}

double LegacyDouble(const uint8_t* p) {
  double v = 0.0;
  std::memcpy(&v, p, sizeof v);
  return std::isfinite(v) ? v : 0.0;
}

int32_t LegacyInt32(const uint8_t* p) {
  // The low byte comes first, so 01 02 00 00 gives 513. The shifts are done unsigned because the
  // top byte may reach the sign bit.
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}
