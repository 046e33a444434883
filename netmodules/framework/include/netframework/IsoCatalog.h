// The insulation catalogue: manufacturers, product groups, products,
// insulation series and dimensions below one root, its lookups (trade
// filter, defaults, remembered keys) and the insulation choice of a pipe.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <afx/string.h>

class CWnd;
class IsoBaseObject;
class IsoManager2K;
class vxUnitSetting;

// The choice of an insulation series by the keys of its four nodes, with an
// own thickness and conductivity for entries that ignore the series.
class IsoSelection {
 public:
  IsoSelection() { reset(); }
  IsoSelection(const IsoSelection& other) { *this = other; }
  // Copies texts, flag, thickness and conductivity; keeps the extra value.
  IsoSelection& operator=(const IsoSelection& other);
  bool operator==(const IsoSelection& other) const;

  void reset();
  // "Manufacturer: product (series)" with translated names; empty when a key
  // is missing, "unbekannt" when a node is not found.
  CString getDisplayText(const IsoManager2K* root) const;
  // The four keys with ':' between them, and back (false for an empty text).
  CString toKeyText() const;
  bool fromKeyText(const CString& text);
  // Resets, then reads the six texts, the flag, the thickness and the
  // conductivity from one separated text; missing trailing values keep their
  // reset values. False (choice reset) for a text that does not split.
  bool fromString(const CString& text, wchar_t separator);
  // The form fromString reads: the six texts, the flag, the thickness and the conductivity
  // (the extra value is not written).
  CString& toText(CString& text, wchar_t separator) const;
  // The short form: first text, second text, product, one skipped value and
  // the thickness.
  bool fromShortString(const CString& text, wchar_t separator);

  CString m_text1;  // not part of the entry text
  CString m_text2;
  CString m_hersteller;  // manufacturer key
  CString m_gruppe;      // product-group key
  CString m_produkt;     // product key
  CString m_reihe;       // series key
  int m_ignoreSeries = 0;
  int m_thickness = 0;     // own thickness, mm
  double m_lambda = 0.04;  // own conductivity, W/(m K)
  int m_extra = 0;
};

// A node of the catalogue; owns its children.
class IsoBaseObject {
 public:
  IsoBaseObject() = default;
  IsoBaseObject(const IsoBaseObject&) = delete;
  IsoBaseObject& operator=(const IsoBaseObject&) = delete;
  virtual ~IsoBaseObject();
  // Empties the node and deletes its children.
  virtual void clear();
  // Appends a node of the next level (null below a series).
  virtual IsoBaseObject* addChild() { return nullptr; }
  virtual IsoBaseObject* getChild(int index) const;
  virtual void removeChild(int index);
  // Stable sort by order.
  virtual void sortChildren();

  int getChildCount() const { return static_cast<int>(m_children.size()); }
  int indexOf(const IsoBaseObject* child) const;

  // ---- plain lookups
  int findChildIndex(const CString& key) const;
  IsoBaseObject* getDefaultChild() const;
  IsoBaseObject* findChild(const CString& key, bool fallback) const;
  IsoBaseObject* findChildOrDefault(const CString& key) const;
  IsoBaseObject* findChildByKeyOrName(const CString& key, const CString& part) const;
  IsoBaseObject* findGrandchild(const CString& key, const CString& part) const;
  CString getDataText() const;

  // ---- lookups over the children that serve the root's trade (products)
  int countTradeChildren() const;
  IsoBaseObject* getNthTradeChild(int n) const;
  IsoBaseObject* getDefaultTradeChild() const;
  IsoBaseObject* findChildByKey(const CString& key) const;
  int findRememberedChildPosition() const;

  // ---- lookups that skip groups without a product of the trade
  IsoBaseObject* findChildOrFilledDefault(const CString& key, bool fallback) const;

  // ---- series
  // The first active dimension whose Da_max reaches the outer diameter.
  IsoBaseObject* findChildForValue(double diameter) const;
  // The tender pre-text of a series (own key, else product's, else group's).
  CString getVortext() const;

  // ---- the selection path (on the root)
  IsoBaseObject* findBySelection(const IsoSelection* choice) const;

  // The trade bit of the root's trade code (1 without a root).
  int tradeBit() const;
  const IsoBaseObject* root() const;

  IsoBaseObject* m_parent = nullptr;
  int m_order = 0;
  CString m_key;
  CString m_name;
  CString m_defaultKey;

 protected:
  template <class T>
  T* appendChild() {
    T* child = new T;
    child->m_parent = this;
    m_children.push_back(child);
    return child;
  }
  bool isTradeChild(const IsoBaseObject* child) const;
  std::vector<IsoBaseObject*> m_children;
};

class IsoDim : public IsoBaseObject {
 public:
  void clear() override;
  CString getKindText() const;
  bool isSoldByArea() const { return m_kind == 1; }
  // The bill quantity for a pipe of the length and outer diameter (both m):
  // the length, or for a dimension sold by area the insulation's outer
  // surface (thickness + diameter) * pi * length; divided by the factor. A factor of 0 gives 0
  // and a warning in the current network's reports.
  double quantityForLength(double length, double outerDiameter) const;
  // "m²" for a dimension sold by area, else "m" (translated units).
  CString unitText() const;

  int m_active = 1;
  double m_lambda = 0.0;     // W/(m K)
  int m_daMax = 0;           // mm
  double m_thickness = 0.0;  // mm
  int m_kind = 0;            // 0 tube, 1 plate
  double m_factor = 1.0;
  CString m_articleNumber;
};

class IsoDimReihe : public IsoBaseObject {
 public:
  IsoBaseObject* addChild() override { return appendChild<IsoDim>(); }
  void sortChildren() override;
  IsoDim* getDim(int index) const { return static_cast<IsoDim*>(getChild(index)); }
  // Sets the active flags from (outer diameter, flag) pairs matched by
  // outer diameter.
  void applyActiveList(const std::vector<std::pair<int, int>>& pairs);

  CString m_vortextKey;
};

class IsoProdukt : public IsoBaseObject {
 public:
  IsoBaseObject* addChild() override { return appendChild<IsoDimReihe>(); }
  bool isForTrade(int bit) const { return (m_tradeMask & bit) == bit; }
  int findRememberedSeriesIndex() const { return findChildIndex(m_rememberedSeries); }

  int m_tradeMask = -1;
  int m_color = 0;
  CString m_picture;
  CString m_link;
  CString m_vortextKey;
  CString m_rememberedSeries;
};

class IsoProduktGruppe : public IsoBaseObject {
 public:
  IsoBaseObject* addChild() override { return appendChild<IsoProdukt>(); }

  CString m_vortextKey;
  CString m_rememberedProduct;
};

class IsoHersteller : public IsoBaseObject {
 public:
  IsoBaseObject* addChild() override { return appendChild<IsoProduktGruppe>(); }
};

// The root: the manufacturers of the catalogue files and the user file, the
// trade it serves and its two change flags.
class IsoManager2K : public IsoBaseObject {
 public:
  IsoManager2K() { m_defaultKey = L"NESY"; }
  IsoBaseObject* addChild() override { return appendChild<IsoHersteller>(); }

  void setTradeCode(int code) { m_tradeCode = code; }
  int getTradeCode() const { return m_tradeCode; }
  void setTradeHeating() { m_tradeCode = 1; }
  void setTradeCooling() { m_tradeCode = 2; }
  // Takes the older user insulation list of the name ("USER" catalogue,
  // "DaemmListe") over as a new product of the user product group; null
  // (catalogue unchanged) when anything is missing or no dimension results.
  IsoBaseObject* takeOverOldUserList(const CString& name);
  // Module number of the drawing variables of the store.
  int getModuleNumber() const;

  // Clears the tree and reads catalogues, store, user entries and the older
  // user insulations.
  void reload();
  // Writes the user file and the store when modified; false when the user
  // file could not be written (both flags stay set).
  bool save();
  // Runs the catalogue editor on this catalogue with the choice (may be
  // null) and the unit settings of the outer-diameter bound, the thickness
  // and the conductivity (each may be null). OK copies the choice back and
  // saves; any other end reloads, dropping the changes. The dialog result.
  int editInDialog(CWnd* parent, IsoSelection* choice, vxUnitSetting* diameter, vxUnitSetting* thickness,
                   vxUnitSetting* lambda);

  void loadSystemCatalogues();
  void loadStore();
  void saveStore();
  void clearStore();
  // Writes the user manufacturer into the user file, all in one change set;
  // false (change set dropped, message shown) on any failure.
  bool writeUserMmd(IsoBaseObject* user);
  void ensureUserHersteller();
  void importOldUserData();

  bool m_modified = false;
  bool m_userDataChanged = false;

 private:
  void readCatalogueTree(IsoBaseObject* hersteller, unsigned root);
  int m_tradeCode = 0;
};

// Owned insulation choices in list order.
using IsoSelectionList = std::vector<std::unique_ptr<IsoSelection>>;

// The first row of the material-database table whose text is the text; 0
// for none or an empty table.
unsigned FindMatRowByText(unsigned table, const CString& text);

// Trade bit of a trade code.
int GetIsoTradeBit(int tradeCode);
// "Schlauch", "Platte" or "unbekannt", translated.
CString GetIsoKindText(int kind);

// Keys of new user nodes, counting n from 1 until the key is free.
CString MakeUserGroupKey(const IsoBaseObject* hersteller);
CString MakeUserProductKey(const IsoBaseObject* gruppe);
CString MakeUserSeriesKey(const IsoBaseObject* produkt);

// The module's one catalogue: created, given the trade code and loaded by
// the module at its start; null before.
IsoManager2K* GetIsoManager();
IsoManager2K& SetUpIsoManager(int tradeCode);
void ReleaseIsoManager();

// ---- the take-over of older user insulations
namespace oldIsoPre19 {
struct DaemmListenEintrag {
  CString key;
  float lambda = 0.0f;
  int value2 = 0;
  int flags = 0;  // trade flag word
  int value4 = 0;
};
struct DaemmMaterialEintrag {
  CString rowName;
  CString listKey;
  int number = 0;
};
}  // namespace oldIsoPre19

IsoBaseObject* GetUserProduktGruppe(IsoBaseObject* hersteller);
CString MapOldDaemmListName(const CString& text);
bool IsOldSystemListKey(const CString& key);
// Trade mask of an older flag word.
int ConvertOldDaemmFlags(int flags);
// The three EnEV series of a taken-over product, from the rows of
// "DaemmDaten" (table handle) of the current material file.
void CreateEnEVSeries(IsoProdukt* produkt, const std::vector<oldIsoPre19::DaemmMaterialEintrag>& entries,
                      const oldIsoPre19::DaemmListenEintrag& list, unsigned daemmDaten);

// Empties a list of insulation choices (deleting them).
void ClearInsulationList(IsoSelectionList& list);
// Appends the insulation choices the drawing keeps for the network-kind word ("Heizung",
// "Kaelte" ...) in the module's variables "Daemmungen2018_<word>_<n>", n from 0 up to the first
// missing or empty one; a choice whose display name the list already holds, or that cannot be
// read, is left out. The number appended.
int AddDrawingInsulationEntries(IsoSelectionList& list, const CString& word);
