// The module's library entry and identity, the switch between heating and cooling, its
// component pool, the bridge's startCommand and the hooks the framework's model sources call.
#include "netmodel/CHzRodevuze.h"
#include "heatnet/HeatModule.h"
#include "netmodel/HzRohr.h"

#include <cwchar>
#include <memory>

#include <afx/module.h>
#include <corebase/StringFormat.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/TecDataText.h>
#include <netframework/model/NetModel.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetTecManager.h>

#include "heatnet/HzClassification.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzModule.h"
#include "heatnet/KdNetHeizung2.h"
#include "heatnet/TypeCodes.h"

namespace {

struct ModuleData {
  int netKind = 0;
  vxModuleComponentPool pool;  // ModuleComponentPool hands out pool.view
};

ModuleData& Data() {
  static ModuleData data;
  return data;
}

void ApplyIdentity(int kind) {
  NetModuleIdentity identity = GetNetModuleState().identity;
  identity.moduleNumber = kind == 1 ? CADWrapper::MODULE_KUEHLUNG : CADWrapper::MODULE_HEIZUNG;
  identity.netKey = kind == 1 ? L"CO" : L"HT";
  identity.xdataCode = L"HZ";
  identity.articleSetTrade = L"Heizung";
  identity.reportCloseText = L"Zur\u00fcck";
  identity.noConnectionHint =
      L"An diesem Element ist keine besondere Materialzuordnung oder Anschlusseinstellung m\u00f6glich.";
  SetNetModuleIdentity(identity);
}

// Library attach and detach.
struct Library {
  Library() {
    // What the release at unloading touches is made first, so that it is destroyed after this object.
    Data();
    // The network and its report source, which the release deletes first.
    SetHzNetwork(nullptr);
    GetNetApplication();
    PrepareHzModuleData();
    ApplyIdentity(0);
    GetNetModuleState().releaseModuleData = [] { ReleaseModuleData(); };
    NetModuleProcessAttach(AfxGetStaticModuleState()->m_hCurrentInstanceHandle);
    GetNetModuleState().identity.title = GetModuleTitle();
    RenewModuleComponentPool();
    // The module object is published while the library is loaded.
    GetKdNetHeizung2();
  }
  ~Library() { NetModuleProcessDetach(); }
};
Library g_library;

}  // namespace

int GetHzNetKind() { return Data().netKind; }

double HzHeatFlowSign() { return GetHzNetKind() == 1 ? -1.0 : 1.0; }

void SetHzNetKind(int kind) {
  Data().netKind = kind == 1 ? 1 : 0;
  ApplyIdentity(Data().netKind);
  GetNetModuleState().identity.title = GetModuleTitle();
}

CString GetNetKindCode() { return GetNetKey(); }

CString MakeNetKindKey(const CString& key) {
  if (key.IsEmpty()) return CString();
  const int at = key.Find(L"_HT_");
  if (at < 1) return key;
  return key.Left(at) + FormatText(L"_1!%s_", GetNetKindCode()) + key.Mid(at + 4);
}

bool IsNetKindKey(const CString& candidate, const wchar_t* key) {
  if (!key || !*key) return candidate.IsEmpty();
  const wchar_t* at = std::wcsstr(key, L"_HT_");
  if (!at || at == key) return candidate.Compare(key) == 0;
  // The kind's infix, made again only when the kind's code changed (the code read in place: the
  // labels ask here dozens of times for every attribute).
  struct Infix {
    CString code, text;
  };
  thread_local Infix infix;
  const CString& now = GetNetModuleState().identity.netKey;
  if (infix.text.IsEmpty() || now != infix.code) {
    infix.code = now;
    infix.text = FormatText(L"_1!%s_", infix.code);
  }
  const size_t head = static_cast<size_t>(at - key), middle = static_cast<size_t>(infix.text.GetLength());
  const wchar_t* tail = at + 4;
  const size_t rest = std::wcslen(tail);
  if (static_cast<size_t>(candidate.GetLength()) != head + middle + rest) return false;
  // The tail first: the keys of one kind differ there.
  const wchar_t* c = candidate.GetString();
  return std::wmemcmp(c + head + middle, tail, rest) == 0 && std::wmemcmp(c, key, head) == 0 &&
         std::wmemcmp(c + head, infix.text.GetString(), middle) == 0;
}

vxNetBauteilPool*& ModuleComponentPool() { return Data().pool.view; }

void DeleteModuleComponentPool() { Data().pool.drop(); }

void RenewModuleComponentPool() { Data().pool.renew(); }

int GetHzMediumSideOfLayer(const CString& layer) { return ClassifyHzFlowLayer(layer, false); }

CString GetHzTecDataText(const vxNetTecData* tecData) { return TecDataDisplayText(tecData); }

// A pipe made from a drawing element resolves its pipe system before its records are read.
void ApplyHzPipeMaterialEntry(vxNetBauteil* pipe) {
  if (auto* rohr = dynamic_cast<HzRohr*>(pipe)) rohr->updateRohrsystem();
}

CString GetHzOldMaterialRecordName() {
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c ? c->oldMaterialRecordName : CString();
}

// ---- the hooks of the framework's model sources

void ApplyPipeMaterialEntry(vxNetBauteil* pipe) { ApplyHzPipeMaterialEntry(pipe); }

double GetConnectionSearchRadius() { return GetSearchRadius(); }

// Two radiators are never joined to each other.
bool IsUnlinkedPair(const vxNetBauteil* component) { return component && component->getTypeCode() == HZ_HEIZKOERPER; }

bool IsTappingFitting(const vxNetBauteil* component) {
  return component->getTypeCode() == HZ_FORMSTUECK && component->getSubType() == 50406;
}

bool MayHaveNoConnections(const vxNetBauteil*) { return false; }

vxNetAnlage* GetDimensionReportInstallation() { return nullptr; }

void TakeHostCaptureTexts(vxNetBauteil*, const CString&, const CString&, const CString&) {}

void PrepareReplacedPipeForSave(vxNetBauteil*, const vxNetBauteilArray&) {}
