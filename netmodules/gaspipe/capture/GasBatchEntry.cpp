// The module's entry for a batch run: the capture of the drawing's gas network, its listing and
// the capture's reports written into a folder. The runner reaches it by its C name.
#include <netframework/ResultFiles.h>
#include <netframework/vxReportUtil.h>

#include "gaspipe/GasCapture.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetRohr.h"

namespace {

CString PathIn(const wchar_t* folder, const wchar_t* name) {
  CString path(folder);
  if (!path.IsEmpty() && path.Right(1) != L"/" && path.Right(1) != L"\\") path += L"/";
  return path + name;
}

CString Number(const wchar_t* format, double value) {
  CString text;
  text.Format(format, value);
  return text;
}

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
    list += Number(L"%.0f", s->getNumber());
  }
  return list;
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
    text +=
        L"\r\nAnlage " + Number(L"%.0f", double(a + 1)) + L": " + name + L" (Start " + installation->getId() + L")\r\n";
    for (vxNetTeilstrecke* base : installation->getTeilstrecken()) {
      auto* s = dynamic_cast<vxGasTeilstrecke*>(base);
      if (!s) continue;
      text += L"  Teilstrecke " + Number(L"%.0f", s->getNumber()) + L": Länge " + Number(L"%.2f", s->getLength()) +
              L" m, Höhe " + Number(L"%+.2f", s->getHeightDifference()) + L" m\r\n";
      for (vxNetBauteil* b : s->getBauteile()) {
        text += L"    " + Number(L"%.0f", b->getNumber()) + L" " + KindOf(*b) + L" [" + b->getId() + L"]";
        if (auto* pipe = dynamic_cast<vxNetRohr*>(b)) text += L": " + Number(L"%.2f", pipe->getDrawnLength()) + L" m";
        text += L"\r\n";
      }
    }
    for (vxNetFliessweg* base : installation->getFliesswege()) {
      auto* path = dynamic_cast<vxGasFliessweg*>(base);
      if (!path) continue;
      text += L"  Strömungsweg " + Number(L"%.0f", path->getNumber()) + L": Länge " +
              Number(L"%.2f", path->getLength()) + L" m, Teilstrecken " + SectionList(*path) + L", Verbraucher " +
              Number(L"%.2f", path->getConsumerLoad(1)) + L" kW\r\n";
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
  CString log;
  try {
    captured = CaptureGasNetwork();
  } catch (...) {
    captured = false;
    log += L"Unerwarteter Fehler bei der Erfassung\r\n\r\n";
  }
  vxNetContainer::setMappingDialogAllowed(dialog);
  vxGasNetContainer* c = GetGasNetContainer();
  int reports = 0, errors = 0, installations = 0, sections = 0;
  if (c) {
    log += c->getReports()->errorLogText(nullptr, &reports);
    errors = c->getReports()->countReports(0, nullptr);
    for (INT_PTR i = 0; i < c->getUnmappedBlocks().GetSize(); ++i)
      log += L"Block ohne Zuordnung (ComponentNames_GS.csv): " + c->getUnmappedBlocks()[i] + L"\r\n";
    if (captured) {
      installations = static_cast<int>(c->getAnlagenArray().GetSize());
      sections = static_cast<int>(c->getTeilstrecken().GetSize());
    }
  }
  if (counts) {
    counts[0] = reports;
    counts[1] = errors;
    counts[2] = installations;
    counts[3] = sections;
  }
  if (!WriteModuleTextFile(PathIn(folder, L"Netzliste_Gas.txt"), GasNetListingText())) return -1;
  if (!WriteModuleTextFile(PathIn(folder, L"errlog.txt"), log)) return -1;
  return captured ? 1 : 0;
}
