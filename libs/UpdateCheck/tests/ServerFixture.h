// The update server's files for the tests: server list, the three
// catalogues, a package with a check file, product updates and data-set
// archives; and the installation they are read against.
#pragma once

#include <zlib.h>

#include <cstdio>

#include "TestEnv.h"

namespace uctest {

// The installer package's body and its check values.
inline const std::string kInstallerBody = "installer body of the tool package\n";
// The inner call with Z_NULL returns zlib's start value, which the outer call then carries over
// the bytes.
inline unsigned long crcOf(const std::string& s) {
  return crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(s.data()), uInt(s.size()));
}

// Size and checksum are computed from the body, so the check file matches it as long as the same
// string is served. The checksum is written as eight hex digits with leading zeros, and lines end
// in CR LF.
inline std::string checkFileFor(const std::string& name, const std::string& body) {
  char crc[16];
  std::snprintf(crc, sizeof crc, "%08lx", crcOf(body));
  return "filename = " + name + "\r\nsize = " + std::to_string(body.size()) + "\r\ncrc32 = " + crc +
         "\r\nparts = 1\r\n";
}

// The base must end in a slash, since folder names are appended directly. It also contains the
// port, so the list can only be written once the server is running.
inline void writeServerList(const fs::path& root, const std::string& base) {
  writeText(root / "serverlist_installer.inf", "Root {\n  Server {\n    Program = \"*\";\n    Software = \"" + base +
                                                   "Software/\";\n    Updates = \"" + base +
                                                   "Updates/\";\n    Datasets = \"" + base + "Datasets/\";\n  }\n}\n");
}

// Replaces the whole catalogue; the body is one or more finished nodes, as datasetNode returns
// them.
inline void writeDatasets(const fs::path& root, const std::string& body) {
  writeText(root / "Datasets/datasets.inf", "Root {\n" + body + "}\n");
}

// The target version goes into the archive name and the source is fixed at 0: key ACME with
// 20190300 gives V2_ACME_D_20190300_0.zip.
inline std::string datasetNode(const std::string& name, const std::string& key, const std::string& to,
                               const std::string& progNames = "") {
  std::string quoted;
  // A quote in the name is escaped, as it would otherwise end the quoted value early.
  for (char c : name) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
  std::string s = "  Dataset {\n    Name = \"" + quoted + "\";\n    ManufacturerId = \"" + key + "\";\n";
  // Without program names the entry is left out altogether rather than written empty.
  if (!progNames.empty()) s += "    ProgNames_Vexaro = \"" + progNames + "\";\n";
  s += "    Update {\n      ZipFileUrl = \"" + key + "/V2_" + key + "_D_" + to +
       "_0.zip\";\n      ZipFileSize = \"2 MB\";\n"
       "    }\n  }\n";
  return s;
}

// The whole server tree for a server whose base address is `base`.
inline void writeServer(const fs::path& root, const std::string& base) {
  writeServerList(root, base);
  // The packages differ on purpose-built points: a size with a decimal comma, an edition, a
  // package known only by its check file, and an address that climbs out of the server folder.
  writeText(root / "Software/software_packages.inf",
            "Root {\n"
            "  Package {\n    Name = \"Planer Suite\";\n    ZipFileUrl = \"Setup/Planer_Setup_1902.zip\";\n"
            "    ZipFileSize = \"1,5 MB\";\n    ProductName = \"Planer\";\n    DescrFileUrl_EN = "
            "\"Setup/planer_en.htm\";\n  }\n"
            "  Package {\n    Name = \"Other Edition Pack\";\n    Edition = \"Basic\";\n"
            "    ZipFileUrl = \"Setup/Basic.zip\";\n  }\n"
            "  Package {\n    Name = \"Tool\";\n    CrcFileUrl = \"Tools/vxTool.crc\";\n  }\n"
            "  Package {\n    Name = \"Escaping\";\n    ZipFileUrl = \"../../outside.zip\";\n  }\n"
            "}\n");
  writeText(root / "Software/Setup/Planer_Setup_1902.zip", "zip of the suite");
  // The check file and the installer below must come from the same body, or size and checksum no
  // longer agree.
  writeText(root / "Software/Tools/vxTool.crc", checkFileFor("vxToolSetup.exe", kInstallerBody));
  writeText(root / "Software/Tools/vxToolSetup.exe", kInstallerBody);
  // Planer's updates are listed newest first, while the retrieval tests expect them oldest first.
  // They form the chain 19.0.0, 19.0.1, 19.1.0, so an installed 19.0.1 leaves one pending.
  writeText(
      root / "Updates/software_updates.inf",
      "Root {\n"
      "  Product {\n    ProductName = \"Planer\";\n"
      "    Update {\n      ZipFileUrl = \"Planer/V2_Planer_M_190100_1901.zip\";\n      ZipFileSize = \"12 MB\";\n"
      "      RequiredInstallerVersion = \"19.0100\";\n    }\n"
      "    Update {\n      ZipFileUrl = \"Planer/V2_Planer_H_1901_1900.zip\";\n      ZipFileSize = \"800 KB\";\n    }\n"
      "  }\n"
      "  Product {\n    ProductName = \"NotInstalled\";\n"
      "    Update {\n      ZipFileUrl = \"N/V2_NotInstalled_M_1902_1901.zip\";\n    }\n  }\n"
      "  Product {\n    ProductName = \"TooOld\";\n"
      "    Update {\n      ZipFileUrl = \"T/V2_TooOld_M_1902_1901.zip\";\n    }\n  }\n"
      "}\n");
  writeText(root / "Updates/Planer/V2_Planer_M_190100_1901.zip", "update zip");
  // ACME is newer here than the installed 2019.0100, BETA is not installed, and GAMMA is older
  // than the installed 2021.0100.
  writeDatasets(root, datasetNode("Acme Heizkörper", "ACME", "20190300", "Heizung:Sanitaer") +
                          datasetNode("Beta Armaturen", "BETA", "20200100") +
                          datasetNode("Gamma Rohre", "GAMMA", "20200100"));
  writeText(root / "Datasets/ACME/V2_ACME_D_20190300_0.zip", "acme data");
}

// The server running on loopback and an installation that holds Planer 19.0.1,
// TooOld 19.0.0 and the catalogues ACME 2019.0100 and GAMMA 2021.0100 (newer
// than the server's).
class UcServerWorld : public UcWorld {
 protected:
  // The base call comes first because it creates the server folder and redirects the registry. The
  // server starts before its files are written, as they need its port.
  void SetUp() override {
    UcWorld::SetUp();
    m_server = std::make_unique<LoopbackServer>(m_serverRoot);
    // Port 0 means that the server did not start or reported no port.
    ASSERT_GT(m_server->Port(), 0);
    writeServer(m_serverRoot, CStringA(m_server->Url()).GetString());
    SetServerAddress(m_server->Url());
    // Read without a point, "1901" is 19.0.1.
    SetMachineValue(GetInstallationsRegKey() + L"Planer", L"Version", L"1901");
    SetMachineValue(GetInstallationsRegKey() + L"Planer", L"TargetDir", L"\\opt\\planer\\");
    SetMachineValue(GetInstallationsRegKey() + L"TooOld", L"Version", L"19.0000");
    InstallCatalogue("ACME", "2019.0100");
    InstallCatalogue("GAMMA", "2021.0100");
    UseDownloadFolder(m_download);
  }
  // The server stops before the base class deletes the folder it serves. The pointer is still null
  // if SetUp ended early.
  void TearDown() override {
    if (m_server) m_server->Stop();
    UcWorld::TearDown();
  }
  // Held by pointer so that a test can stop the server and put another in its place; the new port
  // then requires the server list and address to be written again.
  std::unique_ptr<LoopbackServer> m_server;
};

}  // namespace uctest
