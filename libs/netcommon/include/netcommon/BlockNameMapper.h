// Mapping of block and family names to technical-data records or insertion
// names, per module type. Sources, in the order they are asked: the value
// stored at the drawing object ("TEC_NUM_<suffix>"), the project's map in
// the drawing variable "VEXARO_BLOCKNAMEMAP_<trade>", the user's lists and
// the shipped list ("ComponentNames_<trade>.csv", in the Revit host
// "FamilyNames_<trade>.csv").
#pragma once

#include <map>

#include "afx/string.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/NetcommonExport.h"

class CWnd;

// What the plausibility callback is given: type and subtype of the chosen
// record and the handle of the first object of the row.
struct plausibilityFuncParams {
  CString typ;
  CString stp;
  CString handle;
};

// What the callback fills; both values are -1 on entry.
struct plausibilityFuncParamsOut {
  int expectedConnections = -1;  // used when above 0
  int reserved = -1;
};

// Non-zero when the object can be classified so, 0 when not.
typedef int (*BlockMappingPlausibilityFunc)(const plausibilityFuncParams& in, plausibilityFuncParamsOut& out);

// netcommon's own code for the host (not HostKind's numbers): an editor host (also without a CAD
// wrapper), the building-model host with its families, the drawing-database host without editor.
enum : int { kHostCodeEditor = 1, kHostCodeFamilies = 2, kHostCodeEditorless = 3 };
// The code of the current CAD wrapper's host.
NETCOMMON_API int GetHostKindCode();

class NETCOMMON_API CBlockNameMapper {
 public:
  typedef std::map<CString, CString> NameMap;

  // ---- for the network modules
  static CString getInsertNameOrTecId(CADWrapper::enModuletype type, const CString& handle);
  // The same where the caller has the wrapper's getBlockName(handle) already.
  static CString getInsertNameOrTecId(CADWrapper::enModuletype type, const CString& handle, const CString& blockName);
  static void addFailure(CADWrapper::enModuletype type, const CString& name);
  static int getFailureCount(CADWrapper::enModuletype type);
  static void resetProject(CADWrapper::enModuletype type);
  static void saveMappings(CADWrapper::enModuletype type, bool project, bool user);
  static void setPlausibilityFunc(CADWrapper::enModuletype type, BlockMappingPlausibilityFunc func);
  static bool showMapDialog(CADWrapper::enModuletype type, bool force);

  // The mapper of a module type, created on first use.
  static CBlockNameMapper* getMapper(CADWrapper::enModuletype type);
  // Frees every mapper (library unload); the next use starts afresh.
  static void releaseAll();

  // ---- used by the mapping dialog
  CString resolve(const CString& handle);
  // The same with the wrapper's getBlockName(handle) given.
  CString resolve(const CString& handle, const CString& blockName);
  // Applies a value to the objects of a row (scope 0), the project (1) or
  // the project and the user list (2).
  bool applyMapping(const CString& rowKey, const CString& value, int scope);
  // First non-empty handle of a row; empty when none.
  CString getFirstHandle(const CString& rowKey) const;
  void save(bool project, bool user);

  void loadFiles();
  void loadProjectMappings();
  // Reads the entries of a drawing variable ("VEXARO...") or of a list file
  // into the map; returns the number of entries read.
  int loadSource(const CString& source, NameMap& target);

  CADWrapper::enModuletype getModuleType() const { return m_moduleType; }
  BlockMappingPlausibilityFunc getPlausibilityFunc() const { return m_plausibility; }
  const NameMap& getShippedMap() const { return m_shippedMap; }
  const NameMap& getUserMap() const { return m_userMap; }
  const NameMap& getProjectMap() const { return m_projectMap; }
  const NameMap& getRowHandles() const { return m_rowHandles; }
  const NameMap& getRowTecs() const { return m_rowTecs; }

  // Names and paths by the module type and the host kind.
  CString getTecNumVariable() const;
  CString getProjectVariable() const;
  CString getShippedListPath() const;
  CString getUserListPattern() const;
  CString getWrittenUserListPath() const;

 private:
  explicit CBlockNameMapper(CADWrapper::enModuletype type);
  CBlockNameMapper(const CBlockNameMapper&) = delete;
  CBlockNameMapper& operator=(const CBlockNameMapper&) = delete;

  // The first map holding the name decides; its value when not empty.
  bool lookupName(const CString& name, CString& value) const;
  bool readEntry(const CString& entry, NameMap& target);
  static CString nameOfRow(const CString& rowKey);

  BlockMappingPlausibilityFunc m_plausibility = nullptr;
  CADWrapper::enModuletype m_moduleType;
  CString m_tecNumVariable;  // getTecNumVariable(), asked for every object
  bool m_filesLoaded = false;
  NameMap m_shippedMap;
  NameMap m_userMap;
  CStringArray m_failures;
  bool m_projectLoaded = false;
  NameMap m_projectMap;
  NameMap m_rowHandles;
  NameMap m_rowTecs;
};
