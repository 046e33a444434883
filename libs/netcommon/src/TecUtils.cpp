// Trade codes per module type, the file search, and the technical-data catalogue: ".tec" files and
// catalogue-manager contents parsed into records, looked up by record key or block name.
#include "netcommon/TecUtils.h"

#include <algorithm>
#include <memory>

#include "afx/file.h"
#include "coreext/CatalogManager.h"
#include "corebase/BetaCode.h"
#include "corebase/DllModule.h"
#include "corebase/SubStr.h"
#include "corebase/Translation.h"
#include "netcommon/NetcommonApp.h"

namespace {

struct TradeCodes {
  const wchar_t* tradeCode;
  const wchar_t* tecKey;
  const wchar_t* tecNumSuffix;
  const wchar_t* folder;
};

// By module type; the columns are independent lists.
const TradeCodes* CodesOf(int moduleType) {
  static const TradeCodes kCodes[] = {
      {L"HZ", L"TEC_HZ", L"HZ", L"Rodevuze Heating\\"},      // 1 heating
      {L"TW", L"TEC_TW", L"TW", L"Rodevuze Trinkwasser\\"},  // 2 drinking water
      {L"AW", L"TEC_AW", L"AW", L"Rodevuze Abwasser\\"},     // 3 waste water
      {L"LU", L"TEC_KN", L"KN", L"Rodevuze Kanal\\"},        // 4 duct network
      {L"GS", L"TEC_GAS", L"GAS", L"Rodevuze Gas\\"},        // 5 gas
      {L"", L"", L"", L""},                                  // 6 none
      {L"KU", L"TEC_HZ", L"HZ", L"Rodevuze Heating\\"},      // 7 cooling
      {L"SP", L"TEC_SPR", L"SP", L"Rodevuze Sprinkler\\"},   // 8 sprinkler
  };
  static const TradeCodes kNone = {L"", L"", L"", L""};
  return moduleType >= 1 && moduleType <= 8 ? &kCodes[moduleType - 1] : &kNone;
}

CString DataText(const CString& text) {
  return CTranslationManager::GetInstance().GetDataText(text, netcommon::GetTranslationModule());
}

CString UpperTrimmed(CString key) {
  key.MakeUpper();
  key.TrimRight();
  return key;
}

bool IsTagLine(const CString& line) { return line.GetLength() >= 4 && line[0] == L'#'; }

// The tag of a line: its second to fourth character.
CString TagOf(const CString& line) { return line.GetLength() >= 4 ? line.Mid(1, 3) : CString(); }

// Tags left out of the info text unless the developer tools are on.
bool IsHiddenTag(const CString& tag) {
  static const wchar_t* const kHidden[] = {L"BLK", L"DEF", L"R3D", L"BEZ", L"KOM", L"HER", L"MMD", L"VER"};
  for (const wchar_t* hidden : kHidden)
    if (tag == hidden) return true;
  return false;
}

std::map<int, std::unique_ptr<TecUtils>>& Instances() {
  static std::map<int, std::unique_ptr<TecUtils>> instances;
  return instances;
}

}  // namespace

CTecInfoPtrList::~CTecInfoPtrList() { DeleteAll(); }

void CTecInfoPtrList::DeleteAll() {
  while (!IsEmpty()) delete RemoveHead();
}

CString GetTradeCode(int moduleType) { return CodesOf(moduleType)->tradeCode; }

CString GetTecNumSuffix(int moduleType) { return CodesOf(moduleType)->tecNumSuffix; }

void CollectFilesByExtension(CStringList& paths, const CString& folder, const CString& extension) {
  // Without a folder there is nothing to search (not the working folder).
  if (folder.IsEmpty()) return;
  CFileFind find;
  BOOL more = find.FindFile(folder + L"*." + extension);
  while (more) {
    more = find.FindNextFile();
    if (!find.IsDirectory()) paths.AddTail(find.GetFilePath());
  }
}

// ---- TecUtils

TecUtils* TecUtils::getInstance(CADWrapper::enModuletype moduleType) {
  auto& instances = Instances();
  auto it = instances.find(moduleType);
  if (it == instances.end())
    it = instances.emplace(moduleType, std::unique_ptr<TecUtils>(new TecUtils(moduleType))).first;
  return it->second.get();
}

void TecUtils::releaseAll() { Instances().clear(); }

CString TecUtils::getTecKey() const { return CodesOf(m_moduleType)->tecKey; }

CString TecUtils::getModuleFolder() const { return CodesOf(m_moduleType)->folder; }

CString TecUtils::getSupportFolder() const {
  const CString folder = getModuleFolder();
  if (folder.IsEmpty()) return CString();
  return CDllModule(netcommon::GetInstanceHandle()).Get(CDllModule::eTradeBase) + folder + L"Support\\";
}

CString TecUtils::getUserStandardsFolder() const {
  const CString folder = getModuleFolder();
  if (folder.IsEmpty()) return CString();
  return CDllModule(netcommon::GetInstanceHandle()).Get(CDllModule::eTradeBase) + folder + L"User-Standards\\";
}

void TecUtils::ensureLoaded() {
  if (m_records.IsEmpty()) loadFiles();
}

const CTecInfoPtrList& TecUtils::getInfoList() {
  ensureLoaded();
  return m_records;
}

bool TecUtils::loadFiles() {
  CStringList paths;
  CollectFilesByExtension(paths, getSupportFolder(), L"tec");
  CollectFilesByExtension(paths, getUserStandardsFolder(), L"tec");
  const CString key = getTecKey();
  vxCatalogManager* manager = vxCatalogManager::getInstance();
  vxCatalogInfoList catalogs;
  manager->getCatalogList(catalogs, nullptr, key, nullptr);
  for (POSITION pos = catalogs.GetHeadPosition(); pos;) {
    const CString path = catalogs.GetNext(pos)->getContentFilePathName(key);
    if (!path.IsEmpty()) paths.AddTail(path);
  }
  if (paths.IsEmpty()) return false;
  for (POSITION pos = paths.GetHeadPosition(); pos;) {
    const CString path = paths.GetNext(pos);
    CStringArray lines;
    if (!vxStrUtil::readStringlistFromFile(path, lines, 1252, 0)) continue;
    parseFile(lines, path);
  }
  return !m_records.IsEmpty();
}

void TecUtils::parseFile(const CStringArray& lines, const CString& path) {
  const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  CString fileName = path.Mid(slash + 1);
  fileName.MakeUpper();
  m_fileHersteller.Empty();
  int pos = 0;
  while (pos < static_cast<int>(lines.GetSize())) {
    auto record = std::make_unique<TecInfo>();
    record->fileName = fileName;
    if (!parseRecord(lines, pos, *record)) continue;
    TecInfo* added = record.release();
    m_records.AddTail(added);
    m_keys[UpperTrimmed(L"#" + added->fileName + L":" + added->num)] = added;
    m_keys[UpperTrimmed(added->num)] = added;
  }
}

bool TecUtils::parseRecord(const CStringArray& lines, int& pos, TecInfo& record) {
  const int count = static_cast<int>(lines.GetSize());
  CString grpKey, sgpKey, disKey, typ, stp, bez, ownHersteller;
  bool hasBez = false, hasNum = false;
  while (pos < count) {
    const CString line = lines[pos++];
    if (!IsTagLine(line)) continue;
    const CString tag = TagOf(line);
    const CString value = line.Mid(5);
    if (tag == L"NUM" && hasNum) {
      // The record lacks its "END": it is incomplete, and this line opens
      // the next record, which must not inherit its tags.
      --pos;
      return false;
    }
    if (tag == L"END") {
      if (!hasBez || record.num.IsEmpty()) return false;
      record.grpText = DataText(grpKey);
      record.sgpText = DataText(sgpKey);
      record.discipline = disKey == L"HT" ? 1 : disKey == L"CO" ? 7 : m_moduleType;
      record.bez = bez;
      record.bezText = DataText(bez);
      record.typ = typ;
      record.stp = stp;
      completeGroups(record);
      record.valid = true;
      // A record's own manufacturer, else the one its file names outside
      // the records; never one of an earlier record or file.
      record.hersteller = ownHersteller.IsEmpty() ? m_fileHersteller : ownHersteller;
      record.herstellerText = DataText(record.hersteller);
      return true;
    }
    if (tag == L"HER") (hasNum ? ownHersteller : m_fileHersteller) = value;
    record.tags[tag] = value;
    if (!IsHiddenTag(tag) || BetaCode::Check(DeveloperToolsSwitch())) {
      CString info;
      info.Format(L"%3s:\t%s\r\n", tag.GetString(), DataText(value).GetString());
      record.infoText += info;
    }
    if (tag == L"NUM") {
      record.num = value;
      hasNum = true;
    } else if (tag == L"GRP") {
      grpKey = value;
    } else if (tag == L"SGP") {
      sgpKey = value;
    } else if (tag == L"DIS") {
      disKey = value;
    } else if (tag == L"TYP") {
      typ = value;
    } else if (tag == L"STP") {
      stp = value;
    } else if (tag == L"BEZ") {
      bez = value;
      hasBez = true;
      while (pos < count && TagOf(lines[pos]) == L"BEZ") bez += L"\r\n" + lines[pos++].Mid(5);
    } else if (tag == L"BLK") {
      record.blocks = value;
      while (pos < count && TagOf(lines[pos]) == L"BLK") record.blocks += L"," + lines[pos++].Mid(5);
      if (!record.blocks.IsEmpty()) {
        const int comma = record.blocks.Find(L',');
        record.defaultBlock = comma < 0 ? record.blocks : record.blocks.Left(comma);
      }
    } else if (tag == L"BLD") {
      if (!record.blocks.IsEmpty()) record.blocks += L",";
      record.blocks += value;
    } else if (tag == L"DEF") {
      record.defaultBlock = value;
    }
  }
  return false;
}

TecInfo* TecUtils::findByName(const CString& key) {
  ensureLoaded();
  if (key.IsEmpty()) return nullptr;
  if (key[0] == L'#') {
    if (auto it = m_keys.find(key); it != m_keys.end()) return it->second;
    const int colon = key.Find(L':');
    const CString rest = colon >= 0 ? key.Mid(colon + 1) : key.Mid(key.Find(L'#') + 1);
    auto it = m_keys.find(rest);
    return it != m_keys.end() ? it->second : nullptr;
  }
  if (m_nameCache.empty()) m_nameCache.reserve(311);
  if (auto it = m_nameCache.find(key); it != m_nameCache.end()) return it->second;
  TecInfo* found = nullptr;
  for (POSITION pos = m_records.GetHeadPosition(); pos && !found;) {
    TecInfo* record = m_records.GetNext(pos);
    if (record->defaultBlock == key) found = record;
  }
  for (POSITION pos = m_records.GetHeadPosition(); pos && !found;) {
    TecInfo* record = m_records.GetNext(pos);
    if (MatchNamePatterns(key, record->blocks)) found = record;
  }
  m_nameCache[key] = found;
  return found;
}
