// The wall tree: every value range-checked, every name only a value.
#include "WallTree.h"

#include <corebase/DataTree.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cwchar>

#include "catalogue/ModulVarianten.h"
#include "interface/IfIwand.h"
#include "shell/BathShell.h"
#include <corebase/CheckedNumber.h>

namespace vxbatch {
namespace {

// Turns a data tree into a WallInput and stops at the first value that fails its check, with the
// message left in error. ReadWallTree drives the reading in a fixed order: walls, settings, the
// tree's own leaves, then the elements, whose limits come from the walls already read. The record
// readers go through Number and Integer, which leave the caller's preset in place when a leaf is
// absent, so defaults must be assigned before the call. The result is filled as the reading goes
// on, so after a false return it may hold a partly read wall.
constexpr double kHuge = 100000;  // mm: no wall or element measure is larger

// A leaf's text; `present` says whether the leaf exists.
CString LeafText(const CNode& node, const wchar_t* name, bool& present) {
  const CLeaf* leaf = node.FindLeaf(name);
  present = leaf != nullptr;
  return present ? node.GetStrLeafValue(nullptr, name) : CString();
}

// A number leaf: missing leaves the default; a text that is not a number,
// or outside [low, high], is an error naming the value.
bool Number(const CNode& node, const wchar_t* where, const wchar_t* name, double low, double high, double& value,
            CString& error) {
  bool present = false;
  const CString text = LeafText(node, name, present);
  // Absent counts as success and value stays untouched, so a caller with a required leaf has to
  // look for it separately, as ReadWall does.
  if (!present) return true;
  double v = 0.0;
  if (!vxNumber::Parse(text.GetString(), v, vxNumber::Rule::Within(low, high))) {
    error.Format(L"%s: %s = \"%s\" is not a number from %g to %g", where, name, text.GetString(), low, high);
    return false;
  }
  // Assigned only after the parse and the range check, so a refused text never replaces the
  // caller's default.
  value = v;
  return true;
}

bool Integer(const CNode& node, const wchar_t* where, const wchar_t* name, int low, int high, int32_t& value,
             CString& error) {
  // The current value goes in as the default: an absent leaf brings the same number back and
  // passes the whole-number test.
  double v = value;
  if (!Number(node, where, name, low, high, v, error)) return false;
  // 2.5 within the range is refused here. Number has already held v between two int bounds, so the
  // cast below cannot overflow.
  if (v != std::floor(v)) {
    error.Format(L"%s: %s = \"%g\" is not a whole number", where, name, v);
    return false;
  }
  value = static_cast<int32_t>(v);
  return true;
}

bool ReadWall(const CNode& node, const wchar_t* where, CIfIwand& w, CString& error) {
  // where is the label for messages and also the source of the wall number: its fifth character is
  // '2' in "Wand2", and anything else gives 1.
  w.number = where[4] == L'2' ? 2 : 1;
  // Placeholders for the three required measures. The FindLeaf loop below refuses a wall that
  // lacks one, so no -1 survives a successful read.
  w.height1 = -1;
  w.depth = -1;
  w.length1 = -1;
  int32_t roomHigh[3] = {0, 0, 0}, start = 0, end = 0;
  if (!Integer(node, where, L"Typ", 0, 5, w.type, error) ||
      !Integer(node, where, L"Montage", 0, 2, w.mounting, error) ||
      !Number(node, where, L"Laenge1", 1, kHuge, w.length1, error) ||
      !Number(node, where, L"Laenge2", 0, kHuge, w.length2, error) ||
      !Number(node, where, L"Laenge3", 0, kHuge, w.length3, error) ||
      !Number(node, where, L"Tiefe", 1, kHuge, w.depth, error) ||
      !Number(node, where, L"Hoehe1", 1, kHuge, w.height1, error))
    return false;
  // Needed because Number accepts an absent leaf. Range errors come first: with Laenge1 = "0" and
  // no Tiefe, the message is about Laenge1.
  for (const wchar_t* required : {L"Laenge1", L"Tiefe", L"Hoehe1"})
    if (!node.FindLeaf(required)) {
      error.Format(L"%s: %s is missing", where, required);
      return false;
    }
  // Hoehe1 is final by now and becomes the default of the other three, so a wall with only Hoehe1
  // = 1200 gets 1200 four times. Placed before the first block, this would copy the -1.
  w.height2 = w.height3 = w.height4 = w.height1;
  if (!Number(node, where, L"Hoehe2", 1, kHuge, w.height2, error) ||
      !Number(node, where, L"Hoehe3", 1, kHuge, w.height3, error) ||
      !Number(node, where, L"Hoehe4", 1, kHuge, w.height4, error) ||
      !Integer(node, where, L"Raumhoch1", 0, 1, roomHigh[0], error) ||
      !Integer(node, where, L"Raumhoch2", 0, 1, roomHigh[1], error) ||
      !Integer(node, where, L"Raumhoch3", 0, 1, roomHigh[2], error) ||
      !Integer(node, where, L"FestLinks", 0, 3, w.fixedLeft, error) ||
      !Integer(node, where, L"FestRechts", 0, 3, w.fixedRight, error) ||
      !Integer(node, where, L"AnPartnerStart", 0, 1, start, error) ||
      !Integer(node, where, L"AnPartnerEnde", 0, 1, end, error))
    return false;
  w.roomHigh1 = roomHigh[0];
  w.roomHigh2 = roomHigh[1];
  w.roomHigh3 = roomHigh[2];
  w.onPartnerAtStart = start;
  w.onPartnerAtEnd = end;
  return true;
}

// The 14 settings by their names, with the plug-in's defaults.
bool ReadSettings(const CNode* node, CIfIwandSettings& s, CString& error) {
  s.claddingThickness = isHarnekEdition() ? 18 : 20;
  s.maxBarLength = 5000;
  s.maxWallLength = 2600;
  s.maxWallWidth = 1500;
  s.maxWallWeight = 80;
  s.railOutput = 2;
  s.connectorOutput = 2;
  s.boardOutput = 2;
  s.fillerOutput = 1;
  s.roomHeight = 2600;
  if (!node) return true;
  struct Field {
    const wchar_t* name;
    int32_t* value;
    int high;
  } fields[] = {{L"claddingThickness", &s.claddingThickness, 100},
                {L"maxBarLength", &s.maxBarLength, 5000},
                {L"preAssembly", &s.preAssembly, 1},
                {L"maxWallLength", &s.maxWallLength, 100000},
                {L"maxWallWidth", &s.maxWallWidth, 100000},
                {L"maxWallWeight", &s.maxWallWeight, 100000},
                {L"boardType", &s.boardType, 1},
                {L"shortTexts", &s.shortTexts, 1},
                {L"railOutput", &s.railOutput, 2},
                {L"connectorOutput", &s.connectorOutput, 3},
                {L"boardOutput", &s.boardOutput, 2},
                {L"fillerOutput", &s.fillerOutput, 1},
                {L"roomHeight", &s.roomHeight, 100000},
                {L"floorBuildUp", &s.floorBuildUp, 10000}};
  // Each row points straight into s, so the rows before a refused one are already stored when this
  // returns false.
  for (const Field& f : fields)
    if (!Integer(*node, L"Einstellungen", f.name, 0, f.high, *f.value, error)) return false;
  return true;
}

bool ReadElement(const CNode& node, int index, const WallInput& in, std::unique_ptr<CIfIwandEinbauvariante>& out,
                 CString& error) {
  CString where;
  where.Format(L"Element %d", index);
  bool hasKey = false, hasVariant = false;
  const CString key = LeafText(node, L"Schluessel", hasKey);
  const CString variant = LeafText(node, L"Variante", hasVariant);
  if (!hasKey || !hasVariant || key.IsEmpty() || variant.IsEmpty()) {
    error = where + L": Schluessel and Variante are needed";
    return false;
  }
  out.reset(IfIwand::getEinbauVariante(key, normaliseVariantText(variant)));
  if (!out) {
    error = where + L": no variant \"" + variant + L"\" for the element \"" + key + L"\"";
    return false;
  }
  out->variantName = normaliseVariantText(variant);
  const CIfIwand& w1 = in.walls[0];
  const bool corner = w1.type >= 4;
  // Positions are limited by the sum of the three lengths, and with two walls by the longer sum:
  // 2000 + 1000 against 2500 gives 3000. in.second and both walls must be final here, which is why
  // the elements are read last.
  double length = w1.length1 + w1.length2 + w1.length3;
  if (in.second) length = std::max(length, in.walls[1].length1 + in.walls[1].length2 + in.walls[1].length3);
  const double height = std::max({w1.height1, w1.height2, w1.height3, w1.height4});
  out->height = out->referenceHeight;
  if (!Number(node, where, L"Hoehe", 0, height, out->height, error) ||
      !Number(node, where, L"Position", 0, corner ? kHuge : length, out->position, error) ||
      !Integer(node, where, L"Seite", 0, corner ? 4 : 1, out->face, error) ||
      !Integer(node, where, L"Pin", 0, 1000000, out->pin, error))
    return false;
  return true;
}

// The drawing named in the tree: a plain file name beside the tree.
bool DrawingBeside(const CString& tree, const CString& name, CString& path, CString& error) {
  if (name.IsEmpty() || name.Find(L'/') >= 0 || name.Find(L'\\') >= 0 || name == L"." || name == L".." ||
      name.Find(L':') >= 0) {
    error = L"Zeichnung \"" + name + L"\" must be a file name beside " + tree;
    return false;
  }
  // ReverseFind gives -1 for a separator that does not occur, so the larger result is the last
  // separator of either kind. The tree jobs/wall.tree puts plan.dxf at jobs/plan.dxf; a bare
  // wall.tree leaves the name as it is.
  const int slash = std::max(tree.ReverseFind(L'/'), tree.ReverseFind(L'\\'));
  path = slash >= 0 ? tree.Left(slash + 1) + name : name;
  return true;
}

}  // namespace

bool ReadWallTree(const CNode* tree, const CString& file, WallInput& in, CString& error) {
  if (!tree) {
    error = L"cannot read the wall tree " + file + L": " + TreeItems::GetLastError();
    return false;
  }
  const CNode* w1 = tree->FindChild(L"Wand1");
  if (!w1) {
    error = L"the wall tree " + file + L" has no Wand1";
    return false;
  }
  if (!ReadWall(*w1, L"Wand1", in.walls[0], error)) return false;
  if (const CNode* w2 = tree->FindChild(L"Wand2")) {
    // Tested before Wand2 is read, so a corner wall as Wand1 is reported even when Wand2 holds bad
    // values too.
    if (in.walls[0].type >= 4) {
      error = L"Wand2: a corner wall (Typ 4 or 5) stands alone";
      return false;
    }
    if (!ReadWall(*w2, L"Wand2", in.walls[1], error)) return false;
    if (in.walls[1].type >= 4) {
      error = L"Wand2: a corner wall (Typ 4 or 5) cannot be the second wall";
      return false;
    }
    // Set only once Wand2 has passed its checks; ReadElement looks at walls[1] on the strength of
    // this flag.
    in.second = true;
  }
  if (!ReadSettings(tree->FindChild(L"Einstellungen"), in.settings, error)) return false;
  int32_t dimension = 0;
  if (!Integer(*tree, file, L"Bemassung", 0, 1, dimension, error)) return false;
  in.dimension = dimension != 0;
  bool present = false;
  const CString drawing = LeafText(*tree, L"Zeichnung", present);
  // An absent leaf leaves in.drawing alone, while a leaf that is there but empty is refused by
  // DrawingBeside.
  if (present && !DrawingBeside(file, drawing, in.drawing, error)) return false;
  int index = 0;
  for (const CNode* e = tree->FindChild(L"Element"); e; e = tree->FindChild(L"Element", e)) {
    std::unique_ptr<CIfIwandEinbauvariante> v;
    if (!ReadElement(*e, ++index, in, v, error)) return false;
    in.elements.push_back(std::move(v));
  }
  return true;
}

}  // namespace vxbatch
