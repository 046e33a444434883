// The technical-data store of a network module: the '#' tag files ".tec"
// and ".vol", their records, and the lookups by block name, by reference
// and by file and number.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>
#include <afx/thread.h>

// One tag line of a record.
class vxTecRow {
 public:
  vxTecRow(const CString& tag, const CString& value) : m_tag(tag), m_value(value) {}
  const CString& getTag() const { return m_tag; }
  // The value; for "#BEZ" the value translated as a data text.
  CString getValue() const;
  const CString& getRawValue() const { return m_value; }

 private:
  CString m_tag;
  CString m_value;
};

// One record ("#NUM" ... "#END"), owned by its file.
class vxNetTecData {
 public:
  vxNetTecData() = default;
  vxNetTecData(const vxNetTecData&) = delete;
  vxNetTecData& operator=(const vxNetTecData&) = delete;

  const CString& getFileName() const { return m_fileName; }
  const CString& getBlockPatterns() const { return m_blocks; }
  const CString& getKennung() const { return m_kennung; }
  unsigned short getType() const { return m_type; }
  const CString& getBezeichnung() const { return m_bezeichnung; }
  const CString& getMmtKey() const { return m_mmt; }
  const CString& getNumber() const { return m_number; }
  int getCounter() const { return m_counter; }
  void setCounter(int counter) { m_counter = counter; }
  int getStlFlag() const { return m_stl; }
  const CString& getDefaultPatterns() const { return m_defaults; }
  const CString& getAlternative() const { return m_alternative; }
  const CString& getCatalogKey() const { return m_catalogKey; }
  const CString& getTypeText() const { return m_typeText; }
  const CString& getSubtypeText() const { return m_subtypeText; }
  // The flag the module's type hook gave the "#TYP" value (false without one).
  bool getTypeFlag() const { return m_typeFlag; }

  // The rows in file order.
  int getRowCount() const { return static_cast<int>(m_rows.size()); }
  const vxTecRow* getRow(int index) const;
  // Row cursor: the first row (cursor behind it), then the following ones;
  // null at the end.
  const vxTecRow* getFirstAttribute();
  const vxTecRow* getNextAttribute();
  // First row whose tag agrees in its first four characters, case ignored.
  const vxTecRow* findRow(const CString& tag) const;
  const vxTecRow* findRow(const wchar_t* tag) const;
  // The same from the row cursor on (the cursor does not move).
  const vxTecRow* findRowFromCurrent(const CString& tag) const;
  const vxTecRow* findRowFromCurrent(const wchar_t* tag) const;
  // The next accessory group ("#ZBM", "#ZBE", "#ZBN", "#ZBT" and the "#ZBT"
  // rows right after it) from the row cursor on; false when one is missing.
  bool readAccessoryGroup(CString& quantity, CString& unit, CString& article, CString& text);

 private:
  friend class vxNetTecFile;
  CString m_fileName;
  CString m_blocks;
  CString m_kennung;
  unsigned short m_type = 0;
  CString m_bezeichnung;
  CString m_mmt;
  CString m_number;
  int m_counter = 0;
  int m_stl = 1;
  CString m_defaults;
  CString m_alternative;
  CString m_catalogKey;
  CString m_typeText;
  CString m_subtypeText;
  bool m_hasBlk = false;
  bool m_hasBez = false;
  bool m_hasMmt = false;
  bool m_faulty = false;
  bool m_typeFlag = false;
  size_t m_cursor = 0;
  std::vector<vxTecRow> m_rows;
};

// The module's type number of a "#TYP" name; 0 drops the record.
using vxTecTypeFromName = int (*)(const CString& typeName);
// The module's flag of a "#TYP" value for its type number: 0 or 1 for a type whose value holds
// a flag (the record then gets no "#TYP" row), -1 for every other type.
using vxTecTypeFlag = int (*)(int type, const CString& typeValue);

// One ".tec" or ".vol" file with its records.
class vxNetTecFile {
 public:
  vxNetTecFile(const CString& name, const CString& path, vxTecTypeFromName typeFromName,
               vxTecTypeFlag typeFlag = nullptr);
  vxNetTecFile(const vxNetTecFile&) = delete;
  vxNetTecFile& operator=(const vxNetTecFile&) = delete;

  // Reads the records anew; false when the file cannot be read. A faulty
  // record is dropped with "Error in tecFile: <path>": shown at once, or,
  // with `faults`, appended there for the caller to show. Under the entry
  // rules (vxNetTecManager::Setup) the faults are whole messages and a file
  // without any valid entry answers false.
  bool readFile(CStringArray* faults = nullptr);
  void setEntryRules(bool rules) { m_entryRules = rules; }

  const CString& getName() const { return m_name; }
  const CString& getPath() const { return m_path; }
  const CString& getLocalizedPath() const { return m_localizedPath; }
  const CString& getHersteller() const { return m_hersteller; }
  const CString& getCatalogKey() const { return m_catalogKey; }
  bool isVolumeFile() const;

  int getTecDataCount() const { return static_cast<int>(m_records.size()); }
  vxNetTecData* getTecData(int index) const;
  vxNetTecData* getFirstTecData();
  vxNetTecData* getNextTecData();
  // The record whose number equals `number` exactly.
  vxNetTecData* findNumber(const CString& number) const;

 private:
  CString m_name;
  CString m_path;
  CString m_localizedPath;
  CString m_hersteller;
  CString m_catalogKey;
  vxTecTypeFromName m_typeFromName;
  vxTecTypeFlag m_typeFlag;
  size_t m_cursor = 0;
  std::vector<std::unique_ptr<vxNetTecData>> m_records;
  bool m_entryRules = false;

  bool readByEntryRules(const CStringArray& lines, CStringArray& messages);
  // One tag line inside an entry: its row and the field it fills.
  void takeEntryTag(vxNetTecData& record, const CString& tag, const CString& value) const;
};

// Wildcard match of a text against a comma-separated pattern list ("#" a
// digit, "?" one character, "*" any run, "[...]" a set); other characters
// stand for themselves. Empty text or list never match.
bool MatchesWildcardList(const CString& text, const CString& patterns);

// The store: the module's ".tec" files in search order and its ".vol"
// files, loaded on first use, read in parallel.
class vxNetTecManager {
 public:
  // Where the module looks and how it maps type names.
  struct Setup {
    CString supportFolder;  // the module folder of kind 6, with separator
    CString dataFolder;     // the module data folder (kind 7), with separator
    CString netCode;        // "TW": catalogue key "TEC_TW", leaf "TecFile_TW", standard file "1988"
    vxTecTypeFromName typeFromName = nullptr;
    vxTecTypeFlag typeFlag = nullptr;
    CString (*catalogKey)() = nullptr;  // the catalogue key of the module settings
    // Without a preferred catalogue the order stays as read (the heating module).
    bool keepOrderWithoutCatalog = false;
    // The entry rules of a module that reads its catalogues its own way (gas): the file's
    // "#HER" (first part before ':') and "#MMD" lines give the entries after them their
    // defaults; a "#NUM" inside an entry ends the file with its line number; an entry needs
    // "#NUM", "#TYP", "#BLK" (patterns that parse) and "#BEZ"; a file without a valid entry
    // is not listed; "#DEF" is compared whole; numbers are found by "#FILE.TEC:num" or by
    // ":num"; the sources are the module's catalogues (the current one first), then the
    // ".tec" files of the data folder and of the image folder.
    bool entryRules = false;
    CString imageFolder;  // with separator
    int moduleNumber = 0;
  };

  explicit vxNetTecManager(const Setup& setup);
  ~vxNetTecManager();
  vxNetTecManager(const vxNetTecManager&) = delete;
  vxNetTecManager& operator=(const vxNetTecManager&) = delete;

  bool loadFiles();
  void clear();
  // The technical-data files of this process that could not be read, one text each (file and
  // reason), since the last call; the batch captures put them into "errlog.txt" as errors.
  static CStringArray TakeLoadFaults();
  bool isLoaded() const { return m_loaded; }
  bool sortFiles(const CString& catalogKey);

  vxNetTecData* findTecData(const CString& reference);
  vxNetTecData* findTecDataInFile(const CString& fileName, const CString& number);
  vxNetTecData* searchTecDataInFile(const CString& fileName, const CString& number) const;
  vxNetTecFile* findTecFile(const CString& name) const;

  int getFileCount() const { return static_cast<int>(m_files.size()); }
  vxNetTecFile* getFile(int index) const;
  int getVolumeFileCount() const { return static_cast<int>(m_volFiles.size()); }
  vxNetTecFile* getVolumeFile(int index) const;
  vxNetTecFile* getFirstFile();
  vxNetTecFile* getNextFile();

  // The module's own standard file name by net code ("1988" for "TW").
  static CString StandardFileName(const CString& netCode);

 private:
  static UINT LoadTecFilesJob(LPVOID param);
  void addFile(std::vector<std::unique_ptr<vxNetTecFile>>& files, const CString& name, const CString& path);
  // The source paths under the entry rules, in search order.
  void collectEntryRulePaths(CStringList& paths) const;
  vxNetTecData* findByEntryRules(const CString& key);

  Setup m_setup;
  std::vector<std::unique_ptr<vxNetTecFile>> m_files;
  std::vector<std::unique_ptr<vxNetTecFile>> m_volFiles;
  int m_fileCursor = -1;
  bool m_loaded = false;
  std::unordered_map<CString, vxNetTecData*> m_byReference;
  std::unordered_map<CString, vxNetTecData*> m_byFileNumber;
  CCriticalSection m_lock;
};

// The module's one store: made by the module's initialisation, deleted when
// the module library unloads.
vxNetTecManager* GetTecManager();
void SetTecManager(std::unique_ptr<vxNetTecManager> manager);

// An extension pair of a component's technical data.
struct vxTecDataEx {
  CString first;
  CString second;
};

// Technical data held by a component.
class vxBauteilTecData {
 public:
  explicit vxBauteilTecData(int kind = 0) : m_kind(kind) {}
  vxBauteilTecData(const vxBauteilTecData& other) { *this = other; }
  // Copies the kind, the six texts, the flag, the first nine later texts and
  // the extension pairs; the tenth later text and both numbers stay.
  vxBauteilTecData& operator=(const vxBauteilTecData& other);

  int m_kind;
  CString m_texts[6];
  unsigned char m_flag = 0;
  CString m_moreTexts[10];
  int m_number1 = 0;
  int m_number2 = 0;
  std::vector<vxTecDataEx> m_extensions;
};
