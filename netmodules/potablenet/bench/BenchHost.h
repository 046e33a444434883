// Start-up shared by the benchmark programs that run the drinking-water module in the host: the
// synthetic building drawing written by fixturegen, the host with the drawing, the module loaded and
// started, and the shutdown. Each step reports its failure on stderr.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "HostBridge/HostBridgeInterface.h"
#include "afx/library.h"
#include "afx/path.h"
#include "potablenet/PotableModule.h"

namespace bench {

// The database name the benchmarks open their drawing under.
inline constexpr const wchar_t* kDatabase = L"bench";

// A drawing path in the temporary folder.
inline std::string TempDrawing(const std::string& name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

#ifdef FIXTUREGEN
// fixturegen's synthetic building (risers x storeys x consumers; cold, hot, circulation) as DXF, in
// the bare layout these benchmarks were measured on (no booster, reducers or circulation parts).
inline bool WriteBuilding(const std::string& drawing, int risers, int storeys = 20, int consumers = 4) {
  const std::string command = std::string(FIXTUREGEN) + " --building " + std::to_string(risers) + " " +
                              std::to_string(storeys) + " " + std::to_string(consumers) + " " + drawing + " --bare";
  if (std::system(command.c_str()) == 0) return true;
  std::fprintf(stderr, "%s failed\n", command.c_str());
  return false;
}

// The same building with every cold storey branch closed into a ring of `consumers` nodes.
inline bool WriteRingBuilding(const std::string& drawing, int risers, int storeys = 20, int consumers = 4) {
  const std::string command = std::string(FIXTUREGEN) + " --ring-building " + std::to_string(risers) + " " +
                              std::to_string(storeys) + " " + std::to_string(consumers) + " " + drawing;
  if (std::system(command.c_str()) == 0) return true;
  std::fprintf(stderr, "%s failed\n", command.c_str());
  return false;
}

// The ring building whose storey rings but the top one's are fed through flow dividers.
inline bool WriteDividerBuilding(const std::string& drawing, int risers, int storeys = 20, int consumers = 4) {
  const std::string command = std::string(FIXTUREGEN) + " --divider-building " + std::to_string(risers) + " " +
                              std::to_string(storeys) + " " + std::to_string(consumers) + " " + drawing;
  if (std::system(command.c_str()) == 0) return true;
  std::fprintf(stderr, "%s failed\n", command.c_str());
  return false;
}

// fixturegen's sound building: rows of risers on distribution lines, a catalogue meter for the flow.
inline bool WriteSoundBuilding(const std::string& drawing, int rows, int risers = 20, int storeys = 5,
                               int consumers = 4) {
  const std::string command = std::string(FIXTUREGEN) + " --sound-building " + std::to_string(rows) + " " +
                              std::to_string(risers) + " " + std::to_string(storeys) + " " + std::to_string(consumers) +
                              " " + drawing;
  if (std::system(command.c_str()) == 0) return true;
  std::fprintf(stderr, "%s failed\n", command.c_str());
  return false;
}
#endif

inline bool StartHost() { return HostBridgeInterface::initHostBridge(true, CString()); }

// The drawing opened as the benchmark's database.
inline bool OpenDrawing(const std::string& drawing) {
  if (HostBridgeInterface::openDwg(kDatabase, AfxWindowsPath(drawing))) return true;
  std::fprintf(stderr, "cannot open %s\n", drawing.c_str());
  return false;
}

// The drinking-water module and the database extension, loaded into the host.
inline bool LoadModule() {
  if (HostBridgeInterface::loadCadModule(L"Rodevuze Trinkwasser\\potablenet_100x32.dll") &&
      HostBridgeInterface::loadCadModule(L"Rodevuze Arx\\Rodevuze_2k3x32.dbx"))
    return true;
  std::fprintf(stderr, "cannot load the drinking-water module\n");
  return false;
}

// The module's start command: settings and catalogues.
inline bool StartModule() {
  auto start = reinterpret_cast<int (*)(const wchar_t*)>(
      ::GetProcAddress(::GetModuleHandle(L"potablenet_100x32.dll"), "startCommand"));
  if (start && start(L"1988HILFE") == 1) return true;
  std::fprintf(stderr, "the module did not start\n");
  return false;
}

// The module's data released, the drawing and the host closed.
inline void CloseHost() {
  ReleaseModuleData();
  HostBridgeInterface::deleteDb(kDatabase);
  HostBridgeInterface::uninitHostBridge();
}

}  // namespace bench
