// Block-name mapping: the mappers per module type, the sources read in order, the rows of resolved
// names, and the changes saved to the drawing and the user list.
#include "netcommon/BlockNameMapper.h"

#include <cwchar>
#include <memory>

#include "afx/file.h"
#include "afx/path.h"
#include "afxwin.h"
#include "corebase/DllModule.h"
#include "corebase/SubStr.h"
#include "corebase/Translation.h"
#include "netcommon/CadInterface.h"
#include "netcommon/FamilyToTecMapperDlg.h"
#include "netcommon/NetcommonApp.h"
#include "netcommon/TecUtils.h"

namespace {

std::map<int, std::unique_ptr<CBlockNameMapper>>& Mappers() {
  static std::map<int, std::unique_ptr<CBlockNameMapper>> mappers;
  return mappers;
}

CString Folder(int kind) { return CDllModule(netcommon::GetInstanceHandle()).Get(kind); }

const wchar_t kSeparator[] = L"|||";

}  // namespace

int GetHostKindCode() {
  // Cached per wrapper: a new wrapper is a new host.
  static CADWrapper* askedWrapper = nullptr;
  static int cached = 0;
  CADWrapper* cad = CadInterface::Get();
  if (cad && cad == askedWrapper && cached) return cached;
  const HostKind answer = cad ? cad->getHostKind() : HostKind::None;
  const int code = answer == HostKind::Editorless ? kHostCodeEditorless
                   : answer == HostKind::Families ? kHostCodeFamilies
                                                  : kHostCodeEditor;
  if (answer == HostKind::Editor || answer == HostKind::Editorless || answer == HostKind::Families) {
    askedWrapper = cad;
    cached = code;
  }
  return code;
}

// ---- the static entry points

CBlockNameMapper* CBlockNameMapper::getMapper(CADWrapper::enModuletype type) {
  auto& mappers = Mappers();
  auto it = mappers.find(type);
  if (it == mappers.end())
    it = mappers.emplace(type, std::unique_ptr<CBlockNameMapper>(new CBlockNameMapper(type))).first;
  return it->second.get();
}

void CBlockNameMapper::releaseAll() { Mappers().clear(); }

CString CBlockNameMapper::getInsertNameOrTecId(CADWrapper::enModuletype type, const CString& handle) {
  return getMapper(type)->resolve(handle);
}

CString CBlockNameMapper::getInsertNameOrTecId(CADWrapper::enModuletype type, const CString& handle,
                                               const CString& blockName) {
  return getMapper(type)->resolve(handle, blockName);
}

void CBlockNameMapper::addFailure(CADWrapper::enModuletype type, const CString& name) {
  getMapper(type)->m_failures.Add(name);
}

int CBlockNameMapper::getFailureCount(CADWrapper::enModuletype type) {
  return static_cast<int>(getMapper(type)->m_failures.GetSize());
}

void CBlockNameMapper::resetProject(CADWrapper::enModuletype type) {
  CBlockNameMapper* mapper = getMapper(type);
  mapper->m_projectMap.clear();
  mapper->m_rowHandles.clear();
  mapper->m_rowTecs.clear();
  mapper->m_failures.RemoveAll();
  mapper->m_projectLoaded = false;
}

void CBlockNameMapper::saveMappings(CADWrapper::enModuletype type, bool project, bool user) {
  getMapper(type)->save(project, user);
}

void CBlockNameMapper::setPlausibilityFunc(CADWrapper::enModuletype type, BlockMappingPlausibilityFunc func) {
  getMapper(type)->m_plausibility = func;
}

bool CBlockNameMapper::showMapDialog(CADWrapper::enModuletype type, bool force) {
  CBlockNameMapper* mapper = getMapper(type);
  if (!force && (GetHostKindCode() != kHostCodeFamilies || mapper->m_failures.IsEmpty())) return false;
  CADWrapper* cad = CadInterface::Get();
  INT_PTR result = IDCANCEL;
  {
    netcommon::CModuleResourceScope scope;
    CFamilyToTecMapperDlg dlg(mapper, cad ? cad->getMainWindow() : nullptr);
    result = dlg.DoModal();
  }
  if (result == IDCANCEL) return false;
  if (result == CFamilyToTecMapperDlg::kNothingToClassify) {
    if (force) {
      CTranslationModule* module = netcommon::GetTranslationModule();
      const CString text = L"Die Klassifizierung der gewählten Bauteile kann nicht geändert werden.";
      AfxMessageBox(module ? module->TranslateText(text) : text, MB_OK | MB_ICONINFORMATION);
    }
    return false;
  }
  mapper->save(true, true);
  return true;
}

CBlockNameMapper::CBlockNameMapper(CADWrapper::enModuletype type)
    : m_moduleType(type), m_tecNumVariable(L"TEC_NUM_" + GetTecNumSuffix(type)) {}

// ---- names and paths

CString CBlockNameMapper::getTecNumVariable() const { return m_tecNumVariable; }

CString CBlockNameMapper::getProjectVariable() const { return L"VEXARO_BLOCKNAMEMAP_" + GetTradeCode(m_moduleType); }

CString CBlockNameMapper::getShippedListPath() const {
  CString path;
  path.Format(GetHostKindCode() == kHostCodeFamilies ? L"%sBlockNameMapper\\FamilyNames_%s.csv"
                                                     : L"%sBlockNameMapper\\ComponentNames_%s.csv",
              Folder(CDllModule::eModuleSupport).GetString(), GetTradeCode(m_moduleType).GetString());
  return path;
}

CString CBlockNameMapper::getUserListPattern() const {
  CString path;
  path.Format(GetHostKindCode() == kHostCodeFamilies ? L"%sBlockNameMapper\\*FamilyNames_%s.csv"
                                                     : L"%sBlockNameMapper\\*ComponentNames_%s.csv",
              Folder(CDllModule::eModuleData).GetString(), GetTradeCode(m_moduleType).GetString());
  return path;
}

CString CBlockNameMapper::getWrittenUserListPath() const {
  CString path;
  path.Format(GetHostKindCode() == kHostCodeFamilies ? L"%sBlockNameMapper\\UserFamilyNames_%s.csv"
                                                     : L"%sBlockNameMapper\\UserComponentNames_%s.csv",
              Folder(CDllModule::eModuleData).GetString(), GetTradeCode(m_moduleType).GetString());
  return path;
}

// ---- reading

bool CBlockNameMapper::readEntry(const CString& entry, NameMap& target) {
  const int semicolon = entry.Find(L';');
  if (semicolon <= 0) return false;  // no ";" or an empty name
  CString value = entry.Mid(semicolon + 1);
  if (value.IsEmpty()) return false;
  value.MakeUpper();
  target[entry.Left(semicolon)] = value;
  return true;
}

int CBlockNameMapper::loadSource(const CString& source, NameMap& target) {
  int count = 0;
  if (source.Left(6) == L"VEXARO") {
    CADWrapper* cad = CadInterface::Get();
    CString text;
    if (!cad || !cad->getStringVariable(m_moduleType, source, text, 0)) return 0;
    int start = 0;
    while (start < text.GetLength()) {
      int end = text.Find(kSeparator, start);
      if (end < 0) end = text.GetLength();
      if (readEntry(text.Mid(start, end - start), target)) ++count;
      start = end + 3;
    }
    return count;
  }
  CStringArray lines;
  if (!vxStrUtil::readStringlistFromFile(source, lines, 1252, 0)) return 0;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i)
    if (readEntry(lines[i], target)) ++count;
  return count;
}

void CBlockNameMapper::loadFiles() {
  loadSource(getShippedListPath(), m_shippedMap);
  CFileFind find;
  BOOL more = find.FindFile(getUserListPattern());
  while (more) {
    more = find.FindNextFile();
    if (!find.IsDirectory()) loadSource(find.GetFilePath(), m_userMap);
  }
  m_filesLoaded = true;
}

void CBlockNameMapper::loadProjectMappings() {
  loadSource(getProjectVariable(), m_projectMap);
  m_projectLoaded = true;
}

bool CBlockNameMapper::lookupName(const CString& name, CString& value) const {
  for (const NameMap* map : {&m_projectMap, &m_userMap, &m_shippedMap}) {
    auto it = map->find(name);
    if (it == map->end()) continue;
    if (it->second.IsEmpty()) return false;
    value = it->second;
    return true;
  }
  return false;
}

// ---- resolving

CString CBlockNameMapper::resolve(const CString& handle) {
  CADWrapper* cad = CadInterface::Get();
  return cad ? resolve(handle, cad->getBlockName(handle)) : CString();
}

CString CBlockNameMapper::resolve(const CString& handle, const CString& blockName) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return CString();
  CString own;
  cad->getObjectStringVariable(m_moduleType, m_tecNumVariable, own, 4, handle);
  if (blockName.IsEmpty()) return CString();
  CString name = std::wcsncmp(blockName.GetString(), L"MAP:", 4) == 0 ? blockName.Mid(4) : blockName;

  if (!m_filesLoaded) loadFiles();
  if (!m_projectLoaded) loadProjectMappings();

  CString value = own;
  if (value.IsEmpty()) {
    if (auto it = m_projectMap.find(name); it != m_projectMap.end()) {
      value = it->second;
    } else if (lookupName(name, value)) {
      m_projectMap[name] = value;
    } else {
      value = name;
    }
  }
  CString rowKey = name;
  rowKey += L'|';
  rowKey += value;
  // The row's handles grow in place (no text made for the one added).
  const auto [row, added] = m_rowHandles.try_emplace(rowKey);
  CString& handles = row->second;
  handles += L';';
  handles += handle;
  // A known row has its value already, unless name or value holds a '|' (the key splits more ways).
  if (added || name.Find(L'|') >= 0 || value.Find(L'|') >= 0) m_rowTecs[rowKey] = value;
  return value.IsEmpty() ? name : value;
}

CString CBlockNameMapper::nameOfRow(const CString& rowKey) {
  const int bar = rowKey.Find(L'|');
  return bar < 0 ? rowKey : rowKey.Left(bar);
}

CString CBlockNameMapper::getFirstHandle(const CString& rowKey) const {
  auto it = m_rowHandles.find(rowKey);
  if (it == m_rowHandles.end()) return CString();
  CStringArray handles;
  vxStrUtil::separatedStringToArray(it->second, L';', handles);
  for (INT_PTR i = 0; i < handles.GetSize(); ++i)
    if (!handles[i].IsEmpty()) return handles[i];
  return CString();
}

bool CBlockNameMapper::applyMapping(const CString& rowKey, const CString& value, int scope) {
  CADWrapper* cad = CadInterface::Get();
  auto it = m_rowHandles.find(rowKey);
  if (cad && it != m_rowHandles.end()) {
    CStringArray handles;
    vxStrUtil::separatedStringToArray(it->second, L';', handles);
    for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
      if (handles[i].IsEmpty()) continue;
      if (scope == 0)
        cad->storeObjectStringVariable(m_moduleType, getTecNumVariable(), value, 4, handles[i]);
      else
        cad->setObjectStringVariable(m_moduleType, getTecNumVariable(), L"", 4, handles[i]);
    }
  }
  if (scope == 1 || scope == 2) m_projectMap[nameOfRow(rowKey)] = value;
  if (scope == 2) m_userMap[nameOfRow(rowKey)] = value;
  return true;
}

// ---- saving

void CBlockNameMapper::save(bool project, bool user) {
  auto differsFromShipped = [this](const CString& name, const CString& value) {
    if (value.IsEmpty()) return false;
    auto shipped = m_shippedMap.find(name);
    return shipped == m_shippedMap.end() || shipped->second != value;
  };
  if (project) {
    CString text;
    for (const auto& [name, value] : m_projectMap)
      if (differsFromShipped(name, value)) text += name + L";" + value + kSeparator;
    if (CADWrapper* cad = CadInterface::Get()) cad->storeStringVariable(m_moduleType, getProjectVariable(), text, 0);
  }
  if (user) {
    CStringArray lines;
    for (const auto& [name, value] : m_userMap)
      if (differsFromShipped(name, value)) lines.Add(name + L";" + value);
    if (lines.IsEmpty()) return;
    AfxCreateDirectories(Folder(CDllModule::eModuleData) + L"BlockNameMapper\\");  // failure ignored
    vxStrUtil::writeStringlistToFile(lines, getWrittenUserListPath(), -1);
  }
}
