// The joined label tables of the heating classes.
#include "netmodel/HzAllLabelInfos.h"

#include <utility>
#include <vector>

#include <netframework/LabelInfo.h>
#include <netframework/TextHelpers.h>

#include "heatnet/HeatModule.h"
#include "netmodel/HzAbsperrarmatur.h"
#include "netmodel/HzAnbindeverteiler.h"
#include "netmodel/HzDiffDruckregler.h"
#include "netmodel/HzRegelarmatur.h"
#include "netmodel/HzDrosselarmatur.h"
#include "netmodel/HzDurchflussRegler.h"
#include "netmodel/HzEndbauteil.h"
#include "netmodel/HzEnthalpieuebertrager.h"
#include "netmodel/HzErzeuger.h"
#include "netmodel/HzFlatstation.h"
#include "netmodel/HzFormstueck.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzPumpe.h"
#include "netmodel/HzStrangarmatur.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/HzStrangeingang.h"
#include "netmodel/HzTStueck.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using TablesOfClass = CLabelInfoArmaturList& (*)();

// The classes in their order: section, radiator, sub-network outlet, generator, sub-network inlet,
// system coupling, apartment station, end part, the valves, pump, storey manifold, fitting, tee and
// cross tee. A class joins at its place once it offers its tables.
const TablesOfClass kClasses[] = {
    &GetTeilstreckeLabelInfo,         &HzHeizkoerper::getLabelInfos,      &HzStrangausgang::getLabelInfos,
    &HzErzeuger::getLabelInfos,       &HzStrangeingang::getLabelInfos,    &HzEnthalpieuebertrager::getLabelInfos,
    &HzFlatstation::getLabelInfos,    &HzEndbauteil::getLabelInfos,       &HzStrangarmatur::getLabelInfos,
    &HzAbsperrarmatur::getLabelInfos, &HzDiffDruckregler::getLabelInfos,  &HzDurchflussRegler::getLabelInfos,
    &HzDrosselarmatur::getLabelInfos, &HzDreiwegearmatur::getLabelInfos,  &HzZweiwegearmatur::getLabelInfos,
    &HzPumpe::getLabelInfos,          &HzAnbindeverteiler::getLabelInfos, &HzFormstueck::getLabelInfos,
    &HzTStueck::getLabelInfos,        &HzTStueckKreuz::getLabelInfos,
};

// The held scopes alive, and whether the list was checked since the first of them began.
thread_local int g_held = 0;
thread_local bool g_checkedWhileHeld = false;

CLabelInfoArmaturList& JoinedLabelInfos();

}  // namespace

HzLabelInfosHeld::HzLabelInfosHeld() {
  if (g_held++ == 0) g_checkedWhileHeld = false;
}

HzLabelInfosHeld::~HzLabelInfosHeld() {
  if (--g_held == 0) g_checkedWhileHeld = false;
}

CLabelInfoArmaturList& GetAllLabelInfos() {
  static CLabelInfoArmaturList* checked = nullptr;
  if (g_held > 0 && g_checkedWhileHeld && checked) return *checked;
  checked = &JoinedLabelInfos();
  g_checkedWhileHeld = g_held > 0;
  return *checked;
}

namespace {

CLabelInfoArmaturList& JoinedLabelInfos() {
  static CLabelInfoArmaturList list(0);
  static std::vector<std::pair<LabelInfoArmatur*, CString>> joined;
  static int builtFor = -1;
  // A class rebuilds its own tables when the kind or the language changed, also behind this list's
  // back (asked directly in another kind and back again): the list is joined anew whenever the
  // classes' tables or their captions are not the ones it holds, so it never keeps a freed table or
  // an old order.
  // Compared in place first: the labels ask for the list at every attribute of every element.
  bool same = builtFor == GetHzNetKind() && list.GetSize() > 0;
  size_t n = 0;
  for (const TablesOfClass tables : kClasses) {
    const CLabelInfoArmaturList& own = tables();
    for (INT_PTR i = 0; same && i < own.GetSize(); ++i, ++n)
      same = n < joined.size() && joined[n].first == own.GetAt(i) && joined[n].second == own.GetAt(i)->caption;
  }
  if (same && n == joined.size()) return list;
  std::vector<std::pair<LabelInfoArmatur*, CString>> current;
  for (const TablesOfClass tables : kClasses) {
    const CLabelInfoArmaturList& own = tables();
    for (INT_PTR i = 0; i < own.GetSize(); ++i) current.emplace_back(own.GetAt(i), own.GetAt(i)->caption);
  }
  if (builtFor == GetHzNetKind() && current == joined && list.GetSize() > 0) return list;
  list.removeAll();
  builtFor = GetHzNetKind();
  for (const auto& entry : current) list.tables.Add(entry.first);
  joined = std::move(current);
  SortLabelInfoTables(list, TranslateModuleText(L"@Label-Element@Teilstrecke"));
  return list;
}

// The framework's label definitions find this module's tables through the list.
const bool kLabelInfoListHandedOver = [] {
  static LabelInfoListOf source(&GetAllLabelInfos);
  SetLabelInfoListSource(&source);
  return true;
}();
}  // namespace
