// Trade codes of the module types and the technical-data catalogue of one
// module type: the records of the trade's ".tec" files, read from the
// trade's "Support\" and "User-Standards\" folders and from the catalogues
// of the catalogue manager, each sorted into a component group.
#pragma once

#include <unordered_map>
#include <map>

#include "afx/collections.h"
#include "afx/string.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/NetcommonExport.h"

// One technical-data record.
struct NETCOMMON_API TecInfo {
  CString num;                      // "NUM": the number within its file
  CString fileName;                 // the file's name without folder, upper case
  CString hersteller;               // manufacturer ("HER")
  CString herstellerText;           // its data text
  CString bez;                      // "BEZ", continuation lines joined by CR LF
  CString typ;                      // "TYP"
  CString stp;                      // "STP"
  CString bezText;                  // description as shown
  CString grpText;                  // group as shown
  CString sgpText;                  // subgroup as shown
  int discipline = 0;               // module type the record serves
  CString defaultBlock;             // "DEF", or the first name of "BLK"
  CString blocks;                   // name patterns of "BLK" and "BLD", separated by ","
  std::map<CString, CString> tags;  // every tag but "END" -> value of its last line
  CString infoText;                 // "%3s:\t%s\r\n" per shown tag
  int groupNumber = 0;              // number of the component group, 0 without
  bool valid = false;               // the record is complete
};

// The catalogue's record list; owns its records.
class NETCOMMON_API CTecInfoPtrList : public CTypedPtrList<CPtrList, TecInfo*> {
 public:
  CTecInfoPtrList() = default;
  ~CTecInfoPtrList() override;
  CTecInfoPtrList(const CTecInfoPtrList&) = delete;
  CTecInfoPtrList& operator=(const CTecInfoPtrList&) = delete;
  void DeleteAll();
};

// The two-letter trade code of a module type ("TW", "HZ" ...); empty for
// module types without codes.
NETCOMMON_API CString GetTradeCode(int moduleType);
// The suffix of the object-bound variable "TEC_NUM_<suffix>".
NETCOMMON_API CString GetTecNumSuffix(int moduleType);

// Wildcard match of a name against a list of patterns separated by ","
// (an empty field ends the list). Names and patterns are compared in upper
// case; in a pattern "*" stands for any run of characters, "?" for one
// character, "#" for one digit and "[...]" for one character of a set
// ("[1-9]", "[!A]" for any other). A pattern with an unclosed "[" matches
// nothing. The whole name must match one pattern; an empty name matches
// nothing.
NETCOMMON_API bool MatchNamePatterns(const CString& name, const CString& patterns);
// Whether every field of the list is a pattern MatchNamePatterns can use (an
// unclosed or reversed "[...]" set is not).
NETCOMMON_API bool NamePatternsValid(const CString& patterns);

// Appends the full paths of the files (not folders) matching
// folder + "*." + extension, in the order in which they are listed.
NETCOMMON_API void CollectFilesByExtension(CStringList& paths, const CString& folder, const CString& extension);

// The technical-data catalogue of one module type, one per module type for the process.
class NETCOMMON_API TecUtils {
 public:
  // The catalogue of a module type, created on first request and kept for
  // the life of the process.
  static TecUtils* getInstance(CADWrapper::enModuletype moduleType);
  // Frees every catalogue (library unload); the next request starts afresh.
  static void releaseAll();

  int getModuleType() const { return m_moduleType; }
  CString getTecKey() const;
  CString getModuleFolder() const;
  CString getSupportFolder() const;
  CString getUserStandardsFolder() const;

  // Loads the files while the catalogue holds no record.
  void ensureLoaded();
  // The records, loaded when needed; callers do not change them.
  const CTecInfoPtrList& getInfoList();

  // Collects and parses the trade's files; true when the catalogue then
  // holds a record.
  bool loadFiles();
  // Parses the lines of one file into records.
  void parseFile(const CStringArray& lines, const CString& path);
  // Reads one record from `pos` up to and including its "END" line; true
  // when the record is complete.
  bool parseRecord(const CStringArray& lines, int& pos, TecInfo& record);
  // The record for a record key ("#FILE.TEC:12", "12") or for a block or
  // family name; null when none.
  TecInfo* findByName(const CString& key);

  // Group, subgroup, number and description of a completed record.
  void completeGroups(TecInfo& record) const;
  // The entry text of the component-group table of a module type for a key
  // ("Ventil, WMZ"): number, "-" and the translated text; empty when the
  // table holds no such key.
  static CString GetGroupText(int moduleType, const CString& key);
  // The "other" subgroup: a blank and the translated "Andere".
  static CString GetOtherSubgroup();

  // The name of the developer-tools switch that shows every tag in the
  // info text.
  static const wchar_t* DeveloperToolsSwitch() { return L"DEVTOOLS"; }

 private:
  explicit TecUtils(int moduleType) : m_moduleType(moduleType) {}
  TecUtils(const TecUtils&) = delete;
  TecUtils& operator=(const TecUtils&) = delete;

  int m_moduleType;
  CTecInfoPtrList m_records;
  std::unordered_map<CString, TecInfo*> m_keys;
  std::unordered_map<CString, TecInfo*> m_nameCache;
  // The manufacturer of the file being parsed, from "HER" lines outside
  // the records' "NUM" ... "END" span; reset for every file.
  CString m_fileHersteller;
};
