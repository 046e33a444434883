// The connection table of the drawing being worked on: medium keys and tag
// prefixes as pipe-type bits, the caches of one drawing run and the point
// indexes of line ends and attributes over model space.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "VexaroKDUI/ConnTypes.h"
#include "VexaroKDUI/ConnectTools.h"
#include "VexaroKDUI/KdUiExport.h"
#include "afx/string.h"
#include "arx/db.h"
#include "arx/ge.h"

// Whether a point of the media `have` serves a query for `wanted`: equal,
// sharing a bit, a port point when ports are accepted, or (ringTakesCold) a
// ring-line query answered by a cold-water point.
KDUI_API bool PipeTypeMatches(int wanted, int have, int acceptPorts, int ringTakesCold);

// Points within a tolerance of each other. The points are kept by cubes of
// about eight times the tolerance (laid anew when the tolerance changes much),
// so that a lookup reads the cubes its tolerance reaches only (mostly one); of
// several points within the
// tolerance the nearest is found, of equally near ones the first in the order
// of their hash keys (a linear form of the coordinates), then of their setting.
class KDUI_API CPointIndex {
 public:
  // Later entries overwrite earlier ones at equal points.
  void Set(const AcGePoint3d& p, const AcDbObjectId& id);
  bool Lookup(const AcGePoint3d& p, AcDbObjectId& id) const;
  void RemoveAll();
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  static std::int64_t HashKey(const AcGePoint3d& p);
  // Every entry, in hash order.
  template <class F>
  void ForEach(F f) const {
    ForEachIn(HashOrder(), f);
  }
  // The entries in hash order, made once for several walks.
  std::vector<std::uint32_t> HashOrder() const;
  template <class F>
  void ForEachIn(const std::vector<std::uint32_t>& order, F f) const {
    for (std::uint32_t i : order) f(m_entries[i].point, m_entries[i].id);
  }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  struct Entry {
    AcGePoint3d point;
    AcDbObjectId id;
    std::int64_t key = 0;        // HashKey of the point
    std::uint32_t next = kNone;  // the entry set before it in its cube
  };
  struct Cube {
    std::int64_t x = 0, y = 0, z = 0;
    bool operator==(const Cube& o) const { return x == o.x && y == o.y && z == o.z; }
  };
  // Each cube's entry set last, by open addressing (no node per cube).
  class CubeTable {
   public:
    // The cube's entry set last; kNone when the cube has none.
    std::uint32_t Last(const Cube& c) const;
    // The cube's slot for its last entry (kNone in a new one).
    std::uint32_t& Claim(const Cube& c);
    void Clear();

   private:
    struct Slot {
      Cube cube;
      std::uint32_t last = kNone;  // kNone: a free slot
    };
    static size_t Hash(const Cube& c);
    void Grow();
    std::vector<Slot> m_slots;  // a power of two long, at most half taken
    size_t m_taken = 0;
  };
  // The cube of the point moved by `by` along each axis; false when it lies too far out to have one.
  bool CubeOf(const AcGePoint3d& p, double by, Cube& cube) const;
  // Whether entry a comes before entry b in hash order.
  bool Before(std::uint32_t a, std::uint32_t b) const;
  // Takes the entry when it is within the tolerance and nearer than `best` (or as near and before it).
  void Consider(const AcGePoint3d& p, std::uint32_t i, std::uint32_t& best, double& bestDistance) const;
  // Lays the cubes anew when the tolerance has left the range they serve.
  void Fit() const;
  void AddToCube(std::uint32_t i) const;
  std::uint32_t Find(const AcGePoint3d& p) const;
  mutable std::vector<Entry> m_entries;          // in the order they were set
  mutable CubeTable m_cubes;                     // each cube's entry set last
  mutable std::vector<std::uint32_t> m_outside;  // entries too far out for a cube
  mutable double m_side = 0.0;                   // the cubes' side
};

// Point tolerance of the indexes: half the drawing unit, hash quantum the unit.
KDUI_API void SetPointTolerance(double drawingUnit);
KDUI_API const AcGeTol& PointTolerance();

class AcDbAttribute;
class AcDbBlockReference;
class AcDbEntity;
class VxAnschluss;
class VxAnschlussBauteilData;
class vxDbConnectedObject;
namespace SG {
struct tSection;
}

class KDUI_API CMediaKeyTable {
 public:
  CMediaKeyTable();

  // Empties the caches of a drawing run and reads the drawing unit and the
  // socket scale ("ZEICHNUNGSEINHEIT", "FITSCALE").
  void Refresh();
  // Indexes the ends of every line and lightweight polyline, every attribute
  // of every block reference and the block names, over model space.
  void IndexModelSpace();
  // Forgets the point indexes (a new run or another drawing starts).
  void ClearIndexes();

  int PipeTypeOfMedium(const wchar_t* key) const;
  int PipeTypeOfTag(const wchar_t* text) const;
  // The medium key of the bits (port bit ignored); empty when none.
  CString MediumOfPipeType(int bits) const;

  bool LineAtPoint(const AcGePoint3d& p, AcDbObjectId& line) const;
  bool BlockAtPoint(const AcGePoint3d& p, AcDbObjectId& block, AcDbObjectId& attribute) const;
  AcDbObjectId& RememberInserted(AcDbObjectId& id);
  // The block name of an indexed block reference; empty when not indexed.
  CString BlockNameOf(const AcDbObjectId& reference) const;

  // The names the drawing engine uses for these.
  void RefreshSettings() { Refresh(); }
  void RebuildLineIndex() { IndexModelSpace(); }
  int GetPipeTypeOfTag(const wchar_t* tag) const { return PipeTypeOfTag(tag); }
  int GetPipeTypeOfKey(const wchar_t* key) const { return PipeTypeOfMedium(key); }
  CString GetKeyOfPipeType(int bits) const { return MediumOfPipeType(bits); }
  // Appends the connection points of the drawn block for the pipe type
  // (0 all, 1024 the ports "P" and a digit): pipe type, attribute,
  // position, tag; their count, -1 when the id is no block reference.
  int GetConnAttrs(const AcDbObjectId& reference, int pipeType, int flag, std::vector<ConnTypes::tAttrData>& out) const;
  // Cuts the line at the inserted block: the line ends at the block's
  // connection nearest to its start, a copy runs from the block's other
  // connection to the old end (its id in newLine). False without a readable
  // line or two connection points of the block.
  bool SplitLineAtBlock(const AcDbObjectId& block, const AcDbObjectId& line, AcDbObjectId& newLine);
  // A short stub (50 drawing units) from the point: angle 0 straight down,
  // pi/2 to the right; its id, null when nothing was drawn.
  AcDbObjectId DrawStub(const ConnTypes::tAttrData& point, double angle, const AcDbObjectId& layer);
  // The sewer connection: a line of the length straight down from the point.
  AcDbObjectId DrawSewerConnection(const AcGePoint3d& point, double length, const AcDbObjectId& layer);
  // Enters the ends of a drawn connection line into the line index.
  void IndexConnLine(const AcGePoint3d& start, const AcGePoint3d& end, const AcDbObjectId& line);
  bool FindConnPoint(const AcGePoint3d& p, AcDbObjectId& attribute, AcDbObjectId& block) const {
    return BlockAtPoint(p, block, attribute);
  }

  // ---- connection points of components ----
  using PointList = std::vector<ConnTypes::tAttrData>;
  // The medium of an attribute: its tag's, or for a port ("P1" ...) the
  // port bit with the medium its text names.
  int PipeTypeOfAttribute(const AcDbAttribute* attribute) const;
  bool ReadAttrData(const AcDbObjectId& attribute, ConnTypes::tAttrData& out) const;
  // The media of all attributes (cached per attribute and per reference).
  int PipeTypeOfBlock(const AcDbBlockReference* reference);
  // Appends the matching points; the list's length, -1 without attributes.
  int GetBlockConnections(const AcDbBlockReference* reference, int wanted, int acceptPorts, PointList& list) const;
  static int PipeTypeOfConnection(const VxAnschlussBauteilData& data);
  int PipeTypeOfConnectedObject(const vxDbConnectedObject* object);
  static bool ReadConnectionData(const VxAnschluss* connection, ConnTypes::tAttrData& out);
  int GetObjectConnections(const vxDbConnectedObject* object, int wanted, int acceptPorts, PointList& list) const;
  int PipeTypeOfEntity(const AcDbObjectId& entity);
  bool IsPortOnlyEntity(const AcDbObjectId& entity) { return PipeTypeOfEntity(entity) == ConnTypes::kPort; }
  // Empties the list and fills it; -1 for an entity that is neither a block
  // reference nor a connected object.
  int GetConnectionPoints(const AcDbObjectId& entity, int wanted, int acceptPorts, PointList& list) const;
  bool FindConnectionPointByTag(const AcDbObjectId& entity, const wchar_t* tag, ConnTypes::tAttrData& out) const;
  static int FindAttrDataByTag(const PointList& list, const wchar_t* tag);
  void SetOccupied(const ConnTypes::tAttrData& point, int state);
  void ReleaseAtCurve(const AcDbObjectId& entity, const AcDbObjectId& curve);
  int GetFreeConnectionPoints(const AcDbObjectId& entity, int wanted, int acceptPorts, PointList& out) const;
  bool IsRunEndBlock(const AcDbObjectId& reference) const;
  bool GetOppositeConnection(const AcDbObjectId& component, const AcDbObjectId& arrival, const tPipeRun& run,
                             ConnTypes::tAttrData& out) const;
  // Follows the curves from the point through components that do not end
  // a run; a curve already in the run ends the walk (closed loops).
  bool FollowLineRun(const AcGePoint3d& from, tPipeRun& run, bool atEnd);
  bool CollectLineRun(tPipeRun& run);
  void CollectOpenLineEnds(const AcDbObjectIdArray& layers, std::vector<AcGePoint3d>& out) const;
  // The names the drawing engine uses for these.
  bool GetNamedConnection(const AcDbObjectId& reference, const wchar_t* tag, ConnTypes::tAttrData& out) const {
    return FindConnectionPointByTag(reference, tag, out);
  }
  void CollectOpenEnds(const AcDbObjectIdArray& layers, std::vector<AcGePoint3d>& out) const {
    CollectOpenLineEnds(layers, out);
  }
  static int FindNearestConnAttr(const PointList& list, const AcGePoint3d& p) { return FindNearestPoint(list, p); }
  // The ids along the connected lines from the line that ends at the point.
  bool TracePath(const AcGePoint3d& p, AcDbObjectIdArray& ids, int atEnd = 1);
  // The section's lines: its main line and the run collected from it; false
  // when the main line cannot be read.
  bool GrowSection(SG::tSection& section);

  // ---- connecting components ----
  AcDbObjectId& GetSocket(AcDbObjectId& out, const ConnTypes::tAttrData& point, double rotation,
                          const AcDbObjectId& layer);
  void ConnectPoints(AcDbObjectId& out, const ConnTypes::tAttrData& a, const ConnTypes::tAttrData& b, double level,
                     const AcDbObjectId& layer, double x = 0.0, double level2 = 0.0);
  void ConnectPointToLine(AcDbObjectId& out, const ConnTypes::tAttrData& point, const AcDbObjectId& line,
                          const AcDbObjectId& layer);
  void ConnectThroughComponent(AcDbObjectId& out, const AcDbObjectId& component, int wanted, double level,
                               const AcDbObjectId& layer);
  void ConnectEntities(AcDbObjectId& out, AcDbObjectId a, const AcDbObjectId& b, bool aFirst, int wanted, double level,
                       const AcDbObjectId& layer);
  void ConnectComponents(AcDbObjectId& out, const AcDbObjectId& a, const AcDbObjectId& b, int wanted, double level,
                         const AcDbObjectId& layer);
  bool ExtendManifold(AcDbObjectId& manifold);
  bool InsertIntoLine(const AcDbObjectId& component, const AcDbObjectId& curve, AcDbObjectId& newLine);

  // ---- branch tee and lines remembered by the table ----
  void InsertBranchTee(AcDbObjectId& out, const ConnTypes::tAttrData& branchEnd, const AcDbObjectId& mainPipe,
                       const AcDbObjectId* layer);
  void AddLineOnLayer(AcDbObjectId& out, const AcGePoint3d& from, const AcGePoint3d& to, const AcDbObjectId* layer);
  void AddLineLike(AcDbObjectId& out, const AcGePoint3d& from, const AcGePoint3d& to, const AcDbEntity* model);

  // The caches of one drawing run (filled by the connection code).
  std::map<AcDbObjectId, int> m_entityTypes;
  std::map<AcDbObjectId, int> m_attributeTypes;
  std::map<AcDbObjectId, AcDbObjectId> m_sockets;
  std::map<AcDbObjectId, int> m_occupied;
  double m_socketScale = 20.0;
  double m_drawingUnit = 1.0;
  std::vector<AcDbObjectId> m_inserted;

 private:
  std::map<std::wstring, int> m_tagPrefixTypes;
  std::map<std::wstring, int> m_mediumTypes;
  CPointIndex m_lineEnds;
  CPointIndex m_attributePoints;
  std::map<AcDbObjectId, CString> m_blockNames;
};

// The one table of the process, made on first use; null only when it could
// not be made. DestroyMediaKeyTable deletes it (at unload).
KDUI_API CMediaKeyTable* GetMediaKeyTable();
KDUI_API void DestroyMediaKeyTable();

// The owner of an attribute; null when it does not open.
KDUI_API AcDbObjectId GetAttributeOwner(const AcDbObjectId& attribute);

// The medium's dictionary key of a layer whose name the layer framework
// decomposes and whose sixth part names a medium record: 1 and the key;
// 0 with the key unchanged otherwise.
KDUI_API int GetMediumKeyOfLayer(const wchar_t* layer, CString& key);
inline int ExtractMediaKey(const wchar_t* layer, CString& key) { return GetMediumKeyOfLayer(layer, key); }
// The sixth part (medium code) of a decomposed layer name.
KDUI_API bool DecomposeLayerMedium(const wchar_t* layer, CString& mediumCode);
