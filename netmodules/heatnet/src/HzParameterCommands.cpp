// The copy and the reset of component records over many drawing elements at once: the records
// BT, ANS and MAT of a source given to every selected component of its kind, or taken off the
// selected components so that each falls back to its defaults and its technical data.
#include <cfloat>
#include <memory>

#include <afx/ui/winuser.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxNetTecManager.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzParameterCommands.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzRohr.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

constexpr double kNoHeight = FLT_MAX;

void SayCount(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }

// A component of the captured network, or one made for the element (deleted with the holder).
struct HeldForCopy {
  vxNetBauteil* component = nullptr;
  std::unique_ptr<vxNetBauteil> temporary;
};

HeldForCopy FindOrMakeForCopy(const CString& id) {
  HeldForCopy held;
  CHzRodevuze* net = GetHzNetwork();
  if (net && ModuleComponentPool() && net->findBauteil(id, held.component) && held.component) return held;
  held.component = nullptr;
  held.temporary.reset(CreateBauteilFromElement(GetBauteilFactoryMap(), id, false));
  held.component = held.temporary.get();
  return held;
}

// What a copy or reset keeps of a component.
struct KeptAcrossCopy {
  labelIDArray labels;
  CString linked;
  int32_t number = 0;
  double length = 0.0;
  double height = kNoHeight;
  bool room = false;
  HkRadiatorData roomData;

  explicit KeptAcrossCopy(const vxNetBauteil& c) {
    c.getLabelIdsByName(CString(), labels);
    linked = c.getLinkedHandle();
    number = c.getNumber();
    length = c.hasFixedLength() ? c.getLength() : 0.0;
    height = c.isHeightDifferenceGiven() ? c.getHeightDifference() : kNoHeight;
    if (const auto* r = dynamic_cast<const HzHeizkoerper*>(&c)) {
      room = true;
      roomData = r->radiatorData;
    }
  }
  void restore(vxNetBauteil& c, bool withRoom) const {
    c.setLabelIds(labels);
    c.setLinkedHandle(linked);
    c.setNumber(number);
    if (auto* r = dynamic_cast<HzHeizkoerper*>(&c); r && room && withRoom) {
      // The first eight texts: room, apartment, storey and the two further texts.
      r->radiatorData.roomNumber = roomData.roomNumber;
      r->radiatorData.roomName = roomData.roomName;
      r->radiatorData.apartmentNumber = roomData.apartmentNumber;
      r->radiatorData.apartmentName = roomData.apartmentName;
      r->radiatorData.storeyNumber = roomData.storeyNumber;
      r->radiatorData.storeyName = roomData.storeyName;
      r->radiatorData.furtherText1 = roomData.furtherText1;
      r->radiatorData.furtherText2 = roomData.furtherText2;
    }
  }
};

void SetLengthAndHeight(vxNetBauteil& c, double length, double height) {
  c.setFixedLength(length);
  c.setHeightDifference(height);
}

bool CopyNetLayers(CStringList& layers) {
  CHzKonfiguration* c = GetHzKonfiguration();
  layers.RemoveAll();
  if (c) c->getNetLayers(layers);
  return !layers.IsEmpty();
}

CString CountedText(const wchar_t* format, int count, INT_PTR of) {
  CString text;
  text.Format(ModuleTranslate(format), count, static_cast<int>(of));
  return text;
}

}  // namespace

void CopyHzComponentParameters(const HzParameterCopy& options) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  CString origin;
  if (!cad->getPreselectedObject(origin) || origin.IsEmpty())
    if (!cad->pickObject(ModuleTranslate(L"Herkunftsbauteil wählen"), origin) || origin.IsEmpty()) return;
  HeldForCopy source = FindOrMakeForCopy(origin);
  if (!source.component) {
    SayCount(ModuleTranslate(L"Kein Rodevuzebauteil gewählt!"));
    return;
  }
  vxNetBauteil& from = *source.component;
  CStringList layers;
  CopyNetLayers(layers);
  const bool all = options.all != 0;
  if (!all) cad->printMessage(ModuleTranslate(L"Bauteile mit Fenster wählen:"));
  CStringArray handles;
  if (!cad->selectObjectsOnLayers(all ? CString(L"X") : CString(), handles, layers,
                                  ModuleTranslate(L"Bauteile mit Fenster wählen:")))
    return;

  CProjectTransaction transaction(1, false);
  const CHzKonfiguration* settings = GetHzKonfiguration();
  const bool captured = settings && settings->netState >= 1;
  auto* fromPipe = dynamic_cast<HzRohr*>(&from);
  const double fromLength = from.hasFixedLength() ? from.getLength() : 0.0;
  const double fromHeight = from.isHeightDifferenceGiven() ? from.getHeightDifference() : kNoHeight;
  int overwritten = 0;
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
    HeldForCopy held = FindOrMakeForCopy(handles[i]);
    vxNetBauteil* target = held.component;
    if (!target || target == &from || target->getId() == from.getId()) continue;
    if (target->getTypeCode() != from.getTypeCode() || target->getSubType() != from.getSubType()) continue;
    const KeptAcrossCopy kept(*target);
    auto* pipe = dynamic_cast<HzRohr*>(target);
    if (target->copyXDataFrom(ComponentRecordKinds(), &from)) ++overwritten;
    kept.restore(*target, true);
    if (pipe && fromPipe) {
      vxNetTeilstrecke* section = target->getTeilstrecke();
      if (!all && captured && section) {
        for (vxNetBauteil* member : section->getBauteile()) {
          auto* memberPipe = dynamic_cast<HzRohr*>(member);
          if (!memberPipe || member == target) continue;
          memberPipe->rohrsystemIndex = fromPipe->rohrsystemIndex;
          memberPipe->saveXData(ComponentRecordKinds());
          memberPipe->refreshPipeSystem();
        }
      }
      target->refreshPipeSystem();
    }
    if (options.copyLengths != 0)
      SetLengthAndHeight(*target, fromLength, fromHeight);
    else
      SetLengthAndHeight(*target, kept.length, kept.height);
    target->saveXData(ComponentRecordKinds());
  }
  if (overwritten > 0) transaction.end(0, 1);
  SayCount(
      CountedText(L"%d Bauteile von %d gewählten Bauteilen wurden überschrieben.", overwritten, handles.GetSize()));
}

void ResetHzComponentParameters(const HzParameterCopy& options) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  CStringList layers;
  CopyNetLayers(layers);
  const bool all = options.all != 0;
  CStringArray handles;
  cad->getPreselectedObjects(handles, layers);
  if (!all && handles.GetSize() == 0) cad->printMessage(ModuleTranslate(L"Bauteile mit Fenster wählen:"));
  if (!cad->selectObjectsOnLayers(all ? CString(L"X") : CString(), handles, layers,
                                  ModuleTranslate(L"Bauteile mit Fenster wählen:")))
    return;

  CProjectTransaction transaction(1, false);
  vxNetTecManager* tec = GetTecManager();
  int count = 0;
  for (INT_PTR i = handles.GetSize() - 1; i >= 0; --i) {
    HeldForCopy held = FindOrMakeForCopy(handles[i]);
    vxNetBauteil* c = held.component;
    if (!c) continue;
    ++count;
    const KeptAcrossCopy kept(*c);
    const CString name = c->getName();
    c->removeXData(ComponentRecordKinds());
    // Without records the component holds its class's defaults; the user's name goes only on the
    // names option (the records are gone either way, so the values read from them go too).
    c->setDefaults();
    if (options.copyData == 0) c->setName(name);
    if (options.copyLengths != 0)
      SetLengthAndHeight(*c, 0.0, kNoHeight);
    else
      SetLengthAndHeight(*c, kept.length, kept.height);
    if (tec) {
      const CString reference = CBlockNameMapper::getInsertNameOrTecId(CADWrapper::MODULE_HEIZUNG, c->getId());
      if (vxNetTecData* record = reference.IsEmpty() ? nullptr : tec->findTecData(reference)) c->setTecData(record);
    }
    // The radiator's room belongs to the drawing, not to its parameters.
    kept.restore(*c, true);
    c->saveXData(ComponentRecordKinds());
  }
  if (count > 0) transaction.end(0, 1);
  SayCount(CountedText(L"%d Bauteile von %d gewählten Bauteilen wurden zurückgesetzt.", count, handles.GetSize()));
}
