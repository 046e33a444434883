// The calculation report's first three blocks: what was calculated under
// which standard and data, the abbreviations and symbols, and the totals.
#include "reports/BerechnungReport.h"

#include <corebase/DataTree.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/NetModule.h>
#include <netframework/PrintThemes.h>

#include <vector>

#include "ModuleText.h"
#include "demand/SnipPeakFlow.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetTexts.h"
#include "potablenet/NetworkHelpers.h"
#include "potablenet/Standards.h"
#include "potablenet/ValveHelpers.h"
#include "reports/ReportFrame.h"
#include "sizing/PartialFlux.h"

namespace {

constexpr int kReportEditorlessHost = 1;
constexpr int32_t kMeterlessHouseConnection = 50600;  // subtype without a main meter remark
constexpr double kLitresPerCubicMetre = 1000.0;
constexpr double kSvgwFrictionFactor = 0.85;
constexpr int kNoPrefix = 0, kSigma = 1, kDelta = 2;
constexpr wchar_t kSigmaChar = 0x03A3;

CString Labeled(double value, vxUnitSetting* unit) { return vxUnits::base2TargetStringLabeled(value, unit); }

class Builder {
 public:
  Builder(vxNetAnlage* installation, CDataTree* node, int caseIndex)
      : m_installation(installation), m_node(node), m_case(caseIndex) {
    if (const C1988Config* settings = GetModuleSettings()) {
      m_standard = settings->calculationStandard;
      m_buildingType = settings->buildingType;
      m_tolerance = settings->minFlowPressureTolerance;
      m_temperature = settings->coldWaterTemperature;
    }
    m_html = GetPrintThemeRegistry().getOutputValue().IsEmpty();
    m_cad = CadInterface::Get();
    const bool svgw = m_standard == kStdSvgwW3;
    m_qs = symbol(3, svgw ? L"D" : L"s", kNoPrefix);
    m_qr = symbol(3, svgw ? L"A" : L"r", kNoPrefix);
    m_sumQr = symbol(3, svgw ? L"A" : L"r", kSigma);
  }

  void run() {
    header();
    legend();
    totals();
  }

 private:
  CString symbol(int kind, const wchar_t* subscript, int prefix) const {
    return GetFormelzeichen(kind, subscript, prefix, m_html);
  }
  // The subscript translated first.
  CString symbolT(int kind, const wchar_t* subscript, int prefix) const {
    return symbol(kind, Translate(subscript).GetString(), prefix);
  }
  CDataTree* node(const wchar_t* name) const { return AddTwInstallationNode(m_node, m_installation, m_case, name); }
  bool us() const { return IsUsNorm(m_standard); }

  CString projectValue(const wchar_t* key) const {
    CString value;
    if (m_cad) m_cad->getStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), key, value, 2);
    return value;
  }

  void header() {
    CDataTree* n = node(L"KOPF");
    n->AddValue(L"PR_BEM1", projectValue(L"PR_BEM1").GetString());
    n->AddValue(L"PL_SB", projectValue(L"PL_SB").GetString());
    n->AddValue(L"Z_NAME", m_cad ? m_cad->getDrawingName(false).GetString() : L"");
    n->AddValue(L"E", vxUnits::getUnitLabel(usDruckVerlust_Pa()).GetString());
    CString building;
    GetBuildTypeName(building, m_buildingType, false);
    n->AddValue(L"GEBAEUDE", building.GetString());
    n->AddValue(L"PMINV", supplyPressure().GetString());
    n->AddValue(L"VERF", GetNormName(m_standard).GetString());
    if (m_standard == kStdSnip) {
      n->AddValue(L"PERSONEN_SNIP", Translate(L"Anzahl Personen").GetString());
      CString persons;
      persons.Format(L"%i", snipPersons());
      n->AddValue(L"PERS", persons.GetString());
    }
    CStringArray lines;
    CString line;
    if (m_tolerance > 0.0) {
      line.Format(Translate(L"Mindestfließdruck darf bis zu %s %s unterschritten werden."),
                  vxUnits::base2TargetString(m_tolerance, usFliessDruck_Pa()).GetString(),
                  vxUnits::getUnitLabel(usFliessDruck_Pa()).GetString());
      lines.Add(line);
    } else {
      lines.Add(Translate(L"Mindestfließdruck darf nicht unterschritten werden."));
    }
    line.Format(Translate(L"Medium: %s"), Translate(L"@Fluid@Trinkwasser").GetString());
    lines.Add(line);
    line.Format(Translate(L"Temperatur: %s"), Labeled(m_temperature, usTemperatur_K()).GetString());
    lines.Add(line);
    if (m_standard == kStdSvgwW3) {
      line.Format(Translate(L"Faktor für Fließweg-Rohrleitungsdruckverluste: %.2f"), kSvgwFrictionFactor);
      lines.Add(line);
    }
    n->AddValue(L"TEXT", Join(lines).GetString());
    // The host without an editor prints this block without page header.
    if (m_cad && m_cad->getHostType() == kReportEditorlessHost) n->m_bHeader = false;
  }

  // Without a start component there is no supply pressure to print.
  CString supplyPressure() const {
    const vxNetBauteil* start = m_installation ? m_installation->getStartBauteil() : nullptr;
    if (!start) return L"-";
    CString text = Labeled(start->getOutletPressure(), usDruckVerlust_Pa());
    if (start->getTypeCode() != BT_HAUSANSCHLUSS || start->getSubType() == kMeterlessHouseConnection) return text;
    if (m_standard == kStdDin1988_300)
      text += L" (" + Translate(L"Mindestdruck nach Wasserzähler") + L")";
    else if (m_standard == kStdSvgwW3 && m_cad && m_cad->getHostType() == kReportEditorlessHost)
      text += L" (" + Translate(L"Ausgangsdruck Druckminderer") + L")";
    return text;
  }

  int snipPersons() const {
    const vxNetBauteil* start = m_installation ? m_installation->getStartBauteil() : nullptr;
    vxNetTeilstrecke* section = start ? start->getTeilstrecke() : nullptr;
    return section ? GetSectionPersons(*section, m_buildingType) : 0;
  }

  static CString Join(const CStringArray& lines) {
    CString text;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) text += (i ? L"\n" : L"") + lines[i];
    return text;
  }

  void legend() {
    CDataTree* list = node(L"LEGENDE")->AddChild(L"LISTE");
    auto row = [list](const CString& var, const CString& bez) {
      CDataTree* r = list->AddChild(L"ZEILE");
      r->AddValue(L"VAR", var.GetString());
      r->AddValue(L"BEZ", bez.GetString());
    };
    auto t = [](const wchar_t* text) { return Translate(text); };
    const bool svgw = m_standard == kStdSvgwW3;
    row(t(L"PWC, PWH, PWH-C"), t(L"Trinkwasser kalt, Trinkwasser warm, Zirkulation"));
    row(t(L"@Legende: Abkz. Druckerhöhungsanlage@DEA"), t(L"Druckerhöhungsanlage"));
    row(t(L"@Legende: Abkz. Bauteil, Teilstrecke, Fließweg@BT, TS, FL"), t(L"Bauteil, Teilstrecke, Fließweg"));
    row(t(L"@Hauptwasserzähler@HWZ") + L", " + t(L"@Wohnungswasserzähler@WWZ"),
        t(L"@WWZ@Hauptwasserzähler") + L", " + t(L"@WWZ@Wohnungswasserzähler"));
    row(t(L"@Druckminderer@DM") + L", " + t(L"@Rohrtrenner@RT") + L", " + t(L"@SonstigeApparate@SO"),
        t(L"@DM@Druckminderer") + L", " + t(L"@RT@Rohrtrenner") + L", " + t(L"@SO@Sonstige Apparate"));
    if (us()) {
      row(t(L"@Fixture Unit@FU"), t(L"@Fixture Unit@Durchflusseinheit"));
      row(CString(kSigmaChar) + t(L"@Fixture Unit@FU"), t(L"@Fixture Unit@Summe Durchflusseinheit"));
    }
    row(m_qr + L", " + m_sumQr, t(L"Volumenstrom der Entnahmestelle") + L", " + t(L"Summenvolumenstrom"));
    row(m_qs, t(L"Spitzenvolumenstrom"));
    row(L"L", t(L"Leitungslänge"));
    if (svgw)
      row(symbol(12, L"a", kNoPrefix) + L"xs, DN", t(L"Außendurchmesser x Wandstärke, Nennweite"));
    else if (us())
      row(L"NPS", t(L"Nominal Pipe Size"));
    row(L"DN", t(L"Nennweite"));
    row(L"w", t(L"Mittlere Fließgeschwindikeit"));
    row(symbol(8, L"", kNoPrefix), t(L"Widerstandsbeiwert"));
    if (us()) row(symbol(13, L"äquiv.", kNoPrefix), t(L"Längenäquivalent"));
    row(L"R", t(L"Rohrreibungsdruckgefälle"));
    row(L"Z", t(L"Druckverlust aus Widerstandsbeiwerten"));
    row(L"R\u00B7L", t(L"Druckverlust Rohrleitungen"));
    row(symbolT(2, L"@Legende@Geo", kDelta), t(L"Druckverlust aus geodätischer Höhenänderung"));
    row(symbolT(2, L"@Legende@HWZ", kDelta), t(L"Druckverlust Hauswasserzähler"));
    if (svgw && m_cad && m_cad->getHostType() == kReportEditorlessHost)
      row(symbolT(2, L"@Legende@HAL", kDelta), t(L"Druckverlust TW_HAUSANSCHLUSSleitung"));
    row(symbolT(2, L"@Legende@Fil", kDelta), t(L"Druckverlust Filter"));
    row(symbolT(2, L"@Legende@EH", kDelta) + L", " + symbolT(2, L"@Dosieranlage@Dos", kDelta),
        t(L"Druckverlust Enthärtungsanlage, Dosieranlage"));
    row(symbolT(2, L"@Legende@TWE", kDelta), t(L"Druckverlust Trinkwassererwärmer"));
    row(symbolT(2, L"@Legende@App", kDelta), t(L"Druckverlust Apparate"));
    row(symbolT(2, L"@Legende@Ges", kDelta), t(L"Druckverlust Gesamt"));
    row(symbolT(2, L"@Legende@Pmp", kDelta), t(L"Druckgewinn Pumpe/ DEA"));
    row(symbolT(2, L"@Legende@Rest", kDelta), t(L"Restdruckdifferenz (Überschuss)"));
    row(symbolT(2, L"@Legende@Verf", kDelta), t(L"Verfügbare Druckdifferenz für Rohrreibung"));
    row(symbolT(2, L"@Legende@Min,V", kNoPrefix), t(L"Mindestversorgungsdruck"));
    row(symbolT(2, L"@Legende@Min,Fl", kNoPrefix), t(L"Mindestfließdruck an der Entnahmestelle"));
    row(t(L"Zirkulation:"), CString());
    row(symbol(7, nullptr, kNoPrefix), t(L"Massenstrom"));
    row(symbolT(2, L"@Legende@Arm", kDelta), t(L"Druckverlust Armaturen (Absperrarmaturen, Rückflussverhinderer)"));
    row(symbolT(2, L"@Legende@Strv", kDelta),
        t(L"Druckverlust Strangregulierventil (Armaturen für hydraulischen Abgleich)"));
    row(symbolT(11, L"@Legende@Iso", kNoPrefix), t(L"Dicke des Dämmstoffs"));
    row(symbol(10, nullptr, kNoPrefix), t(L"Wärmeleitfähigkeit des Dämmstoffs"));
    row(symbol(4, L"", kNoPrefix) + L", " + symbol(5, nullptr, kNoPrefix),
        t(L"Wärmeverlust und längenbezogener Wärmeverlust"));
    row(symbol(6, nullptr, kNoPrefix) + L", " + symbol(6, L"", kDelta),
        t(L"Temperatur") + L", " + t(L"Temperaturdifferenz"));
    row(symbol(3, nullptr, kNoPrefix), t(L"Fördervolumenstrom der Pumpe"));
    row(symbolT(1, L"@Legende@Pmp", kNoPrefix), t(L"Förderhöhe der Pumpe"));
  }

  void totals() {
    CDataTree* n = node(L"SUMMEN");
    const vxNetAnlage::CalculationSummary::DesignValues& d = m_installation->getCalculationSummary().design;
    n->AddValue(L"ANZ_FL", static_cast<double>(d.flowPathCount), L"%.0f");
    n->AddValue(L"ANZ_TS", static_cast<double>(d.sectionCount), L"%.0f");
    n->AddValue(L"ANZ_BT", static_cast<double>(d.componentCount), L"%.0f");
    long paths = 0, sections = 0, components = 0;
    if (vxNetContainer* net = GetNetContainer())
      for (INT_PTR i = 0; i < net->getZirkAnlagen().GetSize(); ++i)
        if (vxZirkAnlage* z = net->getZirkAnlagen()[i]) {
          paths += static_cast<long>(z->getZirkFliesswege().GetSize());
          sections += static_cast<long>(z->getZirkTeilstrecken().GetSize());
          components += static_cast<long>(z->getZirkBauteile().GetSize());
        }
    const bool circulation = paths > 0;
    for (const auto& [key, count] :
         {std::pair{L"ANZ_FL_Z", paths}, std::pair{L"ANZ_TS_Z", sections}, std::pair{L"ANZ_BT_Z", components}}) {
      if (circulation)
        n->AddValue(key, static_cast<double>(count), L"%.0f");
      else
        n->AddValue(key, L"-");
    }
    const vxNetBauteil* start = m_installation->getStartBauteil();
    if (vxNetTeilstrecke* section = start ? start->getTeilstrecke() : nullptr) {
      CString qs;
      qs.Format(L"%s %s %d, %s = %s", start->getDisplayName().GetString(), Translate(L"Nr.").GetString(),
                static_cast<int>(start->getNumber()), m_qs.GetString(),
                Labeled(section->getDruckverlust().flow, usVolumenStrom_m3s()).GetString());
      n->AddValue(L"QS", qs.GetString());
    }
    vxUnitSetting* length = usLeitungslaenge_m();
    vxUnitSetting* volume = usSpeicherVolumen_l();
    const double l = static_cast<double>(d.coldLength) + d.hotLength + d.circulationLength;
    const double v = static_cast<double>(d.coldVolume) + d.hotVolume + d.circulationVolume;
    n->AddValue(L"SUML", Labeled(l, length).GetString());
    n->AddValue(L"LAE_K", Labeled(d.coldLength, length).GetString());
    n->AddValue(L"LAE_W", Labeled(d.hotLength, length).GetString());
    n->AddValue(L"SUMV", Labeled(v * kLitresPerCubicMetre, volume).GetString());
    n->AddValue(L"VOL_K", Labeled(d.coldVolume * kLitresPerCubicMetre, volume).GetString());
    n->AddValue(L"VOL_W", Labeled(d.hotVolume * kLitresPerCubicMetre, volume).GetString());
    if (circulation) {
      n->AddValue(L"LAE_Z", Labeled(d.circulationLength, length).GetString());
      n->AddValue(L"VOL_Z", Labeled(d.circulationVolume * kLitresPerCubicMetre, volume).GetString());
    }
    vxUnitSetting* dn = usNormDurchmesser_DN();
    if (d.minDn == d.maxDn) {
      n->AddValue(L"SUMDN", Labeled(d.minDn, dn).GetString());
    } else {
      CString range;
      range.Format(L"%s - %s", Labeled(d.minDn, dn).GetString(), Labeled(d.maxDn, dn).GetString());
      n->AddValue(L"SUMDN", range.GetString());
    }
    zeta(n);
  }

  void zeta(CDataTree* n) const {
    const bool tables = m_standard == kStdDin1988_300 || m_standard == kStdSvgwW3;
    if (!tables && !us()) {
      n->AddValue(L"ZETA", Translate(L"Bei dem Verfahren sind keine Angaben erforderlich.").GetString());
      return;
    }
    n->AddValue(L"ZETAHEADER", Translate(tables ? L"Widerstandsbeiwerte" : L"Längenäquivalente").GetString());
    CStringArray names, sources;
    if (tables)
      CollectZetaQuellen(m_installation, names, sources);
    else
      CollectLaengenQuellen(m_installation, names, sources);
    CStringArray lines;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
      CString line;
      line.Format(L"%s, %s", names[i].GetString(), i < sources.GetSize() ? sources[i].GetString() : L"");
      lines.Add(line);
    }
    n->AddValue(L"ZETA", Join(lines).GetString());
  }

  vxNetAnlage* m_installation;
  CDataTree* m_node;
  int m_case;
  int m_standard = kStdDin1988_300;
  int32_t m_buildingType = 1;
  double m_tolerance = 0.0;       // Pa the minimum flow pressure may fall short
  double m_temperature = 283.15;  // K, of the calculation
  bool m_html = true;
  CADWrapper* m_cad = nullptr;
  CString m_qs, m_qr, m_sumQr;
};

}  // namespace

void BuildBerechnungReport(vxNetAnlage* installation, CDataTree* node, int caseIndex) {
  if (!installation || !node) return;
  Builder(installation, node, caseIndex).run();
}
