// The module's technical-data store over one "1988.tec" that a test writes: the store reads the
// test's folder only.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "afx/path.h"
#include "netframework/vxNetTecManager.h"
#include "potablenet/TypeCodes.h"

// Writes `fileText` as <folder>/support/1988.tec and makes a store over it the module's store.
inline void InstallTecStore(const std::filesystem::path& folder, const std::string& fileText) {
  const std::filesystem::path support = folder / "support";
  std::filesystem::create_directories(support);
  std::ofstream(support / "1988.tec") << fileText;
  vxNetTecManager::Setup setup;
  setup.supportFolder = AfxWindowsPath(support.string() + "/");
  setup.dataFolder = AfxWindowsPath((folder / "data").string() + "/");
  setup.netCode = L"TW";
  setup.typeFromName = GetBauteilTypeFromName;
  SetTecManager(std::make_unique<vxNetTecManager>(setup));
}
