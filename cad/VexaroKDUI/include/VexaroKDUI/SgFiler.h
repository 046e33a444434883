// The riser-scheme document: settings, usage units and edition of one
// network's scheme, with its storeys and risers kept by a host (an extension
// module's project, CSgFilerOr). The document adds the scheme's rules: default
// names, numbering, copy and mirror of sides, symbol search, the upgrade of
// old files, and the ".scheme" file with the exchange of scheme parts
// (SgFilerIO).
#pragma once

#include <vector>

#include "VexaroKDUI/KdUiExport.h"
#include "VexaroKDUI/SgTypes.h"
#include "afx/string.h"

class CNode;
class CProNodeBase;
class CSgDrawing;

// Where the storeys and risers of a scheme live (slot order kept).
class KDUI_API CSgFilerOr {
 public:
  virtual ~CSgFilerOr() = default;
  virtual SG::tStorey& GetStorey(int index) = 0;
  virtual SG::tStrangData& GetStrangData(int index) = 0;
  virtual int GetStoreyCount() = 0;
  virtual int GetStrangCount() = 0;
  virtual void SetModified(int modified) = 0;
  virtual void InsertStorey(int index) = 0;
  virtual void RemoveStorey(int index) = 0;
  virtual void InsertStrang(int index) = 0;
  virtual void RemoveStrang(int index) = 0;
  // Moves the project element linked to a symbol; 0 when it failed.
  virtual int MoveSymbolElement(const SG::tSymbolPos& from, const SG::tSymbolPos& to) = 0;
  virtual void SetStoreyName(int index, const CString& name) = 0;
  virtual void SetStrangName(int index, const CString& name) = 0;
};

// Storeys and risers kept in memory, for schemes read outside any project.
class KDUI_API CSgMemoryRecords : public CSgFilerOr {
 public:
  CArray<SG::tStorey> storeys;
  CArray<SG::tStrangData> risers;
  SG::tStorey& GetStorey(int index) override { return storeys[index]; }
  SG::tStrangData& GetStrangData(int index) override { return risers[index]; }
  int GetStoreyCount() override { return int(storeys.GetSize()); }
  int GetStrangCount() override { return int(risers.GetSize()); }
  void SetModified(int) override {}
  void InsertStorey(int index) override { storeys.InsertAt(index, SG::tStorey()); }
  void RemoveStorey(int index) override { storeys.RemoveAt(index); }
  void InsertStrang(int index) override { risers.InsertAt(index, SG::tStrangData()); }
  void RemoveStrang(int index) override { risers.RemoveAt(index); }
  int MoveSymbolElement(const SG::tSymbolPos&, const SG::tSymbolPos&) override { return 1; }
  void SetStoreyName(int, const CString&) override {}
  void SetStrangName(int, const CString&) override {}
};

class KDUI_API CSgFiler {
 public:
  CSgFiler();
  ~CSgFiler();
  CSgFiler(const CSgFiler&) = delete;
  CSgFiler& operator=(const CSgFiler&) = delete;

  // --- life cycle
  void Reset();
  void New(SG::ENetType net);
  CSgFiler& Copy(const CSgFiler& other);
  void SetNetType(SG::ENetType net);
  void SetOrImplPtr(CSgFilerOr* host) { m_host = host; }
  CSgFilerOr* GetOrImplPtr() const { return m_host; }
  void ReadVersion(const CString& text);
  bool Is(SG::ENetType net) const { return NetType == net; }
  SG::ENetType GetNetType() const { return NetType; }
  int IsModified() const { return Modified; }
  void SetModified(int modified);
  bool IsTessaplanSmart() const;
  // The drawing object of the drawing engine, made on first use for the net
  // type (and made again when the net type changed); null for no net type.
  CSgDrawing* GetDrawing();
  // Takes a drawing object of the scheme's net type in place of the one
  // GetDrawing makes (the engine's tests draw heating schemes with the plain
  // drawing); the scheme owns it.
  void SetDrawing(CSgDrawing* drawing);

  // --- storeys and risers (through the host)
  int GetStoreyCount() const;
  int GetStrangCount() const;
  const SG::tStorey& GetStorey(int index) const;
  const SG::tStrangData& GetStrangData(int index) const;
  // For writing: an index equal to the count appends.
  SG::tStorey& GetStorey(int index);
  SG::tStrangData& GetStrangData(int index);
  bool IsValidStorey(int index) const { return index >= 0 && index < GetStoreyCount(); }
  bool IsValidStrang(int index) const { return index >= 0 && index < GetStrangCount(); }
  bool InsertStorey(int index);
  bool RemoveStorey(int index);
  CString GetDefaultStoreyName(int index) const;
  CString GetDefaultStoreyKey(int index) const;
  void InitStrang(int index);
  CString GetDefaultStrangName(int index) const;
  bool InsertStrang(int index);
  bool RemoveStrang(int index);
  bool SwapStrangs(int a, int b);
  bool CopyStrang(int src, int dst);
  bool CopyStoreyStrang(int srcStorey, int dstStorey, int strang);
  bool CopySide(const SG::tSidePos& from, const SG::tSidePos& to);
  bool MirrorSide(int storey, int strang, int side);
  bool ClearSide(int storey, int strang, int side);
  bool ClearStrangEntry(int storey, int strang);

  // --- symbols
  SG::tSymbol& GetSymbol(const SG::tSymbolPos& pos);
  const SG::tSymbol& GetSymbol(const SG::tSymbolPos& pos) const;
  SG::tSymbol* GetSymbolPtr(const SG::tSymbolPos& pos);
  int FindSymbolOfType(int type, SG::tSymbolPos& pos) const;
  SG::tSymbol* GetSymbolOfType(int type);
  const SG::tSymbol* GetSymbolOfType(int type) const;
  int IsEmpty() const;

  // --- usage units
  int FindUsageUnitIndex(int id) const;
  int AddUsageUnit(const CString& name);
  void DeleteUsageUnit(int id);

  // --- drawing support
  void ClearDrawingState();
  void BuildDrawingLinks(std::vector<SG::tSymbol*>& symbols);
  CString LabelBlockFile() const;
  void UpdateScheme();

  // --- net-type names
  const wchar_t* GetNetFolderName() const;
  const wchar_t* GetNetLetter() const;
  CString GetGeneratorName() const;
  CString GetDefaultStrangLabel() const;
  BOOL IsConsumerSymbol(const SG::tSymbol& symbol) const;

  // --- files (SgFilerFile.cpp)
  bool WriteToFile(const wchar_t* path) const;
  bool WriteToString(CString& text, bool unicode = false) const;
  int ReadFromFile(const wchar_t* path, SG::ENetType expected);
  int ReadFromString(const wchar_t* text, SG::ENetType expected);
  int ReadFromTree(CNode* root, SG::ENetType expected);

  // A heating scheme from a heating project's data tree ("*.pro;*.vtm",
  // version 8 or later): 1 when imported, 0 with the reason in
  // SgFilerLastError (the scheme then unchanged). SgHeatingImport.cpp.
  int ImportHeatingProject(CNode* root);
  int ImportHeatingProjectFile(const wchar_t* path);

  // The scheme as a data tree; the full form holds the values the
  // extension modules keep themselves (names, heights, temperatures).
  CNode* BuildTree(bool full) const;

  const int FormatVersion = 3;
  int VersionRead = 3;
  SG::ENetType NetType = SG::NetNone;
  CArray<SG::tUsageUnit> UsageUnits;
  int Modified = 0;
  int Counter = 0;
  SG::tSchemeSettings Settings;
  CString EditionName;

 private:
  friend struct SgFilerReader;
  bool HasHost(const char* what) const;
  void CopyStrangEntry(int srcStorey, int srcStrang, int dstStorey, int dstStrang,
                       std::vector<std::pair<int, int>>& unitMap);
  bool CopySide(const SG::tSidePos& from, const SG::tSidePos& to, std::vector<std::pair<int, int>>& unitMap);
  int ReadTree(CNode* root, SG::ENetType expected, bool full);
  bool m_fullRead = false;  // set while ReadFromFile reads a whole file

  CSgDrawing* m_drawing = nullptr;
  SG::ENetType m_drawingNet = SG::NetNone;
  CSgFilerOr* m_host = nullptr;
};

// Reason of the last failed read ("" after a successful one).
KDUI_API CString& SgFilerLastError();
// Whether the last fault is a number of the scheme refused (no finite number,
// outside its range, storey levels out of order).
KDUI_API bool& SgFilerLastErrorIsNumber();

// Scheme parts as project nodes of the extension modules. The Add functions
// leave out the values the modules keep in their own elements.
namespace SgFilerIO {
KDUI_API CProNodeBase* AddStoreyNode(CProNodeBase* parent, const SG::tStorey& storey);
KDUI_API CProNodeBase* AddStrangDataNode(CProNodeBase* parent, const SG::tStrangData& data, SG::ENetType net);
KDUI_API CProNodeBase* AddSettingsNode(CProNodeBase* parent, const SG::tSchemeSettings& settings, SG::ENetType net);
KDUI_API CProNodeBase* AddUsageUnits(CProNodeBase* parent, const CSgFiler& filer);
// Each reads a part; false, with the reason in SgFilerLastError, for a part
// that cannot be read (the record may then be read in part).
KDUI_API bool ReadStoreyNode(CProNodeBase* node, SG::tStorey& storey);
KDUI_API bool ReadStrangDataNode(CProNodeBase* node, SG::tStrangData& data, SG::ENetType net);
KDUI_API bool ReadSettingsNode(CProNodeBase* node, SG::tSchemeSettings& settings, SG::ENetType net);
KDUI_API bool ReadUsageUnits(CProNodeBase* node, CSgFiler& filer);
KDUI_API CProNodeBase* ConvertToProNode(CNode* node);
KDUI_API CNode* ConvertToTreeItems(CProNodeBase* node);
}  // namespace SgFilerIO

// Names by net type ("_S", "_H", "_G", "_A"; "" for others) and the
// drawing-variable keys made from them.
KDUI_API const wchar_t* GetNetSuffix(SG::ENetType net);
KDUI_API CString GetSchemeDefinitionKey(SG::ENetType net);
KDUI_API CString GetSchemeExtentsKey(SG::ENetType net);
