// Versions and the records of what the update server offers: installer
// packages, software products with their updates, manufacturer data sets.
#pragma once

#include <memory>
#include <vector>

#include "UpdateCheck/UpdateCheckExport.h"
#include "afx/string.h"
#include "afx/time.h"
#include "afx/wintypes.h"

class vxCatalogInfo;

// Major and minor; the minor carries two digits of minor version and two of
// patch level (301: minor 3, patch 1).
struct UC_API tVersion {
  short major = 0;
  short minor = 0;

  void Reset() { major = minor = 0; }
  bool IsValid() const { return major > 0; }
  int Compare(const tVersion& other) const;
  // 1 when parsed; 0 leaves the version unchanged.
  int SetFromString(const wchar_t* text);
  // Long form "19.3.1", short form "19.0301".
  CString FormatVersion(bool bLong) const;
};

// The downloadable file of an update or a package.
struct UC_API tUpdateFile {
  CString localFile;
  CString address;
  CString checkFileAddress;
  CString unzipFolder;
  LONGLONG size = 0;
  int parts = 0;
  // From a check file: the exact size in bytes and the CRC-32 the file must have.
  bool bChecked = false;
  LONGLONG exactSize = -1;
  unsigned long crc32 = 0;
};

class UC_API tUpdate {
 public:
  virtual ~tUpdate();
  // Kind and versions from the file name (without folder and extension);
  // `name` receives the name part. 1 when one of the two forms matched.
  int ParseFileName(const wchar_t* filePath, CString& name);
  // The state text of the update (translated; empty for none).
  CString GetStateText() const;
  bool LocalFileExists() const;

  tVersion fromVersion;
  tVersion toVersion;
  tVersion requiredInstallerVersion;
  CString kind;
  CString descriptionAddress;
  CString localFolder;
  tUpdateFile file;
  int installed = 0;

 protected:
  virtual bool IsProductUpdate() const = 0;
};

struct tSoftwareProduct;
struct tDataset;

class UC_API tProductUpdate : public tUpdate {
 public:
  bool IsHotfix() const;
  CString GetDisplayName() const;
  tSoftwareProduct* product = nullptr;
  int listState = -1;

 protected:
  bool IsProductUpdate() const override { return true; }
};

class UC_API tDatasetUpdate : public tUpdate {
 public:
  CTime releaseDate{__time64_t(0)};
  tDataset* dataset = nullptr;

 protected:
  bool IsProductUpdate() const override { return false; }
};

struct UC_API tSoftwareProduct {
  CString productName;
  CString descriptionAddress;
  std::vector<std::unique_ptr<tProductUpdate>> updates;
  tVersion installedVersion;
  CString targetFolder;
  int installed = 0;
  int catalogueState = -1;

  CString GetDisplayName() const;
  void CollectInfos();
  int GetInstalledVersion(tVersion& version) const;
  bool HasPendingUpdates() const;
  tProductUpdate* GetLastUpdate() const;
  void AddUpdate(tProductUpdate* update);
  void SortUpdates();
};

struct UC_API tDataset {
  CString name;
  CString catalogueKey;
  CString programNames;
  CString regions;
  CString manufacturerId;
  CString productName;
  CString descriptionAddress;
  std::vector<std::unique_ptr<tDatasetUpdate>> updates;
  tVersion installedVersion;
  vxCatalogInfo* catalogInfo = nullptr;
  int hasCatalogInfo = 0;
  int filesMissing = 0;

  CString GetDisplayName() const;
  void CollectInfos();
  bool HasPendingUpdates() const;
  int LocalFilesExists(bool bSkipInstalled) const;
  LONGLONG GetFileSizeSum(bool bSkipInstalled) const;
  tDatasetUpdate* GetLastUpdate() const;
  void AddUpdate(tDatasetUpdate* update);
  void SortUpdates();
};

struct UC_API tSoftwarePackage {
  CString name;
  CString edition;
  CString descriptionAddress;
  tSoftwareProduct product;
  CString localFolder;
  tUpdateFile file;

  CString GetDisplayName() const { return name; }
};

// "Software\Vexaro GmbH\Installations\" (below the machine's hive).
UC_API CString GetInstallationsRegKey();
