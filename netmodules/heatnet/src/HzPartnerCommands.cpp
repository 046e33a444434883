// HEIZBAZUWEISEN: partners that the drawing does not join by pipes, linked by two picks: a
// sub-network outlet with the inlet that continues it, and the valve pairs (balancing valve and
// its shut-off partner, two differential-pressure controllers, two three-way valves). Each link
// is written to both components in one project transaction: a refused write leaves neither.
#include <memory>

#include <afx/ui/winuser.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetObject.h>

#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzPartnerCommands.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/vxNetBauteil.h"

namespace {

void SayPartnerText(const wchar_t* text) { ShowModuleMessageBox(ModuleTranslate(text), MB_OK | MB_ICONINFORMATION); }

struct PickedPartner {
  vxNetBauteil* component = nullptr;
  std::unique_ptr<vxNetBauteil> temporary;
};

// False when the pick was cancelled; `picked.component` null when the element is no component.
bool PickPartner(const wchar_t* prompt, PickedPartner& picked) {
  CString handle;
  if (!CadInterface::Get()->pickObject(ModuleTranslate(prompt), handle) || handle.IsEmpty()) return false;
  if (vxNetBauteilPool* pool = ModuleComponentPool()) picked.component = pool->findBauteil(handle);
  if (!picked.component) {
    picked.temporary.reset(CreateBauteilFromElement(GetBauteilFactoryMap(), handle, false));
    picked.component = picked.temporary.get();
  }
  return true;
}

bool IsValvePair(int32_t a, int32_t b) {
  return (a == HZ_DIFFDRUCKREGLER && b == HZ_DIFFDRUCKREGLER) || (a == HZ_STRANGARMATUR && b == HZ_ABSPERRARMATUR) ||
         (a == HZ_ABSPERRARMATUR && b == HZ_STRANGARMATUR) || (a == HZ_DREIWEGEARMATUR && b == HZ_DREIWEGEARMATUR);
}

// Each names the other; both records written in one transaction. On a refused write the first is
// written back as it was and the transaction rolls back: no one-sided link stays.
bool WriteLink(vxNetBauteil& first, vxNetBauteil& second) {
  const vxFilerTypeArray kinds = ComponentRecordKinds();
  first.loadXData(kinds);
  second.loadXData(kinds);
  const CString firstBefore = first.getLinkedHandle();
  const CString secondBefore = second.getLinkedHandle();
  CProjectTransaction transaction(kTransactionRollBack, false);
  first.setLinkedHandle(second.getId());
  second.setLinkedHandle(first.getId());
  const bool firstWritten = first.saveXData(kinds);
  if (firstWritten && second.saveXData(kinds)) {
    transaction.end(kTransactionCommit, 1);
    return true;
  }
  first.setLinkedHandle(firstBefore);
  second.setLinkedHandle(secondBefore);
  if (firstWritten) first.saveXData(kinds);
  return false;
}

void DrawLinkLine(const vxNetBauteil& a, const vxNetBauteil& b) {
  vxBasePoint3dArray points;
  points.Add(a.getMidPoint());
  points.Add(b.getMidPoint());
  CadInterface::Get()->drawLine(CString(), points, L"REPORT", 4, 1.0);
  CadInterface::Get()->updateDisplay();
}

// One pass: false when the command ends.
bool LinkOnePair() {
  PickedPartner first, second;
  if (!PickPartner(L"Erstes Bauteil wählen", first)) return false;
  if (!first.component) {
    SayPartnerText(L"Gewähltes Bauteil ist kein Rodevuzebauteil!");
    return true;
  }
  if (!PickPartner(L"Zweites Bauteil wählen", second)) return false;
  if (!second.component) {
    SayPartnerText(L"Gewähltes Bauteil ist kein Rodevuzebauteil!");
    return true;
  }
  vxNetBauteil& a = *first.component;
  vxNetBauteil& b = *second.component;
  if (a.getId() == b.getId()) {
    SayPartnerText(L"Es müssen zwei verschiedene Armaturen gewählt werden!");
    return true;
  }
  const int32_t ta = a.getTypeCode(), tb = b.getTypeCode();
  if (ta == HZ_STRANGAUSGANG && tb == HZ_STRANGEINGANG) {
    const CString linked = b.getLinkedHandle();
    if (!linked.IsEmpty() && CadInterface::Get()->isValidObject(linked)) {
      SayPartnerText(linked == a.getId()
                         ? L"Diese Bauteile sind bereits miteinander verbunden."
                         : L"Das Bauteil ist schon mit einem anderen Bauteil verbunden. Bitte überprüfen Sie die "
                           L"Verbindungen.");
      return false;
    }
    if (WriteLink(a, b)) DrawLinkLine(a, b);
    return true;
  }
  if (ta == HZ_STRANGEINGANG && tb == HZ_STRANGAUSGANG) {
    SayPartnerText(L"Verknüpfungen können nur von Teilnetzenden aus gemacht werden!");
    return false;
  }
  if (ta == HZ_STRANGAUSGANG) {
    SayPartnerText(L"Teilnetzenden können nur mit Teilnetzstarts verbunden werden!");
    return false;
  }
  if (ta == HZ_STRANGEINGANG) {
    SayPartnerText(
        L"Teilnetzstarts können nur mit Teilnetzenden verbunden werden!\nVerknüpfungen können nur von Teilnetzenden "
        L"aus gemacht werden!");
    return false;
  }
  if (IsValvePair(ta, tb)) {
    if (WriteLink(a, b)) DrawLinkLine(a, b);
    return true;
  }
  SayPartnerText(
      L"Differenzdruckregler, Strangregulierventile, und Mischventile\nkönnen nur mit den dafür vorgesehenen "
      L"Gegenbauteilen verbunden werden!");
  return true;
}

}  // namespace

bool LinkPartnerComponents() {
  if (!CadInterface::Get()) return false;
  while (LinkOnePair()) {}
  // The links change the pairs: the network is captured again before the next calculation.
  if (CHzKonfiguration* c = GetHzKonfiguration(); c && c->netState > 0) c->netState = 0;
  return true;
}
