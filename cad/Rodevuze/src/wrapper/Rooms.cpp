// Rooms and storeys: contour areas and room labels as data trees.
#include <cstdlib>
#include <cwctype>
#include <string>
#include <vector>

#include "RodevuzeCADWrapper.h"
#include "arx/arx.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/vxFrameworkManager.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "base3d/objects/vxDbContourArea.h"
#include "cadcommon/Handles.h"
#include "corebase/CheckedNumber.h"
#include "corebase/Logger.h"
#include "corebase/DataTree.h"
#include "corebase/StringFormat.h"

namespace {

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// The 1 and the colon passed by these writers are the same pair setRoomData hands to GetValue when
// it reads a leaf, so the two places have to change together.
void writeInt(CNode* node, const wchar_t* leaf, int v) { node->SetIntLeafValue(L"", leaf, v, 1, L':'); }
void writeDouble(CNode* node, const wchar_t* leaf, double v) { node->SetDblLeafValue(L"", leaf, v, 1, L':'); }
void writeText(CNode* node, const wchar_t* leaf, const CString& v) { node->SetStrLeafValue(L"", leaf, v, 1, L':'); }
// Whether the leaf holds the value afterwards.
bool written(CNode* node, const wchar_t* leaf) { return node->FindLeaf(leaf) != nullptr; }

// How a label attribute maps to a leaf.
enum class Read { Text, Load };
// Ties one attribute tag to one leaf for both directions: getRoomData goes by read when it turns
// label text into a leaf value, setRoomData goes by format when it writes the leaf back.
struct TagRow {
  const wchar_t* tag;
  const wchar_t* leaf;
  Read read;
  const wchar_t* format;  // attribute text from the value; null: the value
};
// Tags may share a leaf: TIKUEHL and TK both map to roomCoolingTemperature, so setRoomData puts
// that value into whichever of them the label has. Spellings with and without a plus sign need
// their own rows because the whole tag is compared. A format that is not null must hold exactly
// one %s, as it is given a single string.
const TagRow kTags[] = {
    {L"RNAME", L"roomName", Read::Text, nullptr},
    {L"RNR", L"roomNumber", Read::Text, nullptr},
    {L"TI", L"roomHeatingTemperature", Read::Text, L"%s\u00b0C"},
    {L"TIKUEHL", L"roomCoolingTemperature", Read::Text, L"%s\u00b0C"},
    {L"TK", L"roomCoolingTemperature", Read::Text, L"%s\u00b0C"},
    {L"RHEATLOAD+", L"roomHeatingLoad", Read::Load, L"%s kW"},
    {L"RHEATLOAD", L"roomHeatingLoad", Read::Load, L"%s kW"},
    {L"RHEATLOAD_W", L"roomHeatingLoad", Read::Text, L"%s kW"},
    {L"RCOOLLOAD+", L"roomCoolingLoad", Read::Load, L"%s kW"},
    {L"RCOOLLOAD", L"roomCoolingLoad", Read::Load, L"%s kW"},
    {L"RCOOLLOAD_W", L"roomCoolingLoad", Read::Text, L"%s kW"},
    {L"APARTNAME", L"apartmentName", Read::Text, nullptr},
    {L"REXAIR+", L"roomDesignExhaustAir", Read::Text, L"%s m\u00b3/h"},
    {L"RSUPAIR+", L"roomDesignSupplyAir", Read::Text, L"%s m\u00b3/h"},
};

// Case is ignored, so rname finds RNAME. Null means the tag is not mapped, and both callers then
// leave the attribute alone. The result points into the static table and must not be freed.
const TagRow* rowOfTag(const std::wstring& tag) {
  for (const TagRow& r : kTags)
    if (CString(tag).CompareNoCase(r.tag) == 0) return &r;
  return nullptr;
}

// The leading decimal number of a text (a unit may follow after it); false with why when the text
// does not begin with one, goes on with a decimal comma or the number is beyond the double range.
bool leadingNumber(const std::wstring& s, double& out, std::wstring& why) {
  size_t i = 0;
  while (i < s.size() && std::iswspace(s[i])) ++i;
  // Collects just the characters of the number, so that Parse sees neither the blanks before it
  // nor the unit after it: "  12.5 kW" hands over 12.5.
  std::string n;
  if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) n += char(s[i++]);
  bool digits = false;
  while (i < s.size() && std::iswdigit(s[i])) n += char(s[i++]), digits = true;
  if (i < s.size() && s[i] == L'.') {
    n += '.';
    ++i;
    while (i < s.size() && std::iswdigit(s[i])) n += char(s[i++]), digits = true;
  }
  // An e belongs to the number only when a digit follows it, directly or after a sign: 2e3 is
  // 2000, but in 5em the index stays on the e and the number is 5.
  if (digits && i < s.size() && (s[i] == L'e' || s[i] == L'E')) {
    size_t j = i + 1;
    std::string e = "e";
    if (j < s.size() && (s[j] == L'+' || s[j] == L'-')) e += char(s[j++]);
    if (j < s.size() && std::iswdigit(s[j])) {
      while (j < s.size() && std::iswdigit(s[j])) e += char(s[j++]);
      n += e;
      i = j;
    }
  }
  // Reached with a lone sign or point too, since neither of them sets digits.
  if (!digits) {
    why = L"not a number";
    return false;
  }
  // Without this check 4,5 would pass as 4, with the rest taken for a unit.
  if (i < s.size() && s[i] == L',') {
    why = L"a decimal comma (a decimal point is needed)";
    return false;
  }
  return vxNumber::Parse(n.c_str(), out, vxNumber::Rule::Any(), &why);
}

// A load as written on a label: below 50 kilowatts, else watts; in watts. An empty label is 0;
// one that does not begin with a number is refused (false, why says why).
bool loadInWatts(const std::wstring& text, CString& out, std::wstring& why) {
  double v = 0.0;
  // A blank label skips the parsing and keeps v at 0, so it gives a load of 0 and no refusal.
  if (text.find_first_not_of(L" \t") != std::wstring::npos && !leadingNumber(text, v, why)) return false;
  // The limit itself counts as watts: 4.5 becomes 4500, while 50 and 1200 stay as they are.
  if (v < 50.0) v *= 1000.0;
  out = FormatText(L"1!%.0f", v);
  return true;
}

// The storey record of a layer (part 0), opened for reading; null when none.
vxGeschossRecord* storeyOfLayer(const std::wstring& layer, AcDbDatabase* db) {
  // The caller has to close the record it gets. Null covers a layer whose storey part leads to no
  // record that can be opened.
  vxGeschossRecord* rec = nullptr;
  AcDbObjectId id = FrameworkHelpers::DecomposeLayerPart(layer.c_str(), vxFrameworkManager::kGeschoss, db);
  if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  return rec;
}

// The contour areas of model space, in its order.
AcDbObjectIdArray contourAreas(AcDbDatabase* db) {
  AcDbObjectIdArray out;
  AcDbBlockTableRecord* ms = nullptr;
  if (!db || acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
  // Each entity is open only while its type is tested, and only ids are returned, so callers can
  // open the areas again in a mode of their own. Entities that cannot be opened are left out.
  for (AcDbObjectId id : ms->entityIds()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    if (vxDbContourArea::cast(ent)) out.push_back(id);
    ent->close();
  }
  ms->close();
  return out;
}

// Boxes that merely touch count as overlapping: x from 0 to 10 meets x from 10 to 20. All three
// axes must overlap.
bool boxesOverlap(const AcDbExtents& a, const AcDbExtents& b) {
  const AcGePoint3d amin = a.minPoint(), amax = a.maxPoint(), bmin = b.minPoint(), bmax = b.maxPoint();
  return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y && amin.z <= bmax.z &&
         amax.z >= bmin.z;
}

}  // namespace

// The list is emptied before the database is asked for, so false leaves no old names behind. The
// manager maps an index to a storey number first and that number to the name.
bool RodevuzeCADWrapper::getStoreyNames(CStringArray& names) {
  names.RemoveAll();
  AcDbDatabase* db = workingDb();
  if (!db) return false;
  vxGeschossManager* mgr = vxGeschossManager::instance();
  const int count = mgr->getCount(db);
  for (int i = 0; i < count; ++i) names.Add(mgr->getBezeichnung(mgr->getAtNummer(i, db)));
  return names.GetSize() > 0;
}

// Gives one node for each contour area that can be opened, keyed by the area's handle. The
// terminal map is used up on the way: a terminal given to a room is removed, so the first matching
// room in model space order gets it and later rooms no longer see it.
int RodevuzeCADWrapper::getRooms(vxPositionMap& airTerminals, vxRoomNodeMap& rooms) {
  rooms.RemoveAll();
  AcDbDatabase* db = workingDb();
  const AcDbObjectIdArray areas = contourAreas(db);
  for (AcDbObjectId areaId : areas) {
    auto* node = new CNode(L"room");
    writeInt(node, L"roomFromContour", 1);
    vxDbContourArea* area = nullptr;
    if (acdbOpenObject(area, areaId, AcDb::kForRead) != Acad::eOk) {
      delete node;
      continue;
    }
    const CString handle = handleStringFromObjId(areaId);
    writeText(node, L"elementId", handle);
    double h = 0.0;
    if (vxGeschossRecord* storey = storeyOfLayer(area->layer(), db)) {
      h = storey->getHoehe();
      storey->close();
    }
    // A drawing unit factor that is not positive is replaced by 1, which keeps the divisions below
    // valid. Lengths are divided by the factor once and areas twice: with factor 1, 4000 by 3000
    // gives 4, 3 and an area of 12.
    const double f = area->objZeinh() > 0.0 ? area->objZeinh() : 1.0;
    const double a = area->getArea() / 1000.0 / 1000.0 / f / f;
    writeDouble(node, L"roomArea", a);
    AcDbExtents box;
    const bool hasBox = area->getGeomExtents(box) == Acad::eOk;
    if (hasBox) {
      const double l = (box.maxPoint().x - box.minPoint().x) / 1000.0 / f;
      const double w = (box.maxPoint().y - box.minPoint().y) / 1000.0 / f;
      // Length and width are written only if the bounding box is about as large as the contour,
      // which holds for a rectangle along the axes. An L shape of 16 in a box of 5 by 4 differs by
      // 4 and gets neither leaf.
      if (std::abs(w * l - a) <= 0.5) {
        writeDouble(node, L"roomLength", l);
        writeDouble(node, L"roomWidth", w);
      }
    }
    if (!airTerminals.IsEmpty()) {
      CString terminals;
      std::vector<CString> assigned;
      AcGePoint3d first;
      const bool hasFirst = area->getKonturPoint(0, first);
      for (POSITION pos = airTerminals.GetStartPosition(); pos;) {
        CString key;
        vxBasePoint3d position;
        airTerminals.GetNextAssoc(pos, key, position);
        AcDbEntity* terminal = nullptr;
        if (acdbOpenObject(terminal, objIdFromHandleString(key, db), AcDb::kForRead) != Acad::eOk) continue;
        // The terminal is moved to the height of the first contour point, so the inside test
        // judges its place in plan; its height is checked by the boxes afterwards.
        AcGePoint3d p(position.x, position.y, hasFirst ? first.z : position.z);
        AcDbExtents termBox;
        if (hasFirst && hasBox && area->isPointInside(p, true) && terminal->getGeomExtents(termBox) == Acad::eOk) {
          AcDbExtents roomBox = box;
          // Raises the room's box by the storey height. With the contour at 0 and a height of
          // 2800, a terminal from 2500 to 2600 overlaps and one starting at 3000 does not. Without
          // a storey h is 0 and the box keeps its own height.
          roomBox.addPoint(AcGePoint3d(first.x, first.y, first.z + h));
          if (boxesOverlap(roomBox, termBox)) {
            if (!terminals.IsEmpty()) terminals += L':';
            terminals += key;
            assigned.push_back(key);
          }
        }
        terminal->close();
      }
      // Removal waits until the walk is over, so the map does not change while pos still points
      // into it.
      for (const CString& key : assigned) airTerminals.RemoveKey(key);
      writeText(node, L"airTerminalIds", terminals);
    } else {
      writeText(node, L"airTerminalIds", CString());
    }
    // The label id is taken before the area is closed, as the pointer must not be used afterwards.
    // The result of getRoomData is not needed: a room without a readable label stays in the map
    // with its contour data.
    const AcDbObjectId label = area->getRaumstempelId();
    area->close();
    if (!label.isNull()) getRoomData(handleStringFromObjId(label), &node);
    rooms.SetAt(handle, node);
  }
  return int(rooms.GetCount());
}

// Adds to a node the caller has already made and expects the handle of the label, not of the
// contour area. The storey leaves come from the label's own layer.
bool RodevuzeCADWrapper::getRoomData(const CString& handle, CNode** nodePtr) {
  if (!nodePtr || !*nodePtr) return false;
  CNode* node = *nodePtr;
  AcDbDatabase* db = workingDb();
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, objIdFromHandleString(handle, db), AcDb::kForRead) != Acad::eOk) return false;
  bool result = false;
  if (vxGeschossRecord* storey = storeyOfLayer(ref->layer(), db)) {
    writeText(node, L"floorName", storey->getBezeichnung());
    writeInt(node, L"floorNr", storey->getNummer());
    writeDouble(node, L"roomHeight", double(storey->getHoehe()));
    result = written(node, L"roomHeight");
    storey->close();
  }
  AcDbObjectIterator* it = ref->attributeIterator();
  for (; it && !it->done(); it->step()) {
    AcDbEntity* ent = nullptr;
    if (it->entity(ent, AcDb::kForRead) != Acad::eOk) continue;
    if (auto* att = AcDbAttribute::cast(ent)) {
      if (const TagRow* row = rowOfTag(att->tag())) {
        const std::wstring text = att->textString();
        CString value = CString(text);
        std::wstring why;
        // Text rows keep the attribute text as it is; for load rows loadInWatts replaces value, so
        // "4.5 kW" is stored as 4500.
        if (row->read == Read::Load && !loadInWatts(text, value, why)) {
          // Refused: named in the log, the room keeps no load of this label.
          CLogger::Log(
              vxNumber::Refusal(L"Raumstempel " + std::wstring(handle.GetString()), att->tag(), text, why).c_str());
        } else {
          writeText(node, row->leaf, value);
          result = written(node, row->leaf);
        }
      }
    }
    ent->close();
  }
  delete it;
  ref->close();
  return result;
}

// Accepts the handle of a contour area or of the label itself. Attributes without a table row or
// without a matching leaf in the node keep their text, and true means at least one text was set.
bool RodevuzeCADWrapper::setRoomData(const CString& handle, CNode* node) {
  if (handle.IsEmpty() || !node) return false;
  AcDbDatabase* db = workingDb();
  AcDbObjectId target = objIdFromHandleString(handle, db);
  vxDbContourArea* area = nullptr;
  if (acdbOpenObject(area, target, AcDb::kForRead) == Acad::eOk) {
    // For an area the target moves on to its label; any other handle is tried as the label
    // directly.
    target = area->getRaumstempelId();
    area->close();
  }
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, target, AcDb::kForRead) != Acad::eOk) return false;
  bool result = false;
  AcDbObjectIterator* it = ref->attributeIterator();
  for (; it && !it->done(); it->step()) {
    AcDbEntity* ent = nullptr;
    // Attributes are objects of their own, so write access is asked for here while the block
    // reference stays open for reading.
    if (it->entity(ent, AcDb::kForWrite) != Acad::eOk) continue;
    if (auto* att = AcDbAttribute::cast(ent)) {
      const TagRow* row = rowOfTag(att->tag());
      CLeaf* leaf = row ? node->FindLeaf(row->leaf) : nullptr;
      if (leaf) {
        CString value = leaf->GetValue(1, L':');
        CString text = value;
        // A value of 21 for TI becomes 21°C; rows without a format write the bare value.
        if (row->format) text.Format(row->format, value.GetString());
        att->setTextString(text);
        result = true;
      }
    }
    ent->close();
  }
  delete it;
  ref->close();
  return result;
}
