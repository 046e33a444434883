// The flow range check and label texts of the safety fittings' catalogue valves.
#include "netmodel/SicherungsArmatur.h"

#include <corebase/StringFormat.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <vdiparts/ArmaturContainer.h>

#include "ModuleText.h"
#include "corebase/vxAttribute.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/TwKatalogArmatur.h"
#include "sizing/Rounding.h"

// A valve without a flow curve is not checked. F must have the unit of getQmin and getQmax.
// Rounding both sides to three decimals keeps tiny differences quiet: a minimum of 0.5004 and a
// flow of 0.4996 both become 0.500, so nothing is reported.
void ReportSicherungFlowLimits(TwKatalogArmatur& component, const vxVDIArmaturen::vxArmaturSicherung& valve, double F,
                               ReportLevel level) {
  if (valve.m_kurveDpQ.isEmpty()) return;
  const double flow = RoundToDecimals(F, 3);
  if (RoundToDecimals(valve.getQmin(), 3) > flow)
    component.addValveReport(
        kReportWarning, level, Translate(L"Unterschreitung der Volumenstromgrenzen"),
        Translate(L"Der vorliegende Volumenstrom ist kleiner als der minimale Volumenstrom dieser Armatur."), false);
  if (RoundToDecimals(valve.getQmax(), 3) < flow)
    component.addValveReport(
        kReportWarning, level, Translate(L"Überschreitung der Volumenstromgrenzen"),
        Translate(L"Der vorliegende Volumenstrom ist größer als der maximale Volumenstrom dieser Armatur."), false);
}

// Returns false when the key is none of these four, so that a caller such as
// TwAbsperrventil::fillLabelAttribute can go on with its own keys.
bool FillKatalogArmaturLabel(const ARMATUR& armatur, vxAttribute& attribute) {
  const TwArmaturContainer& container = TwArmaturContainer::instance();
  if (IsLabelKey(attribute, L"VX_PW_ELEMENT_MANUFACTURER_NAME", L"HER"))
    attribute.setText(container.getManufacturer(armatur));
  else if (IsLabelKey(attribute, L"VX_PW_ELEMENT_TYPE_NAME", L"TYP"))
    attribute.setText(container.getModelType(armatur));
  else if (IsLabelKey(attribute, L"VX_PW_ELEMENT_MODEL_NAME", L"AUSF"))
    attribute.setText(container.getAusfuehrung(armatur));
  else if (IsLabelKey(attribute, L"VX_PW_ELEMENT_ARTICLE_NUMBER"))
    attribute.setText(container.getArtikelNr(armatur));
  else
    return false;
  return true;
}

// Offers the same four keys that FillKatalogArmaturLabel answers; a key added to one belongs in
// the other too.
void AddKatalogArmaturLabelItems(LabelInfoItemArray& items) {
  items.Add(LabelInfoItem(0, GetLabelUnit(0), L"VX_PW_ELEMENT_MANUFACTURER_NAME", Translate(L"@Label@Hersteller")));
  items.Add(LabelInfoItem(0, GetLabelUnit(0), L"VX_PW_ELEMENT_TYPE_NAME", Translate(L"@Label@Modell")));
  items.Add(LabelInfoItem(0, GetLabelUnit(0), L"VX_PW_ELEMENT_MODEL_NAME", Translate(L"@Label@Ausführung")));
  items.Add(LabelInfoItem(0, GetLabelUnit(0), L"VX_PW_ELEMENT_ARTICLE_NUMBER", Translate(L"@Label@Artikelnummer")));
}

// Cuts the name at the size suffix and appends the new size, so text behind the old size is lost
// as well. For "Ventil DN 15" the suffix is found at 6 and "Ventil" is kept. A dn of 0 or less
// leaves the name alone.
void FollowDnSuffix(CString& name, int dn) {
  if (dn <= 0) return;
  int at = name.Find(L" DN");
  const wchar_t* pattern = L" DN 1!%s";
  // Find gives -1 for no match. A match at 0 is refused too, because nothing would be left in
  // front of the suffix.
  if (at < 1) {
    at = name.Find(L" NPS");
    pattern = L" NPS 1!%s";
  }
  if (at >= 1)
    name = name.Left(at) + FormatText(Translate(pattern), vxUnits::base2TargetString(dn, usNormDurchmesser_DN()));
}
