// The drinking-water colour-data dialog: the values of one entry for every
// pipe (and consumer) of the captured network and its circulation.
#include "potablenet/TwColorDataDlg.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <afxwin.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <PipeTab/DimTab.h>
#include <netframework/MaterialEintrag.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NumericHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/WaterProperties.h"
#include "sizing/PartialFlux.h"
#include "potablenet/PotableModule.h"

namespace {

constexpr COLORREF kNoValue = RGB(160, 160, 160);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kOrange = RGB(255, 130, 0);

double PerLength(double value, double length) { return length > 0.0 ? value / length : 0.0; }

}  // namespace

vxTwColorDataDlg::vxTwColorDataDlg(CWnd* parent) : vxColorDataDlg(parent) {}

bool vxTwColorDataDlg::collectColorData(const CString& key) {
  vxDisplayColor& display = GetDisplayColor();
  display.clearObjectData();
  SColorData* entry = key.IsEmpty() ? display.getColorData(display.selectedIndex) : display.findColorData(key);
  if (!entry) {
    ShowModuleMessageBox(L"Keine Daten gefunden!", MB_OK | MB_ICONINFORMATION);
    return false;
  }
  vxNetContainer* container = GetNetContainer();
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!container || !pool) return false;
  BeginWaitCursor();
  const vxNetBauteilArray& all = pool->getBauteile();
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (all[i]) all[i]->setVisited(false);
  const auto visit = [&](vxNetTeilstrecke* section, bool consumers) {
    for (vxNetBauteil* component : section->getBauteile()) {
      if (!component) continue;
      const int32_t type = component->getTypeCode();
      if (type != BT_ROHR && !(consumers && type == BT_VERBRAUCHER)) continue;
      // A copy stands for its source; every component goes to the display once.
      if (component->hasCopySource() && component->getCopySource()) component = component->getCopySource();
      if (component->isVisited()) continue;
      component->setVisited(true);
      fillColorDataEntries(entry, section, component);
    }
  };
  for (vxNetTeilstrecke* section : container->getTeilstrecken())
    if (section) visit(section, true);
  // The circulation: the sections of its installations and those the capture keeps for it, each once.
  std::unordered_set<vxNetTeilstrecke*> done;
  vxNetTeilstreckeArray circulation;
  for (vxZirkAnlage* installation : container->getZirkAnlagen())
    if (installation) {
      installation->collectTeilstrecken(circulation);
      circulation.Append(installation->getZirkTeilstrecken());
    }
  circulation.Append(container->getZirkTeilstrecken());
  for (vxNetTeilstrecke* section : circulation)
    if (section && done.insert(section).second) visit(section, false);
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (all[i]) all[i]->setVisited(false);
  EndWaitCursor();
  display.current = *entry;
  return true;
}

void vxTwColorDataDlg::fillColorDataEntries(SColorData* entry, vxNetTeilstrecke* section, vxNetBauteil* component) {
  if (!entry || !section || !component) return;
  vxDisplayColor& display = GetDisplayColor();
  const CString& key = entry->dataKey;
  const bool consumer = component->getTypeCode() == BT_VERBRAUCHER;
  if (consumer != (key == L"CLR_VDI6003Daten_BT")) return;
  const bool flow = !section->getPartialFlows().isEmpty();
  const CDruckverlust& loss = section->getDruckverlust();
  const auto numeric = [&](bool has, double base, const vxUnitSetting* unit) {
    if (!has) {
      display.addNonUsedData(component, kNoValue);
      return;
    }
    if (unit && unit->isDiscrete()) {
      // A discrete unit setting: classes of the value's display text.
      display.addDiskreteData(component, vxUnits::base2TargetString(base, unit), vxUnits::base2TargetVal(base, unit),
                              0);
      return;
    }
    display.addDoubleData(component, unit ? vxUnits::base2TargetVal(base, unit) : base);
  };
  const auto discrete = [&](const CString& text, double value, COLORREF color = 0) {
    display.addDiskreteData(component, text, value, color);
  };
  CString text;
  const FluxContainer& flows = section->getPartialFlows();
  // The flows taken into account, cold and hot.
  const auto summedFlow = [&flows] {
    return std::fabs(flows.sumColdFlow(PF_BERUECKSICHTIGT) + flows.sumWarmFlow(PF_BERUECKSICHTIGT));
  };
  const bool circulationPart = section->isCirculation();
  // How many such components the element stands for.
  const int repeat = component->getPieceCount();
  const auto level = [&](int value) {
    text.Format(L"Level: %d", value);
    discrete(text, value);
  };
  if (key == L"CLR_GESCHW") {
    numeric(flow, std::fabs(loss.velocity), usGeschwindigkeit_ms());
  } else if (key == L"CLR_QKW_QWW") {
    const double summed = summedFlow();
    numeric(summed > 0.0, summed, usVolumenStrom_m3s());
  } else if (key == L"CLR_QKD_QWD") {
    const double q = std::fabs(flows.sumContinuousFlow(0));
    numeric(q > 0.0, q, usVolumenStrom_m3s());
  } else if (key == L"CLR_QLW") {
    const double q = std::fabs(flows.getLoeschwasserFlow());
    numeric(q > 0.0, q, usVolumenStrom_m3s());
  } else if (key == L"CLR_NEVOL") {
    const double q = std::fabs(flows.sumPeakFlowBound());
    numeric(q > 0.0, q, usVolumenStrom_m3s());
  } else if (key == L"CLR_GLEICHZEITIGKEIT") {
    const double summed = summedFlow();
    const bool has = flow && summed > 0.0;
    numeric(has, has ? std::round(std::fabs(loss.flow) * 100.0 / summed * 10.0) / 10.0 : 0.0, nullptr);
  } else if (key == L"CLR_PREST") {
    // The flow pressure left at the section's end, for sections of a pressure
    // zone and components that stand for one element only.
    numeric(section->getDruckzone() >= 0 && repeat < 2,
            section->getOutletPressure() + section->getOutletPressureSurplus(), usDruckVerlust_Pa());
  } else if (key == L"CLR_PRUHEREST") {
    if (circulationPart || repeat >= 2) {
      display.addNonUsedData(component, kNoValue);
      return;
    }
    // The static pressure (hPa) in classes of 1000 hPa, bounded by the settings' maximum.
    const double p =
        std::round((section->getOutletPressureWithoutLosses() + section->getOutletPressureSurplus()) * 0.01 * 100.0) /
        100.0;
    const C1988Config* settings = GetModuleSettings();
    const double maximum = (settings ? settings->maxStaticPressure : 500000.0) * 0.01;
    const int k = p > 0.0 ? static_cast<int>(std::ceil(p / 1000.0)) : 0;
    if (p < 0.0) {
      discrete(L"< 0", -1);
    } else if (p > maximum) {
      text.Format(L"> %.0f", maximum);
      discrete(text, maximum);
    } else {
      text.Format(L"%i - %i", (k - 1) * 1000, k * 1000);
      discrete(text, k);
    }
  } else if (key == L"CLR_RAUHIGKEIT") {
    const double roughness = component->getDimension().roughness;
    text.Format(L"%.2f 10^-6 mm", roughness / 0.000001);
    discrete(text, roughness);
  } else if (key == L"CLR_WMAX") {
    float limit = 0.0f;
    if (!section->getVelocityLimit(limit)) {
      display.addNonUsedData(component, kNoValue);
      return;
    }
    if (limit >= 100000.0f)
      text = ModuleTranslate(L"Kein Limit");
    else
      text.Format(L"%.2f", limit);
    discrete(text, limit);
  } else if (key == L"CLR_GEBTYP") {
    text = section->getRingFlag() != 0 ? ModuleTranslate(L"Ringleitung") : flows.getBuildTypeText();
    discrete(text, section->getRingFlag() != 0 ? -1 : section->getGebaeudetyp());
  } else if (key == L"CLR_LEITUNGSTYP_TS") {
    const uint32_t medium = section->getMedium();
    text = GetMediumText(static_cast<int>(medium));
    if (!section->getZirkErgebnis() && (medium & 2u))
      text = ModuleTranslate(L"@Warmwasser@PWH");
    else if (!section->getZirkErgebnis() && (medium & 1u))
      text = ModuleTranslate(L"@Warmwasser@PWC");
    discrete(text, medium);
  } else if (key == L"CLR_LEITUNGSTYP_BT") {
    discrete(GetMediumText(component->getMedium()), component->getMedium());
  } else if (key == L"CLR_SONDER_GLZ") {
    const int32_t type = section->getGebaeudetyp();
    GetBuildTypeName(text, type, false);
    if (type == TWPartialFluxFilter::Sondergebaeude) {
      const CString name = text;
      text.Format(L"%s (%.0f%%)", name.GetString(), section->getSectionValues().simultaneity);
    }
    discrete(text, type);
  } else if (key == L"CLR_PERSONEN") {
    int32_t persons = 0;
    for (const auto& [unit, count] : section->getUsageUnitData().counts) persons += count;
    text.Format(L"%i", persons);
    discrete(text, persons);
  } else if (key == L"CLR_NUMBERSINKS") {
    // Draw-off points taken into account, of the hot or the cold side, whichever has more.
    const int32_t points = std::max(section->sumUnitCount(PF_WARM | PF_BERUECKSICHTIGT),
                                    section->sumUnitCount(PF_KALT | PF_BERUECKSICHTIGT));
    text.Format(L"%i", points);
    discrete(text, points);
  } else if (key == L"CLR_MATEINSTELLUNG" || key == L"CLR_MATERIAL") {
    TwRohr* pipe = dynamic_cast<TwRohr*>(component);
    if (!pipe) {
      display.addNonUsedData(component, kNoValue);
      return;
    }
    const int32_t id = pipe->getMaterialEintragId();
    if (key == L"CLR_MATEINSTELLUNG") {
      if (id < 0)
        text = ModuleTranslate(L"keine Zuweisung");
      else if (!GetMaterialEintragsManager().getEintrag(id))
        text = ModuleTranslate(L"Unbekannte Material-Einstellung");
      else
        text = GetMaterialEintragsManager().getEntryName(id);
      discrete(text, id);
    } else {
      // The pipe system the pipe's own choice or its material entry leads to, in its palette colour.
      const DimTabClass* table = pipe->findDimTab();
      COLORREF colour = 0;
      if (table) {
        text = table->m_sName;
        if (DimTabBufferClass* tables = GetPipeTableBuffer()) tables->TranslateName(text);
        if (table->m_nFarbe <= 0 || !AciToRgb(table->m_nFarbe, colour)) colour = 0;
      }
      if (text.IsEmpty()) text = ModuleTranslate(L"Unbekanntes System");
      discrete(text, id, colour);
    }
  } else if (key == L"CLR_QS") {
    numeric(flow, std::fabs(loss.flow), usVolumenStrom_m3s());
  } else if (key == L"CLR_DPGES") {
    numeric(flow, std::fabs(loss.getGesamtDruckverlust()), usDruckVerlust_Pa());
  } else if (key == L"CLR_RWERT") {
    numeric(flow, std::fabs(PerLength(loss.frictionLoss, section->getLength())), usDruckVerlust_Pa());
  } else if ((key.Left(5) == L"CLR_Z" && key != L"CLR_ZUSATZBOGEN" && key != L"CLR_ZDATEN") || key == L"CLR_KUMQ" ||
             key == L"CLR_REYZZIRK") {
    // Circulation values need results at the section and the component.
    const CZirkErgebnis* sr = section->getZirkErgebnis();
    const CZirkErgebnis* cr = component->getZirkErgebnis();
    const double length = component->getLength();
    bool has = sr && cr;
    double value = 0.0;
    if (!has) {
    } else if (key == L"CLR_ZDPGES") {
      value = sr->getGesamtDruckverlust() * 0.01;
    } else if (key == L"CLR_ZRWERT") {
      value = PerLength(cr->getRohrreibung(), length) * 0.01;
    } else if (key == L"CLR_ZMASSSTROM") {
      value = cr->getMassenstrom() * 3600.0;
    } else if (key == L"CLR_ZTEMP") {
      value = cr->getMitteltemperatur() - 273.15;
    } else if (key == L"CLR_ZTEMPDIFF") {
      value = PerLength(cr->getTemperaturdifferenz(), length);
    } else if (key == L"CLR_ZQSPEZ") {
      value = PerLength(cr->getWaermeverlust(), length);  // guarded like its neighbours
    } else if (key == L"CLR_ZGESCHW" || key == L"CLR_REYZZIRK") {
      // The circulation flow through the component's own cross-section.
      const CRohrDimension& d = component->getDimension();
      const double area = d.getFlowArea();
      value = area > 0.0 ? cr->getVolumenstrom() / area : 0.0;
      if (key == L"CLR_REYZZIRK")
        value = value * d.getHydraulicDiameter() / GetWasserViskositaet(section->getTemperature());
    } else if (key == L"CLR_KUMQ") {
      value = (IsZirkDesinfektionView() ? sr->disinfection : sr->normal).cumulativeHeat;
      has = value != 0.0;
    } else {
      return;  // not a key of this list
    }
    numeric(has, value, nullptr);
  } else if (key == L"CLR_DN") {
    if (!component->isRohr()) return;
    text.Format(ModuleTranslate(L"DN %d"), component->getDimension().DN);
    discrete(text, component->getDimension().DN);
  } else if (key == L"CLR_DAxS") {
    const CRohrDimension& d = component->getDimension();
    text.Format(L"%gx%g", d.outerDiameter * 1000.0, (d.outerDiameter - d.innerDiameter) * 500.0);
    discrete(text, d.outerDiameter);
  } else if (key == L"CLR_DINNEN") {
    const double inner = component->getDimension().innerDiameter * 1000.0;
    text.Format(L"%.1f", inner);
    discrete(text, inner);
  } else if (key == L"CLR_DNFIX") {
    const bool fixed = component->getDimension().set;
    discrete(ModuleTranslate(fixed ? L"@Status@Nennweite fest" : L"@Status@Nennweite frei"), fixed ? 1 : 0);
  } else if (key == L"CLR_EDITLAENGE") {
    const bool fixed = section->hasFixedLength();
    discrete(ModuleTranslate(fixed ? L"@Status@Editiert" : L"@Status@Nicht editiert"), fixed ? 1 : 0);
  } else if (key == L"CLR_ZUSATZBOGEN") {
    int32_t n45 = 0, n90 = 0;
    section->getBogenCounts(n45, n90);
    if (n45 > 0 && n90 > 0)
      text.Format(L"%d Stck. 45°, %d Stck. 90°", n45, n90);
    else if (n45 > 0)
      text.Format(L"%d Stck. 45°", n45);
    else if (n90 > 0)
      text.Format(L"%d Stck. 90°", n90);
    else
      text = L"kein Zusatzbogen";
    discrete(text, n45 + 2.0 * n90);
  } else if (key == L"CLR_ZDATEN") {
    const bool has = section->getZirkErgebnis() != nullptr;
    discrete(has ? L"MIT ZDATEN" : L"OHNE ZDATEN", has ? 1 : 0);
  } else if (key == L"CLR_HYGIENE_SPUELUNG" || key == L"CLR_HYGIENE_SPUELUNG3") {
    const double value = section->getHygieneValue();
    numeric(std::fabs(value) > (key == L"CLR_HYGIENE_SPUELUNG" ? 0.0001 : 1.0), value, nullptr);
  } else if (key == L"CLR_HYGIENE_STATUS") {
    if (section->getHygieneValue() > 0.0)
      discrete(ModuleTranslate(L"Leitung gespült"), 1, kGreen);
    else
      display.addNonUsedData(component, kNoValue);
  } else if (key == L"CLR_HYGIENE_SPUELUNG2") {
    // The hygiene value read as a Reynolds number.
    const double re = section->getHygieneValue();
    const bool harnek = GetModuleProfile().firmKey == L"HARNEK";
    if (harnek && re > 8000.0)
      discrete(ModuleTranslate(L"turbulente Strömung"), 3, kGreen);
    else if (harnek && re > 2320.0)
      discrete(ModuleTranslate(L"laminare/ turbulente Strömung"), 2, kOrange);
    else if (!harnek && re > 2320.0)
      discrete(ModuleTranslate(L"turbulente Strömung"), 3, kGreen);
    else if (re > 1.0)
      discrete(ModuleTranslate(L"laminare Strömung"), 1, harnek ? kRed : kOrange);
    else
      discrete(ModuleTranslate(L"keine Strömung"), 0, kNoValue);
  } else if (key == L"CLR_UFLTS") {
    if (!section->isUnguenstig()) {
      display.addNonUsedData(component, kNoValue);
    } else if (section->getMedium() == 1) {
      discrete(ModuleTranslate(L"Kaltwasser"), 2, kGreen);
    } else if (section->getMedium() == 2) {
      discrete(ModuleTranslate(L"Warmwasser"), 1, kRed);
    } else {
      discrete(ModuleTranslate(L"Mischwasser"), 0, RGB(255, 0, 255));
    }
  } else if (key == L"CLR_NUTZEINH") {
    const int32_t index = section->getNutzungseinheitIndex();
    if (index < 0) {
      display.addNonUsedData(component, kNoValue);
    } else {
      // Neighbouring usage units differ in their trailing blanks.
      discrete(ModuleTranslate(L"Nutzungseinheit") + CString(L' ', index % 5), index % 5);
    }
  } else if (key == L"CLR_ANBINDUNG") {
    text.Format(L"%d", int(section->getNachfolger().GetSize()));
    discrete(text, double(section->getNachfolger().GetSize()));
  } else if (key == L"CLR_HPLUS_TRANSIENT_TEMPERATUR" || key == L"CLR_AQLOP_TRANSIENT_TEMPERATUR" ||
             key == L"CLR_HPLUS_ZEIT" || key == L"CLR_AQLOP_ZEIT") {
    // What the last standstill calculation left on the pipe: the temperature in °C, the time in min
    // (a target that is never reached, or no calculation yet, has no value).
    const auto* pipe = dynamic_cast<const TwRohr*>(component);
    const bool temperature = key.Find(L"TRANSIENT") >= 0;
    if (!pipe || (temperature ? !(pipe->getStillstandTemperatur() > 0.0) : pipe->getStillstandZeit() < 0.0))
      display.addNonUsedData(component, kNoValue);
    else
      display.addDoubleData(component,
                            temperature ? pipe->getStillstandTemperatur() - 273.15 : pipe->getStillstandZeit() / 60.0);
  } else if (key.Left(7) == L"CLR_ISO" || key == L"CLR_UMGTEMP") {
    TwRohr* pipe = dynamic_cast<TwRohr*>(component);
    if (!pipe) {
      display.addNonUsedData(component, kNoValue);
    } else if (key == L"CLR_ISOPROZENT") {
      // In the circulation display the class needs circulation results and
      // carries the percentage as its value.
      const bool circulation = display.netKind == L"Z";
      if (circulation && !section->getZirkErgebnis()) {
        display.addNonUsedData(component, kNoValue);
      } else {
        const int32_t percent = pipe->getDaemmProzent();
        const wchar_t* cls = percent < 1     ? L"0%"
                             : percent < 50  ? L"<50%"
                             : percent < 100 ? L"50%"
                             : percent < 200 ? L"100%"
                                             : L"200%";
        discrete(cls, circulation ? percent : 0);
      }
    } else if (key == L"CLR_ISODICKE") {
      const double mm = pipe->getDaemmdicke(false) * 1000.0;
      text.Format(L"%.0f %s", mm, L"mm");
      discrete(text, mm);
    } else if (key == L"CLR_ISOLAMBDA") {
      const double lambda = pipe->getWaermeleitfaehigkeit(false);
      text.Format(L"%.3f", lambda);
      discrete(text, lambda);
    } else if (key == L"CLR_ISOSYSTEM") {
      if (!pipe->getDaemmungText(text, false, false) || text.IsEmpty()) text = ModuleTranslate(L"keine Dämmung");
      discrete(text, 0);
    } else if (key == L"CLR_UMGTEMP") {
      const double celsius = pipe->getUmgebungstemperatur();
      text.Format(L"%.1f", celsius);
      discrete(text, celsius);
    }
  } else if (key == L"CLR_ANZSTL") {
    if (repeat > 1) {
      text.Format(L"Faktor: %d", repeat);
      discrete(text, repeat);
    } else {
      display.addNonUsedData(component, kNoValue);
    }
  } else if (key == L"CLR_TSLEVEL") {
    level(section->getTeilnetzTiefe());
  } else if (key == L"CLR_TSPRESSLEVEL") {
    level(section->getDruckzone());
  } else if (key == L"CLR_NE_REK") {
    const bool marked = section->isUsageUnitMarked();
    discrete(marked ? L"1" : L"0", marked ? 1 : 0);
  } else if (key == L"CLR_TSG3D") {
    const bool schematic = section->isSchematic();
    discrete(schematic ? L"Schema" : L"Grundriss/3D", schematic ? 1 : 0);
  } else if (key == L"CLR_VDI6003Daten_BT") {
    const auto* tap = dynamic_cast<const TwVerbraucher*>(component);
    if (tap && tap->hasVdi6003Daten())
      discrete(ModuleTranslate(L"VDI 6003 Daten"), 1, RGB(0, 255, 0));
    else
      discrete(ModuleTranslate(L"keine Daten vorhanden"), 0, RGB(255, 0, 0));
  }
  // Keys this list does not know leave the component without an entry.
}

void ShowColorDataDialog(CWnd* owner, const CString& key, int reset) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return;
  CADWrapper* cad = CadInterface::Get();
  if (cad) cad->beginDrawingInteraction(owner, 0);
  vxTwColorDataDlg dialog(cad ? cad->getMainWindow() : nullptr);
  if (!key.IsEmpty())
    ShowColorDataByKey(&dialog, pool->getBauteile(), key, reset, GetDisplayColor().netKind);
  else if (dialog.DoModal() == IDOK)
    GetDisplayColor().applyColors();
  if (cad) cad->endDrawingInteraction(owner, 0);
}
