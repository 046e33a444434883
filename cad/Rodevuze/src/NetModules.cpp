// The six known network modules, bound by file name when loaded in the process, and the medium groups
// that each registers.
#include "NetModules.h"

#include <cstdint>

#include "RodevuzeGlobals.h"
#include "afx/library.h"
#include "arx/rxmsg.h"
#include "netcommon/MediumGroups.h"

namespace {

NetModuleEntry g_entries[kNetModuleCount] = {
    {StartCommandForm::WordAndKind}, {StartCommandForm::Word}, {StartCommandForm::Word},
    {StartCommandForm::Word},        {StartCommandForm::Word}, {StartCommandForm::Word},
};

struct KnownModule {
  const wchar_t* baseName;
  int number;
};
const KnownModule kModules[kNetModuleCount] = {
    {L"heatnet", 1}, {L"potablenet", 2}, {L"drainnet", 3}, {L"ductnet", 4}, {L"gaspipe", 5}, {L"firenet", 8},
};

struct GroupAttribute {
  const wchar_t* key;
  const wchar_t* name;
  const wchar_t* mediums;
};
struct MediumGroup {
  int module;
  const wchar_t* key;
  const wchar_t* name;
  const wchar_t* trade;
  GroupAttribute attributes[6];
};

const MediumGroup kGroups[] = {
    {kNetHeating,
     L"MG_HE",
     L"Rodevuze Heizung",
     L"H",
     {{L"VL", L"Vorlauf", L"VL;VLHK"}, {L"RL", L"Rücklauf", L"RL;RLHK"}}},
    {kNetHeating,
     L"MG_KA",
     L"Rodevuze Kälte",
     L"K",
     {{L"VK", L"Kälte Vorlauf", L"VLK;VLHK"}, {L"RK", L"Kälte Rücklauf", L"RLK;RLHK"}}},
    {kNetDrinkingWater,
     L"MG_TW",
     L"Rodevuze Trinkwasser",
     L"S",
     {{L"KW", L"Kaltwasser", L"TWK;TWKE;TWE;TWKR;TRW;FEL"},
      {L"WW", L"Warmwasser", L"TWW"},
      {L"MW", L"Mischwasser", L"TWM"},
      {L"RW", L"Ringleitung", L"TWR"},
      {L"ZK", L"Zirkulation", L"TWZ;TWZK"}}},
    {kNetDrainage,
     L"MG_AW",
     L"Rodevuze Abwasser",
     L"S",
     {{L"SW", L"Ab-/Regenwasser", L"SW;SWG;RW;RWG;RWN;MAW;DRL"}, {L"SWL", L"SW-Lüftung", L"SWL"}}},
    {kNetAirDuct,
     L"MG_KN",
     L"Rodevuze Luftkanal",
     L"L",
     {{L"L", L"Luftkanal", L"ZU1;ZU2;ZU3"},
      {L"ZUL", L"Zuluft", L"ZUL"},
      {L"ABL", L"Abluft", L"ABL"},
      {L"UML", L"Umluft", L"UML"},
      {L"FOL", L"Fortluft", L"FOL"},
      {L"AUL", L"Aussenluft", L"AUL"}}},
    {kNetGas, L"MG_GAS", L"Rodevuze Gas", L"G", {{L"G", L"Gasleitung", L"GAS"}}},
    {kNetSprinkler, L"MG_SPR", L"Rodevuze Sprinkler", L"B", {{L"B", L"Sprinklerleitung", L"SPR;FEL"}}},
};

void registerGroupsOf(int module) {
  CMediumGroups& groups = CMediumGroups::GetInstance();
  for (const auto& g : kGroups) {
    if (g.module != module) continue;
    groups.AddGroup(g.key, RodevuzeTranslate(g.name), g.trade);
    for (const auto& a : g.attributes) {
      if (!a.key) break;
      groups.AddAttribute(g.key, a.key, RodevuzeTranslate(a.name), a.mediums);
    }
  }
}

// The digit of the platform suffix of ".arx" files by host release.
int arxReleaseDigit(int release) {
  switch (release) {
    case 17: return 7;
    case 18: return 0;
    case 19: return 3;
    case 20: return 5;
    case 21: return 7;
    case 22: return 8;
    case 23: return 9;
    case 24: return 21;
    default: return 0;
  }
}

}  // namespace

void NetModuleEntry::clear() {
  startCommand = nullptr;
  startCommandKind = nullptr;
  moduleNumber = 0;
  library = nullptr;
}

NetModuleEntry& GetNetModuleEntry(int index) { return g_entries[index]; }

const wchar_t* GetNetModuleBaseName(int index) { return kModules[index].baseName; }

CString MakeModuleFileName(const CString& name) {
  CString stem = name;
  CString ext = L".dll";
  int dot = name.Find(L'.');
  if (dot >= 0) {
    stem = name.Left(dot);
    ext = name.Mid(dot);
  }
  CString last3 = ext.Right(3);
  if (last3 == L"dll") return stem + L"_100" + L"x32" + ext;
  if (last3 == L"arx") {
    CString n;
    n.Format(L"%d", arxReleaseDigit(acrxHostReleaseMajor()));
    return stem + L"_2k" + n + L"x32" + ext;
  }
  return stem + ext;
}

bool BindNetModule(NetModuleEntry& entry, const CString& baseName, int moduleNumber) {
  CString fileName = MakeModuleFileName(baseName);
  entry.library = ::GetModuleHandle(fileName);
  if (!entry.library) return false;
  auto setCallingModule = reinterpret_cast<SetCallingModuleFunc>(::GetProcAddress(entry.library, "setCallingModule"));
  if (!setCallingModule) return false;
  // The instance handle travels as the module's 32-bit value.
  setCallingModule(static_cast<int>(reinterpret_cast<std::uintptr_t>(RodevuzeInstance())));
  void* start = reinterpret_cast<void*>(::GetProcAddress(entry.library, "startCommand"));
  if (entry.form == StartCommandForm::WordAndKind)
    entry.startCommandKind = reinterpret_cast<StartCommandKindFunc>(start);
  else
    entry.startCommand = reinterpret_cast<StartCommandFunc>(start);
  entry.moduleNumber = moduleNumber;
  return true;
}

void RegisterNetModules() {
  for (int i = 0; i < kNetModuleCount; ++i) {
    if (!BindNetModule(g_entries[i], kModules[i].baseName, kModules[i].number)) continue;
    registerGroupsOf(i);
  }
}

void RemoveMediumGroups() {
  CMediumGroups& groups = CMediumGroups::GetInstance();
  groups.RemoveGroup(L"MG_HE");
  groups.RemoveGroup(L"MG_KA");
  groups.RemoveGroup(L"MG_TW");
  groups.RemoveGroup(L"MG_AW");
  if (g_entries[kNetAirDuct].library) groups.RemoveGroup(L"MG_KN");
  groups.RemoveGroup(L"MG_GAS");
  groups.RemoveGroup(L"MG_SPR");
}

void ClearNetModuleEntries() {
  for (auto& e : g_entries) e.clear();
}
