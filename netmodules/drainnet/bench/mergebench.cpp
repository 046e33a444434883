// Benchmark of the stored section values (run by hand): in the host, N line elements become
// pipes of N/2 two-pipe sections; each section's values are written to its components' records
// (the reference) and then merged back from them as the capture does. Prints both times for the
// component count given and for four times as many.
// Arguments: component count (20,000). Needs VX_INSTALL_ROOT as the tests do.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "HostBridge/HostBridgeInterface.h"
#include "arx/arx.h"
#include "corebase/Localizer.h"
#include "drainnet/TypeCodes.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/CadInterface.h"
#include "netframework/vxNetAnschluss.h"
#include "netframework/vxNetObject.h"
#include "netmodel/AwBauteilFrame.h"
#include "netmodel/vxNetContainer.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// Adds a line of length 1 starting at the given x to the open model space and returns its handle
// as text. The handle is read from the id that the append fills in, and the line is closed, not
// deleted, because the database owns it from then on.
CString AddLine(AcDbBlockTableRecord* ms, double x) {
  auto* line = new AcDbLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 1, 0, 0));
  AcDbObjectId id;
  ms->appendAcDbEntity(id, line);
  line->close();
  return CString(id.handle().ascii().c_str());
}

// Returns false only when there is no CAD wrapper or model space cannot be opened; a failed save
// shows up in the printed line alone.
bool Run(int count) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return false;
  RegisterXDataAppNames();
  // Declared before the container, so the components outlive the sections, which get them as raw
  // pointers.
  std::vector<std::unique_ptr<AwBauteilFrame>> parts;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return false;
  for (int i = 0; i < count; ++i) {
    parts.push_back(std::make_unique<AwBauteilFrame>(AddLine(ms, i), AW_ROHR));
    for (int k = 0; k < 2; ++k) {
      auto* connection = new vxNetAnschluss;
      // The two connections lie on the ends of the component's line, so neighbours meet: component
      // 0 ends at x = 1, where component 1 begins.
      connection->position = vxBasePoint3d{static_cast<double>(i + k), 0.0, 0.0};
      parts.back()->addAnschluss(connection);
    }
  }
  ms->close();
  vxNetContainer net;
  // Writing the bound as i + 1 keeps an empty list from wrapping the unsigned size. With 5
  // components the sections are (0, 1) and (2, 3), and the last one stays without a section.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    vxNetTeilstrecke* s = net.createTeilstrecke();
    s->addBauteil(parts[i].get());
    s->addBauteil(parts[i + 1].get());
    // Since i is even, the types run 1, 3, 5, 2, 4 and repeat; none is 0, which the count after
    // the merge relies on.
    s->getSettings().leitungstyp = static_cast<int32_t>(1 + i % 5);
    s->getSettings().slope = 0.01f;
  }
  Clock::time_point t = Clock::now();
  const bool saved = net.saveTeilstreckenDaten();
  const double save = Ms(t);
  t = Clock::now();
  int merged = 0;
  for (INT_PTR i = 0; i < net.getTeilstrecken().GetSize(); ++i) {
    vxNetTeilstrecke* s = net.getTeilstrecken()[i];
    // Drops the values set in memory, so that the type counted below is not the one assigned
    // during the build.
    s->getSettings() = AwSectionSettings();
    s->mergeStoredValues();
    merged += s->getSettings().leitungstyp > 0 ? 1 : 0;
  }
  const double merge = Ms(t);
  std::printf("%d components: records written %.1f ms%s, stored values merged %.1f ms (%d of %d sections)\n", count,
              save, saved ? "" : " (failed)", merge, merged, static_cast<int>(net.getTeilstrecken().GetSize()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
  CLocalizer::instance()->SetEditionData(L"VexaroKD", L"21.0.0");
  CLocalizer::instance()->changeRegionTo(L"DEU");
  if (!HostBridgeInterface::initHostBridge(true, CString())) return 1;
  if (!HostBridgeInterface::setCurDb(L"bench", true) ||
      !HostBridgeInterface::loadCadModule(L"Rodevuze Abwasser\\drainnet_100x32.dll") ||
      !HostBridgeInterface::loadCadModule(L"Rodevuze Arx\\Rodevuze_2k3x32.dbx")) {
    std::fprintf(stderr, "the host did not start: %ls\n", HostBridgeInterface::lastError().GetString());
    return 1;
  }
  int status = 0;
  // The second size gets a fresh database, so the first run's lines are not in its model space.
  for (int n : {count, count * 4}) {
    if (n != count && (!HostBridgeInterface::deleteDb(L"bench") || !HostBridgeInterface::setCurDb(L"bench", true)))
      return 1;
    if (!Run(n)) status = 1;
  }
  HostBridgeInterface::deleteDb(L"bench");
  HostBridgeInterface::uninitHostBridge();
  return status;
}
