// Pipe dimension tables per medium: pipe systems with their sizes, sizing to
// the next nominal size, and their storage in the material database.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include <afx/collections.h>
#include <afx/string.h>
#include <matdb/matdbtypes.h>

#include "PipeTab/PipeTabExport.h"

class CComboBox;
class CMatTable;
class vxUnitSetting;
class CWnd;

// True when every bit of `bits` is set in `value`.
PIPETAB_API bool containsBits(unsigned int value, unsigned int bits);

// Usage flags of a size and usage bits of a table.
namespace PipeTabBits {
constexpr uint32_t kDimDelete = 0x40000000;  // size or table marked for deletion
constexpr uint32_t kDimKeep = 0x3FFFFFFF;    // what is written of a size's flags
constexpr uint32_t kKanal = 0x20000;
constexpr uint32_t kKanalDefault = 0x10000;
constexpr uint32_t kKanalBoth = 0x30000;
constexpr uint32_t kOval = 0x10000000;
constexpr uint32_t kDelete = 0x40000000;
constexpr uint32_t kSchutzrohr = 0x80000000;
}  // namespace PipeTabBits

// One size of a pipe table.
struct PIPETAB_API SDim {
  SDim();
  CString name;
  int32_t DN = 0;
  double di = 0;        // inner diameter mm (duct tables: width)
  double da = 0;        // outer diameter mm (duct tables: height)
  int32_t armatur = 0;  // nominal size of fittings
  uint32_t flags = 0;
  MATHANDLE hKey = 0;
  MATHANDLE hList = 0;
  MATHANDLE hRow = 0;
  MATHANDLE hFurther = 0;
  float fFurther1 = 0;
  float fFurther2 = 0;
  SDim* next = nullptr;  // list link, not copied
  SDim(const SDim& o) { *this = o; }
  SDim& operator=(const SDim& o);
  // A new, unnamed entry: the translated name, every value 0 (the list link stays).
  void reset();
};

// Names one pipe table across catalogues; text form "a#b#c#d#e".
struct PIPETAB_API SelPipeSystem {
  CString sKatalog;
  CString sMedium;
  CString sSystem;
  CString sTabelle;
  CString sKatalogKey;
  SelPipeSystem() = default;
  explicit SelPipeSystem(const CString& text) { FromString(text); }
  CString ToString() const;
  void FromString(const CString& text);
};

// One pipe table of a catalogue's pipe system: its sizes as a linked list, its usage bits per medium,
// and the material-database nodes it was loaded from.
class PIPETAB_API DimTabClass {
 public:
  enum enRohrtyp { RT_NONE = 0, RT_1 = 1 };

  DimTabClass();
  ~DimTabClass();
  DimTabClass(const DimTabClass&) = delete;
  DimTabClass& operator=(const DimTabClass&) = delete;

  SDim* AnfangDim();
  SDim* NextDim();
  SDim* EndeDim();
  SDim* GetDimNr(short n);
  int GetAnzahl() const { return m_nAnzahl; }
  SDim* GetFirst() const { return m_pFirst; }
  void Add(SDim* dim);
  void Del(SDim* dim);
  void Sort();
  int Dimensioniere(int mode, SDim* out, int dn, int direction);
  void SetKurzbez(const CString& s) { m_sKurzbez = s; }
  int hasSchutzrohr() const;
  bool isRohrtyp(enRohrtyp kind) const;
  bool bIsSystem(const CString& s) const;
  SelPipeSystem getPipeSystem(const CString& mediumKey) const;

  // Oval and rectangular sizing (a: inner-diameter field, b: outer).
  int DimensioniereOval(SDim* out, float a, float b, float maxA, float maxB);
  int DimensioniereRechteck(SDim* out, float a, float b, float maxA, float maxB, int direction);

  DimTabClass* next = nullptr;
  CString m_sName;
  CString m_sKatalogDisplay;
  CString m_sKatalog;
  CString m_sKatalogKey;
  CString m_sSystemDisplay;
  CString m_sSystem;
  CString m_sKurzbez;
  CString m_sListKey;
  int32_t m_nFarbe = 0;
  int32_t m_nId = 0;
  MATHANDLE m_hNode = 0;
  MATHANDLE m_hListTable = 0;
  MATHANDLE m_hDataTable = 0;
  float m_fRauhigkeit = 0;
  float m_fDicke = 0;
  float m_fGewicht = 0;
  float m_fFurther = 0;
  float m_fRauhKoeff = 0;
  uint32_t m_nUsage = 0;
  uint32_t m_nRohrtyp = 0;
  CString m_sRefTab1;
  int32_t m_nRefFlag1 = 0;
  CString m_sRefTab2;
  int32_t m_nRefFlag2 = 0;

 private:
  SDim* m_pFirst = nullptr;
  SDim* m_pCursor = nullptr;
  int m_nAnzahl = 0;
};

// All pipe tables of one medium (set by SetHeizung, Set1988 ...): loaded from the maker's and the
// user catalogue, the default rigid, flexible and duct tables, and sizing through them.
class PIPETAB_API DimTabBufferClass {
 public:
  using RefTblNameCallback = std::function<CString(const CString&)>;
  using RefTblMapCallback = std::function<void(DimTabClass*, std::map<CString, CString>&)>;

  DimTabBufferClass();
  ~DimTabBufferClass();
  DimTabBufferClass(const DimTabBufferClass&) = delete;
  DimTabBufferClass& operator=(const DimTabBufferClass&) = delete;

  void SetHeizung();
  void Set1988();
  void Set1986();
  void SetLueftung();
  void SetGas();
  void SetSprinkler();
  int GetMode() const { return m_nMode; }
  const CString& GetMediumKey() const { return m_sMedium; }
  uint32_t GetStarrBit() const { return m_nStarr; }
  uint32_t GetFlexBit() const { return m_nFlex; }

  void SetKatalog(const CString& katalog) { m_sKatalog = katalog; }
  const CString& GetKatalog() const { return m_sKatalog; }
  static void SetHelpfile(const CString& file);

  bool LoadTabellen();
  bool SaveTabellen();
  void LoescheTab();
  short GetAnzahl() const { return m_nAnzahl; }
  DimTabClass* AnfangTab();
  DimTabClass* NextTab();
  DimTabClass* EndeTab();
  DimTabClass* GetTab(bool bStarr, short n);
  DimTabClass* GetTab(bool bStarr, const CString& sel);
  short GetTabNummer(const CString& sel);
  void Sub(short n);
  void Del(DimTabClass* tab);
  void Sort();
  // Appends a table (taking ownership).
  void Add(DimTabClass* tab);

  DimTabClass* GetDefaultStarr();
  DimTabClass* GetDefaultFlexibel();
  DimTabClass* GetDefaultStarrOval();
  DimTabClass* GetDefaultFlexibelOval();
  DimTabClass* GetDefaultKanal();
  void SetDefaultStarr(short n);
  void SetDefaultFlexibel(short n);
  void SetDefaultStarrOval(short n);
  void SetDefaultFlexibelOval(short n);
  void SetDefaultKanal(short n);
  void SetDefaultStarr(const CMatTable& node);
  void SetDefaultFlexibel(const CMatTable& node);

  void SetInitSelStarrDlg(const CString& s) { m_sSelStarr = s; }
  void SetInitSelFlexibelDlg(const CString& s) { m_sSelFlex = s; }
  void SetInitSelKanalDlg(const CString& s) { m_sSelKanal = s; }
  CString GetSelStarrDlg() const { return m_sSelStarr; }
  CString GetSelStarrOvalDlg() const { return m_sSelStarrOval; }
  CString GetSelFlexibelDlg() const { return m_sSelFlex; }
  CString GetSelFlexibelOvalDlg() const { return m_sSelFlexOval; }
  CString GetSelKanalDlg() const { return m_sSelKanal; }
  void SetDefaultStarrDlg(const CString& s) { m_sDefStarr = s; }
  void SetDefaultStarrOvalDlg(const CString& s) { m_sDefStarrOval = s; }
  void SetDefaultFlexibelDlg(const CString& s) { m_sDefFlex = s; }
  void SetDefaultFlexibelOvalDlg(const CString& s) { m_sDefFlexOval = s; }
  void SetDefaultKanalDlg(const CString& s) { m_sDefKanal = s; }
  CString GetDefaultStarrDlg() const { return m_sDefStarr; }
  CString GetDefaultStarrOvalDlg() const { return m_sDefStarrOval; }
  CString GetDefaultFlexibelDlg() const { return m_sDefFlex; }
  CString GetDefaultFlexibelOvalDlg() const { return m_sDefFlexOval; }
  CString GetDefaultKanalDlg() const { return m_sDefKanal; }

  int Dimensioniere(bool bStarr, short n, SDim* out, short dn, short direction);
  int DimensioniereOval(bool bStarr, short n, SDim* out, float a, float b, float maxA, float maxB);
  int DimensioniereRechteck(bool bStarr, short n, SDim* out, float a, float b, float maxA, float maxB, short direction);
  void GetDimensionenDlg(CComboBox* box, int kind);

  bool TranslateName(CString& text);
  static CString GetVersion();
  int IsModified() const { return m_bModified ? 1 : 0; }
  void SetModified(bool b = true) { m_bModified = b; }
  void SetCallbackFunc(void (*func)(int)) { m_pCallback = func; }
  void (*GetCallbackFunc() const)(int) { return m_pCallback; }
  const RefTblNameCallback& GetRefTblNameCallback() const { return m_refTblName; }
  const RefTblMapCallback& GetRefTblMapCallback() const { return m_refTblMap; }
  const CStringArray& GetRefTblNames() const { return m_refTblNames; }
  // The page the editor showed last (0 rigid, 1 flexible, 2 duct).
  int GetDialogPage() const { return m_nDialogPage; }
  void SetDialogPage(int page) { m_nDialogPage = page; }
  // Runs the pipe-table editor on this buffer with the unit settings of the
  // diameters, the roughness and the nominal sizes (each may be null); 1
  // after OK, when the chosen systems are the buffer's; 2 after Cancel.
  int PipeTabDlg(CWnd* parent, vxUnitSetting* diameter, vxUnitSetting* roughness, vxUnitSetting* nominal);
  void SetDialogMode(uint32_t bits) { m_nDialogMode = bits; }
  uint32_t GetDialogMode() const { return m_nDialogMode; }
  void ChangeDialogMode(int remove, int add);
  void setRefTblCallback(RefTblNameCallback cb);
  void setRefTblCallback(RefTblMapCallback cb);
  void setRefTblComboData(const CStringArray& names);

 private:
  void SetMode(const wchar_t* medium, int mode, uint32_t shift);
  DimTabClass* PickTab(bool bStarr, short n, DimTabClass* (DimTabBufferClass::*def)());
  DimTabClass* FirstDefault(uint32_t defaultBit, uint32_t bothBits, bool bOval);
  bool LoadKatalog(MATCATALOG cat, const CString& name, int& idCounter);
  bool SaveTab(DimTabClass* tab, MATHANDLE systeme, MATHANDLE data, MATHANDLE list, int& listCounter, bool& restart);
  DimTabClass* FindTab(bool bStarr, const SelPipeSystem& sel, bool bUseSystem, bool bKind, short* index);

  DimTabClass* m_pFirst = nullptr;
  DimTabClass* m_pCursor = nullptr;
  short m_nAnzahl = 0;
  CString m_sKatalog;
  CString m_sMedium;
  int m_nMode = 0;
  uint32_t m_nFlex = 0, m_nFlexDefault = 0, m_nFlexBoth = 0;
  uint32_t m_nStarr = 0, m_nStarrDefault = 0, m_nStarrBoth = 0;
  const uint32_t m_nKanal = PipeTabBits::kKanal;
  const uint32_t m_nKanalDefault = PipeTabBits::kKanalDefault;
  const uint32_t m_nKanalBoth = PipeTabBits::kKanalBoth;
  const uint32_t m_nOval = PipeTabBits::kOval;
  uint32_t m_nDialogMode = 0x21B;
  int m_nDialogPage = 0;
  void (*m_pCallback)(int) = nullptr;
  CString m_sSelStarr, m_sSelStarrOval, m_sSelFlex, m_sSelFlexOval, m_sSelKanal;
  CString m_sDefStarr, m_sDefStarrOval, m_sDefFlex, m_sDefFlexOval, m_sDefKanal;
  bool m_bModified = false;
  CStringArray m_refTblNames;
  RefTblNameCallback m_refTblName;
  RefTblMapCallback m_refTblMap;
};
