// The drawing database: handles and object ids, objects with their open
// state, extended data and extension dictionaries, the database with its
// tables, named-object dictionary and drawing variables.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arx/ge.h"
#include "arx/resbuf.h"
#include "arx/rx.h"

namespace Acad {
enum ErrorStatus {
  eOk = 0,
  eNotImplementedYet = 1,
  eNotApplicable,
  eInvalidInput,
  eAmbiguousInput,
  eNullObjectId,
  eNullHandle,
  eUnknownHandle,
  eNullObjectPointer,
  eInvalidIndex,
  eKeyNotFound,
  eDuplicateKey,
  eDuplicateRecordName,
  eWasErased,
  eWasOpenForRead,
  eWasOpenForWrite,
  eNotOpenForWrite,
  eNotThatKindOfClass,
  eNotInDatabase,
  eAlreadyInDb,
  eWrongDatabase,
  eNoDatabase,
  eHandleInUse,
  eRegappIdNotFound,
  eInvalidDxfCode,
  eBadDxfSequence,
  eDwgNeedsRecovery,
  eFileAccessErr,
  eFilerError,
  eNoActiveTransactions,
  eInvalidExtents,
  eDegenerateGeometry,
  eOutOfRange,
  eInvalidOwnerObject,
  eSelfReference,
  eNotAllowedForThisProxy,
};
const wchar_t* errorStatusText(ErrorStatus es);
}  // namespace Acad

namespace AcDb {
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };
enum LineWeight : int {
  kLnWt000 = 0,
  kLnWt005 = 5,
  kLnWt009 = 9,
  kLnWt013 = 13,
  kLnWt015 = 15,
  kLnWt018 = 18,
  kLnWt020 = 20,
  kLnWt025 = 25,
  kLnWt030 = 30,
  kLnWt035 = 35,
  kLnWt040 = 40,
  kLnWt050 = 50,
  kLnWt053 = 53,
  kLnWt060 = 60,
  kLnWt070 = 70,
  kLnWt080 = 80,
  kLnWt090 = 90,
  kLnWt100 = 100,
  kLnWt106 = 106,
  kLnWt120 = 120,
  kLnWt140 = 140,
  kLnWt158 = 158,
  kLnWt200 = 200,
  kLnWt211 = 211,
  kLnWtByLayer = -1,
  kLnWtByBlock = -2,
  kLnWtByLwDefault = -3
};
enum Visibility { kVisible = 0, kInvisible = 1 };
enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
}  // namespace AcDb

class AcDbDatabase;
class AcDbObject;
class AcDbDxfFiler;
struct AcDbDxfGroup;
struct AcDbDxfReadReport;
class AcDbTransactionManager;
struct AcDbDatabaseImpl;

// Database handle: a 64-bit number, written as upper-case hexadecimal text.
class AcDbHandle {
 public:
  AcDbHandle() = default;
  AcDbHandle(std::uint64_t v) : m_value(v) {}
  // Parses hexadecimal text; anything else gives the null handle.
  explicit AcDbHandle(const wchar_t* hex);
  explicit AcDbHandle(const std::wstring& hex) : AcDbHandle(hex.c_str()) {}
  // True when the text is one to sixteen hexadecimal digits.
  static bool parse(std::wstring_view hex, AcDbHandle& out);

  bool isNull() const { return m_value == 0; }
  std::uint64_t value() const { return m_value; }
  std::wstring ascii() const;
  void getIntoAsciiBuffer(wchar_t* buf, size_t len) const;
  AcDbHandle& operator++() {
    ++m_value;
    return *this;
  }
  bool operator==(const AcDbHandle& h) const { return m_value == h.m_value; }
  bool operator!=(const AcDbHandle& h) const { return m_value != h.m_value; }
  bool operator<(const AcDbHandle& h) const { return m_value < h.m_value; }

 private:
  std::uint64_t m_value = 0;
};

// Identifies an object of a database: the database and the object's handle.
class AcDbObjectId {
 public:
  AcDbObjectId() = default;
  AcDbObjectId(AcDbDatabase* db, AcDbHandle h) : m_db(h.isNull() ? nullptr : db), m_handle(db ? h : AcDbHandle()) {}
  static const AcDbObjectId kNull;

  bool isNull() const { return m_db == nullptr; }
  void setNull() {
    m_db = nullptr;
    m_handle = AcDbHandle();
  }
  // The object exists in its database (erased or not).
  bool isValid() const;
  bool isErased() const;
  AcDbHandle handle() const { return m_handle; }
  AcDbDatabase* database() const { return m_db; }
  AcRxClass* objectClass() const;
  bool operator==(const AcDbObjectId& o) const { return m_db == o.m_db && m_handle == o.m_handle; }
  bool operator!=(const AcDbObjectId& o) const { return !(*this == o); }
  bool operator<(const AcDbObjectId& o) const { return m_db != o.m_db ? m_db < o.m_db : m_handle < o.m_handle; }

 private:
  AcDbDatabase* m_db = nullptr;
  AcDbHandle m_handle;
};
using AcDbObjectIdArray = std::vector<AcDbObjectId>;

// Colour as a colour index: 1 to 255 the index palette, 0 by block, 256 by layer.
class AcCmColor {
 public:
  AcCmColor() = default;
  explicit AcCmColor(std::uint16_t index) : m_index(index) {}
  bool isByLayer() const { return m_index == 256; }
  bool isByBlock() const { return m_index == 0; }
  bool isByColor() const { return m_index > 0 && m_index < 256; }
  std::uint16_t colorIndex() const { return m_index; }
  Acad::ErrorStatus setColorIndex(std::uint16_t index);
  void setByLayer() { m_index = 256; }
  void setByBlock() { m_index = 0; }
  bool operator==(const AcCmColor& c) const { return m_index == c.m_index; }

 private:
  std::uint16_t m_index = 256;
};

// A name that many objects share (an attribute's tag, the application of extended data): kept
// once for the process, each object holding a pointer to it. Names are never given back.
class AcDbSharedName {
 public:
  AcDbSharedName() = default;  // the empty name
  explicit AcDbSharedName(const std::wstring& name);
  const std::wstring& str() const { return m_name ? *m_name : none(); }
  bool empty() const { return !m_name; }

 private:
  static const std::wstring& none();
  const std::wstring* m_name = nullptr;
};

// A record name given to an object before its database resolves it (a new entity's layer, a name
// read from a file): held apart from the object, so that the many objects without one hold a
// pointer instead of a string.
class AcDbPendingName {
 public:
  AcDbPendingName() = default;
  AcDbPendingName(const AcDbPendingName& o) { *this = o; }
  AcDbPendingName& operator=(const AcDbPendingName& o) {
    if (this != &o) set(o.str());
    return *this;
  }
  AcDbPendingName& operator=(const std::wstring& name) {
    set(name);
    return *this;
  }
  bool empty() const { return !m_name; }
  const std::wstring& str() const;
  void clear() { m_name.reset(); }

 private:
  void set(const std::wstring& name);
  std::unique_ptr<std::wstring> m_name;
};

// Declares a class of database objects: run-time class plus copying of its
// state (used by transactions to restore an object on abort).
#define ARX_DECLARE_DBCLASS(T)                                      \
  ARX_DECLARE_CLASS(T)                                              \
  AcDbObject* cloneObject() const override { return new T(*this); } \
  void copyStateFrom(const AcDbObject& other) override {            \
    if (auto* o = dynamic_cast<const T*>(&other)) *this = *o;       \
  }

// Base of everything stored in a database: handle, owner, open state, erase
// flag, extension dictionary, extended data and the DXF form of its fields.
class AcDbObject : public AcRxObject {
 public:
  ARX_DECLARE_CLASS(AcDbObject)
  AcDbObject();
  ~AcDbObject() override;

  AcDbObjectId objectId() const;
  AcDbHandle handle() const { return m_handle; }
  void getAcDbHandle(AcDbHandle& h) const { h = m_handle; }
  AcDbObjectId ownerId() const;
  Acad::ErrorStatus setOwnerId(AcDbObjectId owner);
  AcDbDatabase* database() const { return m_db; }
  bool isNewObject() const { return m_db == nullptr; }

  // Open state (kept by the database for database-resident objects).
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  Acad::ErrorStatus close();
  Acad::ErrorStatus upgradeOpen();
  Acad::ErrorStatus downgradeOpen();

  bool isErased() const { return m_erased; }
  // Erases (or un-erases) the object with what it owns (extension
  // dictionary, attributes, vertices, entries). Needs write access.
  Acad::ErrorStatus erase(bool erasing = true);

  AcDbObjectId extensionDictionary() const;
  Acad::ErrorStatus createExtensionDictionary();
  Acad::ErrorStatus releaseExtensionDictionary();

  // Extended data: the chain of one application (starting with its 1001
  // item), or of all applications for a null name; null when there is
  // none. The caller frees the chain with acutRelRb.
  resbuf* xData(const wchar_t* regappName = nullptr) const;
  // Replaces the data of each application named by a 1001 item of the
  // chain; an application with no items after its name loses its data.
  // Every application must be registered in the database.
  Acad::ErrorStatus setXData(const resbuf* xdata);
  // The same from the chain's typed values (as acdbRbToTypedValues gives them).
  Acad::ErrorStatus setXData(AcDbTypedValueArray values);
  // The same from values the caller keeps: their texts may be taken out, the array keeps its room
  // (a caller that writes many objects fills one array again and again).
  Acad::ErrorStatus setXDataFrom(AcDbTypedValueArray& values);
  std::vector<std::wstring> xDataApplications() const;
  // The items of one application (none when it has no data here).
  AcDbTypedValueArray xDataItems(const std::wstring& app) const;
  // Hands each application's name and packed items to f, in their order.
  template <class F>
  void forEachXData(F f) const {
    for (const XDataApp& a : m_xdata) f(a.app.str(), a.items);
  }

  // DXF: the writer writes the object's type, then dxfOutFields, then the
  // extended data. The reader hands every group of the object to
  // dxfInGroup (subclass first, then its parent) and calls dxfInEnd.
  virtual void dxfOutFields(AcDbDxfFiler* filer) const;
  virtual bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group);
  virtual Acad::ErrorStatus dxfInEnd(AcDbDxfFiler* filer);
  // Object type name in DXF (the class's DXF name unless overridden).
  virtual std::wstring dxfTypeName() const;
  // Group code of the handle (105 for dimension styles).
  virtual int dxfHandleCode() const { return 5; }

  virtual AcDbObject* cloneObject() const = 0;
  virtual void copyStateFrom(const AcDbObject& other) = 0;

  // Ids of the objects this one owns (erased with it, written with it).
  virtual void ownedObjects(std::vector<AcDbHandle>& out) const;

 protected:
  AcDbObject(const AcDbObject&) = default;
  AcDbObject& operator=(const AcDbObject&) = default;
  // eOk when the object may be changed: not in a database, or open for write.
  Acad::ErrorStatus assertWriteEnabled() const;
  // Called when the object joins a database (resolve names given before).
  virtual void subAddedToDatabase() {}

 private:
  friend class AcDbDatabase;
  friend struct AcDbDatabaseImpl;
  friend struct AcDbDxfReader;
  friend struct AcDbCloner;
  friend class AcDbDictionary;
  struct XDataApp {
    AcDbSharedName app;
    AcDbPackedValues items;
  };
  AcDbDatabase* m_db = nullptr;
  AcDbHandle m_handle;
  AcDbHandle m_owner;
  AcDbHandle m_xdict;
  std::vector<XDataApp> m_xdata;
  // Last: the small fields of a derived class take the room after it.
  bool m_erased = false;
};

// Opens an object of a database. An erased object fails to open unless
// openErased is set. Readers may share an object; a writer has it alone.
Acad::ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);
template <class T>
Acad::ErrorStatus acdbOpenObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
  obj = nullptr;
  AcDbObject* p = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(p, id, mode, openErased);
  if (es != Acad::eOk) return es;
  obj = T::cast(p);
  if (!obj) {
    p->close();
    return Acad::eNotThatKindOfClass;
  }
  return Acad::eOk;
}
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);

// Entity names (ads_name) of the host's result buffers.
Acad::ErrorStatus acdbGetAdsName(ads_name& name, AcDbObjectId id);
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name);

// Typed values <-> result-buffer chains. Handle references become entity
// names for groups 320-369 and 390-399, texts for 1005.
resbuf* acdbTypedValuesToRb(const AcDbTypedValueArray& values, AcDbDatabase* db);
Acad::ErrorStatus acdbRbToTypedValues(const resbuf* rb, AcDbTypedValueArray& out);

// One drawing: its objects by handle, tables, named-object dictionary,
// header variables, DXF reading and writing, copies between drawings.
// The share done of a DXF read (bytes of the file) or write (objects), 0 to
// 100, each percent once, on the reading or writing thread; for the progress
// of long drawings. Process-wide, none by default.
using AcDbDxfProgress = void (*)(bool writing, int percent);
void acdbSetDxfProgress(AcDbDxfProgress progress);

// What is told of a drawing's text as it goes into its file: whole groups, in the file's order. A
// block's many entities are made on more than one thread, in ranges that each begin with an
// entity: a range's text is taken by a part of the watch on the thread that made it, and the parts
// are joined back on the writer's thread in the file's order. Every other piece goes to take().
class AcDbDxfTextWatch {
 public:
  virtual ~AcDbDxfTextWatch() = default;
  virtual void take(std::string_view piece) = 0;
  // A watch for one range, asked for on the writer's thread; null (the default) hands the range to
  // take() in its order instead.
  virtual std::unique_ptr<AcDbDxfTextWatch> part() { return nullptr; }
  // A part whose range has been taken, in the file's order, on the writer's thread.
  virtual void join(AcDbDxfTextWatch& part) { (void)part; }
  // A watch that looks at a few codes only may be told those groups as they are made instead of
  // the pieces: each code it looks at (asked once per code), then group() with the value's
  // characters as they go into the file (without the line end), on the thread making them. Its
  // parts take groups too (part() must give one).
  virtual bool takesGroups() const { return false; }
  virtual bool looksAt(int code) const {
    (void)code;
    return false;
  }
  virtual void group(int code, std::string_view value) {
    (void)code;
    (void)value;
  }
};

class AcDbDatabase {
 public:
  // With buildDefaultDrawing the database holds what every drawing holds:
  // the tables with their standard records (layer "0", the linetypes
  // "ByBlock", "ByLayer" and "Continuous", model and paper space, ...) and
  // the named-object dictionary. Without it the database is empty, ready
  // for dxfIn.
  explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  ~AcDbDatabase();
  AcDbDatabase(const AcDbDatabase&) = delete;
  AcDbDatabase& operator=(const AcDbDatabase&) = delete;

  Acad::ErrorStatus getBlockTable(class AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getLayerTable(class AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getLinetypeTable(class AcDbLinetypeTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getRegAppTable(class AcDbRegAppTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getTextStyleTable(class AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getNamedObjectsDictionary(class AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);

  AcDbObjectId blockTableId() const;
  AcDbObjectId layerTableId() const;
  AcDbObjectId linetypeTableId() const;
  AcDbObjectId regAppTableId() const;
  AcDbObjectId textStyleTableId() const;
  // Id of a table by its DXF name ("LAYER", "VPORT", ...).
  AcDbObjectId symbolTableId(const std::wstring& dxfTableName) const;
  AcDbObjectId namedObjectsDictionaryId() const;
  AcDbObjectId modelSpaceId() const;
  AcDbObjectId paperSpaceId() const;
  AcDbObjectId layerZero() const;
  AcDbObjectId byLayerLinetype() const;
  AcDbObjectId byBlockLinetype() const;
  AcDbObjectId continuousLinetype() const;
  AcDbObjectId textstyle() const;  // "Standard" or the first style
  AcDbObjectId clayer() const;
  Acad::ErrorStatus setClayer(AcDbObjectId layer);

  // The id of the object with that handle; with createIfNotFound an id is
  // answered also for a handle that names no object (not valid).
  Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& h,
                                    std::uint32_t xRefId = 0) const;
  // Adds a new object without owner; it stays open for write.
  Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* obj);
  Acad::ErrorStatus addAcDbObject(AcDbObject* obj);
  AcDbHandle handseed() const;
  // Moves on with every change: an object opened for write (and again when it is closed), added
  // or erased, a header variable, the current layer, a read, a transaction undone. One stamp
  // names one state of one database among all of the process: an equal stamp of the same
  // database later means nothing changed in between.
  std::uint64_t changeStamp() const;

  // Copies the model space of another database into a new block definition
  // of this one. Layers, linetypes, text styles, applications and nested
  // blocks that this database lacks are copied with it; those it has (by
  // name) are used as they are. The block's origin is the source's
  // $INSBASE. A block of that name that exists already is answered with
  // eDuplicateRecordName and its id. Extension dictionaries are not copied.
  Acad::ErrorStatus insert(AcDbObjectId& blockId, const wchar_t* blockName, AcDbDatabase* source);
  // A new database (the caller deletes it) whose model space holds copies
  // of the entities of a block definition of this one; $INSBASE is the
  // block's origin.
  Acad::ErrorStatus wblock(AcDbDatabase*& output, AcDbObjectId blockId);

  // Drawing variables of the HEADER section, by name ("$INSUNITS"): each
  // a list of typed values. "$ACADVER" and "$HANDSEED" are the writer's.
  bool getHeaderVariable(const std::wstring& name, AcDbTypedValueArray& values) const;
  Acad::ErrorStatus setHeaderVariable(const std::wstring& name, const AcDbTypedValueArray& values);
  bool removeHeaderVariable(const std::wstring& name);
  std::vector<std::wstring> headerVariableNames() const;
  // Two of them by their own accessors: the global linetype scale
  // ($LTSCALE, 1.0 when unset) and the mirrored-text flag ($MIRRTEXT,
  // false when unset: texts of mirrored references read forwards).
  double ltscale() const {
    AcDbTypedValueArray v;
    return getHeaderVariable(L"$LTSCALE", v) && !v.empty() ? v[0].dbl : 1.0;
  }
  Acad::ErrorStatus setLtscale(double scale) {
    return setHeaderVariable(L"$LTSCALE", {AcDbTypedValue::real(40, scale)});
  }
  bool mirrtext() const {
    AcDbTypedValueArray v;
    return getHeaderVariable(L"$MIRRTEXT", v) && !v.empty() && v[0].i != 0;
  }
  Acad::ErrorStatus setMirrtext(bool mirror) {
    return setHeaderVariable(L"$MIRRTEXT", {AcDbTypedValue::integer(70, mirror ? 1 : 0)});
  }

  // DXF. Reading replaces the whole content; when the file is refused the
  // database is left empty (never half loaded) and the report names the
  // line. Writing goes to a temporary file renamed over the target on
  // success. A database holding a number that is not finite is not written
  // (eInvalidInput): no reader would take it back. `why` gets the reason of
  // a failure (the value and its object, or the system's reason).
  Acad::ErrorStatus dxfIn(const wchar_t* fileName, AcDbDxfReadReport* report = nullptr);
  Acad::ErrorStatus dxfOut(const wchar_t* fileName, std::wstring* why = nullptr) const;
  // The same, each piece of text handed to `written` as it goes into the file (whole groups, in
  // their order), so that a caller can check what was written without reading the file again.
  using DxfWritten = std::function<void(std::string_view)>;
  Acad::ErrorStatus dxfOut(const wchar_t* fileName, std::wstring* why, const DxfWritten& written) const;
  // The same told to a watch, whose parts may take the entities' ranges on other threads.
  Acad::ErrorStatus dxfOut(const wchar_t* fileName, std::wstring* why, AcDbDxfTextWatch& watch) const;
  Acad::ErrorStatus dxfInFromString(const std::string& text, AcDbDxfReadReport* report = nullptr);
  std::string dxfOutToString() const;
  // The file the database stands for: the one dxfIn read, or the one set here.
  const std::wstring& fileName() const;
  void setFileName(const std::wstring& fileName);

  AcDbTransactionManager* transactionManager();
  // Objects currently open (for tests of open/close discipline).
  int numOpenObjects() const;
  // Every object id of the database in handle order (erased ones too).
  AcDbObjectIdArray allObjectIds() const;

  AcDbDatabaseImpl* impl() const { return m_impl.get(); }

 private:
  std::unique_ptr<AcDbDatabaseImpl> m_impl;
};

// Which database is the working one (the host's current drawing).
class AcDbHostApplicationServices {
 public:
  AcDbDatabase* workingDatabase() const { return m_working; }
  void setWorkingDatabase(AcDbDatabase* db) { m_working = db; }

 private:
  AcDbDatabase* m_working = nullptr;
};
AcDbHostApplicationServices* acdbHostApplicationServices();
