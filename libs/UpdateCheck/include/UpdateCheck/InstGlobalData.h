// The process-wide store of what the update server offers: the three
// catalogues fetched into the download folder, read as data trees and turned
// into package, product and data-set records.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "UpdateCheck/Records.h"
#include "corebase/CurlManager.h"

class CNode;

class UC_API CInstGlobalData {
 public:
  void Init(const wchar_t* program, const wchar_t* edition, const wchar_t* settingsKey);
  // The catalogue manager the store reads is the process's own: set up (where
  // nobody has) and scanned by the thread that starts the workers, so that
  // they only read it and never rebuild what the desktop holds.
  static void PrepareCatalogues();
  void Uninit();
  // Mode 0 reports failures in errorText, 1 is quiet, 2 is quiet and reads
  // only the data sets when the server list is refreshed in the same call.
  // Serialised with every other retrieval (RetrievalLock).
  void RetrieveData(int mode, bool bSkipServerList, CString& errorText);
  void InitCurlMgr();

  void AddSoftwarePackage(tSoftwarePackage* p);
  void AddSoftwareProduct(tSoftwareProduct* p);
  void AddDataset(tDataset* d);

  int retrieved = 0;
  CString program;
  CString edition;
  std::vector<std::unique_ptr<tSoftwarePackage>> packages;
  std::vector<std::unique_ptr<tSoftwareProduct>> products;
  std::vector<std::unique_ptr<tDataset>> datasets;

 private:
  void ReadPackages();
  void ReadProducts();
  void ReadDatasets();
  tSoftwarePackage* BuildPackage(const CNode& node);
  tSoftwareProduct* BuildProduct(const CNode& node);
  tDataset* BuildDataset(const CNode& node);
  // The local catalogue for a folder address ("/Software/" ...); fetched
  // first when the server is reachable. Empty when its path is refused.
  CString FetchCatalogue(const CString& folderUrl, const wchar_t* marker, const wchar_t* fileName);
  template <class Fn>
  void ForEachEntry(const CString& folderUrl, const wchar_t* marker, const wchar_t* fileName, const wchar_t* nodeName,
                    Fn each);
};

UC_API CInstGlobalData& GetInstGlobalData();
UC_API tServerConnection& GetServerConn();
// Held by every retrieval and by the checks around theirs: a second one waits.
UC_API std::recursive_mutex& RetrievalLock();

// "ZipFileSize" texts: "2 MB" -> 2097152; "1.234 KB" -> 1234 KB; a decimal
// comma followed by one or two digits and a unit is the fraction ("1,5 MB").
UC_API LONGLONG ParseSizeText(const wchar_t* text);
// "ReleaseDate" texts (day.month.year or year-month-day) at 00:00 local time;
// 0 when not a date of the calendar.
UC_API CTime ParseDateText(const wchar_t* text);

// A relative path given by the server is acceptable: not empty, no "..",
// no absolute path, no drive letter or other ':'; with bFileNameOnly no
// separator at all.
UC_API bool IsSafeServerPath(const wchar_t* relative, bool bFileNameOnly);
// A folder address and a relative address joined by one '/'.
UC_API CString JoinUrl(const CString& base, const CString& relative);

// The check file of a package: installer name, size, CRC-32 (hex) and parts.
struct UC_API tCheckFile {
  CString fileName;
  LONGLONG size = -1;
  unsigned long crc32 = 0;
  bool hasCrc = false;
  int parts = 0;
};
// Reads a check file (Windows-1252 lines); false when a line is missing or
// the file name or the size is not acceptable.
UC_API bool ReadCheckFile(const wchar_t* path, tCheckFile& out);
