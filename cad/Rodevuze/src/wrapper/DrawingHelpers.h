// Drawing helpers of the symbol, block and report operations: translation,
// handles, layers, the continuous linetype and the report-symbol folder.
#pragma once

#include <string>

#include "afx/string.h"
#include "arx/arx.h"

namespace rdv {

// The text in the user's language (the plug-in's translation module).
CString Tr(const wchar_t* text);

AcDbDatabase* WorkingDb();
// The id of a handle text of the working drawing; null when it names nothing. Every handle the
// wrapper takes is resolved here.
AcDbObjectId ResolveHandle(const CString& handle);
// The handle text of an id; "0" for the null id.
CString HandleText(AcDbObjectId id);

// What an object open for read holds, noted for the drawing's present state (the module asks for
// an element's applications and variables one after the other, and most elements hold none).
void NoteObjectHoldings(const AcDbObject& obj);
// True when the object was noted in the drawing's present state without any extended data, or
// without an extension dictionary; false when not known.
bool KnownWithoutXData(AcDbObjectId id);
bool KnownWithoutExtensionDictionary(AcDbObjectId id);

// The layer of that name in the working drawing, or the null id.
AcDbObjectId FindLayer(const CString& name);
// The layer of that name, added with the colour index when missing.
AcDbObjectId EnsureLayer(const CString& name, int colorIndex);
// Switches a layer on and thaws it.
void ShowLayer(AcDbObjectId layer);
// The linetype "Continuous", added when the drawing lacks it.
AcDbObjectId ContinuousLinetype();

// The folder of the report symbols, ending with a backslash.
CString SymbolFolder();
// True when the file exists; a ".dwg" name tests its ".dxf" file.
bool DrawingFileExists(const CString& path);

}  // namespace rdv

namespace rdv {
// Writes a drawing to the file that a drawing-file name stands for (a
// ".dwg" name writes its ".dxf" file). An existing file is kept as the
// backup "<base>.bak" first. False when the drawing cannot be written.
bool SaveDrawing(AcDbDatabase& db, const CString& path);
}  // namespace rdv

namespace rdv {
// Drawing properties that an object drawn for a network object takes.
struct EntityProps {
  std::uint16_t color = 256;
  AcDbObjectId layer;
  AcDb::LineWeight lineWeight = AcDb::kLnWtByLayer;
};
// The properties of the owner's text layer: the owner's framework layer
// with the text component ("TEXTE") in place of its component, added when
// missing; colour and lineweight of the text component. False when the
// owner does not open or its layer is no framework layer name.
bool OwnerTextLayerProps(const CString& owner, EntityProps& props);
// Gives an entity (open for write) the properties, with the linetype
// "Continuous", sub-entities too.
void ApplyProps(AcDbEntity* entity, const EntityProps& props);
}  // namespace rdv

namespace rdv {
// The table record that the last call found by a name: taken again for the same name while it is
// still a record of the drawing under the name it had then (not erased, not renamed), else found
// by name afresh. A long report list inserts thousands of symbols, the labels thousands of blocks and lines; names are unique in a table, so
// the record kept is the one the walk through the table would find.
template <class Record>
class KeptRecord {
 public:
  template <class FindByName>
  AcDbObjectId find(AcDbDatabase* db, const CString& key, FindByName findByName) {
    if (db && db == m_db && key == m_key && stillNamed()) return m_id;
    m_db = nullptr;
    const AcDbObjectId id = findByName();
    Record* rec = nullptr;
    if (id.isNull() || id.database() != db || acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) return id;
    rec->getName(m_name);
    rec->close();
    m_db = db;
    m_key = key;
    m_id = id;
    return id;
  }

 private:
  bool stillNamed() {
    Record* rec = nullptr;
    if (acdbOpenObject(rec, m_id, AcDb::kForRead) != Acad::eOk) return false;
    rec->getName(m_current);
    rec->close();
    return m_current == m_name;
  }

  AcDbDatabase* m_db = nullptr;  // null: nothing kept
  CString m_key;
  AcDbObjectId m_id;
  std::wstring m_name, m_current;
};

// The drawing's model space opened for write into `space`, its record kept in `kept` from the call
// before while it stands under its name; an error without the drawing or its model space.
Acad::ErrorStatus OpenKeptModelSpace(KeptRecord<AcDbBlockTableRecord>& kept, AcDbDatabase* db,
                                     AcDbBlockTableRecord*& space);
}  // namespace rdv
