// The flow-path pressure report of ÖVGW (each flow path with its sections and their components),
// the proof of effectiveness of the flow monitors, the processing sheet and the blank protocol
// forms.
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/Projekt.h>
#include <netframework/TextHelpers.h>

#include "gaspipe/GasCalc.h"
#include "gaspipe/GasEntry.h"
#include "gaspipe/GasReports.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxGasTeilstrecke.h"

namespace {

// Turns gas network objects into the data trees that the print layouts read. For the flow-path
// report, data runs from installation to path to section to component, and each section is handled
// together with its successor, because tee losses and kinetic changes arise between two sections.
// The proof sheet is built from the installation's balancing records and judged over all of them
// together. The processing sheet and the protocols need no installation and write directly under
// the root they are given. PrintGasReport calls the four Fill functions on a tree it has just
// cleared.
CString T(const wchar_t* text) { return TranslateModuleText(text); }

// next is null for the last section of a path. The loss getters receive that null as it is; the
// kinetic change is guarded here, because it is called on next itself.
void AddSectionRow(CDataTree* pathNode, vxGasTeilstrecke* s, vxGasTeilstrecke* next) {
  CDataTree* row = pathNode->AddChild(L"TS");
  row->AddValue(L"NR", FormatGasReportText(L"%d", s->getNumber()));
  row->AddValue(L"DN", FormatGasReportText(L"%d", s->getEffectiveDn()));
  row->AddValue(L"BEZ", T(L"Teilstrecke"));
  row->AddValue(L"LAE", FormatGasReportText(L"%.1f", s->getLength()));
  row->AddValue(L"HOE", FormatGasReportText(L"%.1f", s->getHeightDifference()));
  row->AddValue(L"Q", FormatGasReportText(L"%.2f", s->getPeakLoad(3)));
  // The factor 1000 turns metres into millimetres: 0.0273 is printed as 27.3.
  row->AddValue(L"DI", FormatGasReportText(L"%.1f", s->getInnerDiameter() * 1000.0));
  row->AddValue(L"V", FormatGasReportText(L"%.2f", s->getVelocity()));
  row->AddValue(L"RE", FormatGasReportText(L"%.0f", s->getReynolds()));
  // Zeta is listed per component in the BT rows, so the section row has a dash in this column.
  row->AddValue(L"ZTA", L"-");
  row->AddValue(L"DPTOT", FormatGasReportText(L"%.1f", s->getLossWithTee(next, 0)));
  row->AddValue(L"DPH", FormatGasReportText(L"%.1f", s->getStaticPressureDifference(0)));
  // The change belongs to the passage from s into next; a last section has no such passage and
  // shows 0.0.
  row->AddValue(L"DPKIN", FormatGasReportText(L"%.1f", next ? next->getDynamicPressureChange(s, 0) : 0.0));
  row->AddValue(L"DPSTAT", FormatGasReportText(L"%.1f", s->getTotalLossWithStatic(next, 0)));
}

// DN, DI and V each come from one of three sources, tried in this order: the pair of sections at a
// branching component, the component's own diameter, the section's values. Keep the order the same
// in all three columns, or a row mixes different cross-sections.
void AddComponentRow(CDataTree* pathNode, vxGasTeilstrecke* s, vxGasTeilstrecke* next, vxNetBauteil* b) {
  // Zeroed first, so that a value the component does not write reads as 0 and the fallbacks below
  // take effect.
  double buffer[GasPressureLossResult::kBufferSize] = {};
  b->getPressureLossResult(buffer);
  const GasPressureLossResult r = GasPressureLossResult::FromBuffer(buffer);
  const double ownDiameter = r.diameter;
  // A diameter of 0 means that the component has none of its own; the small limit avoids comparing
  // a double with exact zero.
  const bool own = ownDiameter > 1e-10;
  const bool pair =
      next && (b->getAnschlussCount() > 2 || dynamic_cast<vxGasAbzweig*>(b) || dynamic_cast<vxGasDoppelabzweig*>(b));
  CDataTree* row = pathNode->AddChild(L"BT");
  row->AddValue(L"NR", FormatGasReportText(L"%d/%d", s->getNumber(), b->getNumber()));
  // With DN 25 here and DN 20 in the next section a tee shows "25/20"; a component with its own
  // diameter of 0.032 shows "32"; the others show the section's DN.
  row->AddValue(L"DN", pair  ? FormatGasReportText(L"%d/%d", s->getEffectiveDn(), next->getEffectiveDn())
                       : own ? FormatGasReportText(L"%.0f", ownDiameter * 1000.0)
                             : FormatGasReportText(L"%d", s->getEffectiveDn()));
  row->AddValue(L"BEZ", b->getSizedName());
  row->AddValue(L"LAE", L"-");
  row->AddValue(L"HOE", L"-");
  row->AddValue(L"Q", FormatGasReportText(L"%.2f", s->getPeakLoad(3)));
  row->AddValue(
      L"DI", pair ? FormatGasReportText(L"%.1f/%.1f", s->getInnerDiameter() * 1000.0, next->getInnerDiameter() * 1000.0)
                  : FormatGasReportText(L"%.1f", (own ? ownDiameter : s->getInnerDiameter()) * 1000.0));
  // The section's velocity holds for the section's diameter, so a component with its own diameter
  // has it recalculated from the same flow.
  row->AddValue(L"V", pair  ? FormatGasReportText(L"%.2f/%.2f", s->getVelocity(), next->getVelocity())
                      : own ? FormatGasReportText(L"%.2f", GetVelocity(s->getFlowRatePerSecond(), ownDiameter))
                            : FormatGasReportText(L"%.2f", s->getVelocity()));
  row->AddValue(L"RE", FormatGasReportText(L"%.0f", r.reynolds > 0.0 ? r.reynolds : s->getReynolds()));
  double zeta = r.zeta;
  // A pipe's friction loss is expressed as an equivalent zeta by dividing it by the dynamic
  // pressure: friction 12 at a dynamic pressure of 4 adds 3.00. Without flow the dynamic pressure
  // is about 0, and the test avoids the division.
  if (dynamic_cast<vxGasRohr*>(b) && s->getDynamicPressure() > 1e-10) zeta += r.friction / s->getDynamicPressure();
  row->AddValue(L"ZTA", FormatGasReportText(L"%.2f", zeta));
  row->AddValue(L"DPTOT", FormatGasReportText(L"%.1f", r.getTotal(0)));
  row->AddValue(L"DPH", L"-");
  row->AddValue(L"DPKIN", L"-");
  row->AddValue(L"DPSTAT", L"-");
}

// "%.d" would print nothing for 0: the numbers are written with "%d".
CString BalancingPathText(const GasBalancingRecord& r) {
  // subIndex counts from 0 and is negative for an undivided path: path 3 gives "3", with subIndex
  // 0 it gives "3.1".
  return r.subIndex < 0 ? FormatGasReportText(L"%d", r.pathNumber)
                        : FormatGasReportText(L"%d.%d", r.pathNumber, r.subIndex + 1);
}

}  // namespace

void FillStroemungswegeOVGWData(vxGasAnlage* installation, CDataTree* node) {
  if (!installation || !node) return;
  CDataTree* report = node->AddChild(L"STROEMUNGSWEGE");
  AddGasReportHead(report, installation);
  for (vxNetFliessweg* base : installation->getFliesswege()) {
    auto* path = dynamic_cast<vxGasFliessweg*>(base);
    if (!path) continue;
    CDataTree* pathNode = report->AddChild(L"FLIESSWEG");
    vxGasVerbraucher* consumer = path->getConsumer();
    // The "%s" arguments go through a variadic call, so each must be a plain character pointer,
    // hence GetString(). The temporaries live until the end of the statement.
    pathNode->AddValue(L"FL", FormatGasReportText(L"%s %d, %s: %s", T(L"Fließweg").GetString(), path->getNumber(),
                                                  T(L"Verbraucher").GetString(),
                                                  consumer ? consumer->getDisplayName().GetString() : L"?"));
    const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      auto* s = dynamic_cast<vxGasTeilstrecke*>(sections[i]);
      if (!s) continue;
      // If the following entry is not a gas section, next stays null and this section is treated
      // like the last one.
      vxGasTeilstrecke* next = i + 1 < sections.GetSize() ? dynamic_cast<vxGasTeilstrecke*>(sections[i + 1]) : nullptr;
      AddSectionRow(pathNode, s, next);
      for (vxNetBauteil* b : s->getBauteile())
        if (b) AddComponentRow(pathNode, s, next, b);
    }
  }
}

// Writes one row per balancing record and one status for the whole table; a single failing record
// makes the status negative.
void FillGSAbgleichData(vxGasAnlage* installation, CDataTree* node) {
  if (!installation || !node) return;
  CDataTree* report = node->AddChild(L"GSABGLEICH");
  AddGasReportHead(report, installation);
  CDataTree* table = report->AddChild(L"TABELLE");
  bool failed = false;
  for (const GasBalancingRecord& r : installation->balancingRecords()) {
    CDataTree* row = table->AddChild(L"ZEILE");
    row->AddValue(L"FL", BalancingPathText(r));
    // The monitor has priority over the regulator as the device shown; a record with neither gets
    // number 0.
    const vxNetBauteil* device = r.monitor ? r.monitor : r.regulator;
    row->AddValue(L"GS", device ? static_cast<int>(device->getNumber()) : 0);
    row->AddValue(L"VOL", FormatGasReportText(L"%.2f * %.2f = %.2f", r.nominalFlow, r.closingFactor, r.closingFlow()));
    const double rest = r.residual();
    row->AddValue(L"PEIN", r.regulatorPressure, L"%.0f");
    row->AddValue(L"PABZ", r.deductionPressure, L"%.0f");
    row->AddValue(L"DP", r.pressureLoss, L"%.0f");
    row->AddValue(L"DPREST", rest, L"%.0f");
    // The test uses the unrounded remainder: -0.3 loses its decimals in the DPREST column but
    // still counts as failed, while exactly 0 passes.
    const bool ok = rest >= 0.0;
    row->AddValue(L"ERF", ok ? T(L"OK") : T(L"FEHLER"));
    failed = failed || !ok;
  }
  table->AddValue(L"STATUS", failed ? T(L"Nachweis der Wirksamkeit ist nicht erbracht.")
                                    : T(L"Nachweis der Wirksamkeit ist erbracht."));
}

void FillBearbeitungData(CDataTree& root) {
  CDataTree* node = root.AddChild(L"BEARBEITUNG");
  AddGasReportHead(node, nullptr);
  CADWrapper* cad = CadInterface::Get();
  // Without a CAD host the value is still written, as an empty text.
  node->AddValue(L"Z_NAME", cad ? cad->getDrawingName(false) : CString());
  ProjektClass p;
  p.Load();
  // The table holds pointers into p, so p must outlive the loop below. Each key is the name
  // written to the tree; PR_DATUM repeats the date of GEZ_DAT.
  const std::pair<const wchar_t*, const CString*> values[] = {
      {L"Z_NR", &p.Z_NR},       {L"INHALT_1", &p.INHALT_1}, {L"INHALT_2", &p.INHALT_2}, {L"GEZ_NAME", &p.GEZ_NAME},
      {L"PR_NR", &p.PR_NR},     {L"PR_1", &p.PR_1},         {L"PR_2", &p.PR_2},         {L"PR_STR", &p.PR_STR},
      {L"PR_LKZ", &p.PR_LKZ},   {L"PR_PLZ", &p.PR_PLZ},     {L"PR_ORT", &p.PR_ORT},     {L"PR_TEL", &p.PR_TEL},
      {L"PR_FAX", &p.PR_FAX},   {L"PR_EMAIL", &p.PR_EMAIL}, {L"PR_SB", &p.PR_SB},       {L"BH_1", &p.BH_1},
      {L"BH_2", &p.BH_2},       {L"BH_STR", &p.BH_STR},     {L"BH_LKZ", &p.BH_LKZ},     {L"BH_PLZ", &p.BH_PLZ},
      {L"BH_ORT", &p.BH_ORT},   {L"BH_TEL", &p.BH_TEL},     {L"BH_FAX", &p.BH_FAX},     {L"BH_EMAIL", &p.BH_EMAIL},
      {L"BH_SB", &p.BH_SB},     {L"PL_1", &p.PL_1},         {L"PL_2", &p.PL_2},         {L"PL_STR", &p.PL_STR},
      {L"PL_LKZ", &p.PL_LKZ},   {L"PL_PLZ", &p.PL_PLZ},     {L"PL_ORT", &p.PL_ORT},     {L"PL_TEL", &p.PL_TEL},
      {L"PL_FAX", &p.PL_FAX},   {L"PL_EMAIL", &p.PL_EMAIL}, {L"PL_SB", &p.PL_SB},       {L"PR_BEM1", &p.PR_BEM1},
      {L"GEZ_DAT", &p.GEZ_DAT}, {L"PR_DATUM", &p.GEZ_DAT},
  };
  for (const auto& [key, value] : values) node->AddValue(key, *value);
}

// The number of FORMBLATT nodes depends on the procedure: 6 for kGasTrgi2018, otherwise 4. Their
// single value is empty, as the forms are to be filled in by hand.
void FillProtokollData(CDataTree& root, int procedure) {
  const int pages = procedure == kGasTrgi2018 ? 6 : 4;
  for (int i = 0; i < pages; ++i) root.AddChild(L"FORMBLATT")->AddValue(L"DUMMY", L"");
}
