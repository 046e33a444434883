// The apartment station in labels and bills of materials: its label table and values, its
// article-set lines and the transition fittings at its connections.
#include <cmath>

#include <corebase/Translation.h>
#include <corebase/vxAttribute.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <netframework/CatalogList.h>
#include <netframework/LabelInfo.h>
#include <netframework/NetModule.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/TextHelpers.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzNetLabel.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzComponentHelpers.h"
#include "netmodel/CHzTwwGleichzeitigkeit.h"
#include "netmodel/HzFittingMaterial.h"
#include "netmodel/HzFlatstation.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"

namespace {

// Hands out the configured station values, or a default-constructed set when there is no
// configuration. The fallback is static because the function returns a reference, which must
// outlive the call.
const CHzTwwDaten& WostLabelDefaults() {
  static const CHzTwwDaten defaults;
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c ? c->dhwSimultaneity.station : defaults;
}

}  // namespace

// Searches the installations in order and takes the number from the first one that knows a flow
// path for the component. The result is 0 without a network, for a null component and when no
// installation has a path.
int32_t HzFlowPathNumber(const vxNetBauteil* component) {
  CHzRodevuze* net = GetHzNetwork();
  if (!net || !component) return 0;
  for (INT_PTR i = 0; i < net->getAnlagen().GetSize(); ++i) {
    vxNetFliessweg* path = nullptr;
    vxNetAnlage* installation = net->getAnlagen()[i];
    // The path is an out parameter that starts as null in each round, so both the return value and
    // the pointer are checked before it is dereferenced.
    if (installation && installation->findFliesswegByBauteil(component, path, true) && path) return path->getNumber();
  }
  return 0;
}

// Builds the table once into a static list and returns the same list on later calls. The list is
// declared before the tables object because that object is bound to it.
CLabelInfoArmaturList& HzFlatstation::getLabelInfos() {
  static CLabelInfoArmaturList list;
  static HzLabelTables tables{list};
  // With net kind 1 the rows are not added and the list goes back as it stands.
  if (!tables.needsBuild() || GetHzNetKind() == 1) return list;
  // Each key here has a matching branch in fillLabelAttribute. A new row needs one there too,
  // otherwise its value is left to the base class.
  AddHzLabelTable(
      list, L"@Label-Element@Wohnungsstation", HZ_FLATSTATION, {},
      {{L"@Label@Auslegungsleistung", L"VX_HT_DESIGN_HEATRATE", 45, 1},
       {L"@Label@Mindest-Druckdifferenz (Prim\u00e4r)", L"VX_HT_PRESSURE_DIFFERENCE_PRIMARY", 8, 1},
       {L"@Label@Druckverlust", L"VX_HT_PRESSURE_DIFFERENCE", 1, 0},
       {L"@Label@VL-Auslegungstemperatur Prim\u00e4rseite", L"VX_HT_DESIGN_TEMPERATURE_PRIMARY_SUPPLY", 42, 0},
       {L"@Label@VL-Auslegungstemperatur Sekund\u00e4rseite", L"VX_HT_DESIGN_TEMPERATURE_SECONDARY_SUPPLY", 42, 0},
       {L"@Label@RL-Auslegungstemperatur", L"VX_HT_DESIGN_TEMPERATURE_RETURN", 43, 0},
       {L"@Label@VL-Auslegungstemperatur", L"VX_HT_DESIGN_TEMPERATURE_SUPPLY", 42, 0},
       {L"@Label@Kv-Wert", L"VX_HT_KV_VALUE", 47, 0},
       {L"@Label@Wasservolumen", L"VX_HT_FLUID_VOLUME", 37, 0},
       {L"@Label@Flie\u00dfweg-Nummer", L"VX_HT_FLOWPATH_NUMBER", 57, 0},
       {L"@Label@Hersteller", L"VX_HT_ELEMENT_MANUFACTURER_NAME", 0, 0},
       {L"@Label@F\u00f6rderh\u00f6he", L"VX_HT_PRESSURE_HEAD", 24, 0},
       {L"@Label@Einstellung Regelorgan (DDR/STRV)", L"VX_HT_PRESSURE_DIFF_REG", 0, 0},
       {L"@Label@Schaltung", L"VX_HT_FLATSTATION_CIRCUIT", 74, 1},
       {L"@Label@Zapfrate", L"VX_HT_TAPPING_UNITS_PWC", 75, 1},
       {L"@Label@Nennvolumenstrom W\u00e4rmemengenz\u00e4hler", L"VX_HT_FLOWRATE_CALORIE_METER", 26, 0},
       {L"@Label@Druckverlust W\u00e4rmemengenz\u00e4hler", L"VX_HT_PRESSURE_LOSS_CALORIE_METER", 1, 0},
       {L"@Label@Nennvolumenstrom Wasserz\u00e4hler", L"VX_HT_FLOWRATE_WATER_METER", 26, 0},
       {L"@Label@Druckverlust Wasserz\u00e4hler", L"VX_HT_PRESSURE_LOSS_WATER_METER", 1, 0},
       {L"@Label@Anzahl Kreise FBH-Verteiler", L"VX_HT_MANIFOLD_CIRCUITS", 67, 0},
       {L"@Label@Leistung FBH-Verteiler", L"VX_HT_MANIFOLD_HEATRATE", 45, 0},
       {L"@Label@Massenstrom FBH-Verteiler", L"VX_HT_MANIFOLD_MASSFLOWRATE", 29, 0},
       {L"@Label@Druckverlust FBH-Verteiler", L"VX_HT_MANIFOLD_PRESS_DIFF", 1, 0},
       {L"@Label@Vorlauftemperatur FBH-Verteiler", L"VX_HT_MANIFOLD_SUPPLY_TEMP", 42, 0},
       {L"@Label@R\u00fccklauftemperatur FBH-Verteiler", L"VX_HT_MANIFOLD_RETURN_TEMP", 43, 0}});
  return list;
}

// One label value of an apartment station by the attribute's key.
bool HzFlatstation::fillLabelAttribute(vxAttribute& attribute) {
  // In the branches below, true means the attribute has been filled and false means there is no
  // value for this station. Keys that no branch takes end at the base class.
  PrepareHzLabelAttribute(*this, attribute);
  // Accepts the long key through IsNetKindKey or an exact short code. A null short code leaves
  // only the long key, while the later branches compare the long key exactly and have no short
  // form.
  const auto is = [&](const wchar_t* key, const wchar_t* shortCode) {
    return IsNetKindKey(attribute.key, key) || (shortCode && attribute.key.Compare(shortCode) == 0);
  };
  // Sets all numeric fields together and returns true, so that a branch can fill the attribute and
  // leave in one statement.
  const auto number = [&](double value, int unit, int display, int decimals) {
    attribute.dblValue = value;
    attribute.valueType = 1;
    attribute.unit = unit;
    attribute.conversion = display;
    attribute.precision = decimals;
    return true;
  };
  const auto text = [&](const CString& value) {
    attribute.setText(value);
    return true;
  };
  const CHzTwwDaten& dhw = WostLabelDefaults();
  const WOHNUNGSSTATION_DATEN* data = stationsDaten.get();
  // The station's own temperature pair goes first and the primary pair stands in when the own one
  // is not valid. Only the two manifold temperature labels use this choice.
  const CHzTemperaturPaar& design = eigeneTemperaturen.isValid() ? eigeneTemperaturen : primaerTemperaturen;
  // This also implies that data is not null, and the manifold branches below dereference data
  // relying on that.
  const bool manifold = data && hasManifold();
  // A negative heat rate means that none is set. A stored 0.0 is therefore shown as 0, while -1
  // leads to DefaultDhwHeat().
  if (is(L"VX_HT_DESIGN_HEATRATE", L"QTW"))
    return number(twwLeistung >= 0.0 ? twwLeistung : DefaultDhwHeat(), 7001, 7001, 1);
  if (is(L"VX_HT_PRESSURE_DIFFERENCE_PRIMARY", nullptr)) return number(primaerDifferenzdruck, 19001, 1000000, 0);
  if (is(L"VX_HT_PRESSURE_DIFFERENCE", L"DP")) {
    // In Kv mode the label shows 0 for the loss. Otherwise the station's own loss counts, and a
    // negative one is replaced by the configured default.
    const double loss = hasKvMode() ? 0.0 : druckverlustStation >= 0.0 ? druckverlustStation : dhw.dp;
    return number(loss, 19001, 19001, 0);
  }
  if (is(L"VX_HT_KV_VALUE", L"KV")) {
    // Stations with a balancing valve or a controller range show the Kv of the setting. Here 0
    // also falls back to the default, unlike kvSekundaer below, where only a negative value does.
    // Just the value and its type are set, so unit and precision stay as they were.
    if (hasBalancingValve() || hasControllerRange()) {
      attribute.dblValue = kvEinstellung > 0.0 ? kvEinstellung : dhw.kv;
      attribute.valueType = 1;
      return true;
    }
    return number(hasKvMode() ? (kvSekundaer >= 0.0 ? kvSekundaer : dhw.kv) : 0.0, 15001, 1000000, 3);
  }
  if (is(L"VX_HT_DESIGN_TEMPERATURE_PRIMARY_SUPPLY", nullptr) ||
      is(L"VX_HT_DESIGN_TEMPERATURE_SECONDARY_SUPPLY", nullptr))
    return number(primaerTemperaturen.supply - 273.15, 5002, 1000000, 1);
  // Temperatures are held in kelvin and shown in degrees Celsius, so 333.15 becomes 60.0. Without
  // a mixing pump the label gets 0.0 and not a converted value.
  if (is(L"VX_HT_DESIGN_TEMPERATURE_SUPPLY", L"VL"))
    return number(hasMixingPump() ? eigeneTemperaturen.supply - 273.15 : 0.0, 5002, 5002, 1);
  if (is(L"VX_HT_DESIGN_TEMPERATURE_RETURN", L"RL"))
    return number(hasMixingPump() ? eigeneTemperaturen.ret - 273.15 : 0.0, 5002, 5002, 1);
  if (is(L"VX_HT_FLUID_VOLUME", L"WI")) return number(wasserinhalt >= 0.0 ? wasserinhalt : dhw.volume, 3003, 3003, 1);
  // A station without a flow path still fills the attribute, with the number 0.
  if (is(L"VX_HT_FLOWPATH_NUMBER", L"FL")) {
    const int32_t found = HzFlowPathNumber(this);
    attribute.setInt(found);
    attribute.unit = attribute.conversion = 1000002;
    return true;
  }
  // Without station data or a catalogue key the text is empty but counts as filled, so the base
  // class is not asked.
  if (is(L"VX_HT_ELEMENT_MANUFACTURER_NAME", nullptr))
    return text(data && !data->mmd.IsEmpty() ? ReadCatalogueName(data->mmd) : CString());
  if (is(L"VX_HT_PRESSURE_HEAD", nullptr)) {
    // Returning false here ends the query without asking the base class.
    if (!hasMixingPump()) return false;
    return number(pumpeFoerderhoehe, 1001, 1000000, 2);
  }
  // The setting is written as DDR for a station with only a controller range and as STRV for one
  // with only a balancing valve. With both or neither, the base class answers.
  if (attribute.key.Compare(L"VX_HT_PRESSURE_DIFF_REG") == 0) {
    if (!data) return false;
    CString setting;
    getSettingText(setting);
    CString value;
    if (hasControllerRange() && !hasBalancingValve()) {
      if (hasAdjustableControllerRange()) {
        value.Format(L"%s: %s, %.0f Pa", L"DDR", setting.GetString(), getDiffPressureLoss());
        return text(value);
      }
      if (sollDifferenzdruck > 0.0 || data->hzDpSekMin > 0.0 || data->hzDpSekMax > 0.0) {
        value.Format(L"%s: %.0f Pa", L"DDR", data->hzDpSekMin);
        return text(value);
      }
      return false;
    }
    if (hasBalancingValve() && !hasControllerRange()) {
      value.Format(L"%s: %s", L"STRV", setting.GetString());
      // The unit word is added only if the setting text lacks it, searching from the second
      // character on. A setting of "2.5" gives "STRV: 2.5 Umdreh.".
      if (setting.Mid(1).Find(L"Umdreh.") < 0) value += L" Umdreh.";
      return text(value);
    }
    return vxNetBauteil::fillLabelAttribute(attribute);
  }
  // The factors turn litres per minute into cubic metres per second: 10 becomes 600 per hour, then
  // 0.6 cubic metres per hour, then about 0.000167 per second. Missing or non-positive flow gives
  // 0.
  if (attribute.key.Compare(L"VX_HT_TAPPING_UNITS_PWC") == 0)
    return number(data && data->twDurchfluss > 0.0 ? data->twDurchfluss * 60.0 / 1000.0 / 3600.0 : 0.0, 15002, 1000000,
                  0);
  // Without a manifold this value and the heat rate, mass flow and pressure loss below are
  // reported as 0 and do not go to the base class.
  if (attribute.key.Compare(L"VX_HT_MANIFOLD_CIRCUITS") == 0)
    return number(manifold ? data->fbhKreise : 0.0, 22003, 1000000, 1);
  if (attribute.key.Compare(L"VX_HT_MANIFOLD_HEATRATE") == 0)
    return number(manifold ? data->fbhQ : 0.0, 7001, 1000000, 1);
  if (attribute.key.Compare(L"VX_HT_MANIFOLD_MASSFLOWRATE") == 0)
    return number(manifold ? fbhMassenstrom : 0.0, 16001, 1000000, 1);
  if (attribute.key.Compare(L"VX_HT_MANIFOLD_PRESS_DIFF") == 0)
    return number(manifold ? data->fbhDp : 0.0, 19001, 1000000, 1);
  if (attribute.key.Compare(L"VX_HT_MANIFOLD_SUPPLY_TEMP") == 0)
    return number(design.supply - 273.15, 5002, 1000000, 1);
  if (attribute.key.Compare(L"VX_HT_MANIFOLD_RETURN_TEMP") == 0) return number(design.ret - 273.15, 5002, 1000000, 1);
  if (attribute.key.Compare(L"VX_HT_FLATSTATION_CIRCUIT") == 0) {
    static const wchar_t* const kModes[3] = {L"@Betriebsart Wohnungsstation@Vorrang",
                                             L"@Betriebsart Wohnungsstation@Parallel",
                                             L"@Betriebsart Wohnungsstation@Vorrang/Parallel"};
    // Missing data gives -1, and any mode outside 0 to 2 yields an empty text, which keeps the
    // array index in range.
    const int mode = data ? data->schaltung : -1;
    return text(mode >= 0 && mode <= 2 ? TranslateModuleText(kModes[mode]) : CString());
  }
  // A meter key whose meter is absent goes on to the base.
  if (attribute.key.Compare(L"VX_HT_FLOWRATE_CALORIE_METER") == 0 && data && data->hzZaehler > 1)
    return number(data->hzZaehlerVol, 15001, 1000000, 0);
  // The meter value must be above 1 for the station to answer; 0 and 1 both fall through.
  if (attribute.key.Compare(L"VX_HT_FLOWRATE_WATER_METER") == 0 && data && data->kwZaehler > 1)
    return number(data->kwZaehlerVol, 15001, 1000000, 0);
  if (attribute.key.Compare(L"VX_HT_PRESSURE_LOSS_CALORIE_METER") == 0 && data && data->hzZaehler > 1)
    return number(data->hzZaehlerDp, 19003, 1000000, 0);
  if (attribute.key.Compare(L"VX_HT_PRESSURE_LOSS_WATER_METER") == 0 && data && data->kwZaehler > 1)
    return number(data->kwZaehlerDp, 19003, 1000000, 0);
  return vxNetBauteil::fillLabelAttribute(attribute);
}

// ---- bill of materials

bool HzFlatstation::addBillOfMaterials(StListeClass& list) {
  // False tells the caller that the station adds nothing itself. Otherwise the lines come from the
  // article sets that determineMaterial fills, so it has to run before the list is built.
  if (!hasOwnBillOfMaterials()) return false;
  const CHzKonfiguration* config = GetHzKonfiguration();
  // Existing station data decides the catalogue even when its key is empty; the configured key is
  // used only if there is no station data at all.
  const CString catalogue = stationsDaten ? stationsDaten->mmd : config ? config->catalogueKey : CString();
  addArtikelSetLines(list, catalogue, config ? config->catalogueName : CString(), 1.0);
  // Articles in set 0 stand for the station itself, so no own line is added. Transition fittings
  // in set 1 alone do not suppress that line.
  if (!getArtikelSet(0).IsEmpty()) return true;
  // Only the own line: the article sets are listed already.
  CString dimensionText;
  const int dn = getDimensionText(dimensionText);
  return addOwnBillLine(list, getDisplayName() + L"\n" + getConnectionMaterialHint(), dimensionText, dn);
}

// Fills set 0 with the station's additional articles and set 1 with the fittings between the
// connected pipes and the station. Without a pipe system it reports this and returns before
// clearing, so both sets keep their content.
void HzFlatstation::determineMaterial() {
  if (!getRohrSystem()) {
    ReportHzMissingPipeSystem(*this);
    return;
  }
  // Both sets are emptied before refilling so that repeated runs do not add up. This happens
  // before the data check, so a station without data ends with empty sets.
  getArtikelSet(0).RemoveAll();
  getArtikelSet(1).RemoveAll();
  const WOHNUNGSSTATION_DATEN* data = stationsDaten.get();
  if (!data) return;
  // The articles are looked up only after the station's catalogue was selected successfully. An
  // article whose key gives no handle is left out without a message.
  if (!data->mmd.IsEmpty() && matdbSelectCatalog(data->mmd) == MATDB_OK)
    for (INT_PTR i = 0; i < data->zusArtikel.GetSize(); ++i) {
      const WOHNUNGSSTATION_DATEN::sZusArtikel& a = data->zusArtikel[i];
      if (const MATHANDLE article = matdbGetKeyHandle(a.artikel))
        getArtikelSet(0).Add(static_cast<float>(a.menge), article, a.wert);
    }
  const CHzKonfiguration* config = GetHzKonfiguration();
  // Replaces the catalogue selection made for the additional articles before the fittings are
  // searched.
  if (config && !config->catalogueFile.IsEmpty()) matdbSelectCatalog(config->catalogueFile);
  // With no configuration or the USER catalogue the work ends here: set 0 stays filled and set 1
  // stays empty.
  if (!config || config->catalogueFile.CompareNoCase(L"USER") == 0) return;
  // Runs ahead of the loop, which reads the pipes' sections and compares them with the station's
  // low-temperature sections.
  assignSections();
  const bool six = getAnschlussCount() == 6;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    const vxNetAnschluss* c = getAnschlussAt(i);
    vxNetBauteil* pipe = c ? c->connected : nullptr;
    const vxNetTeilstrecke* section = pipe ? pipe->getTeilstrecke() : nullptr;
    // Only real pipes that belong to a section and have their own bill entry get a fitting. Copies
    // are passed over.
    if (!pipe || !pipe->isRohr() || !section || pipe->getCopySource() != nullptr || !pipe->hasOwnBillOfMaterials())
      continue;
    // Side and flow mark together pick the table, and the marks are mirrored: 0 is primary on the
    // supply side but secondary on the return side. With six connections, a supply pipe with mark
    // 1 outside niedertemperaturVorlauf uses hzSekVl2; with any other count it uses hzSekVl.
    const int side = section->getMediumSide(), mark = c->flowDirection;
    const CString* table = nullptr;
    if (side == kHzSideSupply && mark == 0)
      table = &data->hzPrimVl;
    else if (side == kHzSideSupply && mark == 1)
      table = six && section != niedertemperaturVorlauf ? &data->hzSekVl2 : &data->hzSekVl;
    else if (side == kHzSideReturn && mark == 1)
      table = &data->hzPrimRl;
    else if (side == kHzSideReturn && mark == 0)
      table = six && section != niedertemperaturRuecklauf ? &data->hzSekRl2 : &data->hzSekRl;
    // A side or mark outside these four combinations has no table and gets no fitting.
    if (!table) continue;
    MATHANDLE article = 0;
    CRodeVuzeSystem* system = pipe->getRohrSystem();
    // A pipe without an article of its own or without a usable system is skipped silently, since
    // there is nothing to start the transition from.
    if (pipe->queryValue(130, &article, 0) != 1 || !article || !system || !system->GetSystem()) continue;
    // The station's connection article for the pipe's size from the side's table, then the
    // transition fittings from the pipe's article to it.
    MATHANDLE list = 0, connection = 0;
    MATHANDLE pair[2] = {article, article}, facing[2] = {0, 0};
    // The order of the tests matters: an empty table name stops the search at once, and
    // matdbFindNode has to set the list before FindKupplung searches it.
    const bool found = !table->IsEmpty() && matdbFindNode(system->GetSystem(), *table, list) == MATDB_OK &&
                       system->FindKupplung(connection, list, pair, facing, false, false) && connection;
    // If no connection article was found, AddReduzierungen is not called and the message names the
    // pipe's article twice. If only the transition fails, it names the pipe's article and the
    // connection.
    if (!found || !system->AddReduzierungen(&getArtikelSet(1), article, connection, 0, false))
      ReportMissingFittingMaterial(this, article, found ? connection : article);
  }
}
