// The colour step of a batch run: the sized network coloured by one entry with its legend picture
// and the listing of the classes; the former colours given back afterwards.
#include <afx/ui/driver.h>
#include <afxwin.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ColorRamp.h>
#include <netframework/NumericHelpers.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/ResultFiles.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/FormattedText.h>

#include "drainnet/AwColorDisplay.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Each class of the display: text, colour, its colour index and, by nominal size, the handles of
// its pipes.
CString ClassListing(vxDisplayColor& display, const vxNetBauteilArray& all, bool byDn) {
  CString listing = L"Klasse\tR G B\tFarbindex\tObjekte\r\n";
  CArray<CDiskreteData*, CDiskreteData*> classes;
  display.getDistinctDiskreteData(classes);
  for (INT_PTR i = 0; i < classes.GetSize(); ++i) {
    const COLORREF color = classes[i]->color ? classes[i]->color : GetIndexedColor(static_cast<unsigned>(i));
    int aci = 0;
    RgbToNearestAci(GetRValue(color), GetGValue(color), GetBValue(color), aci);
    CString ids;
    for (INT_PTR k = 0; byDn && k < all.GetSize(); ++k) {
      const vxNetBauteil* b = all[k];
      const vxNetTeilstrecke* section = b && b->isRohr() ? b->getTeilstrecke() : nullptr;
      // The display colours the pipes of the waste-water sections, not those of the vents.
      if (!section || (section->getMedium() & AW_MED_LUEFTUNG) != 0) continue;
      CString text;
      text.Format(L"DN %d", section->getNennweite());
      if (text != classes[i]->text) continue;
      if (!ids.IsEmpty()) ids += L" ";
      ids += b->getId();
    }
    listing.AppendFormat(L"%s\t%d %d %d\t%d\t%s\r\n", classes[i]->text.GetString(), GetRValue(color), GetGValue(color),
                         GetBValue(color), aci, ids.GetString());
  }
  return listing;
}

}  // namespace

// Colours the network by the entry of the key; writes Farben_Abwasser.txt and Farblegende.png.
// 1 when pipes were coloured, 0 when the entry coloured none, -1 when a file could not be written.
extern "C" __attribute__((visibility("default"))) int AwColorForBatch(const wchar_t* folder, const wchar_t* key) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  CADWrapper* cad = CadInterface::Get();
  if (!folder || !key || !pool || !cad) return -1;
  vxDisplayColor& display = GetDisplayColor();
  vxAwColorDataDlg collector;
  ShowColorDataByKey(&collector, pool->getBauteile(), key, 0, CString());
  if (display.current.dataKey != key || display.isEmpty()) return 0;
  if (!WriteModuleTextFile(FileInFolder(folder, L"Farben_Abwasser.txt"),
                           ClassListing(display, pool->getBauteile(), CString(key) == L"CLR_DN")))
    return -1;
  vxColorDlg legend(cad->getMainWindow(), &display);
  legend.Create(vxColorDlg::IDD, cad->getMainWindow());
  const bool pictured = AfxSaveWindowPicture(&legend, FileInFolder(folder, L"Farblegende.png")) != FALSE;
  legend.DestroyWindow();
  return pictured ? 1 : -1;
}

// Every component of the pool gets its former colour back.
extern "C" __attribute__((visibility("default"))) int AwColorResetForBatch() {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return 0;
  CProjectTransaction transaction(0, false);
  if (transaction.failed()) return 0;
  for (INT_PTR k = 0; k < pool->getBauteile().GetSize(); ++k)
    if (pool->getBauteile()[k]) pool->getBauteile()[k]->restoreElementColor();
  GetDisplayColor().clearObjectData();
  return 1;
}
