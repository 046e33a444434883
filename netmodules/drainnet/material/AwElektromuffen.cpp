// The electro-fusion sleeves of the bill: the sleeve blocks of the drainage catalogues (each
// pipe system's "Rohrverbinder.Elektromuffen") and the article of each sleeve placed on the fixing
// layer, found by its insert name in the block file of a catalogue row.
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/StListe.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxResbufList.h>
#include <netframework/MatHelpers.h>

#include "drainnet/AutoBefestigung.h"
#include "drainnet/AwMaterial.h"
#include "drainnet/AwStueckliste.h"

namespace {}  // namespace

// Cuts the path in front of its "MMD" folder, found without regard to case, and appends `kind` and
// the separator the path itself uses. "C:\Data\MMD\x.mmd" with "3D" gives "C:\DATA\3D\", so the
// result is in upper case. A path without such a folder gives an empty string.
CString CatalogueBlockFolder(const CString& dataFile, const wchar_t* kind) {
  CString upper = dataFile;
  upper.MakeUpper();
  for (const wchar_t* mark : {L"MMD\\", L"MMD/"}) {
    const int at = upper.Find(mark);
    if (at >= 0) return upper.Left(at) + kind + CString(mark[3]);
  }
  return CString();
}

// Selects one catalogue after the other and does not restore the earlier selection. A caller that
// goes on reading tables must select its own catalogue again, as CollectAwStueckliste does.
std::vector<ElektromuffenItem> BuildElektromuffenKatalog() {
  std::vector<ElektromuffenItem> items;
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return items;
  CatalogList catalogues;
  cad->getCatalogList(catalogues, L"RS_DEW", true, nullptr);
  CString folder;
  bool first = true;
  for (POSITION pos = catalogues.GetHeadPosition(); pos;) {
    const CatalogListEntry& entry = catalogues.GetNext(pos);
    if (first) folder = CatalogueBlockFolder(entry.mmdFile, L"3D");
    first = false;
    if (entry.id.IsEmpty() || matdbSelectCatalog(entry.id) != MATDB_OK) continue;
    const MATHANDLE systems = FindMatNode(0, L"DIN1986.Systeme");
    const MATHANDLE dimensions = FindMatNode(0, L"Dimensionen");
    MATHANDLE system = 0;
    for (int r = systems ? matdbGetFirstRow(systems, system) : -1; r == MATDB_OK;
         r = matdbGetNextRow(systems, system, system)) {
      const MATHANDLE connectors = FindMatNode(system, L"Rohrverbinder");
      const MATHANDLE sleeves = connectors ? FindMatNode(connectors, L"Elektromuffen") : 0;
      if (!sleeves) continue;
      CString systemName;
      matdbGetKeyText(system, systemName);
      MATHANDLE row = 0;
      for (int s = matdbGetFirstRow(sleeves, row); s == MATDB_OK; s = matdbGetNextRow(sleeves, row, row)) {
        ElektromuffenItem item;
        MATHANDLE size = 0;
        // The nominal size takes two steps: the first cell of the sleeve's row holds a size
        // handle, and that size's row in "Dimensionen" holds the number. When a step fails, the
        // sleeve is still listed, with its default size.
        int32_t dn = 0;
        if (dimensions && matdbReadCellHandle(size, sleeves, row, 0, 0) == MATDB_OK && size &&
            matdbReadCellInt(dn, dimensions, size, 0, 0) == MATDB_OK)
          item.dn = dn;
        matdbGetKeyText(row, item.article);
        item.system = systemName;
        item.catalogue = entry.id;
        CString block;
        // A row without a block name keeps an empty block file, which no insert name can match
        // later.
        if (matdbReadCellText(block, sleeves, row, 0, 1) == MATDB_OK && !block.IsEmpty())
          item.blockFile = folder + block;
        items.push_back(item);
      }
    }
  }
  return items;
}

// Counts the elements that brought in an article, not the lines or pieces. The first catalogue
// entry that matches decides, so the order of `katalog` matters.
int AddElektromuffenStueckliste(const std::vector<ElektromuffenItem>& katalog, const CStringArray& elements,
                                StListeClass& list) {
  int added = 0;
  for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
    CString name = CBlockNameMapper::getInsertNameOrTecId(CADWrapper::MODULE_ABWASSER, elements[i]);
    if (name.IsEmpty()) continue;
    name.MakeUpper();
    for (const ElektromuffenItem& item : katalog) {
      CString block = item.blockFile;
      block.MakeUpper();
      if (block.Find(name) < 0) continue;
      // The article key is resolved in the selected catalogue, so the entry's own one comes first.
      // If it cannot be selected, the element is passed over and no further entry is tried.
      if (matdbSelectCatalog(item.catalogue) != MATDB_OK) break;
      if (const MATHANDLE article = matdbGetKeyHandle(item.article)) {
        CArtikelSet set;
        set.Add(1.0f, article, 0);
        added += AddAwArtikelSet(item.catalogue, set, list, 1.0) > 0 ? 1 : 0;
      }
      break;
    }
  }
  return added;
}

// Moves the matching elements from `elements` to `found`. An element is thereby given to one
// component only, and later calls search a shorter list.
bool FindeReferenzierendeElemente(const CString& handle, CStringArray& elements, CStringArray& found) {
  found.RemoveAll();
  CADWrapper* cad = CadInterface::Get();
  if (!cad || handle.IsEmpty()) return false;
  // Walks backwards because RemoveAt shifts the elements behind it; `found` is therefore in
  // reverse order.
  for (INT_PTR i = elements.GetSize() - 1; i >= 0; --i) {
    vxResbufList data;
    if (!cad->getXData(elements[i], data, L"Vexaro")) continue;
    const vxResbuf* first = data.Head();
    // The application name may lead the data; after it two handles must follow, and the second is
    // the one compared.
    if (first && first->restype == kXdAppName) first = first->rbnext;
    const vxResbuf* second = first ? first->rbnext : nullptr;
    if (!first || !second || first->restype != kXdHandle || second->restype != kXdHandle || !second->resval.rstring ||
        handle != second->resval.rstring)
      continue;
    found.Add(elements[i]);
    elements.RemoveAt(i);
  }
  return found.GetSize() > 0;
}
