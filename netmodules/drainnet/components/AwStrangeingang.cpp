// The stack inlet: values and records, the old binary records, medium, dimension and the
// partial flows; the rain-water runoff of an area.
#include "drainnet/AwStrangeingang.h"

#include <cmath>

#include <algorithm>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/EN12056T3.h>
#include <corebase/vxAttribute.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LabelInfo.h>
#include <netframework/TextHelpers.h>

#include "drainnet/AwPipeSystem.h"
#include "drainnet/AwRoofHydraulics.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

bool Finite(double v) { return std::isfinite(v); }

}  // namespace

// The result comes back in q, which starts at 0 and stays 0 when the area or coefficient is not
// finite or rainKind is none of 0, 1 and 2. Kind 0 uses the design rain, kind 2 the open-area
// rain, and kind 1 the design and century rain together. The rain values are read on each call, so
// nothing is cached here.
void CalcRegenwasserabfluss(double& q, int32_t rainKind, double area, double c, int32_t standard, bool flatRoof) {
  q = 0.0;
  if (!Finite(area) || !Finite(c)) return;
  // Under standard 3, kind 1 falls back to kind 0, so the century rain has no effect there. This
  // must come before the branches on rainKind.
  if (standard == 3 && rainKind == 1) rainKind = 0;
  const AwRainValues rain = ReadAwRainValues();
  if (rainKind == 0 || rainKind == 2) {
    double r = rainKind == 0 ? rain.design : rain.openArea;
    // Standard 2 sets a floor of 300 for the rain: 250 is calculated as 300, while 350 stays 350.
    // The floor applies to kinds 0 and 2 and not to kind 1.
    if (standard == 2 && r <= 300.0) r = 300.0;
    // The first 0 stands where the roof areas pass their surcharge setting, and the 0.0 where they
    // pass their façade area; an inlet has neither.
    q = CEN12056T3::getQgesamt(0, area, 0.0, c, r);
  } else if (rainKind == 1) {
    const C12056Config* config = GetAwConfig();
    q = CEN12056T3::getQgesamtNot(0, area, 0.0, c, rain.design, rain.century,
                                  config ? config->siphonic.centuryRainComplete : 0);
  } else {
    return;
  }
  q = static_cast<float>(q);
  // The factor is 4 to the power of the region exponent: an exponent of 0 leaves q as it is, 0.5
  // doubles it. It comes after the rounding to float, so the product has double precision again.
  if (standard == 3 && !flatRoof) q *= std::pow(4.0, rain.regionExponent);
  // The inputs were tested above, but the rain values were not, and the power can overflow. This
  // last test keeps such a result out of the flow sums.
  if (!Finite(q)) q = 0.0;
}

AwStrangeingang::AwStrangeingang(const CString& id) : vxNetBauteil(id, AW_STRANGEINGANG) {
  AwStrangeingang::setDefaults();
}

vxNetBauteil* CreateAwStrangeingang(const CString& id) { return new AwStrangeingang(id); }

// rainKind -1 means that qr is a given flow and not calculated from the area. The coefficient
// starts at 1.0, so that an area entered later counts in full. The shown nominal size and the
// medium bits are not touched here.
void AwStrangeingang::setDefaults() {
  single = false;
  minDn = 0;
  du = duMax = qc = qp = qr = area = 0.0;
  c = 1.0;
  rainKind = -1;
  flatRoof = 1;
  m_dim.reset();
}

// Setting the technical data resets the inlet's values, so it has to come before readXData or
// readLegacyXData; afterwards it would discard what they read.
bool AwStrangeingang::setTecData(vxNetTecData* tecData) {
  m_tecData = tecData;
  setDefaults();
  return true;
}

// With a rain kind set, the flow is calculated anew from the current rain values and standard, and
// the stored qr is ignored. qr can therefore be out of date until prepareCalculation refreshes it.
// Without a configuration the standard counts as 0.
double AwStrangeingang::getRegenwasserabfluss() const {
  if (rainKind == -1) return qr;
  const C12056Config* config = GetAwConfig();
  double q = 0.0;
  CalcRegenwasserabfluss(q, rainKind, area, c, config ? config->verfahren : 0, flatRoof != 0);
  return q;
}

// Hands the values over to the section data that the calculation works on. qr is renewed before it
// is copied, otherwise the section would keep the runoff of an earlier rain setting. The record
// holds floats and 16-bit sizes, so minDn must fit into int16_t.
void AwStrangeingang::prepareCalculation() {
  initMedium();
  if (rainKind != -1) qr = getRegenwasserabfluss();
  CTsDaten& d = m_tsDaten;
  d.du = static_cast<float>(du);
  d.duMax = static_cast<float>(duMax);
  d.qc = static_cast<float>(qc);
  d.qp = static_cast<float>(qp);
  d.dn = d.minDn = static_cast<int16_t>(minDn);
  d.qr = static_cast<float>(qr);
  d.rainArea = static_cast<float>(area);
}

// Only the two lowest bits are rebuilt; the other bits of m_medium are kept. Bit 1 stands for
// waste water and bit 2 for rain: du 0.5 without rain gives 1, and with rain as well 3. duMax
// alone sets no bit.
void AwStrangeingang::initMedium() {
  m_medium &= ~3;
  if (du + qc + qp > 1e-6) m_medium |= 1;
  if (getRegenwasserabfluss() > 1e-6) m_medium |= 2;
}

// Returns how many partial flows the container accepted. Only du has a maximum of its own; the
// other flows pass their value twice. The limit of 0.0001 is higher than the one in initMedium, so
// a flow of 0.00005 sets the medium but adds no entry.
int AwStrangeingang::addPartialFlux(FluxContainer& flux, int32_t buildType) {
  int added = 0;
  const auto add = [&](uint32_t kind, double value, double maximum) {
    // A maximum that is not finite is replaced by the value itself. The call stands last in the
    // condition, so that flows too small or not finite do not reach the container.
    if (Finite(value) && value > 0.0001 && flux.addFlux(buildType, kind, value, Finite(maximum) ? maximum : value))
      ++added;
  };
  add(AW_FLUX_SCHMUTZWASSER | AW_FLUX_DU, du, duMax);
  add(AW_FLUX_SCHMUTZWASSER | AW_FLUX_DAUERABFLUSS, qc, qc);
  add(AW_FLUX_SCHMUTZWASSER | AW_FLUX_PUMPE, qp, qp);
  const double rain = getRegenwasserabfluss();
  add(AW_FLUX_REGENWASSER | AW_FLUX_REGENABFLUSS, rain, rain);
  return added;
}

// The order of the items is the format: readXData reads flag, size, seven reals, rain kind and
// roof flag by position. Filers of another type get the base record only.
bool AwStrangeingang::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    filer.writeBool(single);
    filer.writeInt32(minDn);
    for (double v : {du, duMax, qc, qp, qr, area, c}) filer.writeDouble(v);
    filer.writeInt32(rainKind);
    filer.writeInt32(flatRoof);
  }
  return filer.status();
}

// All items go into locals first, and the inlet's own values change only after the whole record
// has passed. A short or refused record thus leaves them as they were, though the base part has
// been read by then.
bool AwStrangeingang::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return filer.status();
  bool s = false;
  int32_t dn = 0, kind = -1, flat = 1;
  double v[7] = {};
  if (!filer.readBool(s) || !filer.readInt32(dn)) return false;
  for (double& value : v)
    if (!filer.readDouble(value)) return false;
  if (!filer.readInt32(kind) || !filer.readInt32(flat)) return false;
  // A value that is not finite or negative keeps the whole record out.
  for (double value : v)
    if (!Finite(value) || value < 0.0) return false;
  single = s;
  minDn = dn > 0 ? dn : 0;
  du = v[0];
  duMax = v[1];
  qc = v[2];
  qp = v[3];
  qr = v[4];
  area = v[5];
  c = v[6];
  // An unknown rain kind such as 5 becomes -1, which makes the stored qr the valid flow.
  rainKind = kind >= -1 && kind <= 2 ? kind : -1;
  flatRoof = flat != 0 ? 1 : 0;
  return filer.status();
}

// The record size alone selects the layout. Sizes 20 and 80 hold du, qc and a 16-bit size; 12, 16
// and 1480 hold area and coefficient, then qr from 16 bytes on and the size only at 1480. Nothing
// is changed until the block has been read.
bool AwStrangeingang::readLegacyXData() {
  const size_t size = getLegacySize();
  // The offsets used below rely on this list: 12 bytes cover the two floats at 0 and 4, 16 also
  // the float at 12, and 1480 the integer at 20.
  if (size != 1480 && size != 16 && size != 12 && size != 20 && size != 80) return false;
  CArray<uint8_t, uint8_t> bytes;
  bytes.SetSize(static_cast<INT_PTR>(size));
  if (!readLegacyBlock(bytes.GetData(), size)) return false;
  const uint8_t* p = bytes.GetData();
  const auto real = [](float f) { return std::isfinite(f) && f > 0.0f ? static_cast<double>(f) : 0.0; };
  // Values without a place in the old layout end up as 0, the coefficient included. That does not
  // alter the runoff, because rainKind -1 takes qr directly.
  du = duMax = qc = qp = qr = area = c = 0.0;
  rainKind = -1;
  if (size == 20 || size == 80) {
    du = real(LegacyFloat(p));
    qc = real(LegacyFloat(p + 4));
    minDn = std::max<int32_t>(0, LegacyInt16(p + 8));
    single = false;
    return true;
  }
  area = real(LegacyFloat(p));
  c = real(LegacyFloat(p + 4));
  if (size >= 16) qr = real(LegacyFloat(p + 12));
  minDn = size == 1480 ? std::max<int32_t>(0, LegacyInt32(p + 20)) : 0;
  single = true;
  return true;
}

// Returns the nominal size taken from the connected pipe, or a code for the reason there is none;
// 0 means that the inlet has no section. In those cases m_dim and the shown size keep their former
// values.
int16_t AwStrangeingang::assignDimension() {
  vxNetBauteil* first = nullptr;
  if (!getConnectedBauteil(0, first) || !first) return kDimNothingConnected;
  vxNetTeilstrecke* section = getTeilstrecke();
  if (!section) return 0;
  vxNetBauteil* pipe = section->getRohrOrFormteil();
  // A fitting gives no dimension, only a real pipe does. The pipe is asked for the dimension at
  // this inlet, since it is queried by connection.
  const SDim* dim = pipe && pipe->isRohr() ? pipe->getConnectionDimension(this) : nullptr;
  if (!dim) return kDimNoPipe;
  m_dim = *dim;
  if (m_dim.name.IsEmpty()) m_dim.name.Format(L"DN %d", m_dim.DN);
  m_shownDN = static_cast<int16_t>(m_dim.DN);
  return m_shownDN;
}

bool AwStrangeingang::getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) {
  if (!m_tecData) return false;
  articles.Append(m_articles);
  connectionArticles.Append(m_connectionArticles);
  return true;
}

int32_t AwStrangeingang::getDimensionText(CString& text) const {
  text.Format(TranslateModuleText(L"DN %d").GetString(), m_dim.DN);
  return m_dim.DN;
}

// Builds one line for each value above 0 under the display name, so an unset value leaves no empty
// line. A set minimum size goes before the size taken from the pipe.
CString AwStrangeingang::getInfoText() const {
  CString text = getDisplayName();
  CString line;
  const int dn = minDn > 0 ? minDn : m_shownDN;
  if (dn > 0) {
    line.Format(L"%s %d", TranslateModuleText(L"DN").GetString(), dn);
    text += L"\n" + line;
  }
  const CString ls = TranslateModuleText(L"l/s");
  // The flow shown last is the stored qr, not a fresh calculation; with a rain kind set it is as
  // recent as the last prepareCalculation.
  const struct {
    const wchar_t* label;
    double value;
  } flows[] = {{L"@Abwasser DesignUnit@DU", du},
               {L"@Abwasser DesignUnit@DUmax", duMax},
               {L"Wasserzufluss", qc},
               {L"Pumpenzufluss", qp},
               {L"Leistung", qr}};
  for (const auto& f : flows) {
    if (!(f.value > 0.0)) continue;
    line.Format(L"%s %.1f %s", TranslateModuleText(f.label).GetString(), f.value, ls.GetString());
    text += L"\n" + line;
  }
  if (area > 0.0) {
    line.Format(L"%s %.1f %s", TranslateModuleText(L"Fläche").GetString(), area, L"m²");
    text += L"\n" + line;
  }
  if (c > 0.0) {
    line.Format(L"%s %.2f", TranslateModuleText(L"Abflussbeiwert").GetString(), c);
    text += L"\n" + line;
  }
  return text;
}

// Returns true when at least one attribute was taken. A qr read here lasts only while rainKind is
// -1, for prepareCalculation otherwise replaces it.
bool AwStrangeingang::readParameterValues() {
  bool taken = false;
  int dn = 0;
  if (ReadElementAttributeInt(m_id, L"VX_WW_ELEMENT_DN", dn) && dn != 0 && dn >= INT16_MIN && dn <= INT16_MAX) {
    // The attribute replaces a minimum size only where one is set already; otherwise it changes
    // just the shown size and creates no minimum.
    if (minDn > 0)
      minDn = dn;
    else
      m_shownDN = static_cast<int16_t>(dn);
    taken = true;
  }
  const struct {
    const wchar_t* key;
    int unit;
    double* target;
  } reals[] = {
      {L"VX_WW_RAIN_AREA", 2001, &area},          {L"VX_WW_DISCHARGE_UNIT_MAXSINGLE", 15003, &duMax},
      {L"VX_WW_FLOWRATE_CONTINUOUS", 15003, &qc}, {L"VX_WW_FLOWRATE_PUMP", 15003, &qp},
      {L"VX_WW_FLOWRATE_RAIN", 15003, &qr},       {L"VX_WW_DISCHARGE_UNIT", 15003, &du},
      {L"VX_WW_RAIN_COEFFICIENT", 22003, &c},
  };
  for (const auto& r : reals) {
    double value = 0.0;
    // A value of 0 counts as not set, so an attribute can change a member but not clear it.
    if (!ReadElementAttributeDouble(m_id, r.key, r.unit, value) || !(std::fabs(value) > 1e-10) || !std::isfinite(value))
      continue;
    *r.target = value;
    taken = true;
  }
  return taken;
}

// Each value answers to its long attribute key and to a short one. The unit codes are the ones
// readParameterValues uses for the same keys, and the two must stay in step. The rain flow is
// calculated here and not taken from qr. Unknown keys go to the base class.
bool AwStrangeingang::fillLabelAttribute(vxAttribute& attribute) {
  const CString& key = attribute.key;
  const auto flow = [&](double value, int decimals) { attribute.setDouble(value, 15003, decimals); };
  if (key == L"VX_WW_ELEMENT_DN" || key == L"DN" || key == L"DIM")
    attribute.setInt(minDn > 0 ? minDn : m_shownDN);
  else if (key == L"VX_WW_DISCHARGE_UNIT" || key == L"DU")
    flow(du, 2);
  else if (key == L"VX_WW_DISCHARGE_UNIT_MAXSINGLE" || key == L"DUMAX")
    flow(duMax, 1);
  else if (key == L"VX_WW_FLOWRATE_CONTINUOUS" || key == L"QC")
    flow(qc, 1);
  else if (key == L"VX_WW_FLOWRATE_PUMP" || key == L"QP")
    flow(qp, 1);
  else if (key == L"VX_WW_FLOWRATE_RAIN" || key == L"QR")
    flow(getRegenwasserabfluss(), 1);
  else if (key == L"VX_WW_RAIN_AREA" || key == L"A")
    attribute.setDouble(area, 2001, 1);
  else if (key == L"VX_WW_RAIN_COEFFICIENT" || key == L"C")
    attribute.setDouble(c, 22003, 2);
  else
    return vxNetBauteil::fillLabelAttribute(attribute);
  return true;
}

// The list is static and filled on the first call, so all inlets share it and a change to the
// returned reference affects them all.
CLabelInfoArmaturList& AwStrangeingang::getLabelInfoArmatur() {
  static CLabelInfoArmaturList list;
  if (list.GetSize() == 0)
    AddAwLabelTable(list, L"@Label-Element@Teilnetzstart", AW_STRANGEINGANG,
                    {{L"@Label@Nennweite", L"VX_WW_ELEMENT_DN", 1},
                     {L"@Label@Niederschlagsfläche", L"VX_WW_RAIN_AREA", 1},
                     {L"@Label@max. Anschlusswert", L"VX_WW_DISCHARGE_UNIT_MAXSINGLE", 1},
                     {L"@Label@Dauerabfluss", L"VX_WW_FLOWRATE_CONTINUOUS", 0},
                     {L"@Label@Regenwasserabfluss", L"VX_WW_FLOWRATE_RAIN", 0},
                     {L"@Label@Anschlusswert", L"VX_WW_DISCHARGE_UNIT", 0},
                     {L"@Label@Abflussbeiwert", L"VX_WW_RAIN_COEFFICIENT", 0}});
  return list;
}
