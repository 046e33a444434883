// Write-back of the calculated data into the components' extended data with
// a snapshot of what the elements held, and the calculation's result files.
#include "sizing/ResultWriteBack.h"

#include <cmath>
#include <memory>
#include <vector>

#include <afx/textfile.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/ResultFiles.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxResbufList.h>
#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// The records one element held under one application before the write-back;
// null when it held none.
struct SavedRecord {
  CString handle;
  CString appName;
  std::unique_ptr<vxResbufList> data;
};

// The application names of the records a section writes at its components.
std::vector<CString> SectionAppNames() {
  std::vector<CString> names;
  const vxFilerTypeArray kinds = ComponentRecordKinds();
  for (INT_PTR i = 0; i < kinds.GetSize(); ++i) names.push_back(GetXDataAppName(kinds[i]));
  names.push_back(GetXDataAppName(Vexaro::ftTeilstrecke));
  return names;
}

// Each component of the sections that is no virtual copy, in their order.
template <class Visit>
void ForEachOwnComponent(vxNetTeilstreckeArray& sections, Visit&& visit) {
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    const vxNetTeilstrecke* section = sections[i];
    if (!section) continue;
    for (INT_PTR k = 0; k < section->getBauteilCount(); ++k) {
      const vxNetBauteil* component = section->getBauteilAt(k);
      if (component && !component->getVirtualOrigin()) visit(*component);
    }
  }
}

// The records Snapshot keeps of the sections: one per component and application.
size_t SnapshotSize(vxNetTeilstreckeArray& sections, size_t apps) {
  size_t count = 0;
  ForEachOwnComponent(sections, [&](const vxNetBauteil&) { count += apps; });
  return count;
}

void Snapshot(CADWrapper& cad, vxNetTeilstreckeArray& sections, const std::vector<CString>& apps,
              std::vector<SavedRecord>& saved) {
  ForEachOwnComponent(sections, [&](const vxNetBauteil& component) {
    for (const CString& app : apps) {
      auto data = std::make_unique<vxResbufList>();
      if (!cad.getXData(component.getId(), *data, app)) data.reset();
      saved.push_back({component.getId(), app, std::move(data)});
    }
  });
}

// Puts the saved records back; an application the element did not hold is
// removed again (a list of its name alone).
void Restore(CADWrapper& cad, std::vector<SavedRecord>& saved) {
  for (SavedRecord& r : saved) {
    if (r.data) {
      cad.setXData(r.handle, *r.data);
    } else {
      vxResbufList empty;
      empty.AddString(kXdAppName, r.appName);
      cad.setXData(r.handle, empty);
    }
  }
}

}  // namespace

bool WriteBackResults() {
  vxNetContainer* net = GetNetContainer();
  CADWrapper* cad = CadInterface::Get();
  if (!net || !cad) return false;
  CProjectTransaction transaction(kTransactionCommit, false);
  if (transaction.failed()) return false;
  std::vector<SavedRecord> saved;
  const std::vector<CString> apps = SectionAppNames();
  // Made at its full size at once: a large network's list is hundreds of megabytes.
  saved.reserve(SnapshotSize(net->getTeilstrecken(), apps.size()) +
                SnapshotSize(net->getZirkTeilstrecken(), apps.size()) +
                SnapshotSize(net->getRingTeilstrecken(), apps.size()));
  Snapshot(*cad, net->getTeilstrecken(), apps, saved);
  Snapshot(*cad, net->getZirkTeilstrecken(), apps, saved);
  Snapshot(*cad, net->getRingTeilstrecken(), apps, saved);
  if (net->saveAllTeilstrecken()) return true;
  Restore(*cad, saved);
  transaction.end(kTransactionRollBack, 1);
  ReportTo(
      &net->getReports(), kReportError, kLevelFirst, Translate(L"Rückschreiben fehlgeschlagen"),
      Translate(L"Die Ergebnisse konnten nicht in die Zeichnung geschrieben werden; die Zeichnung bleibt unverändert."),
      {});
  return false;
}

bool WriteCalculationFiles(bool append) {
  vxNetContainer* net = GetNetContainer();
  const CString folder = GetModuleDataFolder(GetModuleObject());
  const CString errors = folder + L"errlog.txt";
  CString before;
  if (append) afx::ReadTextFile(errors, before);
  bool written = true;
  if (net) {
    net->getReports().sortReports();
    written = net->getReports().writeErrorLogTo(errors, nullptr, before) >= 0;
  } else {
    written = WriteModuleTextFile(errors, before);
  }

  // Written line by line: the summary of a large network is hundreds of megabytes.
  CString earlier;
  if (append) afx::ReadTextFile(folder + L"results.txt", earlier);
  ModuleTextFileWriter results(folder + L"results.txt");
  results.add(earlier.str());
  if (net) {
    vxNetAnlageArray& installations = net->getAnlagen();
    for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
      vxNetAnlage* installation = installations[i];
      if (!installation) continue;
      const CStringArray& lines = installation->getSummaryLines(0);
      if (lines.GetSize() == 0) {
        results.add((installation->getDisplayName() + L": " + Translate(L"Kein Ergebnis verfügbar!") + L"\r\n").str());
        continue;
      }
      // The summary lines carry their own line ends.
      for (INT_PTR k = 0; k < lines.GetSize(); ++k) results.add(lines[k].str());
      results.add(L"\r\n");
    }
  }
  if (!results.finish()) written = false;
  return written;
}
