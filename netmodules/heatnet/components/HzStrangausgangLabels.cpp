// The sub-network outlet in labels and bills of materials, and its connection dimensions.
#include <cmath>

#include <corebase/Translation.h>
#include <corebase/vxAttribute.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <netframework/CatalogList.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LabelInfo.h>
#include <netframework/NetModule.h>
#include <netframework/NumericHelpers.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzNetLabel.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzComponentHelpers.h"
#include "netmodel/CHzTwwGleichzeitigkeit.h"
#include "netmodel/HzFittingMaterial.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"

namespace {

// Same choice as in the calculation, so labels fall back to the station values that the mass flow
// was worked out with.
const CHzTwwDaten& LabelStationDefaults() {
  static const CHzTwwDaten defaults;
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c ? c->dhwSimultaneity.station : defaults;
}

// Decides which outlets show a manifold number, connections and circuits; the other subtypes show
// empty text or 0.
bool IsManifold(int32_t subtype) { return subtype == HZ_AUSGANG_FBH_VERTEILER || subtype == HZ_AUSGANG_FBH_MODUL; }

}  // namespace

// ---- dimensions

SDim* HzStrangausgang::getConnectionDimension(vxNetBauteil* neighbour) {
  return connectionDimensionFacing(anschlussDimensionen, neighbour);
}

int16_t HzStrangausgang::assignDimension() { return takeConnectionDimensions(anschlussDimensionen); }

int32_t HzStrangausgang::getDimensionText(CString& text) const { return pairDnText(anschlussDimensionen, text); }

// ---- labels

CString HzStrangausgang::getLabelElementKey() const {
  // Tested first, so a linked sub-network end gets the linkage element; an end without a link
  // falls through to the plain outlet key.
  if (getSubType() == HZ_AUSGANG_TEILNETZENDE && !anbindungsKey.IsEmpty()) return MakeNetKindKey(L"VX_HT_LINKAGE");
  if (getSubType() == HZ_AUSGANG_FBH_VERTEILER || getSubType() == HZ_AUSGANG_BK_MODUL)
    return MakeNetKindKey(L"VX_HT_MANIFOLD_FLOOR_HEATING");
  return MakeNetKindKey(L"VX_HT_OUTLET");
}

// Builds the label tables on demand and hands out one static list shared by all outlets, so a
// change made through the reference is seen by every caller. A key listed here needs an answer in
// fillLabelAttribute or in its base class.
CLabelInfoArmaturList& HzStrangausgang::getLabelInfos() {
  static CLabelInfoArmaturList list;
  static HzLabelTables tables{list};
  // Without this return the tables would be added to the same list again on each call.
  if (!tables.needsBuild()) return list;
  // Rows shared by the four tables are defined once, so that their key and settings cannot drift
  // apart; rows used by a single table stand inside it.
  const HzLabelRow loss{L"@Label@Druckverlust", L"VX_HT_PRESSURE_DIFFERENCE", 1, 1},
      heat{L"@Label@Auslegungsleistung", L"VX_HT_DESIGN_HEATRATE", 45, 1},
      mass{L"@Label@Massenstrom", L"VX_HT_MASSFLOWRATE", 29, 1}, flow{L"@Label@Volumenstrom", L"VX_HT_FLOWRATE", 26, 1},
      density{L"@Label@Dichte", L"VX_HT_DENSITY", 33, 0}, volume{L"@Label@Wasservolumen", L"VX_HT_FLUID_VOLUME", 37, 0},
      path{L"@Label@Flie\u00dfweg-Nummer", L"VX_HT_FLOWPATH_NUMBER", 57, 0};
  AddHzLabelTable(list, L"@Label-Element@Verbraucher: W\u00e4rme\u00fcbertrager", HZ_STRANGAUSGANG,
                  {-1, HZ_AUSGANG_UEBERTRAGER, HZ_AUSGANG_BK_MODUL, HZ_AUSGANG_FBH_KREIS},
                  {loss, heat, mass, flow, density, volume, path});
  AddHzLabelTable(list, L"@Label-Element@Verbraucher: Trinkwassererw\u00e4rmer", HZ_STRANGAUSGANG,
                  {HZ_AUSGANG_FRISCHWASSERSTATION, HZ_AUSGANG_WASSERERWAERMER},
                  {loss,
                   heat,
                   mass,
                   flow,
                   density,
                   volume,
                   path,
                   {L"@Label@Hersteller", L"VX_HT_ELEMENT_MANUFACTURER_NAME", 0, 0}});
  AddHzLabelTable(list, L"@Label-Element@Verbraucher: Teilnetzende", HZ_STRANGAUSGANG, {HZ_AUSGANG_TEILNETZENDE},
                  {{L"@Label@Verkn\u00fcpfungs-Bezeichnung", L"VX_HT_LINKAGE_NAME", 0, 0},
                   loss,
                   heat,
                   mass,
                   flow,
                   density,
                   volume,
                   path});
  // The floor heating module is listed here with the manifold, in line with IsManifold; the floor
  // heating circuit belongs to the heat exchanger table.
  AddHzLabelTable(list, L"@Label-Element@Verbraucher: Verteiler", HZ_STRANGAUSGANG,
                  {HZ_AUSGANG_FBH_VERTEILER, HZ_AUSGANG_FBH_MODUL},
                  {loss,
                   heat,
                   mass,
                   flow,
                   density,
                   volume,
                   {L"@Label@Verteiler-Nummer", L"VX_HT_MANIFOLD_NUMBER", 66, 0},
                   {L"@Label@Anzahl Verteiler-Anschl\u00fcsse", L"VX_HT_MANIFOLD_CONNECTIONS", 65, 0},
                   {L"@Label@Anzahl Verteiler-Heizkreise", L"VX_HT_MANIFOLD_CIRCUITS", 67, 0},
                   path,
                   {L"@Label@Zeta", L"VX_HT_ZETA", 14, 0}});
  return list;
}

// Tests the key against one label after another and returns at the first match. Keys not handled
// here, such as flow rate and density, go to the base class.
bool HzStrangausgang::fillLabelAttribute(vxAttribute& attribute) {
  PrepareHzLabelAttribute(*this, attribute);
  // A linked end shows 0 for mass flow, heat, pressure loss and volume, whatever its own fields
  // hold.
  const bool linkedEnd = getSubType() == HZ_AUSGANG_TEILNETZENDE && !anbindungsKey.IsEmpty();
  const bool station = getSubType() == HZ_AUSGANG_FRISCHWASSERSTATION;
  // Matches either the key for the network kind or one of the short aliases; the aliases are
  // compared with case.
  auto is = [&](const wchar_t* key, std::initializer_list<const wchar_t*> aliases) {
    if (IsNetKindKey(attribute.key, key)) return true;
    for (const wchar_t* a : aliases)
      if (attribute.key.Compare(a) == 0) return true;
    return false;
  };
  // Fills value, units and precision together and returns true, so that a branch can return the
  // call directly.
  auto number = [&](double value, int unit, int display, int decimals) {
    attribute.dblValue = value;
    attribute.valueType = 1;
    attribute.unit = unit;
    attribute.conversion = display;
    attribute.precision = decimals;
    return true;
  };
  auto integer = [&](int32_t value) {
    attribute.setInt(value);
    attribute.unit = attribute.conversion = 1000002;
    return true;
  };
  const CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  if (is(L"VX_HT_ELEMENT_NAME", {L"BEZ", L"VE_NAME"}) || is(L"VX_HT_MANIFOLD_NAME", {})) {
    attribute.setText(getDisplayName());
    return true;
  }
  if (is(L"VX_HT_LINKAGE_NAME", {})) {
    // Unlinked outlets get an empty text, which overwrites whatever the attribute held before.
    attribute.setText(linkedEnd ? TranslateModuleText(L"Verkn\u00fcpft mit") + L": " + getLinkageName() : CString());
    return true;
  }
  if (is(L"VX_HT_MASSFLOWRATE", {L"MS"})) {
    if (linkedEnd) return number(0.0, 16001, 16001, 1);
    // The station shows its design mass flow without decimals; the other outlets show the flow
    // held in the loss record.
    if (station) return number(getStationMassFlow(), 16001, 1000000, 0);
    // Volume flow times density, cut to float precision before it is shown.
    double perHour = static_cast<float>(r.getVolumeFlow() * r.density);
    // Under Revit the value itself is rounded, not just its display: 123.456 becomes 123.46.
    if (IsRevitHost()) perHour = RoundToDecimals(perHour, 2);
    return number(perHour, 16001, 16001, 1);
  }
  if (is(L"VX_HT_DESIGN_HEATRATE", {L"QNORM"})) {
    double q = getDesignHeatRate();
    // Same fallback as in getStationMassFlow, so the heat and mass flow on a label belong
    // together.
    if (station)
      q = heizwerte.auslegungsleistung > 0.0 ? heizwerte.auslegungsleistung : LabelStationDefaults().getHeat();
    return number(linkedEnd ? 0.0 : q, 7001, 7001, 0);
  }
  if (is(L"VX_HT_PRESSURE_DIFFERENCE", {L"DP"})) {
    // A station with its own data shows the fixed loss that prepareCalculation may have set; the
    // others show the loss computed by the record.
    const double loss = station && getStationsDaten() ? r.fixedLoss : static_cast<float>(r.getPressureLoss());
    return number(linkedEnd ? 0.0 : loss, 19001, 19001, 0);
  }
  if (is(L"VX_HT_FLUID_VOLUME", {L"WI"})) {
    double litres = wasservolumen;
    // Follows getWaterVolume but stays in litres.
    if (station && !(litres > 0.0)) litres = LabelStationDefaults().volume;
    return number(linkedEnd ? 0.0 : litres, 3003, 3003, 1);
  }
  if (is(L"VX_HT_MANIFOLD_NUMBER", {L"VE_NR"})) {
    attribute.setText(IsManifold(getSubType()) ? verteilerNummer : CString());
    return true;
  }
  if (is(L"VX_HT_MANIFOLD_CONNECTIONS", {L"N"})) return integer(IsManifold(getSubType()) ? anzahlAnschluesse : 0);
  if (is(L"VX_HT_MANIFOLD_CIRCUITS", {})) return integer(IsManifold(getSubType()) ? anzahlHeizkreise : 0);
  if (is(L"VX_HT_FLOWPATH_NUMBER", {L"FL"})) {
    const int32_t found = HzFlowPathNumber(this);
    return integer(found);
  }
  if (is(L"VX_HT_ZETA", {L"ZETA"})) return number(getZeta(), 22003, 1000000, 2);
  if (is(L"VX_HT_ELEMENT_MANUFACTURER_NAME", {})) {
    const WOHNUNGSSTATION_DATEN* data = getStationsDaten();
    // The name is looked up in the catalogue only if the station data has a catalogue key;
    // otherwise the text is emptied.
    attribute.setText(data && !data->mmd.IsEmpty() ? ReadCatalogueName(data->mmd) : CString());
    return true;
  }
  return vxNetBauteil::fillLabelAttribute(attribute);
}

// ---- bill of materials

bool HzStrangausgang::addBillOfMaterials(StListeClass& list) {
  // Linked or copied outlets, sub-network ends and this station subtype add no line. False tells
  // the caller that nothing was added.
  if (!hasOwnBillOfMaterials() || !anbindungsKey.IsEmpty() || getSubType() == HZ_AUSGANG_TEILNETZENDE ||
      getSubType() == HZ_AUSGANG_WOHNUNGSSTATION || getCopySource() != nullptr)
    return false;
  const CHzKonfiguration* config = GetHzKonfiguration();
  // Articles found by determineMaterial replace the outlet's own descriptive line, so that has to
  // run first for them to be listed.
  if (!getArtikelSet(0).IsEmpty()) {
    const WOHNUNGSSTATION_DATEN* data = getStationsDaten();
    // The station's catalogue comes before the configured one, because the articles in this set
    // were looked up there.
    const CString catalogue = data ? data->mmd : config ? config->catalogueKey : CString();
    addArtikelSetLines(list, catalogue, config ? config->catalogueName : CString(), 1.0);
    return true;
  }
  CString dimensionText;
  const int dn = getDimensionText(dimensionText);
  CString text = getDisplayName() + L"\n" + getConnectionMaterialHint();
  if (getSubType() == HZ_AUSGANG_BK_MODUL) {
    CString size;
    // Both sizes are printed with two decimals, so 1.2 and 2.5 read 1.20 x 2.50, followed by the
    // unit.
    size.Format(L"%s x %s: %.2f x %.2f %s", TranslateModuleText(L"@Abmessung@Breite").GetString(),
                TranslateModuleText(L"@Abmessung@L\u00e4nge").GetString(), bkModul.breite, bkModul.laenge,
                vxTranslation::TranslateUnits(L"m").GetString());
    const CString name = getDisplayName();
    text += (name.IsEmpty() ? CString() : name + L"\n") + size + L"\n";
  }
  return addOwnBillLine(list, text, dimensionText, dn);
}

// Collects the station's additional articles in set 0 and its connection fittings in set 1. Both
// are emptied first, so a repeated run adds nothing twice and an early return leaves no old
// articles behind.
void HzStrangausgang::determineMaterial() {
  getArtikelSet(0).RemoveAll();
  getArtikelSet(1).RemoveAll();
  if (!getRohrSystem()) {
    ReportHzMissingPipeSystem(*this);
    return;
  }
  const WOHNUNGSSTATION_DATEN* data = getStationsDaten();
  // Outlets other than the two station subtypes, and stations without data, end here with empty
  // sets.
  if ((getSubType() != HZ_AUSGANG_FRISCHWASSERSTATION && getSubType() != HZ_AUSGANG_WOHNUNGSSTATION) || !data) return;
  // Article keys are looked up in the selected catalogue, so the station's own one has to be
  // selected before the loop; if that fails, no additional articles are added.
  if (!data->mmd.IsEmpty() && matdbSelectCatalog(data->mmd) == MATDB_OK)
    for (INT_PTR i = 0; i < data->zusArtikel.GetSize(); ++i) {
      const WOHNUNGSSTATION_DATEN::sZusArtikel& a = data->zusArtikel[i];
      // A key without an article in the catalogue is passed over without a message.
      if (const MATHANDLE article = matdbGetKeyHandle(a.artikel))
        getArtikelSet(0).Add(static_cast<float>(a.menge), article, a.wert);
    }
  const CHzKonfiguration* config = GetHzKonfiguration();
  // Switches from the station's catalogue to the configured one before the fittings are searched.
  if (config && !config->catalogueFile.IsEmpty()) matdbSelectCatalog(config->catalogueFile);
  // Without a configuration, or with the catalogue file USER in any case, the additional articles
  // stay but no fittings are sought.
  if (!config || config->catalogueFile.CompareNoCase(L"USER") == 0) return;
  // The connection fittings: per joined pipe (or component outside any section) the fitting of the
  // station's primary supply or return table for the pipe's article.
  for (int k = 0; k < getConnectedCount(); ++k) {
    vxNetBauteil* joined = nullptr;
    // Copies are skipped, so they add no fitting and no message.
    if (!getConnectedBauteil(k, joined) || !joined || joined->getCopySource() != nullptr) continue;
    const vxNetTeilstrecke* section = joined->getTeilstrecke();
    if (!joined->isRohr() && section) continue;
    MATHANDLE article = 0;
    CRodeVuzeSystem* system = joined->getRohrSystem();
    // Without an article or a pipe system there is nothing to search with, and the connection is
    // passed over without a report.
    if (joined->queryValue(130, &article, 0) != 1 || !article || !system || !system->GetSystem()) continue;
    const int side = section ? section->getMediumSide() : kHzSideUnknown;
    // A component outside any section has an unknown side and so no table; it ends in the
    // missing-fitting report below.
    const CString table = side == kHzSideSupply ? data->hzPrimVl : side == kHzSideReturn ? data->hzPrimRl : CString();
    MATHANDLE list = 0, fitting = 0;
    // The search takes an article for both ends; the pipe's own is given twice.
    MATHANDLE pair[2] = {article, article}, facing[2] = {0, 0};
    // The order matters: the table node has to be found first, since its handle is what
    // FindKupplung searches in. Any failed step leads to the report.
    if (!table.IsEmpty() && matdbFindNode(system->GetSystem(), table, list) == MATDB_OK &&
        system->FindKupplung(fitting, list, pair, facing, false, false) && fitting)
      getArtikelSet(1).Add(1.0f, fitting, 0);
    else
      ReportMissingFittingMaterial(this, article, article);
  }
}
