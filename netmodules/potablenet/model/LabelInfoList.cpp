// The module-wide list of label-element tables, collected from the component classes.
#include "potablenet/LabelInfoList.h"

#include <corebase/Localizer.h>
#include <netframework/LabelInfo.h>

#include "ModuleText.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"

CLabelInfoArmaturList& GetLabelInfoList() {
  static CLabelInfoArmaturList list(0);
  static int builtFor = -1;
  const C1988Config* settings = GetModuleSettings();
  const int standard = settings ? settings->calculationStandard : -1;
  // The section's table is rebuilt on its own for a changed standard: the list follows it.
  const CLabelInfoArmaturList& sectionTables = vxNetTeilstrecke::getLabelElementTable();
  const LabelInfoArmatur* sectionTable = sectionTables.GetSize() > 0 ? sectionTables.GetAt(0) : nullptr;
  if (standard != builtFor || (list.GetSize() > 0 && list.GetAt(0) != sectionTable)) {
    list.removeAll();
    builtFor = standard;
  }
  if (list.GetSize() > 0) return list;
  // In the order of the label dialogs.
  CLabelInfoArmaturList* const classes[] = {
      &vxNetTeilstrecke::getLabelElementTable(),
      &TwHausanschluss::getLabelElements(),
      &TwStrangeingang::getLabelElements(),
      &TwStrangausgang::getLabelElements(),
      &TwPumpe::getLabelElements(),
      &TwWassererwaermer::getLabelElements(),
      &TwStrangventil::getLabelElements(),
      &TwZaehler::getLabelElements(),
      &TwAbsperrventil::getLabelElements(),
      &TwAusdehnungsgefaess::getLabelElements(),
      &TwDruckminderer::getLabelElements(),
      &TwFilter::getLabelElements(),
      &TwMischer::getLabelElements(),
      &TwRueckflussverhinderer::getLabelElements(),
      &TwSystemTrenner::getLabelElements(),
      &TwAbschluss::getLabelElements(),
      &TwVerteiler::getLabelElements(),
      &TwFormstueck::getLabelElements(),
      &TwTStueck::getLabelElements(),
      &TwDose::getLabelElements(),
      &TwWasserkuehler::getLabelElements(),
      &TwVenturiDuese::getLabelElements(),
      &TwTWMSController::getLabelElements(),
      &TwVerbraucher::getLabelElements(),
      &TwHydrant::getLabelElements(),
  };
  const auto append = [](const CLabelInfoArmaturList& tables) {
    for (INT_PTR i = 0; i < tables.GetSize(); ++i) list.tables.Add(tables.GetAt(i));
  };
  for (CLabelInfoArmaturList* tables : classes) append(*tables);
  // Radiators are labelled under SNiP and in the Russian-speaking regions.
  const CString region = CLocalizer::instance()->GetMyRegionsToken();
  if (standard == kStdSnip || region.CompareNoCase(L"RUS") == 0 || region.CompareNoCase(L"UKR") == 0)
    append(TwRadiator::getLabelElements());
  SortLabelInfoTables(list, Translate(L"@Label-Element@Teilstrecke"));
  return list;
}

namespace {
// The framework's label definitions find this module's tables through the list.
const bool kLabelInfoListHandedOver = [] {
  static LabelInfoListOf source(&GetLabelInfoList);
  SetLabelInfoListSource(&source);
  return true;
}();
}  // namespace
