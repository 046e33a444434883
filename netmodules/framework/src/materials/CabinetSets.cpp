// Manifold-cabinet sets: the default set table and the user's choice of a set.
#include "netframework/CabinetSets.h"

#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>

#include "netframework/ArtikelSetStrings.h"
#include "netframework/DrawingVariableList.h"

CString DefaultCabinetSetTableName(const CString& medium) {
  CString systems;
  systems.Format(L"%s.%s", medium.GetString(), L"Systeme");
  MATHANDLE node = 0, first = 0;
  CString system;
  if (matdbFindNode(0, systems, node) != MATDB_OK || matdbGetFirstChild(node, first) != MATDB_OK ||
      matdbGetNodeName(first, system) != MATDB_OK || system.IsEmpty())
    return CString();
  return systems + L"." + system + L".VerteilerSchrankSets";
}

bool ChooseCabinetSet(CWnd* parent, MATHANDLE table, const CString& caption, CArtikelSet& set, CStringArray& strings,
                      CDrawingVariableList& list, int32_t& index, int outlets1, int outlets2) {
  if (!table) return false;
  CArtikelSet chosen(set);
  if (matdbChooseArtikelSet(parent, table, caption, chosen, outlets1, outlets2) != 1) return false;
  set = chosen;
  CString name;
  if (set.m_hGruppenTabelle) matdbGetFullName(set.m_hGruppenTabelle, name);
  const INT_PTR before = list.GetSize();
  index = static_cast<int32_t>(list.AddUnique(name));
  // The index must name the same table after the drawing is opened again.
  if (list.GetSize() != before) list.Save();
  SaveArtikelSetToStrings(set, strings);
  return true;
}
