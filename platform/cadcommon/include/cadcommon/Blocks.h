// Block services: block definitions from the drawing or from drawing files,
// block references with their attributes, exploding, filtering references
// by block name, adding and erasing entities, opening a space.
//
// Every function works on the database given, or on the working database
// when none is given. Drawing files are DXF files: a name ending in ".dwg"
// reads the ".dxf" file of the same base name (acdbDrawingFileName).
#pragma once

#include "afx/string.h"
#include "arx/arx.h"

// Name of the model space block.
inline constexpr const wchar_t* kModelSpaceName = L"*Model_Space";

// ---- block definitions ----

// The block definition of that name, or the null id. Names are compared
// without regard to case.
AcDbObjectId getBlockDefId(const CString& name, AcDbDatabase* db = nullptr);

// The block definition of that name, loaded from the drawing file when the
// drawing does not hold it yet; an empty name stands for the file's base
// name (without folder and extension). The model space of the file becomes
// the block; its origin is the file's insertion base. The null id when the
// block is missing and the file cannot be read.
AcDbObjectId BlockDefLoad(const CString& file, const CString& name, AcDbDatabase* db = nullptr);

// The block definition that a text names: a drawing file when the text has
// a folder separator or a drawing extension (".dwg", ".dxf"), else a block
// name. A block name that the drawing lacks gives the null id.
AcDbObjectId BlockDefFromNameOrFile(const CString& blockOrFile, AcDbDatabase* db = nullptr);

// The block definition of a drawing file, named after the file's base name
// (BlockDefLoad with an empty name): a block the drawing holds already is
// answered untouched.
AcDbObjectId DwgLoad(const CString& file, AcDbDatabase* db = nullptr);

// Adds a new block definition to the block table and closes it; answers its
// id. When adding fails (a block of that name exists, no database) the
// record is deleted and the null id answered: in both cases the record is
// no longer the caller's.
AcDbObjectId BlockDefEinfuegen(AcDbBlockTableRecord* record, AcDbDatabase* db = nullptr);

// True when the text names a drawing file rather than a block.
bool IsDrawingFileName(const CString& blockOrFile);

// ---- block references ----

// A new block reference, not yet added to the drawing (the caller owns it):
// the block (name or drawing file, loaded when needed) placed on the plane
// (the block's x and y axes along the plane's axes, its origin at the
// plane's origin) with the scale in all three directions, on the layer (by
// name, added when missing; an empty name leaves the reference on the
// current layer). Null when
// the block cannot be had. Extended data is written when the reference is
// added (BlockRefEinfuegen), since the drawing must know its applications.
AcDbBlockReference* BlockRefErstellen(const CString& blockOrFile, const CString& layer, const AcGePlane& plane,
                                      double scale, AcDbDatabase* db = nullptr);

// The reference of BlockRefErstellen added to model space, with the
// attributes of its block definition and, when given, the extended data
// chain. Its id, or the null id when the block cannot be had or adding
// fails.
AcDbObjectId BlockRefEinfuegen(const CString& blockOrFile, const CString& layer, const AcGePlane& plane, double scale,
                               const resbuf* xdata = nullptr, AcDbDatabase* db = nullptr);
// The same with a scale factor per axis of the block.
AcDbObjectId BlockRefEinfuegen(const CString& blockOrFile, const CString& layer, const AcGePlane& plane,
                               const AcGeScale3d& scale, const resbuf* xdata = nullptr, AcDbDatabase* db = nullptr);
// The reference of a definition given by its id, placed as BlockRefErstellen places it, added to a
// space record that the caller holds open for write on the layer by id (a null id leaves the current
// layer), with the attributes of its definition.
Acad::ErrorStatus BlockRefEinfuegen(AcDbObjectId& result, AcDbObjectId blockDef, AcDbObjectId layer,
                                    const AcGePlane& plane, double scale, AcDbBlockTableRecord* space);

// Inserts a block reference at a point with rotation (radians, about the
// normal), scale factors and normal into a space ("*Model_Space",
// "*Paper_Space" or any block), on a layer (added when missing), with the
// attributes of its definition and the extended data when given. The block is named, given
// as a drawing file (loaded when needed), or given by its definition id.
// Answers the id of the new reference; the null id when the block cannot be
// had, the space cannot be opened or adding fails.
AcDbObjectId VexaroInsert(const CString& blockOrFile, const CString& layer, const AcGePoint3d& position,
                          double rotation, const AcGeScale3d& scale, const AcGeVector3d& normal,
                          const CString& space = kModelSpaceName, const resbuf* xdata = nullptr,
                          AcDbDatabase* db = nullptr);
AcDbObjectId VexaroInsert(AcDbObjectId blockDef, const CString& layer, const AcGePoint3d& position, double rotation,
                          const AcGeScale3d& scale, const AcGeVector3d& normal, const CString& space = kModelSpaceName,
                          const resbuf* xdata = nullptr);
// The same into a space record that the caller holds open for write, with
// the layer by id (a null id leaves the current layer).
Acad::ErrorStatus VexaroInsert(AcDbObjectId& result, AcDbObjectId blockDef, AcDbObjectId layer,
                               const AcGePoint3d& position, double rotation, const AcGeScale3d& scale,
                               const AcGeVector3d& normal, AcDbBlockTableRecord* space, const resbuf* xdata = nullptr);

// Adds to a reference (in the drawing, open for write) an attribute for
// every attribute definition of its block that is not constant, placed by
// the reference's transform, on the reference's layer when the definition
// lies on layer "0". Answers the number of attributes added, or -1 when the
// block cannot be opened.
int AttributeEinfuegen(AcDbBlockReference* reference);
int AttributeEinfuegen(AcDbObjectId reference);

// Explodes a reference: copies of the entities of its block (attribute
// definitions included; nested references are copied, not exploded),
// placed by the reference's transform, are added to the block record that
// owns the reference, and their ids appended to the list. The reference
// itself stays. False when the reference or its block cannot be opened or a
// copy cannot be added (copies added before stay and are listed).
bool explodeBlockRef(AcDbObjectId reference, AcDbObjectIdArray& entities);
// A copy of the entity that no database holds yet (same class and data,
// extended data left out); null when the entity does not copy.
AcDbEntity* cloneEntity(const AcDbEntity* source);

// Keeps in the list only the block references whose block name matches the
// pattern (see BlockNameMatches); other ids, and ids that cannot be opened,
// are removed. Answers the number of ids left.
int FilterBlockRefsByName(AcDbObjectIdArray& ids, const CString& pattern);

// Wildcard match of a block name, without regard to case: '*' any run,
// '?' one character, '#' a digit, '@' a letter, '.' neither letter nor
// digit, "[...]" a set with ranges ("[~...]" its complement), '`' takes the
// next character literally, ',' separates alternatives, '~' in front of an
// alternative negates it. Runs in time proportional to the product of the
// lengths, whatever the pattern.
bool BlockNameMatches(const CString& name, const CString& pattern);

// ---- entities and spaces ----

// Adds a new entity to a space of the database (model space by default)
// and closes it; answers its id. When adding fails the entity is deleted
// and the null id answered: in both cases the entity is no longer the
// caller's.
AcDbObjectId ObjektEinfuegen(AcDbEntity* entity, AcDbDatabase* db = nullptr, const CString& space = kModelSpaceName);

// Erases an entity (opened for write and closed again). Non-zero on success.
int ElementLoeschen(AcDbObjectId id);
// Erases every entity of the list; answers how many were erased.
int ElementeLoeschen(const AcDbObjectIdArray& ids);

// Opens a space block ("*Model_Space" by default) of the database.
Acad::ErrorStatus GetSpaceRecord(AcDbBlockTableRecord*& record, AcDb::OpenMode mode = AcDb::kForWrite,
                                 const CString& space = kModelSpaceName, AcDbDatabase* db = nullptr);
