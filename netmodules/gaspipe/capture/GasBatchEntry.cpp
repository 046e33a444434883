// The module's entry for a batch run: the capture of the drawing's gas network, its listing and
// the capture's reports written into a folder. The runner reaches it by its C name.
#include <cmath>
#include <string>
#include <unordered_map>

#include <netframework/ResultFiles.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>
#include <netframework/FormattedText.h>

#include "gaspipe/GasCapture.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetRohr.h"

namespace {

// What a component is, as the listing names it: its technical data's designation, else its class.
CString KindOf(const vxNetBauteil& b) {
  if (b.isRohr()) return L"Rohr";
  const CString name = b.getDataSetName();
  return name.IsEmpty() ? CString(b.GetRuntimeClass()->m_lpszClassName) : name;
}

CString SectionList(const vxNetFliessweg& path) {
  CString list;
  for (const vxNetTeilstrecke* s : path.getTeilstrecken()) {
    if (!list.IsEmpty()) list += L", ";
    list += FormattedNumber(L"%.0f", s->getNumber());
  }
  return list;
}

// The reports of the container, then the blocks the mapping does not name.
// The element of a report as a user finds it in the drawing: its handle, block and position (the
// drawing's units), or the report's own point; the installation by its number when it has no name.
CString ElementLine(const vxGasNetContainer& c, const vxReportUtil::report& r) {
  const auto round = [](double v) { return std::fabs(v) < 0.5 ? 0.0 : v; };  // no "-0"
  CString line;
  if (r.component) {
    const vxBasePoint3d at = r.component->getMidPoint();
    line.Format(L"Element %s", r.component->getId().GetString());
    if (!r.component->getInsertName().IsEmpty()) line += L" (" + r.component->getInsertName() + L")";
    if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z))
      line.AppendFormat(L" bei %.0f, %.0f, %.0f", round(at.x), round(at.y), round(at.z));
  } else if (!r.IsPointUnset()) {
    line.Format(L"Position %.0f, %.0f, %.0f", round(r.point[0]), round(r.point[1]), round(r.point[2]));
  }
  if (r.installation && r.installation->getDisplayName().IsEmpty()) {
    vxNetAnlageArray installations;
    c.getAnlagen(installations, false);
    for (INT_PTR a = 0; a < installations.GetSize(); ++a)
      if (installations[a] == r.installation)
        line += CString(line.IsEmpty() ? L"" : L", ") + L"Anlage " + FormattedNumber(L"%.0f", double(a + 1));
  }
  return line;
}

// The log text of a report as errlog.txt holds it.
CString LogPiece(const vxGasNetContainer& c, const vxReportUtil::report& r) {
  CString piece = r.getFullText();
  if (const CString element = ElementLine(c, r); !element.IsEmpty()) piece += L"\r\n" + element;
  return piece + L"\r\n\r\n";
}

// Writes errlog.txt (UTF-16 with byte-order mark): `head`, the reports of the container, then the
// blocks the mapping does not name; piece by piece, so that a long list is not held as text, and
// a repeated report's piece made once. False when the file could not be written (nothing is left
// in its place then).
bool WriteErrorLog(const CString& path, vxGasNetContainer& c, const CString& head) {
  ModuleTextFileWriter file(path);
  file.add(head.str());
  const vxReportUtil& list = *c.getReports();
  std::unordered_map<const vxReportUtil::report*, CString> repeated;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    const vxReportUtil::report* r = list.GetAt(i);
    if (list.repeatsOf(r) == 0) {
      file.add(LogPiece(c, *r).str());
    } else {
      auto it = repeated.find(r);
      if (it == repeated.end()) it = repeated.emplace(r, LogPiece(c, *r)).first;
      file.add(it->second.str());
    }
  }
  for (INT_PTR i = 0; i < c.getUnmappedBlocks().GetSize(); ++i)
    file.add((L"Block ohne Zuordnung (ComponentNames_GS.csv): " + c.getUnmappedBlocks()[i] + L"\r\n").str());
  return file.finish();
}

}  // namespace

// The listing of the captured network: per installation its sections with their components (kind,
// length of the pipes), each section's length and height, then its flow paths with number, length,
// sections and the consumer's load.
CString GasNetListingText() {
  const vxGasNetContainer* c = GetGasNetContainer();
  CString text = L"Gasnetz\r\n";
  if (!c || !CheckGasCaptureComplete()) return text + L"Kein Netz erfasst.\r\n";
  vxNetAnlageArray installations;
  c->getAnlagen(installations, false);
  for (INT_PTR a = 0; a < installations.GetSize(); ++a) {
    vxNetAnlage* installation = installations[a];
    CString name = installation->getDisplayName();
    if (name.IsEmpty()) name = L"Unbenannte Anlage";
    text += L"\r\nAnlage " + FormattedNumber(L"%.0f", double(a + 1)) + L": " + name + L" (Start " +
            installation->getId() + L")\r\n";
    for (vxNetTeilstrecke* base : installation->getTeilstrecken()) {
      auto* s = dynamic_cast<vxGasTeilstrecke*>(base);
      if (!s) continue;
      text += L"  Teilstrecke " + FormattedNumber(L"%.0f", s->getNumber()) + L": Länge " +
              FormattedNumber(L"%.2f", s->getLength()) + L" m, Höhe " +
              FormattedNumber(L"%+.2f", s->getHeightDifference()) + L" m\r\n";
      for (vxNetBauteil* b : s->getBauteile()) {
        text += L"    " + FormattedNumber(L"%.0f", b->getNumber()) + L" " + KindOf(*b) + L" [" + b->getId() + L"]";
        if (auto* pipe = dynamic_cast<vxNetRohr*>(b))
          text += L": " + FormattedNumber(L"%.2f", pipe->getDrawnLength()) + L" m";
        text += L"\r\n";
      }
    }
    for (vxNetFliessweg* base : installation->getFliesswege()) {
      auto* path = dynamic_cast<vxGasFliessweg*>(base);
      if (!path) continue;
      text += L"  Strömungsweg " + FormattedNumber(L"%.0f", path->getNumber()) + L": Länge " +
              FormattedNumber(L"%.2f", path->getLength()) + L" m, Teilstrecken " + SectionList(*path) +
              L", Verbraucher " + FormattedNumber(L"%.2f", path->getConsumerLoad(1)) + L" kW\r\n";
    }
  }
  return text;
}

// Captures the gas network of the open drawing without a mapping dialog, then writes
// "Netzliste_Gas.txt" and "errlog.txt" (UTF-16; the reports, then the blocks the mapping does not
// name) into the folder. `counts` (when given, four values) takes the number of reports, of errors
// among them, of installations and of sections. 1 captured, 0 not captured, -1 when a file could
// not be written.
extern "C" __attribute__((visibility("default"))) int GsCaptureForBatch(const wchar_t* folder, int* counts) {
  if (!folder) return -1;
  const bool dialog = vxNetContainer::isMappingDialogAllowed();
  vxNetContainer::setMappingDialogAllowed(false);
  bool captured = false;
  CString head;
  try {
    captured = CaptureGasNetwork();
  } catch (...) {
    captured = false;
    head += L"Unerwarteter Fehler bei der Erfassung\r\n\r\n";
  }
  vxNetContainer::setMappingDialogAllowed(dialog);
  vxGasNetContainer* c = GetGasNetContainer();
  int reports = 0, errors = 0, installations = 0, sections = 0;
  if (c) {
    reports = static_cast<int>(c->getReports()->GetSize());
    errors = c->getReports()->countReports(0, nullptr);
    if (captured) {
      installations = static_cast<int>(c->getAnlagenArray().GetSize());
      sections = static_cast<int>(c->getTeilstrecken().GetSize());
    }
  }
  // Technical-data files that could not be read: errors, since the network's data depend on them.
  const CStringArray tecFaults = vxNetTecManager::TakeLoadFaults();
  for (INT_PTR i = 0; i < tecFaults.GetSize(); ++i, ++reports, ++errors)
    head = L"Technische Daten: " + tecFaults[i] + L"\r\n\r\n" + head;
  if (counts) {
    counts[0] = reports;
    counts[1] = errors;
    counts[2] = installations;
    counts[3] = sections;
  }
  if (!WriteModuleTextFile(FileInFolder(folder, L"Netzliste_Gas.txt"), GasNetListingText())) return -1;
  if (c ? !WriteErrorLog(FileInFolder(folder, L"errlog.txt"), *c, head)
        : !WriteModuleTextFile(FileInFolder(folder, L"errlog.txt"), head))
    return -1;
  return captured ? 1 : 0;
}

namespace {

CString SizingRow(const wchar_t* format, std::initializer_list<double> values) {
  CString row;
  for (double v : values) row += FormattedNumber(format, v) + L";";
  return row;
}

}  // namespace

// The sizing of every installation: per section its kind, length, DN, inner diameter, loads,
// flow, velocity, gradient, losses, height pressure and start pressure; per flow path its length,
// loss, static balance and end pressure (the design path marked); per flow monitor its nominal
// flow, factor, closing flow, loss at closing flow and residual; per meter its size and loss; per
// pipe its DN and per consumer its load, as the drawing holds them after the write-back.
CString GasSizingListingText() {
  const vxGasNetContainer* c = GetGasNetContainer();
  CString text = L"Bemessung Gas\r\n";
  if (!c || !CheckGasCaptureComplete()) return text + L"Kein Netz erfasst.\r\n";
  vxNetAnlageArray installations;
  c->getAnlagen(installations, false);
  for (INT_PTR a = 0; a < installations.GetSize(); ++a) {
    auto* installation = dynamic_cast<vxGasAnlage*>(installations[a]);
    if (!installation) continue;
    text += L"\r\nAnlage " + FormattedNumber(L"%.0f", double(a + 1)) +
            (installation->isCalculated() ? L"" : L" (nicht berechnet)") + L"\r\n";
    text +=
        L"  Teilstrecke;Art;Länge m;DN;di mm;Summe kW;Spitze kW;V m3/h;v m/s;R Pa/m;Reibung Pa;Apparate Pa;"
        L"Armaturen Pa;Einzelwiderstände Pa;Höhe Pa;Anfangsdruck Pa\r\n";
    for (vxNetTeilstrecke* base : installation->getTeilstrecken()) {
      auto* s = dynamic_cast<vxGasTeilstrecke*>(base);
      if (!s) continue;
      text += L"  " + FormattedNumber(L"%.0f", s->getNumber()) + L";" + FormattedNumber(L"%.0f", s->getPipeKind()) +
              L";" + SizingRow(L"%.2f", {s->getLength()}) + FormattedNumber(L"%.0f", s->getEffectiveDn()) + L";" +
              SizingRow(L"%.1f", {s->getInnerDiameter() * 1000.0}) +
              SizingRow(L"%.2f", {s->getLoadSum(1), s->getPeakLoad(1), s->getFlowRate(), s->getVelocity(),
                                  s->getPressureGradient(), s->getPipeFrictionLoss(0), s->getApparatusLoss(0),
                                  s->getValveLoss(0), s->getSingleResistanceLoss(0), s->getStaticPressureDifference(0),
                                  s->getStartPressure()});
      text.Delete(text.GetLength() - 1);
      text += L"\r\n";
    }
    text += L"  Strömungsweg;Länge m;Druckverlust Pa;Bilanz Pa;Enddruck Pa\r\n";
    for (vxNetFliessweg* base : installation->getFliesswege()) {
      auto* path = dynamic_cast<vxGasFliessweg*>(base);
      if (!path) continue;
      text += L"  " + FormattedNumber(L"%.0f", path->getNumber()) + L";" +
              SizingRow(L"%.2f",
                        {path->getLength(), path->getTotalLoss(0), path->getStaticBalance(0), path->getEndPressure(0)});
      text.Delete(text.GetLength() - 1);
      if (path == installation->statistics().worstPath) text += L";ungünstigster";
      text += L"\r\n";
    }
    for (const GasBalancingRecord& r : installation->balancingRecords())
      text += L"  GS;" + SizingRow(L"%.2f", {r.nominalFlow, r.closingFactor, r.closingFlow(), r.pressureLoss}) +
              FormattedNumber(L"%.2f", r.residual()) + L"\r\n";
    for (vxNetBauteil* b : installation->getBauteile()) {
      double loss = 0.0;
      if (IsGasMeter(b) && GetGasLossSum(b, loss)) {
        // The meter by the size the calculation chose, not by its data set's first guess.
        const auto* meter = dynamic_cast<const vxGasZaehler*>(b);
        const CString size = meter ? vxGasZaehler::getSizeName(meter->getChosenSize()) : CString();
        text += L"  Zähler;" + (size.IsEmpty() ? KindOf(*b) : L"Gaszähler " + size) + L";" +
                FormattedNumber(L"%.2f", loss) + L"\r\n";
      }
    }
    // What the drawing holds afterwards: each pipe its section's DN, each consumer its load.
    for (vxNetTeilstrecke* base : installation->getTeilstrecken())
      if (auto* s = dynamic_cast<vxGasTeilstrecke*>(base))
        for (vxNetBauteil* b : s->getBauteile())
          if (b->isRohr())
            text += L"  Rohr " + b->getId() + L": DN " + FormattedNumber(L"%.0f", s->getEffectiveDn()) + L"\r\n";
    for (vxNetBauteil* b : installation->getBauteile())
      if (auto* consumer = dynamic_cast<vxGasVerbraucher*>(b))
        text +=
            L"  Verbraucher " + b->getId() + L": " + FormattedNumber(L"%.2f", consumer->getNominalLoad()) + L" kW\r\n";
  }
  return text;
}

// Hands every report of the network to `sink` on one line, with the caller's `context`: its kind
// (0 error, 1 warning, 2 hint), its title (or the text's first line) and its element as errlog.txt
// names it. Answers the count.
extern "C" __attribute__((visibility("default"))) int GsReportLinesForBatch(void (*sink)(void*, int, const wchar_t*),
                                                                            void* context) {
  vxGasNetContainer* c = GetGasNetContainer();
  if (!c || !sink) return 0;
  int handed = 0;
  const vxReportUtil& reports = *c->getReports();
  // A repeated report's line is made once.
  std::unordered_map<const vxReportUtil::report*, CString> made;
  CString line;
  for (INT_PTR i = 0; i < reports.GetSize(); ++i) {
    const vxReportUtil::report* r = reports.GetAt(i);
    if (!r || r->kind > kReportNote) continue;
    const bool repeated = reports.repeatsOf(r) > 0;
    const auto it = repeated ? made.find(r) : made.end();
    if (it != made.end()) {
      line = it->second;
    } else {
      line = r->getFullText().SpanExcluding(L"\r\n");
      line.Trim();
      if (line.Right(1) == L":") line.Delete(line.GetLength() - 1);
      if (const CString element = ElementLine(*c, *r); !element.IsEmpty()) line += L" – " + element;
      if (repeated) made.emplace(r, line);
    }
    sink(context, r->kind, line.GetString());
    ++handed;
  }
  return handed;
}

// Calculates every installation of the captured network, then writes "Bemessung_Gas.txt" and
// "errlog.txt" again with the reports of capture and calculation (UTF-16). `counts` (when given, two values) takes the number
// of installations calculated and of error reports. 1 every installation calculated, 0 not, -1 when
// a file could not be written.
extern "C" __attribute__((visibility("default"))) int GsCalculateForBatch(const wchar_t* folder, int* counts) {
  if (!folder) return -1;
  vxGasNetContainer* c = GetGasNetContainer();
  int calculated = 0, errors = 0, all = 0;
  if (c && CheckGasCaptureComplete()) {
    vxNetAnlageArray installations;
    c->getAnlagen(installations, false);
    // The container's step, as the calculation command runs it: it sets the network's state.
    c->calculate();
    for (INT_PTR a = 0; a < installations.GetSize(); ++a) {
      ++all;
      if (installations[a]->isCalculated()) ++calculated;
    }
    errors = c->getReports()->countReports(0, nullptr);
  }
  if (counts) {
    counts[0] = calculated;
    counts[1] = errors;
  }
  if (!WriteModuleTextFile(FileInFolder(folder, L"Bemessung_Gas.txt"), GasSizingListingText())) return -1;
  if (c && !WriteErrorLog(FileInFolder(folder, L"errlog.txt"), *c, CString())) return -1;
  return all > 0 && calculated == all ? 1 : 0;
}
