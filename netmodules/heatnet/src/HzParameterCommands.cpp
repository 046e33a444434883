// The copy and the reset of component records over many drawing elements at once: the records
// BT, ANS and MAT of a source given to every selected component of its kind, or taken off the
// selected components so that each falls back to its defaults and its technical data; and the
// pipe systems chosen for selected pipes and their sections.
#include <cfloat>
#include <memory>
#include <vector>

#include <PipeTab/DimTab.h>
#include <afx/ui/winuser.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxNetTecManager.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzModule.h"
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

  CProjectTransaction transaction(kTransactionRollBack, false);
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
          // A virtual child has no element of its own: it follows its drawn pipe.
          if (!memberPipe || member == target || member->getCopySource()) continue;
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
  if (overwritten > 0) transaction.end(kTransactionCommit, 1);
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

  CProjectTransaction transaction(kTransactionRollBack, false);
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
  if (count > 0) transaction.end(kTransactionCommit, 1);
  SayCount(CountedText(L"%d Bauteile von %d gewählten Bauteilen wurden zurückgesetzt.", count, handles.GetSize()));
}

bool SelectHzComponentsInWindow(CStringArray& handles, const CStringList& layers) {
  return SelectComponentsOnLayers(handles, layers, false);
}

bool SelectHzComponentsWithPrompt(CStringArray& handles, const CStringList& layers) {
  return SelectComponentsOnLayers(handles, layers, true);
}

namespace {

constexpr uint32_t kPipeTabMode = 2051;              // choice of a rigid and a flexible system
constexpr uint32_t kPipeTabModeWithArticles = 3075;  // ... over the catalogues' articles
constexpr int kPipeTabCancelled = 2;

// The pipe-table dialog preset with the first pipe's system and the settings' defaults; false when
// cancelled or nothing was chosen, else the indices of the chosen systems in the manufacturer
// systems (-1 for a kind not chosen), the list saved.
bool ChoosePipeSystems(CWnd* window, const HzRohr& first, int32_t& rigid, int32_t& flexible) {
  DimTabBufferClass* tables = GetHzPipeTables();
  const CHzKonfiguration* c = GetHzKonfiguration();
  CADWrapper* cad = CadInterface::Get();
  if (!tables || !c || !cad) return false;
  CDrawingVariableList& systems = GetHzManufacturerSystems();
  systems.Load();
  tables->SetDialogMode(GetHzEditionProfile().useArticleData ? kPipeTabModeWithArticles : kPipeTabMode);
  const CString current = systems.GetAt(first.rohrsystemIndex);
  if (first.isPolyline())
    tables->SetInitSelFlexibelDlg(current);
  else
    tables->SetInitSelStarrDlg(current);
  tables->SetDefaultStarrDlg(c->defaultRigidPipeSystem);
  tables->SetDefaultFlexibelDlg(c->defaultFlexiblePipeSystem);
  tables->setRefTblCallback(DimTabBufferClass::RefTblNameCallback());
  int result = kPipeTabCancelled;
  {
    CModuleResourceScope scope;
    result = tables->PipeTabDlg(window ? window : cad->getMainWindow(), nullptr, nullptr, nullptr);
  }
  if (result == kPipeTabCancelled) return false;
  const CString rigidName = tables->GetSelStarrDlg(), flexibleName = tables->GetSelFlexibelDlg();
  if (rigidName.IsEmpty() && flexibleName.IsEmpty()) return false;
  rigid = static_cast<int32_t>(systems.AddUnique(rigidName));
  flexible = static_cast<int32_t>(systems.AddUnique(flexibleName));
  systems.Save();
  return true;
}

// The drawn pipe of a selected element: a virtual child (which stands for a fitting's or a drawn
// pipe's part and has no element of its own) answers its drawn pipe; null for anything else.
HzRohr* DrawnPipe(vxNetBauteil* component) {
  if (!component) return nullptr;
  if (vxNetBauteil* source = component->getCopySource()) return dynamic_cast<HzRohr*>(source);
  return dynamic_cast<HzRohr*>(component);
}

// The system index given to a drawn pipe not yet visited: records saved, technical data dropped
// so that the pipe reads its system again; true when it was given. Virtual children follow their
// drawn pipe and keep no records.
bool GiveSystem(HzRohr& pipe, int32_t index) {
  if (index < 0 || pipe.isVisited() || pipe.getCopySource()) return false;
  pipe.rohrsystemIndex = index;
  pipe.saveXData(ComponentRecordKinds());
  pipe.refreshPipeSystem();
  pipe.setVisited(true);
  return true;
}

}  // namespace

void AssignHzPipeMaterial(CWnd* window) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || !EnsureHzNetCaptured(window)) return;
  CStringList layers;
  CopyNetLayers(layers);
  CDrawingInteractionGuard guard(window);
  CProjectTransaction transaction(kTransactionRollBack, false);
  CStringArray handles;
  cad->getPreselectedObjects(handles, layers);
  bool commit = false;
  for (bool first = true;; first = false) {
    if (!first || handles.GetSize() == 0) {
      handles.RemoveAll();
      if (!SelectHzComponentsWithPrompt(handles, layers)) break;
    }
    if (vxNetBauteilPool* pool = ModuleComponentPool())
      for (vxNetBauteil* c : pool->getBauteile()) c->setVisited(false);
    std::vector<HeldForCopy> held;
    std::vector<HzRohr*> pipes;
    INT_PTR offLayer = 0;
    for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
      if (!LayerInList(cad->getObjectLayer(handles[i]), layers)) {
        ++offLayer;
        continue;
      }
      HeldForCopy one = FindOrMakeForCopy(handles[i]);
      HzRohr* pipe = DrawnPipe(one.component);
      if (!pipe) continue;
      pipes.push_back(pipe);
      held.push_back(std::move(one));
    }
    if (offLayer == handles.GetSize()) {
      SayCount(ModuleTranslate(IsRevitHost() ? L"Kein gewähltes Bauteil gehört zu einem passenden System!"
                                             : L"Kein gewähltes Element auf einem zulässigen Layer!"));
      continue;
    }
    if (pipes.empty()) {
      SayCount(ModuleTranslate(L"Kein gültiges Rohrbauteil gewählt."));
      continue;
    }
    int32_t rigid = -1, flexible = -1;
    if (!ChoosePipeSystems(window, *pipes.front(), rigid, flexible)) continue;
    int count = 0;
    for (HzRohr* pipe : pipes) {
      const int32_t index = pipe->isPolyline() ? flexible : rigid;
      if (index < 0) continue;
      if (GiveSystem(*pipe, index)) ++count;
      if (vxNetTeilstrecke* section = pipe->getTeilstrecke())
        for (vxNetBauteil* member : section->getBauteile())
          if (auto* other = dynamic_cast<HzRohr*>(member); other && other != pipe && GiveSystem(*other, index)) ++count;
    }
    if (count > 0) {
      commit = true;
      if (CHzKonfiguration* c = GetHzKonfiguration(); c && c->netState > 1) c->netState = 1;
    }
    CString text;
    text.Format(ModuleTranslate(L"Gewähltes Material wurde %d Bauteilen zugeteilt."), count);
    SayCount(text);
  }
  if (commit) transaction.end(kTransactionCommit, 1);
}
