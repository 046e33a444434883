// Catalogue retrieval against the loopback server and from the copies in the
// download folder: the records the fixture's catalogues and installation imply.
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "TestEnv.h"
#include "UpdateCheck/InstGlobalData.h"

namespace {

using namespace uctest;

class RetrievalTest : public UcServerWorld {
 protected:
  CInstGlobalData& Retrieve(int mode, bool skip = false) {
    CInstGlobalData& store = GetInstGlobalData();
    store.Init(L"Vexaro GmbH", L"VexaroSolutions", kKey);
    m_error.Empty();
    store.RetrieveData(mode, skip, m_error);
    return store;
  }
  static std::vector<CString> names(const CInstGlobalData& s) {
    std::vector<CString> out;
    for (const auto& p : s.packages) out.push_back(L"package " + p->GetDisplayName());
    for (const auto& p : s.products) out.push_back(L"product " + p->GetDisplayName());
    for (const auto& d : s.datasets) out.push_back(L"dataset " + d->catalogueKey + L" " + d->GetDisplayName());
    return out;
  }
  CString m_error;
};

TEST_F(RetrievalTest, OnlineBuildsTheRecordsOfTheInstallation) {
  CInstGlobalData& s = Retrieve(0);
  EXPECT_TRUE(m_error.IsEmpty()) << CStringA(m_error).GetString();
  EXPECT_EQ(GetSettings().serverReachable, 1);
  EXPECT_EQ(s.retrieved, 1);
  // Edition "Basic" is dropped; "Planer" 19.0.1 has one pending update; "NotInstalled"
  // is not installed; "TooOld" 19.0.0 is older than its lowest update's 19.0.1;
  // "GAMMA" is installed in a newer version.
  EXPECT_EQ(names(s),
            (std::vector<CString>{L"package Planer Suite", L"package Tool", L"package Escaping", L"product Planer",
                                  L"dataset ACME Acme Heizkörper", L"dataset BETA Beta Armaturen"}));
  CString dl = win(m_download) + L"\\";
  const tSoftwarePackage& suite = *s.packages[0];
  EXPECT_EQ(suite.file.localFile, dl + L"Software\\Setup\\Planer_Setup_1902.zip");
  EXPECT_EQ(suite.file.address, m_server->Url("Software/Setup/Planer_Setup_1902.zip"));
  EXPECT_EQ(suite.file.size, 1572864);  // "1,5 MB"
  EXPECT_EQ(suite.descriptionAddress, m_server->Url("Software/Setup/planer_en.htm"));
  EXPECT_TRUE(suite.product.installed);
  const tSoftwarePackage& tool = *s.packages[1];
  EXPECT_EQ(tool.file.localFile, dl + L"Software\\Tools\\vxToolSetup.exe");
  EXPECT_EQ(tool.file.size, LONGLONG(kInstallerBody.size()));
  EXPECT_EQ(tool.file.parts, 1);
  EXPECT_TRUE(tool.file.bChecked);
  EXPECT_EQ(tool.file.crc32, crcOf(kInstallerBody));
  EXPECT_TRUE(fs::exists(m_download / "Software/Tools/vxTool.crc"));
  // The server's "../../outside.zip" becomes no local file at all.
  EXPECT_TRUE(s.packages[2]->file.localFile.IsEmpty());
  EXPECT_FALSE(fs::exists(m_root / "outside.zip"));

  const tSoftwareProduct& planer = *s.products[0];
  ASSERT_EQ(planer.updates.size(), 2u);
  EXPECT_EQ(planer.targetFolder, L"\\opt\\planer\\");
  EXPECT_EQ(planer.updates[0]->GetDisplayName(), L"Planer (Hotfix 19.0.0 -> 19.0.1, installiert)");
  EXPECT_EQ(planer.updates[1]->GetDisplayName(), L"Planer (Update 19.0.1 -> 19.1.0)");
  EXPECT_EQ(planer.updates[1]->listState, 1);
  EXPECT_EQ(planer.updates[1]->file.size, 12 * 1048576);
  EXPECT_EQ(planer.updates[1]->requiredInstallerVersion.FormatVersion(false), L"19.0100");
  EXPECT_EQ(planer.updates[1]->file.localFile, dl + L"Updates\\Planer\\V2_Planer_M_190100_1901.zip");

  const tDataset& acme = *s.datasets[0];
  EXPECT_EQ(acme.programNames, L"Heizung:Sanitaer");
  EXPECT_EQ(acme.installedVersion.FormatVersion(false), L"2019.0100");
  EXPECT_TRUE(acme.hasCatalogInfo);
  const tDatasetUpdate& au = *acme.updates[0];
  EXPECT_EQ(au.releaseDate.GetTime(), CTime(2019, 3, 15, 0, 0, 0).GetTime());  // no "ReleaseDate": the 15th
  EXPECT_EQ(au.descriptionAddress, m_server->Url("Datasets/ACME/HTML/ACME_DE.htm"));
  EXPECT_EQ(au.file.localFile, dl + L"Datasets\\ACME\\V2_ACME_D_20190300_0.zip");
  EXPECT_FALSE(s.datasets[1]->hasCatalogInfo);

  // The catalogues were fetched into the download folder.
  for (const char* f : {"serverlist_installer.inf", "Software/software_packages.inf", "Updates/software_updates.inf",
                        "Datasets/datasets.inf"})
    EXPECT_TRUE(fs::exists(m_download / f)) << f;
}

TEST_F(RetrievalTest, ModeTwoReadsOnlyDataSetsUnlessTheListIsKept) {
  CInstGlobalData& s = Retrieve(2);
  EXPECT_TRUE(s.packages.empty());
  EXPECT_TRUE(s.products.empty());
  EXPECT_EQ(s.datasets.size(), 2u);
  EXPECT_FALSE(fs::exists(m_download / "Software/software_packages.inf"));
  Retrieve(0);
  CInstGlobalData& again = Retrieve(2, true);  // the copies of all three, nothing fetched
  EXPECT_EQ(again.packages.size(), 3u);
  EXPECT_EQ(again.products.size(), 1u);
}

TEST_F(RetrievalTest, OfflineReadsTheCopiesAndKeepsThemOnBadAnswers) {
  Retrieve(0);
  // The server gone: the copies serve, nothing is fetched, the states say so.
  m_server->Stop();
  CInstGlobalData& s = Retrieve(0);
  EXPECT_EQ(GetSettings().serverReachable, 0);
  EXPECT_EQ(m_error, L"Der Online-Modus steht nicht zur Verfügung.");
  EXPECT_EQ(names(s).size(), 6u);
  EXPECT_EQ(s.products[0]->updates[1]->GetDisplayName(), L"Planer (Update 19.0.1 -> 19.1.0, Datei fehlt)");
  EXPECT_EQ(s.products[0]->updates[1]->listState, 2);

  // Back online with a truncated catalogue and a missing one: the old copies stay.
  m_server = std::make_unique<LoopbackServer>(m_serverRoot);
  writeServer(m_serverRoot, CStringA(m_server->Url()).GetString());
  SetServerAddress(m_server->Url());
  writeText(m_serverRoot / "Updates/software_updates.inf", "Root {\n  Product {\n    ProductName = \"Pla");
  fs::remove(m_serverRoot / "Datasets/datasets.inf");
  CInstGlobalData& t = Retrieve(1);
  EXPECT_EQ(GetSettings().serverReachable, 1);
  EXPECT_TRUE(t.products.empty());   // the truncated catalogue was fetched whole but cannot be read
  EXPECT_EQ(t.datasets.size(), 2u);  // the old copy
  EXPECT_EQ(readText(m_download / "Updates/software_updates.inf"),
            readText(m_serverRoot / "Updates/software_updates.inf"));
}

TEST_F(RetrievalTest, ForeignAndEmptyCataloguesGiveNoRecords) {
  for (const char* text : {"", "<html>not a tree</html>", "Root {\n}\n", "Root {\n  Other {\n  }\n}\n"}) {
    writeText(m_serverRoot / "Software/software_packages.inf", text);
    writeText(m_serverRoot / "Datasets/datasets.inf", text);
    CInstGlobalData& s = Retrieve(1);
    EXPECT_TRUE(s.packages.empty()) << text;
    EXPECT_TRUE(s.datasets.empty()) << text;
    EXPECT_EQ(s.products.size(), 1u) << text;
  }
}

TEST_F(RetrievalTest, AdministratorKeepsWhatIsInstalledAndNotes) {
  CRegKey k;
  k.Create(HKEY_CURRENT_USER, kKey);
  k.SetStringValue(L"DownloadPathNetwork", win(m_download) + L"\\");
  k.SetDWORDValue(L"ProgramMode", 2);
  CInstGlobalData& s = Retrieve(1);
  EXPECT_TRUE(GetSettings().IsAdminMode());
  std::vector<CString> products;
  for (const auto& p : s.products) products.push_back(p->productName);
  EXPECT_EQ(products, (std::vector<CString>{L"Planer", L"NotInstalled", L"TooOld"}));
  EXPECT_EQ(s.datasets.size(), 3u);  // GAMMA too
  // Files present or not: list states and the data sets' missing-files flag.
  EXPECT_EQ(s.products[0]->updates[0]->listState, 1);
  EXPECT_TRUE(s.datasets[0]->filesMissing);
}

TEST_F(RetrievalTest, DownloadFolderThatCannotBeMade) {
  writeText(m_root / "blocker", "a file where the folder should be");
  UseDownloadFolder(m_root / "blocker" / "dl");
  CInstGlobalData& store = GetInstGlobalData();
  store.Init(L"Vexaro GmbH", L"VexaroSolutions", kKey);
  CString error;
  store.RetrieveData(0, false, error);
  EXPECT_EQ(error.Find(L"Failed to create directory:"), 0) << CStringA(error).GetString();
  // The private fallback folder took its place.
  EXPECT_GE(CString(GetSettings().GetDownloadPath()).Find(win(m_root / "cache")), 0);
  struct stat st {};
  ASSERT_EQ(stat(AfxNativePath(GetSettings().GetDownloadPath()).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

}  // namespace
