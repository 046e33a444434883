// The gas consumer: its loads for the sections, the losses of a gas socket, of the appliance and
// of the reserve.
#include <corebase/CheckedNumber.h>
#include <corebase/BetaCode.h>
#include <corebase/vxAttribute.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxDbXDataFiler.h>

#include <cmath>

#include "gaspipe/GasNetUtils.h"
#include "netmodel/GasArticleLists.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxNetClassRegistry.h"

// Holds the loads and settings of a gas consumer, works out its pressure loss and lists the
// articles for its connection. The data comes from the tags of a data set, from the XData record
// or from parameters, and calculate() turns it into m_result, m_connectionDn and m_taeForm.
// Labels, bill text and article lists read those results, so they reflect the last calculation.
// Whether the consumer is a gas socket changes nearly all of this: the load limit, the DN, the
// loss formula and the article table.
IMPLEMENT_DYNCREATE(vxGasVerbraucher, vxNetEndbauteil)

namespace {

// Peak flows up to this value count as 0, which keeps calculate() from dividing by them.
constexpr double kConsumerTiny = 1e-10;
constexpr double kSocketDiameter = 0.0161;  // m, the socket's reference bore under ÖVGW

// The thermal shut-off device at connection 0, or one pipe away (its far end at 1 before 0).
vxGasTAE* ThermalShutOffNear(const vxNetBauteil* consumer) {
  const CRuntimeClass* cls = RUNTIME_CLASS(vxGasTAE);
  if (!consumer) return nullptr;
  vxNetBauteil* n = nullptr;
  if (!consumer->getConnectedBauteil(0, n) || !n) return nullptr;
  // The class is checked before the static cast, which makes no check of its own.
  if (IsObjectOfClass(n, cls)) return static_cast<vxGasTAE*>(n);
  if (!n->isRohr()) return nullptr;
  // One end of the pipe leads back to the consumer, so that neighbour is passed over. The search
  // goes no further than this one pipe.
  for (int side : {1, 0}) {
    vxNetBauteil* beyond = nullptr;
    if (n->getConnectedBauteil(side, beyond) && beyond && beyond != consumer && IsObjectOfClass(beyond, cls))
      return static_cast<vxGasTAE*>(beyond);
  }
  return nullptr;
}

}  // namespace

// The name must match exactly. The entry frei is known but gives -1, so the return value, not the
// subtype, tells whether the name was found; for an unknown name the subtype is left as it was.
bool vxGasVerbraucher::SubtypeOfDataSet(const CString& name, int& subtype) {
  static const struct {
    const wchar_t* name;
    int subtype;
  } kinds[] = {{L"UWH", 70102}, {L"DWH", 70103}, {L"KWH", 70104}, {L"VWH", 70105},  {L"RH", 70106},
               {L"H", 70107},   {L"HK", 70108},  {L"WT", 70109},  {L"BHKW", 70110}, {L"frei", -1}};
  for (const auto& k : kinds)
    if (name == k.name) {
      subtype = k.subtype;
      return true;
    }
  return false;
}

// Sets a consumer with a thermal shut-off, surface mounted and with a hose of 1.0. A DN of 0 in
// m_givenDn means none is given, and -1 in m_taeForm that no device has been found near the
// consumer yet.
void vxGasVerbraucher::setDefaults() {
  m_connectionDn = 0;
  m_result.clear();
  m_operatingPressure = 0.0;
  m_pipesOnly = true;
  m_simultaneityGiven = 0;
  m_simultaneity = 1.0;
  m_nominalLoad = 0.0;
  m_maxLoad = 0.0;
  m_zeta = 0.0;
  m_reserve = 0.0;
  m_hoseLength = 1.0;
  m_shortName.Empty();
  m_givenDn = 0;
  m_connectionKind = -1;
  m_standardArticle.Empty();
  m_furtherText.Empty();
  m_cap = 0;
  m_gasSocket = 0;
  m_tae = 1;
  m_surfaceMounted = 1;
  m_taeForm = -1;
}

bool vxGasVerbraucher::setNominalLoad(double kw) {
  // The test for finite values is needed beside the comparison, because NaN is not below 0 and
  // infinity would pass as well.
  if (!std::isfinite(kw) || kw < 0.0) return false;
  m_nominalLoad = kw;
  return true;
}

bool vxGasVerbraucher::setReserve(double pascal) {
  if (!std::isfinite(pascal) || pascal < 0.0) return false;
  m_reserve = pascal;
  return true;
}

bool vxGasVerbraucher::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetEndbauteil::setBauteilTecData(data);
  setDefaults();
  // The result is not needed: for an unknown data set m_subtype keeps its value.
  SubtypeOfDataSet(dataSetKind(), m_subtype);
  m_loadRefusal.Empty();
  // The nominal load is just noted in the loop and parsed after it, because its lower bound
  // depends on the cap flag and #KAP may follow #QNB.
  bool loadGiven = false;
  CString loadText;
  ForEachTecExtension(data, [&](const CString& tag, const CString& value) {
    double number = 0.0;
    // Loads and zetas below 0 are refused: the default stays.
    const auto nonNegative = [&](double& target) {
      // A text that is no number and a negative number both leave the target at its default.
      if (TakeTecNumber(value, number) && number >= 0.0) target = number;
    };
    if (tag == L"#QNB") {
      loadGiven = true;
      loadText = value;
    } else if (tag == L"#QMX") {
      nonNegative(m_maxLoad);
    } else if (tag == L"#ZTA") {
      nonNegative(m_zeta);
    } else if (tag == L"#KBZ") {
      m_shortName = value;
    } else if (tag == L"#STD") {
      m_standardArticle = value;
    } else if (tag == L"#GSD") {
      TakeTecInteger(value, m_gasSocket);
    } else if (tag == L"#KAP") {
      TakeTecInteger(value, m_cap);
    }
  });
  // The load a flow path is sized for: a number above 0, up to 100 MW (a capped outlet may have 0).
  if (loadGiven) {
    // A load of 0 is accepted with a cap and refused without one; 100000 kW is the upper bound in
    // both cases. After a refusal m_nominalLoad stays at the 0 of the defaults and m_loadRefusal
    // holds the reason.
    const vxNumber::Rule rule = hasCap() ? vxNumber::Rule::NonNegative(100000.0) : vxNumber::Rule::Positive(100000.0);
    double kw = 0.0;
    std::wstring why;
    if (vxNumber::Parse(std::wstring_view(loadText.GetString(), loadText.GetLength()), kw, rule, &why))
      m_nominalLoad = kw;
    else
      m_loadRefusal = CString(vxNumber::Refusal(L"Gas.tec", L"#QNB (" + std::wstring(getText().GetString()) + L")",
                                                loadText.GetString(), why)
                                  .c_str());
  }
  return true;
}

bool vxGasVerbraucher::getConsumerLoad(double& kw, CString& kind) const {
  kw = m_nominalLoad;
  kind = dataSetKind();
  return true;
}

// For a gas socket the limit comes from the procedure, 18 kW under TRF 2012 and 13 kW otherwise,
// and the value from #QMX is ignored.
double vxGasVerbraucher::getMaxLoad() const {
  if (!hasGasSocket()) return m_maxLoad;
  return GetGasProcedure() == kGasTrf2012 ? 18.0 : 13.0;
}

bool vxGasVerbraucher::isLoadWithinLimit() const {
  if (BetaCode::Check(L"ZIMBROKENT")) return true;
  const double limit = getMaxLoad();
  // A limit of 0 or less means there is none. The limit itself is still allowed: at a gas socket
  // with 13 kW a load of 13 passes and 13.1 does not.
  return limit <= 0.0 || !(limit < m_nominalLoad);
}

// A thermal shut-off device nearby goes first and answers with its own total, so its calculation
// should have run before this is asked. Without one, a gas socket reports its own total and any
// other consumer 0.
double vxGasVerbraucher::getValvePressureLoss() const {
  if (const vxNetBauteil* tae = ThermalShutOffNear(this)) {
    double buffer[GasPressureLossResult::kBufferSize] = {};
    return tae->getPressureLossResult(buffer) ? GasPressureLossResult::FromBuffer(buffer).getTotal(0) : 0.0;
  }
  return hasGasSocket() ? m_result.getTotal(0) : 0.0;
}

// Fills the result in three steps: the zeta loss, for a gas socket also the socket's loss, and
// then the reserve on top of the apparatus part. Returns -1 with an empty result when the section
// gives no input.
int32_t vxGasVerbraucher::calculate() {
  m_result.clear();
  GasStepInput input;
  if (!TakeGasStepInput(*this, m_givenDn, input)) return -1;
  const int procedure = GetGasProcedure();
  const double d = GetRelativeDensity();
  const double flow = input.flow;  // m³/h
  m_operatingPressure = input.operatingPressure;
  // Starts from the section's DN; a gas socket replaces it below.
  m_connectionDn = input.dn;
  double zeta = m_zeta;
  if (hasGasSocket()) {
    m_connectionDn = procedure == kGasTrgi2018 ? 12 : 15;
    if (procedure == kGasOevgw) {
      double bore = kSocketDiameter;
      double re = 0.0;
      // The socket's zeta depends on flow and hose length, and the consumer's own zeta is added,
      // so that one velocity serves for both.
      zeta = GetGasSocketZeta(flow / 3600.0, m_hoseLength, bore, re) + m_zeta;
      m_result.reynolds = re;
      m_result.diameter = kSocketDiameter;
      // The flow is turned from m³/h into m³/s and divided by the area of the bore. At 1.6 m³/h
      // that is 0.000444 / 0.0002036, about 2.18 m/s.
      const double v = flow / 3600.0 / (M_PI * kSocketDiameter * kSocketDiameter / 4.0);
      const double rho = GetOperatingDensity(m_operatingPressure);
      // Keeps the sign of the flow, since v is multiplied by its absolute value instead of being
      // squared.
      m_result.singleResistance = std::fabs(v) * v * rho / 2.0 * zeta;
    } else {
      // With thermal shut-off the device's socket entry, else the corner valve's DN 15 entry.
      const GasValveEntry entry = withTae() ? vxGasTAE::getSocketEntry() : vxGasHahn::getTableEntry(5, true);
      // An entry without a DN leaves the 12 or 15 set above.
      if (entry.dn > 0) m_connectionDn = entry.dn;
      // Here the socket's loss and the zeta loss are separate parts, unlike under ÖVGW, where both
      // are in the single resistance.
      m_result.apparatus = GetFlowCoefficientLoss(flow, entry, d);
      m_result.singleResistance = zeta * input.dynamicPressure;
    }
  } else {
    m_result.singleResistance = zeta * input.dynamicPressure;
  }
  m_result.zeta = zeta;
  // Remembered for the DN label, which adds E for a corner device and D for a straight one.
  if (const vxGasTAE* tae = ThermalShutOffNear(this)) m_taeForm = tae->isCorner() ? 1 : 0;
  if (procedure == kGasTrf1996 || procedure == kGasFrei || procedure == kGasOevgw) {
    // Added, not assigned, because the socket's loss may already be in this part. These three
    // procedures take the reserve in full.
    m_result.apparatus += m_reserve;
  } else {
    const double peakFlow = input.section->getPeakLoad(3);
    // The reserve is meant for the peak flow and shrinks with the square of the actual one: a flow
    // of 2 at a peak of 4 turns 100 Pa into 0.5 * 0.5 * 100 = 25 Pa. Without a peak flow nothing
    // is added.
    if (peakFlow > kConsumerTiny) m_result.apparatus += (flow / peakFlow) * (flow / peakFlow) * m_reserve;
  }
  GiveConnectionsDimension(*this, m_connectionDn, m_connectionKind);
  for (int i = 0; i < getAnschlussCount(); ++i)
    if (vxNetAnschluss* a = getAnschluss(i)) a->generated = false;
  m_pipesOnly = AreAllNeighboursPipes(this);
  // The mounting text goes into the drawing with the calculation; whether it could be written does
  // not affect the return value.
  if (hasGasSocket()) writeEinbauartAttribute();
  return 99;
}

bool vxGasVerbraucher::writeEinbauartAttribute() const {
  CADWrapper* cad = CadInterface::Get();
  // Without a CAD interface or an element id there is nothing to write to, and false is returned.
  if (!cad || getId().IsEmpty()) return false;
  const CString text = ModuleTranslate(isSurfaceMounted() ? L"@Einbauart@AP" : L"@Einbauart@UP");
  return cad->setAttributeText(getId(), L"EINBAUART", text);
}

bool vxGasVerbraucher::getPressureLossResult(double* buffer) const { return CopyGasLossResult(m_result, buffer); }

bool vxGasVerbraucher::readXData(vxDbXDataFiler& filer) {
  if (!vxNetEndbauteil::readXData(filer) || !readGasXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: {
      // The variable reserved takes up a place in the record that is read and then ignored; it
      // must stay so that the fields after it are read from the right position.
      double load = 0.0, zeta = 0.0, factor = 1.0, reserve = 0.0, reserved = 0.0, hose = 1.0;
      int32_t given = 0, dn = 0, tae = 1, ap = 1;
      CString shortName, standard, further;
      if (!filer.readDouble(load) || !filer.readDouble(zeta) || !filer.readString(shortName) ||
          !filer.readInt32(given) || !filer.readDouble(factor) || !filer.readDouble(reserve) ||
          !filer.readDouble(reserved) || !filer.readInt32(dn) || !filer.readInt32(tae) || !filer.readInt32(ap) ||
          !filer.readString(standard) || !filer.readDouble(hose) || !filer.readString(further))
        return false;
      // Nothing is taken from a record that breaks off.
      setNominalLoad(load);
      // Once the record is complete, a bad number is passed over by itself and the other fields
      // are still taken.
      if (std::isfinite(zeta) && zeta >= 0.0) m_zeta = zeta;
      m_shortName = shortName;
      m_simultaneityGiven = given;
      if (std::isfinite(factor)) m_simultaneity = factor;
      setReserve(reserve);
      m_givenDn = dn;
      m_tae = tae;
      m_surfaceMounted = ap;
      m_standardArticle = standard;
      if (std::isfinite(hose) && hose >= 0.0) m_hoseLength = hose;
      m_furtherText = further;
      return true;
    }
    case Vexaro::ftAnschluss: m_connectionKind = ReadGasConnectionKind(filer); return true;
    case Vexaro::ftMaterial: return ReadGasArticleTexts(filer, m_catalogue, m_article);
    default: return true;
  }
}

bool vxGasVerbraucher::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetEndbauteil::writeBauteilXData(filer) || !writeGasXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil:
      // The order must match readXData() field by field. The constant 0.0 after the reserve fills
      // the place that is ignored on reading.
      return filer.writeDouble(m_nominalLoad) && filer.writeDouble(m_zeta) && filer.writeString(m_shortName) &&
             filer.writeInt32(m_simultaneityGiven) && filer.writeDouble(m_simultaneity) &&
             filer.writeDouble(m_reserve) && filer.writeDouble(0.0) && filer.writeInt32(m_givenDn) &&
             filer.writeInt32(m_tae) && filer.writeInt32(m_surfaceMounted) && filer.writeString(m_standardArticle) &&
             filer.writeDouble(m_hoseLength) && filer.writeString(m_furtherText);
    case Vexaro::ftAnschluss: return filer.writeInt32(m_connectionKind);
    case Vexaro::ftMaterial: return filer.writeString(m_catalogue) && filer.writeString(m_article);
    default: return true;
  }
}

// Some values answer to two keys, a long one and a short one such as QNB. A key not handled here
// returns false and leaves the attribute as it was.
bool vxGasVerbraucher::fillLabelAttribute(vxAttribute& attribute) {
  const CString& key = attribute.key;
  if (key == L"VX_GS_ELEMENT_NUMBER" || key == L"NUM") {
    attribute.setInt(getNumber());
  } else if (key == L"VX_GS_ELEMENT_NAME") {
    attribute.setText(getDisplayName());
  } else if (key == L"VX_GS_ELEMENT_NAME_SHORT" || key == L"KBZ") {
    attribute.setText(m_shortName);
  } else if (key == L"VX_GS_ELEMENT_DN") {
    // The form of a device found nearby goes before the gas socket, so a socket with such a device
    // shows its DN with a suffix and not the socket text.
    if (m_taeForm != -1) {
      attribute.setInt(m_connectionDn);
      SetLabelValueSuffix(attribute, m_taeForm == 1 ? L" E" : L" D");
    } else if (hasGasSocket()) {
      attribute.setText(ModuleTranslate(L"@Gasstecksdose@GSD"));
    } else {
      attribute.setInt(m_connectionDn);
    }
  } else if (key == L"VX_GS_DESIGN_LOAD" || key == L"QNB") {
    attribute.setDouble(m_nominalLoad, 7002, 1);
  } else if (key == L"VX_GS_PRESSURE_DIFFERENCE_TOTAL") {
    attribute.setDouble(m_result.getTotal(0), 19001, 0);
  } else if (key == L"VX_GS_PRESSURE_DIFFERENCE_VALVE" || key == L"DPA") {
    const double loss = getValvePressureLoss();
    // A negative loss is shown as 0.
    attribute.setDouble(loss > 0.0 ? loss : 0.0, 19001, 0);
  } else {
    return false;
  }
  return true;
}

CString vxGasVerbraucher::getLabelElementKey() const { return GetGasLabelElementKey(L"VX_GS_TAP"); }

bool vxGasVerbraucher::readParameterValues() {
  bool taken = false;
  double load = 0.0;
  // Counts as taken just when the load also passes setNominalLoad(); a negative parameter is
  // refused and the old load stays.
  if (ReadGasParameter(*this, L"VX_GS_DESIGN_LOAD", 7002, load) && setNominalLoad(load)) taken = true;
  if (ReadGasParameter(*this, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", 19001, m_result.apparatus)) taken = true;
  return taken;
}

CString vxGasVerbraucher::getStuecklistenText() const {
  CString head;
  // The joined TAE text is a temporary that lives until Format() has returned, so its pointer is
  // valid during the call.
  head.Format(L"%s\n%.1f kW %s", getDisplayName().GetString(), m_nominalLoad,
              withTae() ? (L" / " + ModuleTranslate(L"TAE")).GetString() : L"");
  return BuildGasDescription(head, CStringArray(), getPassivschutz(), m_operatingPressure,
                             GetConnectionArticlesText(this));
}

bool vxGasVerbraucher::listMaterialChoices(const CString& catalogue, CStringArray& keys, CStringArray& texts) {
  // The searches read m_catalogue, so the requested catalogue replaces it for their duration and
  // the stored one comes back before returning.
  const CString kept = m_catalogue;
  m_catalogue = catalogue;
  bool listed = false;
  if (hasGasSocket()) {
    listed = listGassteckdosenArticles(keys, texts);
  } else if (hasCap()) {
    // A capped outlet has nothing to connect: the lists are emptied and false is returned.
    keys.RemoveAll();
    texts.RemoveAll();
  } else {
    listed = listSchlauchsetArticles(keys, texts);
  }
  m_catalogue = kept;
  return listed;
}

bool vxGasVerbraucher::listVerbraucherSetArticles(CStringArray& keys, CStringArray& texts) const {
  // Without a standard article no set is searched. The lists are not emptied at this point, which
  // is left to the caller.
  if (m_standardArticle.IsEmpty()) return false;
  const CString standard = m_standardArticle, mounting = isSurfaceMounted() ? L"AP" : L"UP";
  const auto fits = [standard, mounting](MATHANDLE table, MATHANDLE row) {
    CString key, kind;
    return GasArticleText(table, row, 0, key) && GasArticleText(table, row, 1, kind) && key == standard &&
           kind == mounting;
  };
  return LookupGasArticles({this, m_catalogue, m_pipesOnly, L"VerbraucherSets"}, GasArticleRowFilter(fits), keys,
                           texts);
}

bool vxGasVerbraucher::listGassteckdosenArticles(CStringArray& keys, CStringArray& texts) const {
  keys.RemoveAll();
  texts.RemoveAll();
  // Sets for the standard article are looked up before the single sockets. Their result is not
  // used, so the return value tells just about the socket table.
  listVerbraucherSetArticles(keys, texts);
  const int tae = withTae() ? 1 : 0;
  const CString mounting = isSurfaceMounted() ? L"AP" : L"UP";
  const auto fits = [tae, mounting](MATHANDLE table, MATHANDLE row) {
    int flag = 0;
    CString kind;
    // Both the shut-off flag and the mounting, AP or UP, must match the consumer's settings.
    return GasArticleInt(table, row, 0, flag) && GasArticleText(table, row, 1, kind) && flag == tae && kind == mounting;
  };
  return LookupGasArticles({this, m_catalogue, m_pipesOnly, L"Gassteckdosen"}, GasArticleRowFilter(fits), keys, texts);
}

bool vxGasVerbraucher::listSchlauchsetArticles(CStringArray& keys, CStringArray& texts) const {
  keys.RemoveAll();
  texts.RemoveAll();
  // The first choice has an empty key and stands for using no hose set, so it is there whatever
  // the catalogue holds.
  keys.Add(CString());
  texts.Add(ModuleTranslate(L"Kein Schlauchset verwenden"));
  // The hose must have exactly the DN from the last calculation; before the first one this is 0.
  const int dn = m_connectionDn;
  const auto fits = [dn](MATHANDLE table, MATHANDLE row) {
    int hoseDn = 0;
    return GasArticleInt(table, row, 0, hoseDn) && hoseDn == dn;
  };
  return LookupGasArticles({this, m_catalogue, m_pipesOnly, L"Gasschlaeuche"}, GasArticleRowFilter(fits), keys, texts);
}

CLabelInfoArmaturList& vxGasVerbraucher::getLabelInfos() {
  static GasLabelTables tables(true, [](CLabelInfoArmaturList& list) {
    AddGasLabelTable(
        list, L"@Label-Element@Verbraucher", RUNTIME_CLASS(vxGasVerbraucher),
        {{true, 0, L"VX_GS_ELEMENT_NAME", L"@Label@Bezeichnung"},
         {true, 0, L"VX_GS_ELEMENT_NAME_SHORT", L"@Label@Kurzbezeichnung"},
         {true, 36, L"VX_GS_ELEMENT_NUMBER", L"@Label@Bauteil-Nr."},
         {true, 39, L"VX_GS_ELEMENT_DN", L"@Label@Nennweite"},
         {true, 31, L"VX_GS_DESIGN_LOAD", L"@Label@Nennbelastung"},
         {false, 5, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", L"@Label@Druckverlust"},
         {true, 38, L"VX_GS_FLOWPATH_NUMBER", L"@Label@Fließweg-Nummer"},
         {false, 7, L"VX_GS_FLOWPATH_PRESSURE_DIFFERENCE_TOTAL", L"@Label@Gesamtdruckverlust (Strömungsweg)"},
         {false, 8, L"VX_GS_FLOWPATH_PRESSURE_DIFFERENCE_STATIC", L"@Label@Statischer Druckverlust (Strömungsweg)"},
         {false, 9, L"VX_GS_FLOWPATH_PRESSURE_DIFFERENCE_HEIGHT", L"@Label@Höhendruckverlust (Strömungsweg)"},
         {false, 10, L"VX_GS_FLOWPATH_PRESSURE_DIFFERENCE_PIPE_FITTING",
          L"@Label@Rohr- und Formteildruckverlust (Strömungsweg)"},
         {false, 24, L"VX_GS_FLOWPATH_HEIGHT_PRESSURE_CONTROLLER", L"@Label@Höhe (Strömungsweg, ab Druckregler)"},
         {false, 21, L"VX_GS_FLOWPATH_LENGTH", L"@Label@Länge (Strömungsweg, ab Druckregler)"},
         {false, 23, L"VX_GS_FLOWPATH_LENGTH_EQUIVALENT_PIPE", L"@Label@Länge (Strömungsweg, äquivalent)"},
         {false, 22, L"VX_GS_FLOWPATH_LENGTH_TOTAL", L"@Label@Länge (Strömungsweg, total)"},
         {false, 6, L"VX_GS_FLOWPATH_PRESSURE_GRADIENT_MEAN", L"@Label@Mittlerer R-Wert (Strömungsweg)"},
         {false, 2, L"VX_GS_PRESSURE_DIFFERENCE_VALVE", L"@Label@Druckverlust (Ventil)"}});
  });
  return tables.get();
}
