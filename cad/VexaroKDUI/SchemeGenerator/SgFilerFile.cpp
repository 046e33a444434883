// The ".scheme" file and scheme texts: the scheme as a data tree ("Root"
// with storeys, riser data, usage units and settings), its reader with the
// upgrade of old versions, and the scheme parts as project nodes (SgFilerIO).
// Values equal to their defaults are not written; missing ones keep them.
#include <cmath>
#include <cwchar>
#include <memory>
#include <string>

#include "KdUiLibrary.h"
#include "VexaroKDUI/SgFiler.h"
#include "corebase/CheckedNumber.h"
#include "corebase/DataTree.h"
#include "corebase/ProNode.h"

using namespace SG;

// Hands out one function-local static by reference, so callers clear and set the same text that
// the dialogs of a later read would find. Each public read empties it first. A read can also
// return 0 with the text still empty: a null root, a null node or an empty string gives no reason.
CString& SgFilerLastError() {
  static CString error;
  return error;
}

// Set when the first fault was a refused number, including the storey height check; structural
// faults such as a wrong net type, a doubled symbol or a leaf with too few values leave it false.
// It is cleared together with the error text, so the two always describe the same read.
bool& SgFilerLastErrorIsNumber() {
  static bool number = false;
  return number;
}

namespace {

// ----------------------------------------------------------------------------
// writing

void AddInts(CNode* node, const wchar_t* name, const int* values, int count) {
  // Makes one leaf holding all values with ':' as the separator. The first value has its own call,
  // and ExitSetValues closes the sequence that InitSetValues opened. LeafReader::Ints takes the
  // values back in the same order and needs as many as were written here.
  CLeaf* leaf = node->AddLeaf(name, L"");
  leaf->InitSetValues(L':');
  for (int i = 0; i < count; ++i) i == 0 ? leaf->SetFirstValue(values[i]) : leaf->SetNextValue(values[i]);
  leaf->ExitSetValues();
}

// Builds a multi-value leaf from values of mixed kinds in order.
class LeafValues {
 public:
  // Opening and closing the value sequence are tied to the object's lifetime. An unnamed
  // LeafValues is closed at the semicolon that ends its chain of <<, a named one at the end of its
  // block, so nothing may be streamed to the leaf afterwards.
  LeafValues(CNode* node, const wchar_t* name) : m_leaf(node->AddLeaf(name, L"")) { m_leaf->InitSetValues(L':'); }
  ~LeafValues() { m_leaf->ExitSetValues(); }
  template <class T>
  LeafValues& operator<<(const T& value) {
    // Only the first value streamed goes through SetFirstValue. The flag lives in the object, so
    // loops and chained calls can be mixed on the same leaf.
    m_first ? m_leaf->SetFirstValue(value) : m_leaf->SetNextValue(value);
    m_first = false;
    return *this;
  }

 private:
  CLeaf* m_leaf;
  bool m_first = true;
};

void AddSection(CNode* parent, const wchar_t* name, const tSection& section) {
  // An unset section leaves no node at all, and the reader takes a missing node as "leave the
  // section alone". The tests below follow each field's unset value: MatInd 0 is written while -1
  // is not, and UseDefaultMat is written only when it is 0.
  if (!section.IsSet(0)) return;
  CNode* node = parent->AddChild(name);
  if (section.Length > 0) node->AddLeaf(L"Length", section.Length);
  if (section.AddBend90Count > 0) node->AddLeaf(L"AddBend90Count", section.AddBend90Count);
  if (section.MatInd >= 0) node->AddLeaf(L"MatInd", section.MatInd);
  if (section.UseDefaultMat == 0) node->AddLeaf(L"UseDefaultMat", 0);
  // The three dimensions go out together as soon as one of them counts, because the leaf is read
  // by position. With 0, 50 and 0 all three values are written; with three zeros the leaf is left
  // out.
  if (section.Dim[0] > 0 || section.Dim[1] > 0 || section.Dim[2] >= 1) AddInts(node, L"Dim", section.Dim, 3);
  // The first value alone decides whether the four are written.
  if (section.Sewerage[0] >= 1) AddInts(node, L"Sewerage", section.Sewerage, 4);
}

// An embedded tree from its text form, under its own name or `name`; a text
// that is no tree stays a leaf of that name, so that nothing is lost.
void AddEmbedded(CNode* parent, const CString& text, const wchar_t* name) {
  // With a null name the tree keeps the name of its own root, and a text that is no tree is
  // dropped. Stations depend on the kept name, since the reader looks for their child as
  // "DrawStation".
  if (CNode* tree = TreeItems::ReadFromString(text, 1)) {
    if (name) tree->SetName(name);
    parent->AddChild(tree);
  } else if (name) {
    parent->AddLeaf(name, text);
  }
}

// Declared ahead because AddSymbol and AddSide call each other: a symbol can carry a side of
// sub-elements, whose symbols can carry further ones.
void AddSide(CNode* parent, const wchar_t* name, const tStrangSide& side, bool full);

// The node's name is the symbol's Id in decimal, which SgFilerReader::Side parses back. The
// kind-specific leaf is written only when the symbol both holds that data type and is of that
// kind. The order of the values in it is the file format: change it here and in
// SgFilerReader::Symbol together.
void AddSymbol(CNode* sideNode, const tSymbol& symbol, bool full) {
  CString id;
  id.Format(L"%i", symbol.Id);
  CNode* node = sideNode->AddChild(id);
  node->AddLeaf(L"BlockName", symbol.BlockName);
  AddSection(node, L"Section0", symbol.Section0);
  AddSection(node, L"Section1", symbol.Section1);
  if (full && !symbol.ConnSetName.IsEmpty()) node->AddLeaf(L"ConnSetName", symbol.ConnSetName);
  if (const auto* r = symbol.GetData<tRadiatorData>(); r && symbol.Is(SymRadiator)) {
    LeafValues(node, L"RadiatorData") << GetFixedText(r->Text1) << GetFixedText(r->Text2) << r->Int3 << r->Int4
                                      << GetFixedText(r->Text5) << GetFixedText(r->Text6) << GetFixedText(r->Text7)
                                      << r->Int8 << r->Int9 << r->Int10 << r->Int11 << r->Dbl12 << r->Dbl13
                                      << GetFixedText(r->Text14) << GetFixedText(r->Text15);
  } else if (const auto* f = symbol.GetData<tFHManifoldData>(); f && symbol.Is(SymFHManifold)) {
    // Fifteen values in a row: five reals, one whole number, three narrow texts, three reals and
    // three whole numbers. The name v keeps the leaf open across the loops until the branch ends.
    LeafValues v(node, L"FHManifoldData");
    for (double d : f->Dbl1to5) v << d;
    v << f->Int6 << GetFixedNarrow(f->Text7, sizeof f->Text7) << GetFixedNarrow(f->Text8, sizeof f->Text8)
      << GetFixedNarrow(f->Text9, sizeof f->Text9);
    for (double d : f->Dbl10to12) v << d;
    for (int i : f->Int13to15) v << i;
  } else if (const auto* h = symbol.GetData<tHouseConnectionData>(); h && symbol.Is(SymHouseConnection)) {
    LeafValues(node, L"HouseConnection") << h->SupplyPressure << h->ReducerSetting << h->Mode << h->LineLoss
                                         << h->MeterLoss << h->ReducerFilterLoss << h->GardenLineDist
                                         << h->FilterReducerForm << h->SeparateFilter << h->SeparateReducer
                                         << h->Booster << h->SvgwEh << h->BoosterSetting;
  } else if (const auto* t = symbol.GetData<tHotWaterTankData>(); t && symbol.Is(SymHotWaterTank)) {
    LeafValues(node, L"HotWaterTank") << t->ControlValveType << t->PumpMedium;
  } else if (const auto* w = symbol.GetData<tTextData>(); w && symbol.Is(SymWaterHeater)) {
    // Water heater and station share tTextData. The pointer w from this condition is still in
    // scope in the next branch, which tests only the kind again.
    node->AddLeaf(L"WaterHeater", w->Text);
  } else if (w && symbol.Is(SymStation)) {
    AddEmbedded(node, w->Text, nullptr);
  } else if (const auto* g = symbol.GetData<tGasMeterData>();
             g && (symbol.Is(SymGasMeter) || symbol.Is(SymMultiGasMeter))) {
    AddInts(node, L"GasMeterData", g->Values, 6);
  }
  // From here on the leaves apply to symbols of every kind, each left out at its default. LoopMode
  // is a pair, so both values are written if either differs from -1.
  if (symbol.ConnMode != -1) node->AddLeaf(L"ConnMode", symbol.ConnMode);
  if (symbol.LoopMode[0] != -1 || symbol.LoopMode[1] != -1) AddInts(node, L"LoopMode", symbol.LoopMode, 2);
  if (symbol.Pin > 0) node->AddLeaf(L"Pin", symbol.Pin);
  if (symbol.ConsumUnitId > 0) node->AddLeaf(L"ConsumUnitId", symbol.ConsumUnitId);
  // A handle of "0" is treated like an empty one and not written.
  if (!symbol.Hdl2d.IsEmpty() && symbol.Hdl2d != L"0") node->AddLeaf(L"Hdl2d", symbol.Hdl2d);
  if (symbol.ValveType != 1) node->AddLeaf(L"ValveType", symbol.ValveType);
  if (symbol.Mode != 1) node->AddLeaf(L"Mode", symbol.Mode);
  // The text is parsed and its root renamed to "xData"; a text that does not parse becomes a leaf
  // of the same name. The reader therefore looks for a child first and for a leaf second.
  if (!symbol.xData.IsEmpty()) AddEmbedded(node, symbol.xData, L"xData");
  if (symbol.SubElements) AddSide(node, L"SubElements", *symbol.SubElements, full);
  // Written for any symbol that has Props, but the reader takes Height back only for certain kinds
  // of symbol.
  if (symbol.Props) node->AddLeaf(L"Height", symbol.Props->Height);
}

// Whether the side has a symbol that is written (a symbol without a block name is not).
bool HasWrittenSymbol(const tStrangSide& side) {
  // The filter must stay the same as the one in AddSide. If it were looser, empty side nodes would
  // be written; if stricter, a side with symbols would be left out of the file.
  for (const tSymbol& symbol : side.Symbols)
    if (symbol.Id >= 0 && symbol.IsValid()) return true;
  return false;
}

void AddSide(CNode* parent, const wchar_t* name, const tStrangSide& side, bool full) {
  // The node is made even if no symbol passes the filter. Callers for the L and R sides test
  // HasWrittenSymbol first. For SubElements the empty node is wanted: it makes the reader create
  // an empty side again, so "has sub-elements" survives.
  CNode* node = parent->AddChild(name);
  for (const tSymbol& symbol : side.Symbols)
    if (symbol.Id >= 0 && symbol.IsValid()) AddSymbol(node, symbol, full);
}

// With full false, as for project nodes, Name and Height stay out because the host keeps them. The
// new node belongs to the parent's tree; the returned pointer is only a view of it.
CNode* BuildStorey(CNode* parent, const tStorey& storey, bool full) {
  CNode* node = parent->AddChild(L"Storey");
  if (!storey.LayerKey.IsEmpty()) node->AddLeaf(L"LayerKey", storey.LayerKey);
  // Written even when empty: a whole file read again takes the name from the file, not the project.
  if (full) node->AddLeaf(L"Name", storey.Name);
  if (full && storey.Height != 0) node->AddLeaf(L"Height", storey.Height);
  if (storey.Bodenaufbau != 0) node->AddLeaf(L"Bodenaufbau", storey.Bodenaufbau);
  if (storey.Abhangdecke != 0) node->AddLeaf(L"Abhangdecke", storey.Abhangdecke);
  if (storey.Deckendicke != 200) node->AddLeaf(L"Deckendicke", storey.Deckendicke);
  for (const tStrang& entry : storey.Strangs) {
    // Each entry gets a node, even one with nothing in it, because the reader assigns Strang nodes
    // by position. If an empty first entry were skipped, the data of the second would be read into
    // the first.
    CNode* strang = node->AddChild(L"Strang");
    if (entry.PipesPos[0] != 0 || entry.PipesPos[1] != 0) AddInts(strang, L"PipesPos", entry.PipesPos, 2);
    AddSection(strang, L"Section", entry.Section);
    if (entry.DrawR90 != 0) strang->AddLeaf(L"DrawR90", entry.DrawR90);
    // An empty side is not written: read again it would hold no symbol.
    if (HasWrittenSymbol(entry.Sides[0])) AddSide(strang, L"L", entry.Sides[0], full);
    if (HasWrittenSymbol(entry.Sides[1])) AddSide(strang, L"R", entry.Sides[1], full);
  }
  return node;
}

// The net type selects which leaves are written, and SgFilerReader::StrangData makes the same
// choice when reading. A leaf written under the wrong net would be ignored there. Name and the two
// temperatures appear only in a full tree.
CNode* BuildStrangData(CNode* parent, const tStrangData& data, ENetType net, bool full) {
  CNode* node = parent->AddChild(L"StrangData");
  if (full) node->AddLeaf(L"Name", data.Name);
  AddSection(node, L"Section", data.Section);
  AddSection(node, L"Material", data.Material);
  AddSection(node, L"ManifoldSection", data.ManifoldSection);
  if (net == NetSanitary) {
    // Written even when 0, because the reader turns to the older MediumKeys leaf when this one is
    // missing.
    node->AddLeaf(L"MaxPipeType", data.MaxPipeType);
    if (!data.VentBlockName.IsEmpty()) node->AddLeaf(L"VentBlockName", data.VentBlockName);
    if (data.Valves[0] != 1 || data.Valves[1] != 1 || data.Valves[2] != 1) AddInts(node, L"Valves", data.Valves, 3);
    if (data.OutletNr != -1) node->AddLeaf(L"OutletNr", data.OutletNr);
  } else if (net == NetSewerage) {
    if (data.ServiceOpening != 0) node->AddLeaf(L"ServiceOpening", data.ServiceOpening);
  } else if (net == NetHeating) {
    if (full && data.VLTemp != 0.0) node->AddLeaf(L"VLTemp", data.VLTemp);
    if (full && data.RLTemp != 0.0) node->AddLeaf(L"RLTemp", data.RLTemp);
    if (data.SingleMixed != 0) node->AddLeaf(L"SingleMixed", data.SingleMixed);
    if (data.ValveType != 3) node->AddLeaf(L"ValveType", data.ValveType);
    if (data.ControlValveType != 1) node->AddLeaf(L"ControlValveType", data.ControlValveType);
    if (data.PumpMedium != 1) node->AddLeaf(L"PumpMedium", data.PumpMedium);
    if (data.Filter != 0) node->AddLeaf(L"Filter", data.Filter);
  } else if (net == NetGas) {
    if (data.CutoffValveType != 0) node->AddLeaf(L"CutoffValveType", data.CutoffValveType);
  }
  return node;
}

CNode* BuildUsageUnits(CNode* parent, const CSgFiler& filer) {
  // Without units the parent gets no child and the result is null. SgFilerIO::AddUsageUnits passes
  // that on as a null project node.
  if (filer.UsageUnits.IsEmpty()) return nullptr;
  CNode* node = parent->AddChild(L"UsageUnits");
  for (const tUsageUnit& unit : filer.UsageUnits) LeafValues(node, L"UsageUnit") << unit.Id << unit.Name.GetString();
  return node;
}

// Most leaves are skipped at their default, so a default tested here has to match the one
// tSchemeSettings starts with; otherwise a skipped value would come back as a different one.
// SymbolDist and StrangLabel are written in any case.
CNode* BuildSettings(CNode* parent, const tSchemeSettings& s, ENetType net) {
  CNode* node = parent->AddChild(L"Settings");
  if (s.ActualStrangInd != -1) node->AddLeaf(L"ActualStrangInd", s.ActualStrangInd);
  if (s.StrangConnMode != 0) node->AddLeaf(L"StrangConnMode", s.StrangConnMode);
  if (s.MatIndStarr != -1) node->AddLeaf(L"MatIndStarr", s.MatIndStarr);
  if (s.MatIndFlex != -1) node->AddLeaf(L"MatIndFlex", s.MatIndFlex);
  if (!s.MaterialList.IsEmpty()) node->AddLeaf(L"MaterialList", s.MaterialList);
  if (!s.DeactivatedList.IsEmpty()) node->AddLeaf(L"DeactivatedList", s.DeactivatedList);
  node->AddLeaf(L"SymbolDist", s.SymbolDist);
  if (s.LabelTextHeight != 2.0) node->AddLeaf(L"LabelTextHeight", s.LabelTextHeight);
  if (s.LabelFloorHeight != 1400.0) node->AddLeaf(L"LabelFloorHeight", s.LabelFloorHeight);
  if (s.DrawSheetFormat != 1) node->AddLeaf(L"DrawSheetFormat", s.DrawSheetFormat);
  if (s.DrawSymbolLabels != 1) node->AddLeaf(L"DrawSymbolLabels", s.DrawSymbolLabels);
  if (s.ConnectToSupplyChain != 0) node->AddLeaf(L"ConnectToSupplyChain", s.ConnectToSupplyChain);
  if (!s.ModuleConfig.IsEmpty()) node->AddLeaf(L"ModuleConfig", s.ModuleConfig);
  if (!s.CatId.IsEmpty()) {
    node->AddLeaf(L"CatId", s.CatId);
    // The manufacturer goes with the catalogue id and is not written without one, even if it holds
    // text.
    node->AddLeaf(L"CatManufacturer", s.CatManufacturer);
  }
  if (s.PageInd >= 0) node->AddLeaf(L"PageInd", s.PageInd);
  AddSection(node, L"StrangMaterial", s.StrangMaterial);
  AddSection(node, L"KellerMaterial", s.KellerMaterial);
  node->AddLeaf(L"StrangLabel", s.StrangLabel);
  // The counter is written even when the list is empty but has been used before. With an empty
  // list and LastArmaturesId 7, the node holds just the 7, so it is not lost when the last
  // armature is removed.
  if (!s.GlobalArmatures.IsEmpty() || s.LastArmaturesId >= 1) {
    CNode* armatures = node->AddChild(L"GlobalArmatures");
    for (const CString& text : s.GlobalArmatures) AddEmbedded(armatures, text, L"Armature");
    armatures->AddLeaf(L"LastArmaturesId", s.LastArmaturesId);
  }
  if (net == NetSanitary) {
    if (s.TraceDistTW != 120) node->AddLeaf(L"TraceDistTW", s.TraceDistTW);
    if (s.LoopConnection != 0) node->AddLeaf(L"LoopConnection", s.LoopConnection);
    if (!s.Einbauart.IsEmpty()) node->AddLeaf(L"Einbauart", s.Einbauart);
    if (s.StrangCircValveType != 0) node->AddLeaf(L"StrangCircValveType", s.StrangCircValveType);
    if (s.StoreyCircValveType != 1) node->AddLeaf(L"StoreyCircValveType", s.StoreyCircValveType);
    // The embedded tree keeps its own root name, so it is wrapped in a node of a known name. The
    // reader finds that node and takes its first child.
    if (!s.STRV.IsEmpty()) AddEmbedded(node->AddChild(L"STRV"), s.STRV, nullptr);
    if (!s.TSTRV.IsEmpty()) AddEmbedded(node->AddChild(L"TSTRV"), s.TSTRV, nullptr);
  } else if (net == NetSewerage) {
    if (s.SewerBranch != 2) node->AddLeaf(L"SewerBranch", s.SewerBranch);
    if (s.SewerConnPos != 0) node->AddLeaf(L"SewerConnPos", s.SewerConnPos);
  } else if (net == NetHeating) {
    if (s.HorTraceDist != 40) node->AddLeaf(L"HorTraceDist", s.HorTraceDist);
    // For heating, STRV is a plain leaf, while for sanitary the same name is a child node with a
    // tree inside. The net type tells the two apart on both sides.
    if (!s.HeatingSTRV.IsEmpty()) node->AddLeaf(L"STRV", s.HeatingSTRV);
    if (!s.STRVSettings.IsEmpty()) node->AddLeaf(L"STRVSettings", s.STRVSettings);
  }
  return node;
}

}  // namespace

// Returns a new tree that the caller owns; both writers below hold it in a unique_ptr. The reader
// finds nodes by name, so storeys may stand before the riser data although riser data is read
// first. Only the order among nodes of the same name carries meaning, as their position is their
// index.
CNode* CSgFiler::BuildTree(bool full) const {
  auto* root = new CNode(L"Root");
  root->AddLeaf(L"NetType", int(NetType));
  root->AddLeaf(L"Version", FormatVersion);
  root->AddLeaf(L"EditionName", EditionName);
  for (int i = 0; i < GetStoreyCount(); ++i) BuildStorey(root, GetStorey(i), full);
  for (int i = 0; i < GetStrangCount(); ++i) BuildStrangData(root, GetStrangData(i), NetType, full);
  if (NetType == NetSanitary) BuildUsageUnits(root, *this);
  BuildSettings(root, Settings, NetType);
  return root;
}

bool CSgFiler::WriteToFile(const wchar_t* path) const {
  std::unique_ptr<CNode> root(BuildTree(true));
  return root->WriteToFile(path, true, true, true, 0, L':');
}

// Builds the full tree, names, heights and temperatures included. ReadFromString does not switch
// on the full read, so whether those are taken back depends on the reading side.
bool CSgFiler::WriteToString(CString& text, bool unicode) const {
  std::unique_ptr<CNode> root(BuildTree(true));
  return root->WriteToString(text, unicode, true, true, 0, L':');
}

// ----------------------------------------------------------------------------
// reading

namespace {

// The placeholders take the value first and the leaf name second; Fail and UsageUnits pass them in
// that order, and a translation has to keep it.
const wchar_t kTheirText[] = L"Ungültiger Wert \"%s\" in \"%s\".";

CString EmbeddedText(const CNode* node) {
  // A null node gives an empty text. Settings relies on this when an STRV or TSTRV node has no
  // child.
  CString text;
  if (node) node->WriteToString(text, false, true, true, 0, L':');
  return text;
}

// The text of a leaf as it stands (texts are written as they are).
bool ReadText(const CNode* node, const wchar_t* name, CString& out) {
  // Takes the raw data rather than the first value, so a ':' within a text does not cut it. When
  // the leaf is missing, the target keeps its value and the false result lets callers try another
  // name, as Symbol does with "BlockName" and then "B".
  const CLeaf* leaf = node->FindLeaf(name);
  if (!leaf) return false;
  out = leaf->GetRawData();
  return true;
}

// The range a number of the file must lie in; the whole text in decimal-point
// notation, finite.
struct tLimits {
  double lo, hi;
};
// The range of a 32-bit int. A double holds each of these values exactly, so the conversion to int
// after the check can neither overflow nor round.
constexpr tLimits kAnyInt{-2147483648.0, 2147483647.0};
// Used on whole-number fields, so only 0 and 1 pass.
constexpr tLimits kFlag{0, 1};
constexpr tLimits kAnyReal{-1e9, 1e9};
// Millimetres: a storey from 0.1 m to 20 m, its floor build-up, suspended
// ceiling and slab up to 2 m, a symbol from 10 m below to 20 m above its floor.
constexpr tLimits kStoreyHeight{100, 20000};
constexpr tLimits kStoreyPart{0, 2000};
constexpr tLimits kSymbolHeight{-10000, 20000};
// Design temperatures of heating risers in degrees Celsius.
constexpr tLimits kTemperature{0, 150};

// The reason a value is refused, empty when it is taken: the checked
// conversion of numbers from outside, and a whole number where one is asked for.
CString CheckNumber(const CString& text, double& out, const tLimits& limits, bool whole) {
  // The number is parsed into a local and handed out only after all checks, so a refused text
  // leaves the caller's value as it was.
  double d = 0.0;
  std::wstring why;
  if (!vxNumber::Parse(std::wstring_view(text.GetString(), size_t(text.GetLength())), d,
                       vxNumber::Rule::Within(limits.lo, limits.hi), &why))
    return CString(why.c_str());
  // With whole set, 3.0 passes and 3.5 is refused rather than cut to 3.
  if (whole && d != std::floor(d)) return L"not a whole number";
  out = d;
  return L"";
}

CString NumberRefusal(const CString& key, const CString& value, const CString& why) {
  return CString(vxNumber::Refusal(L"", key.GetString(), value.GetString(), why.GetString()).c_str());
}

// Reads values of a leaf in order; a leaf with fewer values than asked
// for, or a value that is not a number, is an error of the file.
class LeafReader {
 public:
  // Keeps the node's leaf, the name pointer and a reference to the caller's error text, so all
  // three must outlive the reader. The error is usually that of SgFilerReader: a fault found
  // anywhere earlier also stops this leaf from being read.
  LeafReader(const CNode* node, const wchar_t* name, CString& error)
      : m_leaf(node->FindLeaf(name)), m_name(name), m_error(error) {}
  // Has to be tested before the first value is read, since Next uses the leaf without checking it.
  // The usual form is an if statement that declares the reader and tests it at once; a missing
  // leaf then skips the block and leaves the fields alone.
  explicit operator bool() const { return m_leaf != nullptr; }

  LeafReader& operator>>(CString& out) {
    Next(out);
    return *this;
  }
  LeafReader& operator>>(int& out) {
    CString v;
    double d = 0.0;
    if (Next(v)) {
      if (const CString why = CheckNumber(v, d, kAnyInt, true); !why.IsEmpty())
        Refuse(v, why);
      else
        out = int(d);
    }
    return *this;
  }
  LeafReader& operator>>(double& out) {
    CString v;
    if (Next(v))
      if (const CString why = CheckNumber(v, out, kAnyReal, false); !why.IsEmpty()) Refuse(v, why);
    return *this;
  }
  // The next value, a number within the limits.
  LeafReader& Number(int& out, const tLimits& limits) {
    // Works like >> for int with a narrower range. It returns the reader, so calls can be chained
    // with each other and with >>.
    CString v;
    double d = 0.0;
    if (Next(v)) {
      if (const CString why = CheckNumber(v, d, limits, true); !why.IsEmpty())
        Refuse(v, why);
      else
        out = int(d);
    }
    return *this;
  }
  template <size_t N>
  LeafReader& operator>>(wchar_t (&out)[N]) {
    // The array's size is deduced from its type and passed on by SetFixedText, so the text is
    // fitted to the record's own buffer.
    CString v;
    if (Next(v)) SetFixedText(out, v);
    return *this;
  }
  LeafReader& Narrow(char* out, size_t size) {
    // The size comes as an argument because a char array passed as a pointer no longer carries it.
    CString v;
    if (Next(v)) SetFixedNarrow(out, size, v);
    return *this;
  }
  LeafReader& Ints(int* out, int count) {
    // Asks for exactly this many values. With count 4 and only three in the leaf, the first three
    // are stored and the fourth sets the error.
    for (int i = 0; i < count; ++i) *this >> out[i];
    return *this;
  }
  LeafReader& Doubles(double* out, int count) {
    for (int i = 0; i < count; ++i) *this >> out[i];
    return *this;
  }
  bool Ok() const { return m_error.IsEmpty(); }

 private:
  bool Next(CString& out) {
    // Every read passes through here, so the first fault is the one reported and later reads
    // change nothing. Running out of values is a fault that names the leaf's whole raw text.
    // Values beyond those asked for are not looked at.
    if (!m_error.IsEmpty()) return false;
    const bool got = m_first ? m_leaf->GetFirstValue(out) : m_leaf->GetNextValue(out);
    m_first = false;
    if (!got) Fail(m_leaf->GetRawData());
    return got;
  }
  // Unlike Refuse, this leaves the number flag alone: a missing value is a fault of the leaf's
  // shape, not a number out of range.
  void Fail(const CString& value) { m_error.Format(kdui::Tr(kTheirText), value.GetString(), m_name); }
  void Refuse(const CString& value, const CString& why) {
    m_error = NumberRefusal(m_name, value, why);
    SgFilerLastErrorIsNumber() = true;
  }

  const CLeaf* m_leaf;
  const wchar_t* m_name;
  CString& m_error;
  bool m_first = true;
};

}  // namespace

// Reads scheme parts; `error` holds the reason of the first fault.
struct SgFilerReader {
  // Set by the caller before the first read. When false, as for project nodes, the names, storey
  // heights and temperatures kept by the host are not touched.
  bool full = false;
  // Chooses the net-specific leaves of StrangData and Settings. Left at NetNone, both read only
  // the common ones.
  ENetType net = NetNone;
  CString error;
  // The record being read ("Storey 2 / Strang 1 / R / 0"), named in a refusal.
  CString where;

  // A number of the record: absent leaves the field as it is; a value that
  // is no finite number within the limits is refused.
  template <class T>
  bool Value(const CNode* node, const wchar_t* name, T& out, const tLimits& limits) {
    // True only if a value was taken. Callers use the result for fallbacks and for leaves that
    // override another field. Once an error is set nothing more is read, so a run of Value calls
    // needs just one check at its end. Integer fields are also required to be whole.
    const CLeaf* leaf = node->FindLeaf(name);
    CString text;
    if (!leaf || !error.IsEmpty() || !leaf->GetFirstValue(text)) return false;
    double d = 0.0;
    if (const CString why = CheckNumber(text, d, limits, std::is_integral_v<T>); !why.IsEmpty()) {
      error = NumberRefusal(name, text, why);
      SgFilerLastErrorIsNumber() = true;
      return false;
    }
    out = T(d);
    return true;
  }

  // Appends a part to the record's name; Leave takes it off again.
  CString Enter(const CString& part) {
    // Returns the old path so the caller can restore it: with "Storey 2" set, entering "Strang 1"
    // gives "Storey 2 / Strang 1" and returns "Storey 2". After a fault neither Enter nor Leave
    // changes the path, so it still names the record where the fault arose.
    CString before = where;
    if (error.IsEmpty()) where = where.IsEmpty() ? part : where + L" / " + part;
    return before;
  }
  void Leave(const CString& before) {
    if (error.IsEmpty()) where = before;
  }

  bool Section(const CNode* parent, const wchar_t* name, tSection& section) {
    const CNode* node = parent->FindChild(name);
    // A missing section is no fault and leaves the target as it is, so callers hand in a fresh
    // record when old values must not remain.
    if (!node) return true;
    const CString before = Enter(name);
    Value(node, L"Length", section.Length, {0, 1e6});
    Value(node, L"AddBend90Count", section.AddBend90Count, {0, 1000});
    Value(node, L"MatInd", section.MatInd, {-1, 1e6});
    Value(node, L"UseDefaultMat", section.UseDefaultMat, kFlag);
    if (LeafReader dim{node, L"Dim", error})
      for (int& d : section.Dim) dim.Number(d, {0, 1e6});
    if (LeafReader sewer{node, L"Sewerage", error}) sewer.Ints(section.Sewerage, 4);
    Leave(before);
    return error.IsEmpty();
  }

  bool Side(const CNode* node, tStrangSide& side) {
    // The side is emptied first, so it ends up with only the symbols of the file.
    side.RemoveSymbols();
    for (int i = 0; i < node->NrOfChildren(); ++i) {
      const CNode* child = node->GetChild(i);
      const CString& name = child->GetName();
      wchar_t* end = nullptr;
      const long id = std::wcstol(name.GetString(), &end, 10);
      // The whole name must be a number: "12" is taken, while "12a" stops at the 'a' and is
      // refused. A number too big for long comes back from wcstol as its largest value and fails
      // the upper limit, so the cast to int below cannot overflow.
      if (name.IsEmpty() || *end || id < 0 || id > 1000000) {
        error.Format(kdui::Tr(L"Ungültiger Symbolknoten \"%s\"."), name.GetString());
        return false;
      }
      // Tested before GetById, which would otherwise hand back the symbol already read and let the
      // second node overwrite it.
      if (side.Symbols.FindIndex(int(id)) >= 0) {
        error.Format(kdui::Tr(L"Das Symbol \"%s\" steht zweimal auf einer Seite."), name.GetString());
        return false;
      }
      // Appended in file order; the writer keeps Ids ascending, the list keeps them sorted.
      const CString before = Enter(name);
      if (!Symbol(child, side.Symbols.GetById(int(id)))) return false;
      Leave(before);
    }
    return true;
  }

  bool Symbol(const CNode* node, tSymbol& symbol) {
    CString block;
    // "B" is another name for the same leaf and is tried only when "BlockName" is missing. The
    // name is set before the Is tests below, which pick the data to read for a symbol that has
    // nothing but its Id and block name so far.
    if (!ReadText(node, L"BlockName", block)) ReadText(node, L"B", block);
    symbol.SetBlockName(block);
    if (!Section(node, L"Section0", symbol.Section0) || !Section(node, L"Section1", symbol.Section1)) return false;
    if (full) ReadText(node, L"ConnSetName", symbol.ConnSetName);
    if (symbol.Is(SymRadiator)) {
      if (LeafReader v{node, L"RadiatorData", error}) {
        auto& r = *symbol.GetData<tRadiatorData>(true);
        // Room temperature (°C), heat output (W), then height, depth and length (mm, 0 unknown).
        v >> r.Text1 >> r.Text2;
        // The order follows the fifteen values AddSymbol writes. Limits apply where a range is
        // known: a third value of 120 lies outside -50 to 100, sets the error, and the rest of the
        // chain then does nothing.
        v.Number(r.Int3, {-50, 100}).Number(r.Int4, {0, 1e6}) >> r.Text5 >> r.Text6 >> r.Text7;
        v.Number(r.Int8, {0, 10000}).Number(r.Int9, {0, 10000}).Number(r.Int10, {0, 100000}) >> r.Int11 >> r.Dbl12 >>
            r.Dbl13 >> r.Text14 >> r.Text15;
      }
    } else if (symbol.Is(SymFHManifold)) {
      if (LeafReader v{node, L"FHManifoldData", error}) {
        auto& f = *symbol.GetData<tFHManifoldData>(true);
        v.Doubles(f.Dbl1to5, 5) >> f.Int6;
        v.Narrow(f.Text7, sizeof f.Text7).Narrow(f.Text8, sizeof f.Text8).Narrow(f.Text9, sizeof f.Text9);
        v.Doubles(f.Dbl10to12, 3).Ints(f.Int13to15, 3);
      }
    } else if (symbol.Is(SymHouseConnection)) {
      if (LeafReader v{node, L"HouseConnection", error}) {
        auto& h = *symbol.GetData<tHouseConnectionData>(true);
        v >> h.SupplyPressure >> h.ReducerSetting >> h.Mode >> h.LineLoss >> h.MeterLoss >> h.ReducerFilterLoss >>
            h.GardenLineDist >> h.FilterReducerForm >> h.SeparateFilter >> h.SeparateReducer >> h.Booster >> h.SvgwEh >>
            h.BoosterSetting;
      }
    } else if (symbol.Is(SymHotWaterTank)) {
      if (LeafReader v{node, L"HotWaterTank", error}) {
        auto& t = *symbol.GetData<tHotWaterTankData>(true);
        v >> t.ControlValveType >> t.PumpMedium;
      }
    } else if (symbol.Is(SymWaterHeater)) {
      CString text;
      if (ReadText(node, L"WaterHeater", text)) symbol.GetData<tTextData>(true)->Text = text;
    } else if (symbol.Is(SymStation)) {
      // Found by the fixed root name of the station's tree, which the writer keeps. The tree is
      // turned back into text, the form in which the symbol holds it.
      if (const CNode* station = node->FindChild(L"DrawStation"))
        symbol.GetData<tTextData>(true)->Text = EmbeddedText(station);
    } else if (symbol.Is(SymGasMeter) || symbol.Is(SymMultiGasMeter)) {
      if (LeafReader v{node, L"GasMeterData", error}) v.Ints(symbol.GetData<tGasMeterData>(true)->Values, 6);
      // A symbol with this block name is read as a GasMeter. The last two of its six values are
      // set to 1 after the leaf was read, so they win over whatever the file holds there.
      if (symbol.BlockName == L"X_GZZ_AEHDRGGS") {
        symbol.SetBlockName(L"GasMeter");
        tGasMeterData& g = *symbol.GetData<tGasMeterData>(true);
        g.Values[4] = g.Values[5] = 1;
      }
    }
    // Stops before the common leaves when the kind-specific data had a fault.
    if (!error.IsEmpty()) return false;
    Value(node, L"ConnMode", symbol.ConnMode, {-1, 1000});
    if (LeafReader loop{node, L"LoopMode", error}) loop.Ints(symbol.LoopMode, 2);
    Value(node, L"Pin", symbol.Pin, kAnyInt);
    Value(node, L"ConsumUnitId", symbol.ConsumUnitId, {-1, 1e6});
    CString handle;
    // The handle is kept only if it is found in the working drawing; otherwise the field stays as
    // it was.
    if (ReadText(node, L"Hdl2d", handle) && NamesObject(handle)) symbol.Hdl2d = handle;
    Value(node, L"ValveType", symbol.ValveType, {-1, 1000});
    Value(node, L"Mode", symbol.Mode, {-1e6, 1e6});
    if (const CNode* x = node->FindChild(L"xData"))
      symbol.xData = EmbeddedText(x);
    else
      ReadText(node, L"xData", symbol.xData);
    if (const CNode* sub = node->FindChild(L"SubElements")) {
      // Reading recurses into Side, so sub-elements follow the same rules for Ids and duplicates,
      // and their path is appended to this symbol's.
      symbol.SubElements = std::make_unique<tStrangSide>();
      if (!Side(sub, *symbol.SubElements)) return false;
    }
    int height = 0;
    // GetProps is reached only after a valid Height was read. A symbol of another kind, or one
    // without the leaf, is not given Props here.
    if ((symbol.Is(SymConnType) || symbol.Is(SymFHManifold) || symbol.Is(SymPotableConsumer) ||
         symbol.BlockName == L"G_DS") &&
        Value(node, L"Height", height, kSymbolHeight))
      symbol.GetProps().Height = height;
    return error.IsEmpty();
  }

  // A handle stays only when it names an object of the current drawing.
  static bool NamesObject(const CString& handle) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbHandle h;
    // Without a working drawing, or with a text that is no handle, the answer is no.
    if (!db || !AcDbHandle::parse(handle.str(), h)) return false;
    AcDbObjectId id;
    // The false argument asks the database only to look the handle up, not to create an entry for
    // it.
    return db->getAcDbObjectId(id, false, h) == Acad::eOk && id.isValid();
  }

  // A storey; the values the host keeps are read only from a whole file.
  bool Storey(const CNode* node, tStorey& storey) {
    ReadText(node, L"LayerKey", storey.LayerKey);
    if (full) {
      ReadText(node, L"Name", storey.Name);
      Value(node, L"Height", storey.Height, kStoreyHeight);
    }
    Value(node, L"Abhangdecke", storey.Abhangdecke, kStoreyPart);
    Value(node, L"Bodenaufbau", storey.Bodenaufbau, kStoreyPart);
    Value(node, L"Deckendicke", storey.Deckendicke, kStoreyPart);
    // Floor, top of the floor build-up, suspended ceiling and slab stand in
    // this order within the storey.
    if (error.IsEmpty() && storey.Height > 0 &&
        storey.Bodenaufbau + storey.Abhangdecke + storey.Deckendicke >= storey.Height) {
      CString value;
      value.Format(L"%d", storey.Height);
      error = NumberRefusal(L"Height", value, L"not above floor build-up, suspended ceiling and slab together");
      SgFilerLastErrorIsNumber() = true;
      return false;
    }
    int n = 0;
    for (const CNode* child = node->FindChild(L"Strang"); child; child = node->FindChild(L"Strang", child), ++n) {
      // Makes room when the node has more Strang children than the storey has entries, as can
      // happen when a storey is read on its own.
      if (n >= storey.GetStrangCount()) storey.SetStrangCount(n + 1);
      tStrang& entry = storey.Strangs[n];
      CString part;
      part.Format(L"Strang %d", n + 1);
      const CString before = Enter(part);
      if (LeafReader pos{child, L"PipesPos", error}) pos.Ints(entry.PipesPos, 2);
      // Read after PipesPos, so when this leaf is present it replaces the second of the two
      // positions.
      Value(child, L"PipesPosRelativeCover", entry.PipesPos[1], {-1e6, 1e6});
      if (!Section(child, L"Section", entry.Section)) return false;
      Value(child, L"DrawR90", entry.DrawR90, {-1e6, 1e6});
      const CString sideBefore = Enter(L"L");
      if (const CNode* l = child->FindChild(L"L"); l && !Side(l, entry.Sides[0])) return false;
      Leave(sideBefore);
      // The returned path is not needed: both sides hang under the same riser, so sideBefore
      // restores it for R as well as for L.
      Enter(L"R");
      if (const CNode* r = child->FindChild(L"R"); r && !Side(r, entry.Sides[1])) return false;
      Leave(sideBefore);
      Leave(before);
    }
    return error.IsEmpty();
  }

  bool StrangData(const CNode* node, tStrangData& data) {
    if (full) ReadText(node, L"Name", data.Name);
    if (!Section(node, L"Section", data.Section) || !Section(node, L"Material", data.Material) ||
        !Section(node, L"ManifoldSection", data.ManifoldSection))
      return false;
    if (net == NetSanitary) {
      CString keys;
      // Without a MaxPipeType, the value is derived from the medium keys, and the highest one
      // found wins: keys with both TWK and TWW give 16, TWZ gives 32 whatever else is there, and
      // none of the three gives 0. A refused MaxPipeType also gets here, but its error stands and
      // the read fails.
      if (!Value(node, L"MaxPipeType", data.MaxPipeType, {0, 1e6}) && ReadText(node, L"MediumKeys", keys))
        data.MaxPipeType = keys.Find(L"TWZ") >= 0 ? 32 : keys.Find(L"TWW") >= 0 ? 16 : keys.Find(L"TWK") >= 0 ? 8 : 0;
      ReadText(node, L"VentBlockName", data.VentBlockName);
      if (LeafReader v{node, L"Valves", error}) v.Ints(data.Valves, 3);
      Value(node, L"OutletNr", data.OutletNr, {-1, 1e6});
    } else if (net == NetSewerage) {
      Value(node, L"ServiceOpening", data.ServiceOpening, kFlag);
    } else if (net == NetHeating) {
      if (full) {
        Value(node, L"VLTemp", data.VLTemp, kTemperature);
        Value(node, L"RLTemp", data.RLTemp, kTemperature);
      }
      Value(node, L"SingleMixed", data.SingleMixed, {-1e6, 1e6});
      Value(node, L"ValveType", data.ValveType, {-1, 1000});
      Value(node, L"ControlValveType", data.ControlValveType, {-1, 1000});
      Value(node, L"PumpMedium", data.PumpMedium, {-1, 1000});
      Value(node, L"Filter", data.Filter, {-1, 1000});
    } else if (net == NetGas) {
      Value(node, L"CutoffValveType", data.CutoffValveType, {-1, 1000});
    }
    return error.IsEmpty();
  }

  bool UsageUnits(const CNode* node, CArray<tUsageUnit>& units) {
    units.RemoveAll();
    // Two layouts are read. Given the root of an old file instead of a "UsageUnits" node, units
    // come from ConsumUnit children, which supply only an Id and no name. UsageUnit leaves are
    // read in both cases.
    if (node->GetName() != L"UsageUnits")
      for (const CNode* c = node->FindChild(L"ConsumUnit"); c; c = node->FindChild(L"ConsumUnit", c)) {
        tUsageUnit unit;
        Value(c, L"Id", unit.Id, {-1, 1e6});
        units.Add(unit);
      }
    for (const CLeaf* leaf = node->FindLeaf(L"UsageUnit"); leaf; leaf = node->FindLeaf(L"UsageUnit", leaf)) {
      tUsageUnit unit;
      CString id;
      leaf->GetFirstValue(id);
      leaf->GetNextValue(unit.Name);
      wchar_t* end = nullptr;
      unit.Id = int(std::wcstol(id.GetString(), &end, 10));
      // The Id must fill the whole first value, so "7" is taken and both "7x" and an empty text
      // are refused.
      if (id.IsEmpty() || *end) {
        error.Format(kdui::Tr(kTheirText), leaf->GetRawData().GetString(), L"UsageUnit");
        return false;
      }
      units.Add(unit);
    }
    return true;
  }

  bool Settings(const CNode* node, tSchemeSettings& s) {
    Value(node, L"ActualStrangInd", s.ActualStrangInd, {-1, 1e6});
    Value(node, L"StrangConnMode", s.StrangConnMode, {0, 2});
    Value(node, L"MatIndStarr", s.MatIndStarr, {-1, 1e6});
    Value(node, L"MatIndFlex", s.MatIndFlex, {-1, 1e6});
    ReadText(node, L"MaterialList", s.MaterialList);
    ReadText(node, L"DeactivatedList", s.DeactivatedList);
    // Must come after the indices and the list were read. Without a material list both indices go
    // back to -1, the value the writer treats as unset, whatever the file held.
    if (s.MaterialList.IsEmpty()) s.MatIndStarr = s.MatIndFlex = -1;
    Value(node, L"SymbolDist", s.SymbolDist, {0.05, 5.0});
    Value(node, L"LabelTextHeight", s.LabelTextHeight, {0.1, 20.0});
    Value(node, L"LabelFloorHeight", s.LabelFloorHeight, {0, 20000});
    Value(node, L"DrawSheetFormat", s.DrawSheetFormat, kFlag);
    Value(node, L"DrawSymbolLabels", s.DrawSymbolLabels, {0, 1000});
    Value(node, L"ConnectToSupplyChain", s.ConnectToSupplyChain, kFlag);
    ReadText(node, L"ModuleConfig", s.ModuleConfig);
    ReadText(node, L"CatId", s.CatId);
    ReadText(node, L"CatManufacturer", s.CatManufacturer);
    Value(node, L"PageInd", s.PageInd, {-1, 1e6});
    if (!Section(node, L"StrangMaterial", s.StrangMaterial) || !Section(node, L"KellerMaterial", s.KellerMaterial))
      return false;
    ReadText(node, L"StrangLabel", s.StrangLabel);
    if (const CNode* armatures = node->FindChild(L"GlobalArmatures")) {
      // Armatures are appended to those the settings already hold, so a caller wanting only the
      // file's list passes fresh settings.
      for (const CNode* a = armatures->FindChild(L"Armature"); a; a = armatures->FindChild(L"Armature", a))
        s.GlobalArmatures.Add(EmbeddedText(a));
      Value(armatures, L"LastArmaturesId", s.LastArmaturesId, {0, 1e9});
    }
    if (net == NetSanitary) {
      Value(node, L"TraceDistTW", s.TraceDistTW, {0, 1000});
      Value(node, L"LoopConnection", s.LoopConnection, kFlag);
      ReadText(node, L"Einbauart", s.Einbauart);
      Value(node, L"StrangCircValveType", s.StrangCircValveType, {0, 1000});
      Value(node, L"StoreyCircValveType", s.StoreyCircValveType, {0, 1000});
      if (const CNode* strv = node->FindChild(L"STRV")) s.STRV = EmbeddedText(strv->GetFirstChild());
      if (const CNode* tstrv = node->FindChild(L"TSTRV")) s.TSTRV = EmbeddedText(tstrv->GetFirstChild());
    } else if (net == NetSewerage) {
      Value(node, L"SewerBranch", s.SewerBranch, {0, 3});
      Value(node, L"SewerConnPos", s.SewerConnPos, {-1e6, 1e6});
    } else if (net == NetHeating) {
      int labels = 0;
      // An alternative leaf for heating. It is read after DrawSymbolLabels and replaces that value
      // when it is present and within its limits.
      if (Value(node, L"LabelRadiators", labels, {0, 1000})) s.DrawSymbolLabels = labels;
      Value(node, L"HorTraceDist", s.HorTraceDist, {0, 1000});
      // Tabs in the text are turned into semicolons, so the rest of the program meets a single
      // separator.
      if (ReadText(node, L"STRV", s.HeatingSTRV)) s.HeatingSTRV.Replace(L'\t', L';');
      ReadText(node, L"STRVSettings", s.STRVSettings);
    }
    return error.IsEmpty();
  }
};

namespace {

// Storage for a read in progress: the document takes it over only when the
// whole tree was read.
using CScratchHost = CSgMemoryRecords;

// A record read afresh keeps only what the host holds for it.
void RenewStorey(tStorey& storey) {
  // Everything but these three fields returns to its default. This matters because the writer
  // leaves defaults out: a Deckendicke of 250 in the open scheme would otherwise survive reading a
  // file whose slab is 200 and therefore not written.
  tStorey fresh;
  fresh.Name = storey.Name;
  fresh.Height = storey.Height;
  fresh.Text3 = storey.Text3;
  storey = fresh;
}

void RenewStrangData(tStrangData& data) {
  // Same rule as for storeys; the name and both temperatures are carried over, which a partial
  // read does not supply.
  tStrangData fresh;
  fresh.Name = data.Name;
  fresh.VLTemp = data.VLTemp;
  fresh.RLTemp = data.RLTemp;
  data = fresh;
}

}  // namespace

// Fills this filer and its host step by step and may stop halfway, so it is called on a scratch
// filer by ReadFromTree. Riser data comes before storeys because each storey needs the number of
// risers. Returns 1 on success, or 0 with the reason in SgFilerLastError.
int CSgFiler::ReadTree(CNode* root, ENetType expected, bool full) {
  Reset();
  SgFilerReader reader;
  reader.full = full;
  const int net = root->GetIntLeafValue(nullptr, L"NetType");
  if (net != expected) {
    SgFilerLastError() = kdui::Tr(L"Diese Datei enthält ein unpassendes Strangschema.");
    return 0;
  }
  NetType = ENetType(net);
  reader.net = NetType;
  // The version decides which upgrades the read applies: one that is no whole number is refused,
  // not taken as version 0.
  VersionRead = 0;
  reader.where = L"Root";
  reader.Value(root, L"Version", VersionRead, {0, 1e6});
  if (!reader.error.IsEmpty()) {
    SgFilerLastError() = reader.where + L": " + reader.error;
    return 0;
  }
  reader.where.Empty();
  // A newer file is refused before any record is read, since its leaves may mean something this
  // reader does not know.
  if (VersionRead > FormatVersion) {
    SgFilerLastError() = kdui::Tr(L"Dieses Schema wurde mit einer höheren Programmversion erstellt.");
    return 0;
  }
  ReadText(root, L"EditionName", EditionName);
  int risers = 0;
  // Records are matched to the host's by position. After an error-free loop the surplus is removed
  // from the end: with five risers in the host and three in the file, index 4 goes first and then
  // index 3.
  for (const CNode* c = root->FindChild(L"StrangData"); c; c = root->FindChild(L"StrangData", c), ++risers) {
    tStrangData& data = GetStrangData(risers);
    RenewStrangData(data);
    reader.where.Format(L"StrangData %d", risers + 1);
    if (!reader.StrangData(c, data)) break;
  }
  while (reader.error.IsEmpty() && GetStrangCount() > risers) m_host->RemoveStrang(GetStrangCount() - 1);
  int storeys = 0;
  for (const CNode* c = root->FindChild(L"Storey"); c && reader.error.IsEmpty();
       c = root->FindChild(L"Storey", c), ++storeys) {
    tStorey& storey = GetStorey(storeys);
    RenewStorey(storey);
    // Gives the storey one entry per riser before its nodes are read, so a storey with fewer
    // Strang nodes still has an entry for each.
    storey.SetStrangCount(risers);
    reader.where.Format(L"Storey %d", storeys + 1);
    reader.Storey(c, storey);
  }
  while (reader.error.IsEmpty() && GetStoreyCount() > storeys) m_host->RemoveStorey(GetStoreyCount() - 1);
  // Replaces the path of the last storey, which would otherwise be named in a fault of the usage
  // units.
  if (reader.error.IsEmpty()) reader.where = L"UsageUnits";
  if (reader.error.IsEmpty() && NetType == NetSanitary) {
    // Files up to version 2 may have no UsageUnits node; their units are then searched directly
    // under the root.
    if (const CNode* units = root->FindChild(L"UsageUnits"))
      reader.UsageUnits(units, UsageUnits);
    else if (VersionRead <= 2)
      reader.UsageUnits(root, UsageUnits);
  }
  if (const CNode* settings = root->FindChild(L"Settings"); settings && reader.error.IsEmpty()) {
    reader.where = L"Settings";
    reader.Settings(settings, Settings);
  }
  if (!reader.error.IsEmpty()) {
    SgFilerLastError() = reader.where.IsEmpty() ? reader.error : reader.where + L": " + reader.error;
    return 0;
  }
  // Upgrades run only on a completely read scheme. VersionRead keeps the file's own version.
  if (VersionRead < FormatVersion) UpdateScheme();
  return 1;
}

int CSgFiler::ReadFromTree(CNode* root, ENetType expected) {
  SgFilerLastError().Empty();
  SgFilerLastErrorIsNumber() = false;
  if (!root) return 0;
  // The host supplies the records that are copied below, so nothing can be read without one.
  if (!m_host) {
    SgFilerLastError() = kdui::Tr(L"Das Strangschema ist mit keinem Projekt verbunden.");
    return 0;
  }
  // The read goes into a copy of the host's records, so that values the
  // host keeps survive and a failed read leaves the open scheme as it is.
  CScratchHost host;
  // The host object is declared before the scratch filer that points to it, so it is destroyed
  // after it.
  for (int i = 0; i < GetStoreyCount(); ++i) host.storeys.Add(m_host->GetStorey(i));
  for (int i = 0; i < GetStrangCount(); ++i) host.risers.Add(m_host->GetStrangData(i));
  CSgFiler scratch;
  scratch.SetOrImplPtr(&host);
  if (!scratch.ReadTree(root, expected, m_fullRead)) return 0;
  // First change to the open scheme, reached only after the whole tree was read. The edition name
  // and the version read are taken over separately.
  Copy(scratch);
  EditionName = scratch.EditionName;
  VersionRead = scratch.VersionRead;
  return 1;
}

int CSgFiler::ReadFromFile(const wchar_t* path, ENetType expected) {
  SgFilerLastError().Empty();
  SgFilerLastErrorIsNumber() = false;
  std::unique_ptr<CNode> root(TreeItems::ReadFromFile(path, 1));
  if (!root) {
    SgFilerLastError() = TreeItems::GetLastError();
    return 0;
  }
  // Only a file read sets this here, so names, heights and temperatures come from the file. It is
  // reset right after the call, whether that succeeded or not, so a later read from text or tree
  // is partial again.
  m_fullRead = true;
  const int ok = ReadFromTree(root.get(), expected);
  m_fullRead = false;
  return ok;
}

int CSgFiler::ReadFromString(const wchar_t* text, ENetType expected) {
  SgFilerLastError().Empty();
  SgFilerLastErrorIsNumber() = false;
  // Null and empty text are not reported as faults: the result is 0 and the error text stays
  // empty.
  if (!text || !*text) return 0;
  std::unique_ptr<CNode> root(TreeItems::ReadFromString(text, 1));
  if (!root) {
    SgFilerLastError() = TreeItems::GetLastError();
    return 0;
  }
  return ReadFromTree(root.get(), expected);
}

// ----------------------------------------------------------------------------
// scheme parts as project nodes

namespace SgFilerIO {

namespace {

// A part built under a scratch node, converted and appended to `parent`.
CProNodeBase* Append(CProNodeBase* parent, CNode& holder) {
  // Without a parent or a built part there is nothing to append, and null is returned; an empty
  // list of usage units ends here. Only the holder's first child is converted, so each builder
  // adds exactly one part.
  if (!parent || !holder.GetFirstChild()) return nullptr;
  return parent->AddChild(ConvertToProNode(holder.GetFirstChild()));
}

// Reads a converted part; false (reason in SgFilerLastError) on a fault.
template <class Read>
bool ReadPart(CProNodeBase* node, ENetType net, Read read) {
  SgFilerLastError().Empty();
  SgFilerLastErrorIsNumber() = false;
  if (!node) return false;
  std::unique_ptr<CNode> tree(ConvertToTreeItems(node));
  // The full flag stays false, so host-kept values are not read from project nodes. The temporary
  // tree is freed on return, so the read function must not keep pointers into it.
  SgFilerReader reader;
  reader.net = net;
  if (read(reader, tree.get())) return true;
  SgFilerLastError() = reader.error;
  return false;
}

}  // namespace

CProNodeBase* AddStoreyNode(CProNodeBase* parent, const tStorey& storey) {
  // Built without name and height, which ReadStoreyNode does not read back either.
  CNode holder;
  BuildStorey(&holder, storey, false);
  return Append(parent, holder);
}

CProNodeBase* AddStrangDataNode(CProNodeBase* parent, const tStrangData& data, ENetType net) {
  CNode holder;
  // The net given here must be given again to ReadStrangDataNode, as the node itself does not
  // record it.
  BuildStrangData(&holder, data, net, false);
  return Append(parent, holder);
}

CProNodeBase* AddSettingsNode(CProNodeBase* parent, const tSchemeSettings& settings, ENetType net) {
  CNode holder;
  BuildSettings(&holder, settings, net);
  return Append(parent, holder);
}

CProNodeBase* AddUsageUnits(CProNodeBase* parent, const CSgFiler& filer) {
  CNode holder;
  BuildUsageUnits(&holder, filer);
  return Append(parent, holder);
}

bool ReadStoreyNode(CProNodeBase* node, tStorey& storey) {
  // A storey has no net-specific leaves, so NetNone is enough. The storey is not reset first:
  // leaves missing from the node keep the values it was passed in with. The same holds for the
  // riser data and settings below.
  return ReadPart(node, NetNone, [&](SgFilerReader& r, const CNode* n) { return r.Storey(n, storey); });
}

bool ReadStrangDataNode(CProNodeBase* node, tStrangData& data, ENetType net) {
  return ReadPart(node, net, [&](SgFilerReader& r, const CNode* n) { return r.StrangData(n, data); });
}

bool ReadSettingsNode(CProNodeBase* node, tSchemeSettings& settings, ENetType net) {
  return ReadPart(node, net, [&](SgFilerReader& r, const CNode* n) { return r.Settings(n, settings); });
}

bool ReadUsageUnits(CProNodeBase* node, CSgFiler& filer) {
  // Fills the filer's own list, which is emptied at the start, so after a fault it holds only the
  // units read up to then.
  return ReadPart(node, filer.NetType,
                  [&](SgFilerReader& r, const CNode* n) { return r.UsageUnits(n, filer.UsageUnits); });
}

CProNodeBase* ConvertToProNode(CNode* node) { return CProNodeBase::FromNode(node); }

// The tree returned is owned by the caller; a null node gives null.
CNode* ConvertToTreeItems(CProNodeBase* node) { return node ? node->ToNode() : nullptr; }

}  // namespace SgFilerIO
