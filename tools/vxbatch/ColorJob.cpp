// The sized network coloured by nominal size and its legend.
#include "ColorJob.h"

#include <HostBridge/HostBridgeInterface.h>
#include <afxwin.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ColorRamp.h>
#include <netframework/NumericHelpers.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/model/vxNetBauteilPool.h>

#include <map>
#include <string>

#include "BatchLog.h"
#include "Files.h"
#include "netmodel/vxNetBauteil.h"
#include "potablenet/PotableModule.h"
#include "potablenet/TwColorDataDlg.h"

namespace vxbatch {

// Colouring works on the live components and the module's shared display, so the order matters:
// colour, read the classes, picture the legend, save the drawing, and only then restore the
// colours and clear the display.
int ColorNetwork(const CString& doc, const CString& drawingBase, const CString& folder) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  CADWrapper* cad = CadInterface::Get();
  if (!pool || !cad) return Fail(L"no sized network to colour");
  const vxNetBauteilArray& all = pool->getBauteile();
  vxDisplayColor& display = GetDisplayColor();
  vxTwColorDataDlg collector;
  ShowColorDataByKey(&collector, all, L"CLR_DN", 0, CString());
  // The colouring call's outcome is read back from the shared display: unless its current key is
  // now "CLR_DN", the classes below would belong to some other display.
  if (display.current.dataKey != L"CLR_DN") return Fail(L"the colour display knows no nominal sizes");

  // The classes in the legend's order with the objects that carry their text.
  CArray<CDiskreteData*, CDiskreteData*> classes;
  display.getDistinctDiskreteData(classes);
  if (classes.IsEmpty()) return Fail(L"no pipe with a nominal size to colour");
  // The pipes' identifiers by their class text, in the pool's order (one pass, not one per class).
  std::map<std::wstring, CString> idsOf;
  for (INT_PTR k = 0; k < all.GetSize(); ++k) {
    vxNetBauteil* b = all[k];
    if (!b || !b->isRohr()) continue;
    // The key must match the class text character for character, as the lookup below compares
    // whole strings. Two pipes of DN 20 with identifiers 1A and 2B give "DN 20" -> "1A 2B".
    CString& ids = idsOf[L"DN " + std::to_wstring(b->getDimension().DN)];
    if (!ids.IsEmpty()) ids += L" ";
    ids += b->getId();
  }
  CStringArray lines;
  lines.Add(L"Klasse\tR G B\tFarbindex\tObjekte");
  for (INT_PTR i = 0; i < classes.GetSize(); ++i) {
    // A colour value of 0 counts as not set: the class at index 2 then takes GetIndexedColor(2).
    // Black is 0 as well and is replaced the same way.
    const COLORREF color = classes[i]->color ? classes[i]->color : GetIndexedColor(static_cast<unsigned>(i));
    int aci = 0;
    RgbToNearestAci(GetRValue(color), GetGValue(color), GetBValue(color), aci);
    CString line;
    line.Format(L"%s\t%d %d %d\t%d\t", classes[i]->text.GetString(), GetRValue(color), GetGValue(color),
                GetBValue(color), aci);
    const auto ids = idsOf.find(classes[i]->text.GetString());
    // A class without a matching pipe keeps its line, with the objects column empty.
    lines.Add(ids == idsOf.end() ? line : line + ids->second);
  }

  // The legend as the user sees it beside the drawing.
  {
    vxColorDlg legend(cad->getMainWindow(), &display);
    legend.Create(vxColorDlg::IDD, cad->getMainWindow());
    CString error;
    if (!AfxSaveWindowPicture(&legend, Join(folder, L"Farblegende.png"), &error))
      return Fail(L"cannot save the legend: " + error);
    legend.DestroyWindow();
  }
  // Saved while the components still carry the class colours; after the restore below the file
  // would show the former ones.
  const CString saved = Join(folder, (drawingBase + L"_Farben.dxf").GetString());
  if (!HostBridgeInterface::saveDbToDwg(doc, saved))
    return Fail(L"cannot save the coloured drawing: " + HostBridgeInterface::lastError());
  Say(L"Zeichnung nach Nennweite gefärbt gespeichert: " + FileName(saved));
  {
    // The colours are given back only if the transaction opened; otherwise the components keep
    // their class colours.
    CProjectTransaction transaction(0, false);
    if (!transaction.failed())
      for (INT_PTR k = 0; k < all.GetSize(); ++k)
        if (all[k]) all[k]->restoreElementColor();
  }
  display.clearObjectData();
  // The lines hold their own text, so clearing the display beforehand does not affect them.
  return WriteListing(folder, L"Farben_Trinkwasser.txt", L"Farben: ", lines);
}

}  // namespace vxbatch
