// The shared part of the catalogue-sized heating valves: reference, dimension, record, texts,
// labels, bill and reports.
#include "netmodel/HzKatalogArmatur.h"

#include <algorithm>
#include <cmath>

#include <corebase/vxAttribute.h>
#include <corebase/Translation.h>
#include <netframework/CurrentReports.h>
#include <netframework/NetModule.h>
#include <netframework/vxNetAnschluss.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzNetLabel.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzRohr.h"
#include "netmodel/vxNetTeilstrecke.h"

// Holds what the catalogue-sized valves share, built around two pieces of state: the ARMATUR
// reference into the common HzArmaturContainer and the valve's own dimension. Nominal size and
// description texts resolve the reference first and fall back to the dimension or a neutral text
// when it finds nothing. The dimension itself is taken from the neighbouring components or from a
// given nominal size. Only the reference's id and local mark go into the material record, so
// reading one leaves the other reference fields as they were.
HzKatalogArmatur::HzKatalogArmatur(const CString& id, int32_t typeCode) : HzBauteilFrame(id, typeCode) {
  dimension.reset();
}

// Returns the first joined neighbour's section whose medium side is 1, in connection order, or
// null if no connection qualifies. The caller gets a pointer to the network's own section, not a
// copy.
vxNetTeilstrecke* FindHzSupplySection(const vxNetBauteil& component) {
  const wchar_t* supplyName = GetHzNetKind() == 0 ? L"Vorlauf Kälte" : L"Vorlauf";
  for (int i = 0; i < component.getAnschlussCount(); ++i) {
    vxNetBauteil* joined = nullptr;
    const vxNetAnschluss* connection = component.getAnschlussAt(i);
    if (!component.getConnectedBauteil(i, joined) || !joined || !connection) continue;
    // Only under the ARX host must the connection's system name match the supply name as well;
    // elsewhere the medium side alone decides.
    if (IsArxHost() && connection->getSystemName() != supplyName) continue;
    vxNetTeilstrecke* s = joined->getTeilstrecke();
    if (s && s->getMediumSide() == 1) return s;
  }
  return nullptr;
}

double HzRoundTo(double x, int decimals) {
  const double f = std::pow(10.0, decimals);
  // Halves go towards plus infinity, for negative values too: 3.14159 with 2 decimals becomes
  // floor(314.659) / 100 = 3.14, while -2.5 with 0 decimals becomes -2.
  return std::floor(x * f + 0.5) / f;
}

CString HzUnit(const wchar_t* unit) { return vxTranslation::TranslateUnits(unit); }

int HzNetKindIndex() { return GetHzNetKind() == 0 ? 0 : 1; }

HzArmaturContainer& HzKatalogArmatur::Katalog() { return HzArmaturContainer::instance(); }

bool HzKatalogArmatur::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftMaterial) return true;
  // Both numbers are read into locals first, so a record that breaks off after the id leaves the
  // reference unchanged.
  int32_t id = 0, chosen = 0;
  if (!filer.readInt32(id) || !filer.readInt32(chosen)) return false;
  armatur.nId = id;
  armatur.nLokal = chosen;
  return true;
}

// The id has to be written before the local mark, because readXData takes them back in this order
// and only for the material filer.
bool HzKatalogArmatur::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftMaterial) {
    filer.writeInt32(armatur.nId);
    filer.writeInt32(armatur.nLokal);
  }
  return filer.status();
}

const vxVDIArmaturen::vxArmatur* HzKatalogArmatur::getKatalogArmatur() const { return Katalog().getArmatur(armatur); }

bool HzKatalogArmatur::getSettingText(CString& text) const {
  text = Katalog().getEinstellung(armatur);
  return true;
}

bool HzKatalogArmatur::getArmaturKey(ARMATUR& key) const {
  key = armatur;
  return true;
}

int HzKatalogArmatur::getNennweite(const vxNetTeilstrecke*) const {
  // The catalogue valve's DN wins over the DN taken from the pipes; the latter counts only while
  // the reference resolves to nothing.
  if (const vxVDIArmaturen::vxArmatur* a = getKatalogArmatur()) return a->getDN();
  return dimension.DN;
}

SDim* HzKatalogArmatur::getConnectionDimension(vxNetBauteil*) { return &dimension; }

int32_t HzKatalogArmatur::getDimensionText(CString& text) const {
  // Despite being const, this call stores the catalogue DN in the valve's own dimension. With an
  // own DN of 20 and a catalogue valve of DN 25, the text reads DN 25 and later readers of the
  // dimension see 25 too; the inner diameter and name stay as they were.
  auto& own = const_cast<SDim&>(dimension);
  if (const vxVDIArmaturen::vxArmatur* a = getKatalogArmatur()) own.DN = a->getDN();
  text.Format(TranslateModuleText(L"DN %d"), own.DN);
  return own.DN;
}

bool HzKatalogArmatur::addBillOfMaterials(StListeClass& list) {
  if (!hasOwnBillOfMaterials()) return false;
  // The catalogue article line comes first; the general line of the base class is written only if
  // that call adds nothing, so the valve is not billed twice.
  if (addArmaturBillOfMaterials(armatur, list)) return true;
  return vxNetBauteil::addBillOfMaterials(list);
}

vxNetTeilstrecke* HzKatalogArmatur::getArmaturTeilstrecke() const { return getTeilstrecke(); }

void HzKatalogArmatur::prepareArmaturTeilstrecken() {
  if (vxNetTeilstrecke* s = getTeilstrecke()) s->calculatePressureLoss();
}

CString HzKatalogArmatur::describeArmatur(const wchar_t* fallback) const {
  if (!getKatalogArmatur()) return TranslateModuleText(fallback);
  HzArmaturContainer& c = Katalog();
  CString text =
      c.getManufacturer(armatur) + L", " + c.getModelType(armatur) + L", " + c.getAusfuehrung(armatur) + L" ";
  // The DN is appended only for a reference that hasArmatur accepts, and it comes from the
  // reference, not from the catalogue record.
  if (hasArmatur()) {
    CString dn;
    dn.Format(TranslateModuleText(L"DN %d"), armatur.nDN);
    text += dn;
  }
  return text;
}

CString HzKatalogArmatur::shortArmaturText() const {
  if (!getKatalogArmatur()) return TranslateModuleText(L"ohne Herstellerangabe");
  CString dn;
  dn.Format(TranslateModuleText(L"DN %d"), armatur.nDN);
  return Katalog().getModelType(armatur) + L" " + dn;
}

double HzKatalogArmatur::volumeFlow() const { return getOwnDruckverlustDaten().getVolumeFlow(); }

double HzKatalogArmatur::density() const { return getOwnDruckverlustDaten().density; }

void HzKatalogArmatur::report(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text) const {
  ReportTo(kind, level, TranslateModuleText(title), text,
           {.installation = GetHzCurrentAnlage(), .component = const_cast<HzKatalogArmatur*>(this)});
}

void HzKatalogArmatur::reportNoValveFound(int valveType, const CString& extra) const {
  CString text;
  // An empty preselection for this valve type gets its own message, since no search could have
  // succeeded; the extra hint is then left out.
  if (Katalog().getCountOf(valveType, false) < 1) {
    text = TranslateModuleText(L"In der Ventilvorauswahl sind keine passenden Ventile ausgewählt.");
  } else {
    text = TranslateModuleText(L"Es konnte keine passende Armatur gefunden werden.") + L"\n" +
           TranslateModuleText(L"Es müssen ggf. weitere geeignete Armaturen in der Vorauswahl hinzufügt werden.");
    if (!extra.IsEmpty()) text += L"\n" + extra;
  }
  report(kReportError, kLevelFourth, L"Ungeeignete Ventilauswahl", text);
}

void HzKatalogArmatur::dropUnknownArmatur() {
  // Clears only references with a positive id and local mark 1 that the catalogue can no longer
  // resolve. The nominal size in the reference is kept.
  if (armatur.nId > 0 && armatur.nLokal == 1 && !getKatalogArmatur()) {
    armatur.nId = 0;
    armatur.nLokal = 0;
    armatur.nEinstellung = -1;
    armatur.nTyp = -1;
  }
}

// Returns the resulting DN, or -4 if no size is given and one of the two neighbours or its
// connection dimension is missing. With a given size it does not return -4, even without
// neighbours.
int16_t HzKatalogArmatur::assignDimensionFromNeighbours() {
  vxNetBauteil* neighbours[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) getConnectedBauteil(i, neighbours[i]);
  auto take = [&](const SDim& from) {
    if (from.DN == dimension.DN) return;
    // A positive armatur size of the neighbour takes precedence over its DN: a side with DN 32 and
    // armatur 25 gives the valve 25 for both values.
    dimension.DN = dimension.armatur = from.armatur > 0 ? from.armatur : from.DN;
    dimension.di = from.di;
    dimension.name.Format(TranslateModuleText(L"DN %d"), dimension.DN);
  };
  const int given = getGivenNennweite();
  if (given == 0) {
    const SDim* facing[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
      // Both sides are checked before anything is taken over, so a return of -4 leaves the
      // dimension untouched.
      if (!neighbours[i]) return -4;
      facing[i] = neighbours[i]->getConnectionDimension(this);
      if (!facing[i]) return -4;
    }
    // The second side is applied after the first and wins where they differ: plain sides of DN 50
    // and DN 40 leave the valve at DN 40.
    for (const SDim* f : facing) take(*f);
  } else {
    // With a given size only the neighbour at connection 0 is asked, and the pipe system table
    // exists only if that neighbour is a HzRohr.
    auto* pipe = dynamic_cast<HzRohr*>(neighbours[0]);
    const SDim* facing = neighbours[0] ? neighbours[0]->getConnectionDimension(this) : nullptr;
    DimTabClass* table = pipe ? pipe->getRohrsystemTable() : nullptr;
    const SDim* match = nullptr;
    if (table)
      for (SDim* d = table->AnfangDim(); d; d = table->NextDim())
        if (d->DN == given) {
          match = d;
          break;
        }
    // A table row with the given DN supplies DN and inner diameter, while the armatur size still
    // follows the neighbour if it has one. Without a row the neighbour's dimension is used whole,
    // and without either the old DN stays.
    if (match) {
      dimension.DN = match->DN;
      dimension.di = match->di;
      dimension.armatur = facing ? facing->armatur : match->armatur;
    } else if (facing) {
      dimension.DN = facing->DN;
      dimension.di = facing->di;
      dimension.armatur = facing->armatur;
    }
    dimension.name.Format(TranslateModuleText(L"DN %d"), dimension.DN);
  }
  return static_cast<int16_t>(dimension.DN);
}

// A null shortCode means the key has no short form, so only the long key is compared.
bool HzIsLabelKey(const vxAttribute& attribute, const wchar_t* key, const wchar_t* shortCode) {
  return IsNetKindKey(attribute.key, key) || (shortCode && attribute.key.Compare(shortCode) == 0);
}

bool HzSetLabelNumber(vxAttribute& attribute, double value, int unit, int conversion, int decimals) {
  attribute.dblValue = value;
  attribute.valueType = 1;
  attribute.unit = unit;
  attribute.conversion = conversion;
  attribute.precision = decimals;
  return true;
}

// Returns false for a key it does not handle and leaves the attribute untouched, which lets
// fillArmaturLabel go on to its other keys.
bool FillHzArmaturTextLabel(vxAttribute& attribute, const ARMATUR& ref) {
  HzArmaturContainer& c = HzArmaturContainer::instance();
  CString text;
  if (HzIsLabelKey(attribute, L"VX_HT_ELEMENT_MANUFACTURER_NAME", L"HER"))
    text = c.getManufacturer(ref);
  else if (HzIsLabelKey(attribute, L"VX_HT_ELEMENT_TYPE_NAME", L"TYP"))
    text = c.getModelType(ref);
  else if (HzIsLabelKey(attribute, L"VX_HT_ELEMENT_MODEL_NAME", L"AUSF"))
    text = c.getAusfuehrung(ref);
  else if (HzIsLabelKey(attribute, L"VX_HT_ELEMENT_ARTICLE_NUMBER", nullptr))
    text = c.getArtikelNr(ref);
  else
    return false;
  attribute.setText(text);
  return true;
}

bool HzKatalogArmatur::fillArmaturLabel(vxAttribute& attribute, double kvValue, int kvKind) {
  if (FillHzArmaturTextLabel(attribute, armatur)) return true;
  if (HzIsLabelKey(attribute, L"VX_HT_ELEMENT_SETTING", L"ES")) {
    attribute.setText(Katalog().getEinstellung(armatur));
    return true;
  }
  if (HzIsLabelKey(attribute, L"VX_HT_ELEMENT_DN", L"DN")) {
    CString dn;
    dn.Format(L"%d", armatur.nDN);
    attribute.setText(dn);
    return true;
  }
  // A kvKind of 0 means the valve offers no kv label. Kind 1 answers to the short code KV, other
  // kinds to KVIST; the long key works for both.
  if (kvKind != 0 && HzIsLabelKey(attribute, L"VX_HT_KV_VALUE", kvKind == 1 ? L"KV" : L"KVIST"))
    return HzSetLabelNumber(attribute, kvValue, 15001, 15001, 3);
  return false;
}

namespace HzValveLabelRows {
const HzLabelRow kNennweite{L"@Label@Nennweite", L"VX_HT_ELEMENT_DN", 59, 1};
const HzLabelRow kAuslegungsnennweite{L"@Label@Auslegungsnennweite", L"VX_HT_DESIGN_ELEMENT_DN", 59, 1};
const HzLabelRow kDruckverlust{L"@Label@Druckverlust", L"VX_HT_PRESSURE_DIFFERENCE", 1, 1};
const HzLabelRow kMassenstrom{L"@Label@Massenstrom", L"VX_HT_MASSFLOWRATE", 29, 1};
const HzLabelRow kAuslegungsmassenstrom{L"@Label@Auslegungsmassenstrom", L"VX_HT_DESIGN_MASSFLOWRATE", 29, 1};
const HzLabelRow kVolumenstrom{L"@Label@Volumenstrom", L"VX_HT_FLOWRATE", 26, 1};
const HzLabelRow kDichte{L"@Label@Dichte", L"VX_HT_DENSITY", 33, 0};
const HzLabelRow kHersteller{L"@Label@Hersteller", L"VX_HT_ELEMENT_MANUFACTURER_NAME", 0, 0};
const HzLabelRow kModell{L"@Label@Modell", L"VX_HT_ELEMENT_MODEL_NAME", 0, 0};
const HzLabelRow kTyp{L"@Label@Typ", L"VX_HT_ELEMENT_TYPE_NAME", 0, 0};
const HzLabelRow kArtikelnummer{L"@Label@Artikelnummer", L"VX_HT_ELEMENT_ARTICLE_NUMBER", 0, 0};
}  // namespace HzValveLabelRows

std::initializer_list<HzLabelRow> HzDrosselLabelRows() {
  using namespace HzValveLabelRows;
  // The list has to be static: an initializer_list does not own its elements, so returning a copy
  // of a local one would refer to an array that has ended its life.
  static const std::initializer_list<HzLabelRow> rows = {
      kNennweite,
      kDruckverlust,
      kMassenstrom,
      kVolumenstrom,
      kDichte,
      {L"@Label@Kv-Wert", L"VX_HT_KV_VALUE", 47, 0},
      {L"@Label@Einstellung", L"VX_HT_ELEMENT_SETTING", 62, 0},
      kHersteller,
      kModell,
      kTyp,
      kArtikelnummer,
  };
  return rows;
}
