// A module's tender tree as the tender step's bill tree.
#include "TenderBill.h"

#include <corebase/DataTree.h>
#include <netcommon/ASCIIExport.h>
#include <netcommon/Projekt.h>

#include <memory>
#include <utility>

namespace vxbatch {

// Walks the single package and trade of the tender tree and copies each position into a new flat
// bill tree, which the caller must delete. The start and step calls move the tree's own cursors,
// so no other walk over it may be under way. On an error the half-built bill is freed and
// positionCount stays untouched.
CNode* BillOfTenderTree(CASCIIExport& tree, CString& error, int* positionCount, const ProjektClass* projectData) {
  error.Empty();
  exportLos* los = tree.start();
  exportGewerk* trade = los ? los->start() : nullptr;
  // After start, a step that still answers something means a second package or a second trade.
  if (los && (tree.step() || (trade && los->step()))) {
    error = L"the module's bill holds more than one package or trade";
    return nullptr;
  }
  auto bill = std::make_unique<CNode>(L"Stueckliste");
  CNode* project = bill->AddChild(L"Projekt");
  project->AddLeaf(L"Name", los ? los->name : CString());
  project->AddLeaf(L"Gewerk", trade ? trade->name : CString());
  if (projectData)
    for (const auto& [key, value] :
         {std::pair{L"Projektname", &projectData->PR_1}, std::pair{L"Bauherr", &projectData->BH_1},
          std::pair{L"Planer", &projectData->PL_1}, std::pair{L"Datum", &projectData->GEZ_DAT}})
      if (!value->IsEmpty()) project->AddLeaf(key, *value);
  // The number is built from title and line, so the third position of the second title becomes
  // 02.003. A title without positions still uses up its number.
  int titleNo = 0, positions = 0;
  for (exportTitel* title = trade ? trade->start() : nullptr; title; title = trade->step()) {
    ++titleNo;
    int lineNo = 0;
    for (exportPosition* p = title->start(); p; p = title->step()) {
      CString nr, menge;
      nr.Format(L"%02d.%03d", titleNo, ++lineNo);
      menge.Format(L"%.2f", RoundedBillQuantity(p->menge));
      CNode* pos = bill->AddChild(L"Position");
      pos->AddLeaf(L"Nr", nr);
      pos->AddLeaf(L"Titel", title->name);
      pos->AddLeaf(L"Menge", menge);
      pos->AddLeaf(L"Einheit", p->einheit);
      pos->AddLeaf(L"Kurztext", p->text);
      pos->AddLeaf(L"Langtext", p->langtext);
      pos->AddLeaf(L"Artikel", p->artikelNr);
      if (!p->katalog.IsEmpty()) pos->AddLeaf(L"Katalog", p->katalog);
      if (p->alternativ) pos->AddLeaf(L"Alternativ", L"1");
      ++positions;
    }
  }
  // This also catches a tree without package or trade, which passes the check above.
  if (positions == 0) {
    error = L"the module's bill has no positions";
    return nullptr;
  }
  if (positionCount) *positionCount = positions;
  return bill.release();
}

}  // namespace vxbatch
