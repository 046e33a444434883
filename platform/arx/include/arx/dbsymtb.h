// Symbol tables and their records: blocks, layers, linetypes, text styles,
// registered applications, and the tables kept only for the file format.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "arx/acgi.h"
#include "arx/db.h"

class AcDbEntity;

// Base of the records of the symbol tables: a name and the flags (group 70).
class AcDbSymbolTableRecord : public AcDbObject {
 public:
  ARX_DECLARE_CLASS(AcDbSymbolTableRecord)
  std::wstring getName() const { return m_name; }
  Acad::ErrorStatus getName(std::wstring& name) const {
    name = m_name;
    return Acad::eOk;
  }
  Acad::ErrorStatus setName(const wchar_t* name);
  int flags() const { return m_flags; }
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 protected:
  friend bool arxiKeepName(AcDbSymbolTableRecord* rec, const std::wstring& name);
  // Their walks by name compare the names in place.
  friend struct AcDbDatabaseImpl;
  friend class AcDbSymbolTable;
  AcDbSymbolTableRecord() = default;
  // Name of the DXF subclass of the record ("AcDbLayerTableRecord").
  virtual const wchar_t* recordSubclass() const = 0;
  std::wstring m_name;
  int m_flags = 0;  // group 70
};

// Walks the records of a table as they were when the walk began.
class AcDbSymbolTableIterator {
 public:
  explicit AcDbSymbolTableIterator(AcDbObjectIdArray ids) : m_ids(std::move(ids)) {}
  void start() { m_pos = 0; }
  bool done() const { return m_pos >= m_ids.size(); }
  void step() { ++m_pos; }
  Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
  Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode, bool openErased = false) const;

 private:
  AcDbObjectIdArray m_ids;
  size_t m_pos = 0;
};

// Names are compared without regard to case; records keep their order.
class AcDbSymbolTable : public AcDbObject {
 public:
  ARX_DECLARE_CLASS(AcDbSymbolTable)
  Acad::ErrorStatus getAt(const wchar_t* name, AcDbObjectId& id, bool getErased = false) const;
  Acad::ErrorStatus getAt(const wchar_t* name, AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                          bool openErased = false) const;
  bool has(const wchar_t* name) const;
  bool has(AcDbObjectId id) const;
  // Adds a new record (joins the database, stays open for write). The
  // table must be open for write; a name in use gives eDuplicateRecordName.
  Acad::ErrorStatus add(AcDbSymbolTableRecord* rec);
  Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* rec);
  Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& it, bool atBeginning = true, bool skipDeleted = true) const;
  AcDbObjectIdArray recordIds(bool skipErased = true) const;
  // DXF table name ("LAYER").
  const std::wstring& tableName() const { return m_tableName; }
  std::wstring dxfTypeName() const override { return L"TABLE"; }
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;
  void ownedObjects(std::vector<AcDbHandle>& out) const override;
  // Whether a record of this class belongs in the table.
  virtual bool acceptsRecord(const AcDbSymbolTableRecord* rec) const = 0;

 protected:
  explicit AcDbSymbolTable(const wchar_t* tableName) : m_tableName(tableName) {}
  friend struct AcDbDatabaseImpl;
  friend struct AcDbDxfReader;
  friend struct AcDbCloner;
  std::wstring m_tableName;
  std::vector<AcDbHandle> m_records;
};

#define ARX_DECLARE_TABLE(T, REC)                                                                               \
  ARX_DECLARE_DBCLASS(T)                                                                                        \
  using AcDbSymbolTable::getAt;                                                                                 \
  Acad::ErrorStatus getAt(const wchar_t* name, REC*& rec, AcDb::OpenMode mode, bool openErased = false) const { \
    rec = nullptr;                                                                                              \
    AcDbObjectId id;                                                                                            \
    Acad::ErrorStatus es = getAt(name, id, openErased);                                                         \
    if (es != Acad::eOk) return es;                                                                             \
    return acdbOpenObject(rec, id, mode, openErased);                                                           \
  }                                                                                                             \
  bool acceptsRecord(const AcDbSymbolTableRecord* rec) const override { return REC::cast(rec) != nullptr; }

// Walks the entities of a block as they were when the walk began.
class AcDbBlockTableRecordIterator {
 public:
  explicit AcDbBlockTableRecordIterator(AcDbObjectIdArray ids) : m_ids(std::move(ids)) {}
  void start(bool atBeginning = true) { m_pos = atBeginning ? 0 : m_ids.size(); }
  bool done() const { return m_pos >= m_ids.size(); }
  void step() { ++m_pos; }
  Acad::ErrorStatus getEntityId(AcDbObjectId& id) const;
  Acad::ErrorStatus getEntity(AcDbEntity*& ent, AcDb::OpenMode mode, bool openErased = false) const;

 private:
  AcDbObjectIdArray m_ids;
  size_t m_pos = 0;
};

class AcDbBlockBegin;
class AcDbBlockEnd;

// A block: model space, paper space or a block definition, owning its
// entities in order, with origin and flags.
class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
 public:
  ARX_DECLARE_DBCLASS(AcDbBlockTableRecord)
  AcDbBlockTableRecord() = default;
  // Appends an entity (joins the database, stays open for write). The
  // record must be in a database and open for write.
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* ent);
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* ent);
  Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning = true,
                                bool skipDeleted = true) const;
  AcDbObjectIdArray entityIds(bool skipErased = true) const;
  // The handles of the record's entities, erased ones and all, without a lookup.
  const std::vector<AcDbHandle>& entityHandles() const { return m_entities; }
  // Calls f with each entity of the record, in order, as acdbOpenObject opens it for read and its
  // close closes it: an erased entity, one open for write and an object that is no entity passed
  // over. The entities are those of the record when the walk starts; f must not erase any of them.
  // One lookup per entity (entityIds, the open and the close take three).
  void forEachEntityForRead(const std::function<void(AcDbEntity*)>& f) const;
  AcGePoint3d origin() const { return m_origin; }
  Acad::ErrorStatus setOrigin(const AcGePoint3d& p);
  std::wstring comments() const { return m_comments; }
  Acad::ErrorStatus setComments(const wchar_t* s);
  bool isLayout() const;  // model or paper space
  bool isAnonymous() const { return (m_blockFlags & 1) != 0; }
  bool hasAttributeDefinitions() const;
  int blockFlags() const { return m_blockFlags; }
  Acad::ErrorStatus setBlockFlags(int f);
  AcDbHandle layoutHandle() const { return m_layout; }
  void setLayoutHandle(AcDbHandle h) { m_layout = h; }
  AcDbHandle blockBeginHandle() const { return m_begin; }
  AcDbHandle blockEndHandle() const { return m_end; }

  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;
  void ownedObjects(std::vector<AcDbHandle>& out) const override;

 protected:
  const wchar_t* recordSubclass() const override { return L"AcDbBlockTableRecord"; }
  void subAddedToDatabase() override;

 private:
  friend struct AcDbDatabaseImpl;
  friend struct AcDbDxfReader;
  friend struct AcDbCloner;
  std::vector<AcDbHandle> m_entities;
  AcGePoint3d m_origin;
  std::wstring m_comments;
  int m_blockFlags = 0;  // group 70 of the BLOCK entity
  AcDbHandle m_layout, m_begin, m_end;
};

class AcDbBlockTable : public AcDbSymbolTable {
 public:
  ARX_DECLARE_TABLE(AcDbBlockTable, AcDbBlockTableRecord)
  AcDbBlockTable() : AcDbSymbolTable(L"BLOCK_RECORD") {}
};

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
 public:
  ARX_DECLARE_DBCLASS(AcDbLayerTableRecord)
  AcDbLayerTableRecord() = default;
  AcCmColor color() const { return m_color; }
  Acad::ErrorStatus setColor(const AcCmColor& c);
  bool isFrozen() const { return (m_flags & 1) != 0; }
  Acad::ErrorStatus setIsFrozen(bool v);
  bool isOff() const { return m_off; }
  Acad::ErrorStatus setIsOff(bool v);
  bool isLocked() const { return (m_flags & 4) != 0; }
  Acad::ErrorStatus setIsLocked(bool v);
  // Hidden layers are a state of this database only (not written to DXF).
  bool isHidden() const { return m_hidden; }
  Acad::ErrorStatus setIsHidden(bool v);
  bool isPlottable() const { return m_plot; }
  Acad::ErrorStatus setIsPlottable(bool v);
  AcDbObjectId linetypeObjectId() const;
  Acad::ErrorStatus setLinetypeObjectId(AcDbObjectId id);
  AcDb::LineWeight lineWeight() const { return m_lineweight; }
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight lw);
  // True colour (DXF 420) over the colour index.
  AcCmEntityColor entityColor() const;
  Acad::ErrorStatus setEntityColor(const AcCmEntityColor& c);
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 protected:
  const wchar_t* recordSubclass() const override { return L"AcDbLayerTableRecord"; }
  void subAddedToDatabase() override;

 private:
  friend struct AcDbDatabaseImpl;
  AcCmColor m_color{7};
  bool m_off = false, m_hidden = false, m_plot = true;
  AcDbHandle m_linetype;
  std::wstring m_pendingLinetype;
  AcDb::LineWeight m_lineweight = AcDb::kLnWtByLwDefault;
  std::int32_t m_trueColor = -1;  // 0xRRGGBB, -1 none
  AcDbHandle m_plotStyle;         // as read (390)
};

class AcDbLayerTable : public AcDbSymbolTable {
 public:
  ARX_DECLARE_TABLE(AcDbLayerTable, AcDbLayerTableRecord)
  AcDbLayerTable() : AcDbSymbolTable(L"LAYER") {}
};

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
 public:
  ARX_DECLARE_DBCLASS(AcDbLinetypeTableRecord)
  AcDbLinetypeTableRecord() = default;
  std::wstring comments() const { return m_comments; }
  Acad::ErrorStatus setComments(const wchar_t* s);
  int numDashes() const { return static_cast<int>(m_dashes.size()); }
  double dashLengthAt(int index) const;
  Acad::ErrorStatus setDashes(const std::vector<double>& dashes);
  double patternLength() const;
  // Text elements of dashes: the text (empty: none), its style, scale,
  // offset (x, y; z unused) and rotation.
  std::wstring textAt(int index) const;
  AcDbObjectId shapeStyleAt(int index) const;
  double shapeScaleAt(int index) const;
  AcGeVector3d shapeOffsetAt(int index) const;
  double shapeRotationAt(int index) const;
  Acad::ErrorStatus setTextAt(int index, const wchar_t* text, AcDbObjectId style, double scale, double offsetX,
                              double offsetY, double rotation = 0.0);
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 protected:
  const wchar_t* recordSubclass() const override { return L"AcDbLinetypeTableRecord"; }

 private:
  struct Element {
    int type = 0;  // 2 text, 4 shape
    int shape = 0;
    AcDbHandle style;
    double scale = 1.0, rotation = 0.0, dx = 0.0, dy = 0.0;
    std::wstring text;
  };
  const Element* elementAt(int index) const;
  std::wstring m_comments;
  std::vector<double> m_dashes;
  std::vector<Element> m_elements;  // one per dash
};

class AcDbLinetypeTable : public AcDbSymbolTable {
 public:
  ARX_DECLARE_TABLE(AcDbLinetypeTable, AcDbLinetypeTableRecord)
  AcDbLinetypeTable() : AcDbSymbolTable(L"LTYPE") {}
};

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
 public:
  ARX_DECLARE_DBCLASS(AcDbTextStyleTableRecord)
  AcDbTextStyleTableRecord() = default;
  std::wstring fileName() const { return m_font; }
  Acad::ErrorStatus setFileName(const wchar_t* s);
  double textSize() const { return m_size; }
  Acad::ErrorStatus setTextSize(double h);
  double xScale() const { return m_xscale; }
  Acad::ErrorStatus setXScale(double s);
  double obliquingAngle() const { return m_oblique; }
  std::wstring bigFontFileName() const { return m_bigFont; }
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 protected:
  const wchar_t* recordSubclass() const override { return L"AcDbTextStyleTableRecord"; }

 private:
  std::wstring m_font = L"txt", m_bigFont;
  double m_size = 0.0, m_xscale = 1.0, m_oblique = 0.0, m_lastHeight = 2.5;
  int m_genFlags = 0;
};

class AcDbTextStyleTable : public AcDbSymbolTable {
 public:
  ARX_DECLARE_TABLE(AcDbTextStyleTable, AcDbTextStyleTableRecord)
  AcDbTextStyleTable() : AcDbSymbolTable(L"STYLE") {}
};

class AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
 public:
  ARX_DECLARE_DBCLASS(AcDbRegAppTableRecord)
  AcDbRegAppTableRecord() = default;

 protected:
  const wchar_t* recordSubclass() const override { return L"AcDbRegAppTableRecord"; }
};

class AcDbRegAppTable : public AcDbSymbolTable {
 public:
  ARX_DECLARE_TABLE(AcDbRegAppTable, AcDbRegAppTableRecord)
  AcDbRegAppTable() : AcDbSymbolTable(L"APPID") {}
};

// Records of the tables that only the file format needs here (viewports,
// views, user coordinate systems, dimension styles): their groups after the
// name are kept as read and written back unchanged.
class AcDbGenericTableRecord : public AcDbSymbolTableRecord {
 public:
  ARX_DECLARE_DBCLASS(AcDbGenericTableRecord)
  AcDbGenericTableRecord() = default;
  AcDbGenericTableRecord(const wchar_t* tableName, const wchar_t* subclass)
      : m_tableName(tableName), m_subclass(subclass) {}
  std::wstring dxfTypeName() const override { return m_tableName; }
  int dxfHandleCode() const override { return m_tableName == L"DIMSTYLE" ? 105 : 5; }
  std::vector<AcDbDxfGroup>& groups() { return m_groups; }
  const std::wstring& tableName() const { return m_tableName; }
  void setTableName(const std::wstring& t) { m_tableName = t; }
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 protected:
  const wchar_t* recordSubclass() const override { return m_subclass.c_str(); }

 private:
  std::wstring m_tableName, m_subclass;
  std::vector<AcDbDxfGroup> m_groups;
};

class AcDbGenericTable : public AcDbSymbolTable {
 public:
  ARX_DECLARE_DBCLASS(AcDbGenericTable)
  AcDbGenericTable() : AcDbSymbolTable(L"") {}
  explicit AcDbGenericTable(const wchar_t* tableName) : AcDbSymbolTable(tableName) {}
  void setTableName(const std::wstring& t) { m_tableName = t; }
  bool acceptsRecord(const AcDbSymbolTableRecord* rec) const override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
};

// Begin and end of a block's entities in DXF (BLOCK, ENDBLK).
class AcDbBlockBegin : public AcDbEntity {
 public:
  ARX_DECLARE_DBCLASS(AcDbBlockBegin)
  AcDbBlockBegin() = default;
};
class AcDbBlockEnd : public AcDbEntity {
 public:
  ARX_DECLARE_DBCLASS(AcDbBlockEnd)
  AcDbBlockEnd() = default;
};
