// The pump or lifting plant: records, flows and heads, the static head of its pressure pipe, its
// EN 12056-4 checks, its partial flow, dimension and label values.
#include "drainnet/Pumpe.h"

#include <cmath>
#include <new>

#include <PipeTab/DimTab.h>
#include <corebase/StringFormat.h>
#include <corebase/vxAttribute.h>
#include <netframework/CurrentReports.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LabelInfo.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "drainnet/AwPipeSystem.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/InlineParts.h"
#include "drainnet/NetSearch.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Three decimals of a metre are millimetres, so heads compared through this are equal when they
// differ by less than about half a millimetre: 2.34567 becomes 2345.67, then 2346, then 2.346.
double PumpRound3(double v) { return std::round(v * 1000.0) / 1000.0; }

// The height of the component's highest connection point along the height axis.
bool PumpHighestPoint(const vxNetBauteil& c, double& height) {
  const bool alongZ = AwHeightAlongZ();
  bool any = false;
  for (int i = 0; i < c.getAnschlussCount(); ++i) {
    const vxNetAnschluss* a = c.getAnschlussAt(i);
    if (!a) continue;
    const double h = alongZ ? a->position.z : a->position.y;
    // The first point found is taken whatever its value, so heights below zero work too; starting
    // from 0 would hide them.
    if (!any || h > height) height = h;
    any = true;
  }
  return any;
}

// A null section counts as not being a pressure section, which lets callers pass a path entry
// without testing it first.
bool IsPumpPressureSection(const vxNetTeilstrecke* s) { return s && (s->getMedium() & AW_MED_DRUCKLEITUNG) != 0; }

}  // namespace

// The qualified call names this class's own setDefaults(); virtual dispatch would not reach a
// further derived class from a constructor anyway.
Pumpe::Pumpe(const CString& id) : vxNetBauteil(id, AW_PUMPE) { Pumpe::setDefaults(); }

// Gives null instead of throwing when the allocation fails, so the caller has to test the result.
// Nothing here keeps the pointer.
vxNetBauteil* CreatePumpe(const CString& id) { return new (std::nothrow) Pumpe(id); }

// Mode 1 means the value follows the calculation and mode 0 that it was given:
// prepareCalculation() overwrites m_head in head mode 1, and the dialog stores m_givenFlow in flow
// mode 0. The sizes use -1 for "not set"; readers test for > 0, so 0 counts as not set too.
void Pumpe::setDefaults() {
  m_head = 0.0;
  m_givenFlow = 0.0;
  m_flowMode = 1;
  m_simultaneity = 100;
  m_pressureDn = -1;
  m_ventDn = -1;
  m_headMode = 1;
  m_htot = m_hgeo = m_hr = m_ha = 0.0;
  // The pump always separates pipe sections.
  m_sectionBreak = 1;
}

// Keeps the pointer itself, and getMaterialArticles() later uses it to tell whether the pump has
// technical data. Head, given flow, flow mode and simultaneity go back to their defaults first, so
// values of an earlier data set do not linger; null therefore clears them and still counts as
// success.
bool Pumpe::setTecData(vxNetTecData* tecData) {
  m_tecData = tecData;
  m_head = 0.0;
  m_givenFlow = 0.0;
  m_flowMode = 1;
  m_simultaneity = 100;
  if (!tecData) return true;
  for (int i = 0; i < tecData->getRowCount(); ++i) {
    const vxTecRow* row = tecData->getRow(i);
    if (!row || row->getRawValue().IsEmpty()) continue;
    const CString& tag = row->getTag();
    if (TecTagIs(tag, L"#FHO")) {
      m_head = TecReal(row->getRawValue(), tag);
      // A head from the technical data counts as given, so prepareCalculation() no longer replaces
      // it with the calculated total.
      m_headMode = 0;
    } else if (TecTagIs(tag, L"#QFO")) {
      m_givenFlow = TecReal(row->getRawValue(), tag);
      m_flowMode = 0;
    } else if (TecTagIs(tag, L"#BDN")) {
      m_minDn = static_cast<int16_t>(TecInt(row->getRawValue()));
    }
  }
  return true;
}

bool Pumpe::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  // The pump's own values go out only for this filer type. Their order and widths are the stored
  // format: readXData() must read the same two doubles, four 16-bit values and one 32-bit value in
  // the same sequence.
  if (filer.filerType() == Vexaro::ftBauteil) {
    filer.writeDouble(m_head);
    filer.writeDouble(m_givenFlow);
    filer.writeInt16(m_flowMode);
    filer.writeInt16(m_simultaneity);
    filer.writeInt16(m_pressureDn);
    filer.writeInt16(m_ventDn);
    filer.writeInt32(m_headMode);
  }
  return filer.status();
}

bool Pumpe::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return filer.status();
  // The values are read into locals first, so a stream that ends early leaves the pump's own
  // members as they were; the base class part has been read by then.
  double head = 0.0, flow = 0.0;
  int16_t flowMode = 1, share = 100, pressure = -1, vent = -1;
  int32_t headMode = 1;
  if (!filer.readDouble(head) || !filer.readDouble(flow) || !filer.readInt16(flowMode) || !filer.readInt16(share) ||
      !filer.readInt16(pressure) || !filer.readInt16(vent) || !filer.readInt32(headMode))
    return false;
  // Values that are not finite keep the defaults.
  m_head = std::isfinite(head) ? head : 0.0;
  m_givenFlow = std::isfinite(flow) ? flow : 0.0;
  // Anything other than 0 becomes mode 1, so the members hold just the two values that the rest of
  // the class tests for.
  m_flowMode = flowMode == 0 ? 0 : 1;
  m_simultaneity = share;
  m_pressureDn = pressure;
  m_ventDn = vent;
  m_headMode = headMode == 0 ? 0 : 1;
  return filer.status();
}

// Reads the older binary block, whose size tells its layout: two doubles fill 16 bytes, and four
// 16-bit values at offsets 16, 18, 20 and 22 make it 24. A block of 16 bytes leaves the modes and
// sizes as they are, and other sizes are refused before anything is read.
bool Pumpe::readLegacyXData() {
  const size_t size = getLegacySize();
  if (size != 24 && size != 16) return false;
  uint8_t bytes[24] = {};
  if (!readLegacyBlock(bytes, size)) return false;
  m_head = LegacyDouble(bytes);
  m_givenFlow = LegacyDouble(bytes + 8);
  if (size == 24) {
    m_flowMode = LegacyInt16(bytes + 16);
    m_simultaneity = LegacyInt16(bytes + 18);
    m_pressureDn = LegacyInt16(bytes + 20);
    m_ventDn = LegacyInt16(bytes + 22);
  }
  return true;
}

bool Pumpe::readParameterValues() {
  bool taken = false;
  int dn = 0;
  // A size of 0 is treated like a missing attribute, so it cannot wipe out a size already set.
  if (ReadElementAttributeInt(m_id, L"VX_WW_ELEMENT_DN", dn) && dn != 0) {
    m_pressureDn = static_cast<int16_t>(dn);
    taken = true;
  }
  if (ReadElementAttributeInt(m_id, L"VX_WW_DN_VENT", dn) && dn != 0) m_ventDn = static_cast<int16_t>(dn);
  double value = 0.0;
  // Reads into the shared local "value" and says whether the number counts. Values within 1e-10 of
  // zero are treated as not given. The branches below use "value" directly, so each has to do so
  // before the next call overwrites it.
  const auto counts = [&](const wchar_t* key, int unit) {
    return ReadElementAttributeDouble(m_id, key, unit, value) && std::fabs(value) > 1e-10;
  };
  // The flow goes to the field that belongs to the current mode, so an attribute read in mode 1
  // leaves a flow given earlier untouched.
  if (counts(L"VX_WW_FLOWRATE", 15003)) {
    (m_flowMode == 1 ? m_determinedFlow : m_givenFlow) = value;
    taken = true;
  }
  if (counts(L"VX_WW_PRESSURE_HEAD", 1001)) {
    m_head = value;
    taken = true;
  }
  if (counts(L"VX_WW_SIMULTANEITY", 22001)) {
    // Rounds to the nearest whole number instead of cutting off, so 79.6 is stored as 80 and not
    // 79.
    m_simultaneity = static_cast<int16_t>(std::lround(value));
    taken = true;
  }
  return taken;
}

// Builds one line per known value below the display name and leaves out those that are zero or not
// set. GetString() is needed because the values pass through a variable argument list, where %s
// expects a plain character pointer.
CString Pumpe::getInfoText() const {
  CString text = getDisplayName();
  CString line;
  if (getFlow() > 0.0) {
    line.Format(L"%s: %.1f %s", AwTr(L"Durchfluss").GetString(), getFlow(), AwTr(L"l/s").GetString());
    text += L"\n" + line;
  }
  if (m_head > 0.0) {
    line.Format(L"%s: %.1f %s", AwTr(L"Förderhöhe").GetString(), m_head, AwTr(L"m").GetString());
    text += L"\n" + line;
  }
  // Shows the size held in the calculation data, which can differ from the preset m_pressureDn,
  // whereas the ventilation line below shows the preset itself.
  if (m_tsDaten.dn > 0) {
    line.Format(L"%s: %s %d", AwTr(L"Druckleitung").GetString(), AwTr(L"@Nennweite@DN").GetString(),
                static_cast<int>(m_tsDaten.dn));
    text += L"\n" + line;
  }
  if (m_ventDn > 0) {
    line.Format(L"%s: %s %d", AwTr(L"Lüftung").GetString(), AwTr(L"@Nennweite@DN").GetString(),
                static_cast<int>(m_ventDn));
    text += L"\n" + line;
  }
  return text;
}

// Stores the friction head and the remaining head of the pressure pipe, both in metres. m_htot is
// not updated here; that happens in prepareCalculation(), which therefore has to run afterwards.
void Pumpe::setPressurePipeHeads(double hr, double ha, double velocity) {
  m_hr = hr;
  m_ha = ha;
  m_tsDaten.velocity = static_cast<float>(velocity);
}

// Brings the pump's calculation data up to date from the section flowing into it and from the
// heads stored so far. It can run before the pressure pipe has been calculated; the total then
// rests on the heads of the last run, or on the zeros of setDefaults().
void Pumpe::prepareCalculation() {
  m_medium |= AW_MED_DRUCKLEITUNG;
  m_determinedFlow = 0.0;
  double rain = 0.0;
  vxNetTeilstrecke* section = getTeilstrecke();
  if (vxNetTeilstrecke* in = section ? section->getUpstreamAt(0) : nullptr) {
    // The incoming section has to work out its design flow before its data is read, or the pump
    // would take over an outdated one.
    in->calculateDesignFlow();
    const CTsDaten& d = in->getTsDaten();
    m_determinedFlow = static_cast<double>(d.qtot) + d.qr;
    // The rain flow is noted separately only when the section carries practically no other flow.
    // With qtot 0 and qr 12 the determined flow is 12 and qr becomes 12; with qtot 3 and qr 12 the
    // determined flow is 15 and qr is not written.
    if (d.qtot < 1e-5f) rain = d.qr;
  }
  // 0 stands for "no preset" in the calculation data, so the unset mark -1 must not get through.
  m_tsDaten.dn = static_cast<int16_t>(m_pressureDn > 0 ? m_pressureDn : 0);
  // The pressure line is at least the plant's minimum size (EN 12056-4, Table 2).
  m_tsDaten.minDn = static_cast<int16_t>(m_minDn > 0 ? m_minDn : 0);
  // Static head, friction head and remaining head add up to the total, for example 3.50 + 2.00 +
  // 0.32 = 5.82 m. In head mode 1 the pump head then becomes 5.82; in mode 0 the given head stays
  // and checkPumpData() compares the two.
  m_htot = m_hgeo + m_hr + m_ha;
  if (m_headMode == 1) m_head = m_htot;
  m_tsDaten.qp = static_cast<float>(getFlow());
  if (rain > 1e-5) m_tsDaten.qr = static_cast<float>(rain);
}

// Finds the static head by collecting the components of the pressure pipe in order from the pump,
// locating the highest one and summing the height differences of the pipes up to it. Returns false
// with the head at 0 when the pump has no section or flow path, or when its section is not on that
// path.
bool Pumpe::calculateStaticHead() {
  m_hgeo = 0.0;
  m_calcHeight = 0.0;
  vxNetTeilstrecke* own = getTeilstrecke();
  const vxNetFliessweg* path = own ? own->getFliessweg() : nullptr;
  if (!path) return false;
  const INT_PTR at = GetTeilstreckenIndex(path, own);
  if (at < 0) return false;
  // The pressure pipe runs from the pump towards the network start: its sections in that order,
  // and in each section its components from the last (the pump's side) to the first.
  std::vector<vxNetBauteil*> run;
  for (INT_PTR s = at; s >= 0; --s) {
    vxNetTeilstrecke* section = path->getTeilstreckeAt(s);
    if (!IsPumpPressureSection(section)) {
      // The pump's own section may lack the pressure medium without ending the search; the first
      // other section without it marks the end of the pressure pipe.
      if (section == own) continue;
      break;
    }
    INT_PTR from = section->getBauteilCount() - 1;
    // In the pump's own section the run starts with the component just before the pump in index
    // order; those after it lie on the other side.
    if (section == own)
      for (INT_PTR i = from; i >= 0; --i)
        if (section->getBauteilAt(i) == this) from = i - 1;
    for (INT_PTR i = from; i >= 0; --i)
      if (vxNetBauteil* c = section->getBauteilAt(i)) run.push_back(c);
  }
  const vxNetBauteil* highest = nullptr;
  double top = 0.0;
  for (const vxNetBauteil* c : run) {
    double h = 0.0;
    // Only a strictly greater height replaces the highest one, so among equally high components
    // the one nearest the pump wins and a level stretch behind it is not included.
    if (PumpHighestPoint(*c, h) && (!highest || h > top)) {
      highest = c;
      top = h;
    }
  }
  double sum = 0.0;
  for (const vxNetBauteil* c : run) {
    // What lies behind the highest component does not count. Pipes with differences of 2.5 and 1.0
    // up to the top and -0.5 behind it give 3.5, not 3.0. The highest component is added before
    // the loop ends, as it may be a pipe itself.
    if (c->getTypeCode() == AW_ROHR) sum += c->getHeightDifference();
    if (c == highest) break;
  }
  m_hgeo = sum;
  return true;
}

// Compares the pump's values with what the calculation found, returns the findings as one text and
// sends them to the current reports if there are any. It relies on the results of
// calculateStaticHead() and prepareCalculation(), so those have to run first.
CString Pumpe::checkPumpData() {
  const CString head = FormatText(AwTr(L"Hebeanlage/Pumpe (Bauteil 1!%d):"), m_number) + L"\n";
  CString supply;
  if (static_cast<float>(getFlow()) < m_determinedFlow)
    supply += FormatText(AwTr(L"Die angegebene Fördermenge von 1!%.2f ist nicht ausreichend um den Bedarf von 2!%.2f "
                              L"zu decken."),
                         static_cast<double>(static_cast<float>(getFlow())), m_determinedFlow) +
              L"\n";
  // Rounded values decide and the unrounded ones go into the message, so tiny calculation
  // differences raise nothing: 5.8200 against 5.8203 counts as equal.
  const double h = PumpRound3(m_head), hgeo = PumpRound3(m_hgeo), htot = PumpRound3(m_htot);
  // The static head is tested first and only one of the two head messages appears. A head of 3.0
  // against 3.5 static gives the first; a head of 5.80 against 3.5 static and 5.82 total gives the
  // second.
  if (hgeo > h)
    supply += FormatText(AwTr(L"Die angegebene Pumpenförderhöhe von 1!%.2f ist nicht ausreichend um die statische "
                              L"Förderhöhe von 2!%.2f zu überbrücken."),
                         m_head, m_hgeo) +
              L"\n";
  else if (htot > h)
    supply += FormatText(AwTr(L"Die angegebene Pumpenförderhöhe von 1!%.2f ist nicht ausreichend um die errechnete "
                              L"Gesamtförderhöhe von 2!%.2f zu überbrücken."),
                         m_head, m_htot) +
              L"\n";
  vxNetTeilstrecke* section = getTeilstrecke();
  const bool valve = section && section->holdsType(AW_BELUEFTUNGSVENTIL);
  const CString see = AwTr(L"Siehe EN 12056-4:2000, Seite 7ff, Abschn. 6.2.") + L"\n";
  vxReportUtil* reports = GetCurrentNetReports();
  vxNetContainer* net = GetNetContainer();
  vxNetAnlage* installation = net ? net->getCurrentAnlage() : nullptr;
  CString text;
  // Flow and head and the ventilation are reported under titles of their own.
  if (!supply.IsEmpty()) {
    text += head + supply + see;
    if (reports)
      ReportTo(reports, kReportError, kLevelThird, AwTr(L"Unzureichende Förderdaten Hebeanlage/Pumpe"),
               head + supply + see, {.installation = installation, .component = this}, true);
  }
  if (valve) {
    const CString line = AwTr(L"Eine Belüftung mittels Belüftungsventil ist nicht zulässig.") + L"\n";
    // The returned text names the pump and the standard once even when both findings apply, while
    // each report entry has to stand alone and so repeats them.
    text += (text.IsEmpty() ? head : CString()) + line + (supply.IsEmpty() ? see : CString());
    if (reports)
      ReportTo(reports, kReportError, kLevelThird, AwTr(L"Unzulässige Bauteilanordnung Belüftungsventil"),
               head + line + see, {.installation = installation, .component = this}, true);
  }
  // This finding goes to the reports alone and is not part of the returned text, so an empty
  // result does not mean that the size is sufficient.
  if (section && m_minDn > 0 && section->getNennweite() < m_minDn && reports)
    ReportTo(reports, kReportWarning, kLevelThird, AwTr(L"Unterschreitung der Mindestanschlussdimension"),
             FormatText(AwTr(L"Die Dimension der angeschlossenen Druckleitung Nr.1!%d unterschreitet mit DN2!%d "
                             L"die nach EN 12056-4:2000, Tabelle 2 vorgesehene Mindestdimension von DN3!%d."),
                        section->getNumber(), section->getNennweite(), static_cast<int>(m_minDn)) +
                 L"\n",
             {.installation = installation, .section = section, .component = this}, true);
  return text;
}

// Replaces the container's content with a single entry for the pump, hence the fixed result 1. The
// inflows are added up again first, so that m_determinedFlow is current when getFlow() is read for
// the entry.
int Pumpe::addPartialFlux(FluxContainer& flux, int32_t buildType) {
  flux.clear();
  PartialFlux* entry = flux.appendNew();
  m_determinedFlow = 0.0;
  uint32_t flags = 0;
  if (vxNetTeilstrecke* section = getTeilstrecke())
    for (INT_PTR i = 0; i < section->getUpstream().GetSize(); ++i) {
      const vxNetTeilstrecke* in = section->getUpstream()[i];
      if (!in) continue;
      m_determinedFlow += static_cast<double>(in->getTsDaten().qtot) + in->getTsDaten().qr;
      // The medium bits are used directly as flux flags, so the constants of both sets have to
      // keep matching values. The mask drops the other medium bits, such as that of a pressure
      // line.
      flags |= static_cast<uint32_t>(in->getMedium()) & (AW_FLUX_SCHMUTZWASSER | AW_FLUX_REGENWASSER);
    }
  entry->buildType = buildType;
  entry->flags = flags | AW_FLUX_PUMPE;
  entry->flow = entry->maxFlow = getFlow();
  entry->count = 0;
  return 1;
}

// The pump has no connection size of its own and asks the nearest pipe instead: the neighbour
// itself if it is a pipe, otherwise the last pipe of the neighbour's section, and failing that a
// pipe in the pump's own section. Ventilation neighbours are passed over. Null means that no pipe
// was found.
SDim* Pumpe::getConnectionDimension(vxNetBauteil* neighbour) {
  int direction = 1;
  vxNetBauteil* pipe = nullptr;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetBauteil* other = nullptr;
    if (!getConnectedBauteil(i, other) || other != neighbour || !other || other->getMedium() == AW_MED_LUEFTUNG)
      continue;
    if (const vxNetAnschluss* a = getAnschlussAt(i); a && a->flowDirection == 1) direction = 0;
    pipe = other->isRohr() ? other : LastSectionPipe(other->getTeilstrecke());
    break;
  }
  if (!pipe)
    if (vxNetTeilstrecke* own = getTeilstrecke()) {
      pipe = FindNearestRohr(own, direction);
      // The preferred direction comes from the connection's flow direction; the opposite one is
      // tried only when nothing lies that way.
      if (!pipe) pipe = FindNearestRohr(own, direction == 0 ? 1 : 0);
    }
  // The test against this pump keeps the request from coming back to this same method.
  return pipe && pipe != this ? pipe->getConnectionDimension(this) : nullptr;
}

int16_t Pumpe::assignDimension() { return AssignSectionPipeDimension(*this); }

// Appends to the callers' arrays without clearing them, and leaves both untouched when there is no
// technical data.
bool Pumpe::getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) {
  if (!m_tecData) return false;
  articles.Append(m_articles);
  connectionArticles.Append(m_connectionArticles);
  return true;
}

// Takes the first connection that is neither pressure line nor ventilation and has a pipe with a
// known size. A pipe of DN 100 gives the text "DN 100" and the result 100; without a match the
// text is empty and the result 0.
int32_t Pumpe::getDimensionText(CString& text) const {
  text.Empty();
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetBauteil* other = nullptr;
    if (!getConnectedBauteil(i, other) || !other) continue;
    if (other->getMedium() == AW_MED_DRUCKLEITUNG || other->getMedium() == AW_MED_LUEFTUNG) continue;
    const vxNetAnschluss* a = getAnschlussAt(i);
    vxNetBauteil* pipe = other->isRohr() ? other
                         : other->getTeilstrecke()
                             ? FindNearestRohr(other->getTeilstrecke(), a && a->flowDirection == 0 ? 1 : 0)
                             : nullptr;
    // The cast is needed because getConnectionDimension() takes a non-const neighbour, while this
    // method is const.
    const SDim* d = pipe ? pipe->getConnectionDimension(const_cast<Pumpe*>(this)) : nullptr;
    if (!d) continue;
    text.Format(AwTr(L"DN %d").GetString(), d->DN);
    return d->DN;
  }
  return 0;
}

// Answers the label keys listed in getLabelInfoArmatur(), each under a long and a short name, and
// passes other keys on to the base class. A new pump label needs an entry in both places.
bool Pumpe::fillLabelAttribute(vxAttribute& attribute) {
  const CString& key = attribute.key;
  // Without a size set, the pressure line's as sized (never the unset mark -1).
  if (key == L"VX_WW_ELEMENT_DN" || key == L"DND") {
    const vxNetTeilstrecke* section = getTeilstrecke();
    attribute.setInt(m_pressureDn > 0 ? m_pressureDn : section ? section->getNennweite() : 0);
    return true;
  }
  if (key == L"VX_WW_DN_VENT" || key == L"DNL") {
    attribute.setInt(m_ventDn > 0 ? m_ventDn : 0);
    return true;
  }
  const struct {
    const wchar_t* key;
    const wchar_t* shortKey;
    double value;
    int unit;
    int decimals;
  } values[] = {{L"VX_WW_SIMULTANEITY", L"GLZ", static_cast<double>(m_simultaneity), 22001, 0},
                {L"VX_WW_PRESSURE_HEAD", L"FH", m_head, 1001, 2},
                {L"VX_WW_FLOWRATE", L"DF", getFlow(), 15003, 2}};
  for (const auto& v : values) {
    if (key != v.key && key != v.shortKey) continue;
    attribute.setDouble(v.value, v.unit, v.decimals);
    attribute.displayUnit = 1000000;
    return true;
  }
  return vxNetBauteil::fillLabelAttribute(attribute);
}

CLabelInfoArmaturList& Pumpe::getLabelInfoArmatur() {
  // The list is filled on the first call and then shared by all pumps, so a change made through
  // the returned reference shows up everywhere.
  static CLabelInfoArmaturList list;
  if (list.GetSize() == 0)
    AddAwLabelTable(list, L"@Label-Element@Hebeanlage", AW_PUMPE,
                    {{L"@Label@Nennweite", L"VX_WW_ELEMENT_DN", 1},
                     {L"@Label@Nennweite Lüftung", L"VX_WW_DN_VENT", 0},
                     {L"@Label@Förderstrom", L"VX_WW_FLOWRATE", 1},
                     {L"@Label@Förderhöhe", L"VX_WW_PRESSURE_HEAD", 1},
                     {L"@Label@Gleichzeitigkeit", L"VX_WW_SIMULTANEITY", 0}});
  return list;
}

// Runs the pump's calculation in the order its steps depend on: static head, pipe losses, storing
// the heads, then prepareCalculation() to form the total. A null section or one without a pump is
// left alone.
void CalculatePressurePipe(vxNetTeilstrecke* section) {
  Pumpe* pump = section ? dynamic_cast<Pumpe*>(section->findBauteilByType(AW_PUMPE)) : nullptr;
  if (!pump) return;
  pump->calculateStaticHead();
  // The pressure line's losses: the pump's section and the pressure sections after it towards the
  // outlet (lower indices of its flow path), friction and fittings summed.
  double friction = 0.0, fittings = 0.0;
  const auto add = [&friction, &fittings](vxNetTeilstrecke* s) {
    s->calculatePressureLineLosses();
    friction += s->getTsDaten().frictionLoss;
    fittings += s->getTsDaten().localLoss;
  };
  const vxNetFliessweg* path = section->getFliessweg();
  INT_PTR at = -1;
  if (path)
    for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize() && at < 0; ++i)
      if (path->getTeilstrecken()[i] == section) at = i;
  // A section that is not on a flow path still contributes its own losses, so the pump gets heads
  // even without a path.
  if (at < 0) {
    add(section);
  } else {
    for (INT_PTR i = at; i >= 0; --i) {
      vxNetTeilstrecke* s = path->getTeilstrecken()[i];
      // The pump's own section counts whatever its medium; after it, the first gap or section that
      // is not a pressure line ends the sum.
      if (!s || (i < at && !(s->getMedium() & AW_MED_DRUCKLEITUNG))) break;
      add(s);
    }
  }
  // ρ g of water: 1000 kg/m³ × 9.81 m/s²; the outlet's velocity head ρ v² / 2 = 500 v² Pa.
  constexpr double kRhoG = 9810.0;
  const double v = section->getTsDaten().velocity;
  // Dividing pascals by ρ g gives metres of water. Friction of 19620 Pa makes 2.00 m; fittings of
  // 2000 Pa at 1.5 m/s make (2000 + 500 × 2.25) / 9810 = 0.32 m. Multiplying v by its absolute
  // value keeps the sign, which a plain square would lose.
  pump->setPressurePipeHeads(friction / kRhoG, (fittings + 500.0 * std::fabs(v) * v) / kRhoG, v);
  pump->prepareCalculation();
}
