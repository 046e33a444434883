// The batch runner's view of the factory: per drawing element the component the module makes of
// it (type code, class, or the shared frame while its class is not built) and the component's
// generic bill-of-material line, as lines of the network listing. Exported with C linkage so that the runner finds it in the
// loaded module as it finds startCommand.
#include <memory>

#include <afx/collections.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/model/BauteilFactory.h>
#include <netcommon/StListe.h>
#include <netframework/vxNetTecManager.h>

#include "ModuleText.h"
#include "netmodel/FittingServices.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetBauteil.h"

namespace {

CString Int(int n) {
  CString s;
  s.Format(L"%d", n);
  return s;
}

CString Coordinate(const vxBasePoint3d& p) {
  CString s;
  s.Format(L"(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  s.Replace(L"-0.0", L"0.0");
  return s;
}

// The class the factory made: its name, "(Rahmen)" while it is the shared frame.
CString ClassText(const vxNetBauteil& component) {
  const BauteilClassInfo* info = FindBauteilClassInfo(component.getTypeCode());
  if (!info) return L"-";
  CString text = info->className;
  if (info->frame) text += L" (" + Translate(L"Rahmen") + L")";
  return text;
}

// The component's own bill-of-material line: article number, dimension, quantity and unit.
CString BillOfMaterialText(vxNetBauteil& component) {
  StListeClass list;
  if (!component.addBillOfMaterials(list, nullptr, 1.0) || list.GetSize() == 0) return L"-";
  const StLEntry* line = list.GetAt(0);
  CString quantity;
  quantity.Format(L"%.0f", static_cast<double>(line->quantity));
  CString text = line->articleKey;
  if (!line->dimensionText.IsEmpty()) text += L" " + line->dimensionText;
  return text + L" " + quantity + L" " + line->unit;
}

}  // namespace

// Appends to `lines` one line per element of `handles`, "-" where it becomes no component; answers
// the number of components made, -1 without a CAD wrapper.
extern "C" __attribute__((visibility("default"))) int vxFactoryComponentLines(const CStringArray* handles,
                                                                              CStringArray* lines) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || !handles || !lines) return -1;
  lines->Add(L"");
  lines->Add(L"Bauteile des Netzmodells: " + Int(static_cast<int>(handles->GetSize())) + L" Elemente");
  lines->Add(
      L"Handle\tElement\tTypnummer\tDatensatz\tBezeichnung\tMedium\tAnschlüsse\tKlasse\tStücklistenzeile\tWerte");
  // The capture reads the medium layer lists once before it makes components.
  GetMediumFromLayer(CString(), true);
  int made = 0;
  for (INT_PTR i = 0; i < handles->GetSize(); ++i) {
    const CString& handle = handles->GetAt(i);
    std::unique_ptr<vxNetBauteil> component(CreateBauteilFromElement(GetBauteilFactoryMap(), handle, true));
    CString line = handle + L"\t" + cad->getObjectType(handle) + L"\t";
    if (!component) {
      lines->Add(line + L"-");
      continue;
    }
    ++made;
    const vxNetTecData* record = component->getTecData();
    const CString recordText = record ? record->getFileName() + L":" + record->getNumber() : CString(L"-");
    CString connections = Int(component->getAnschlussCount());
    for (int k = 0; k < component->getAnschlussCount(); ++k)
      connections += L" " + Coordinate(component->getAnschlussAt(k)->position);
    line += Int(component->getTypeCode()) + L"\t" + recordText + L"\t" + component->getDisplayName() + L"\t" +
            Int(component->getMedium()) + L"\t" + connections + L"\t" + ClassText(*component) + L"\t" +
            BillOfMaterialText(*component) + L"\t" + GetListingValues(*component);
    lines->Add(line);
  }
  lines->Add(L"Bauteile des Netzmodells\tgesamt\t" + Int(made));
  return made;
}
