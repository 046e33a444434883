// The network step of the runner. The batch runner plays the CAD host: it
// opens the drawing, loads the CAD bridge as the host loads its plug-ins,
// and from then on reads and changes the drawing through the CAD wrapper,
// as a network module does. Lengths along polylines (with their arcs and
// closing segments) and the drawing's unit come from the host's drawing.

#include "DrawingJob.h"

#include <HostBridge/HostBridgeInterface.h>
#include <cadcommon/Curves.h>
#include <cadcommon/EditorServices.h>
#include <cadcommon/Entities.h>
#include <cadcommon/Handles.h>
#include <cadcommon/Resbuf.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/TecUtils.h>
#include <afx/formatappend.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BatchLog.h"
#include "CaptureJob.h"
#include "ConnectionListing.h"
#include "DrawingSettings.h"
#include "FactoryListing.h"
#include "LineFile.h"
#include "Files.h"
#include "PotableJob.h"
#include "RunOptions.h"

namespace vxbatch {
namespace {

constexpr const wchar_t* kListing = L"Netzliste_Trinkwasser.txt";
// Names of the drawings kept by the host.
constexpr const wchar_t* kDoc = L"Netz";
constexpr const wchar_t* kCheckDoc = L"Netz_Pruefung";

// Drinking-water layers: pipes and components of every storey and medium.
constexpr const wchar_t* kPipeLayers = L"*_ROHRE_TW*";
constexpr const wchar_t* kSymbolLayers = L"*_SYMBOLE_TW*";
// Tags of the connection points of a component block.
constexpr const wchar_t* kConnectionPattern = L"P[1-9]*";

// Drawing variables of the step (save kind 0: setting of the drawing).
constexpr const wchar_t* kVarComponents = L"TW_NETZLISTE_BAUTEILE";
constexpr const wchar_t* kVarPipeLength = L"TW_NETZLISTE_ROHRLAENGE";
constexpr int kDrawingSetting = 0;
constexpr const wchar_t* kVarDrawingType = L"VX3D_ZEICHNUNGSTYP";
constexpr const wchar_t* kVarDrawingUnit = L"ZEICHNUNGSEINHEIT";
constexpr int kAnyPlace = 2;

constexpr CADWrapper::enModuletype kTW = CADWrapper::MODULE_TRINKWASSER;

// The drawing's unit ($INSUNITS) as its name and its length in metres; metres 0 when the drawing
// names none (code 0 or no variable: code -1 then) or one the runner does not read.
struct Unit {
  const wchar_t* name;
  double metres;
  int code = -1;
};

Unit DrawingUnit() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbTypedValueArray values;
  if (!db || !db->getHeaderVariable(L"$INSUNITS", values) || values.empty()) return {L"", 0.0, -1};
  const int code = static_cast<int>(values.front().i);
  const DrawingUnitOfCode u = UnitOfInsunits(code);
  return {u.name, u.metres, code};
}

// The drawing unit factor of the system (drawing units per millimetre, ZEICHNUNGSEINHEIT): the
// drawing's own when it has one, else the one of its $INSUNITS, stored in the drawing before the
// module reads it; a drawing that names no unit is taken in millimetres. `unit` takes the unit of
// the listing. An error text for a unit the runner does not read.
CString TakeDrawingUnit(CADWrapper& cad, const CString& drawing, Unit& unit) {
  double perMillimetre = 0.0;
  if (cad.getDoubleVariable(kTW, kVarDrawingUnit, perMillimetre, kAnyPlace) && perMillimetre > 0.0) {
    if (unit.metres <= 0.0) unit = {L"mm", 0.001 / perMillimetre, 4};
    return CString();
  }
  if (unit.metres <= 0.0) {
    if (unit.code > 0) {
      CString text;
      text.Format(L"%s: the drawing unit $INSUNITS %d is not read; draw in mm, cm, dm, m, inches or feet",
                  drawing.GetString(), unit.code);
      return text;
    }
    // A guess the user must know of: lengths, labels and markers all follow from it.
    Warn(drawing + L": the drawing names no unit ($INSUNITS 0): it is read in millimetres");
    unit = {L"mm", 0.001, 4};
  }
  perMillimetre = 0.001 / unit.metres;
  if (!cad.storeDoubleVariable(kTW, kVarDrawingUnit, perMillimetre, kDrawingSetting))
    return CString(L"cannot store the drawing variable ") + kVarDrawingUnit;
  return CString();
}

struct Pipe {
  CString handle, layer, type;
  std::vector<vxBasePoint3d> points;
  double length = 0.0;  // drawing units
  bool arcs = false, closed = false;
};

struct Component {
  CString handle, layer, block, type;
  vxBasePoint3d position;
  double rotation = 0.0;  // radians
  std::vector<vxBasePoint3d> connections;
  CString tecKey;  // what the block-name mapper answers
  CString designation, kind;
};

struct Network {
  std::vector<Pipe> pipes;
  std::vector<Component> components;
  CStringArray others;  // on the network layers, of another type
};

CStringList List(std::initializer_list<const wchar_t*> items) {
  CStringList list;
  for (const wchar_t* s : items) list.AddTail(s);
  return list;
}

// No "-0.0".
double NoNegativeZero(double v) { return std::fabs(v) < 0.05 ? 0.0 : v; }

// The listing's numbers appended to one line: no string per piece.
void AppendNumber(std::wstring& out, double v) { afx::AppendFixed(out, NoNegativeZero(v), 1); }

CString Number(double v) {
  std::wstring s;
  AppendNumber(s, v);
  return CString(std::move(s));
}

// Coordinates of the listing in millimetres, whatever the drawing's unit.

void AppendPoint(std::wstring& out, const vxBasePoint3d& p, const Unit& unit) {
  const double k = unit.metres * 1000.0;
  out += L'(';
  AppendNumber(out, p.x * k);
  out += L", ";
  AppendNumber(out, p.y * k);
  out += L", ";
  AppendNumber(out, p.z * k);
  out += L')';
}

void Append(std::wstring& out, const CString& s) { out.append(s.GetString(), static_cast<size_t>(s.GetLength())); }

CString Int(INT_PTR n) {
  CString s;
  s.Format(L"%d", static_cast<int>(n));
  return s;
}

// The layers of the network: the plan's pipe and symbol layers, or, in a drawing that has no
// pipes there (a drawn riser scheme), the drinking-water module's own layer sets: the drawing
// layers of the five media for pipes and their fittings, the symbol layers for components.
struct NetworkLayers {
  CStringList pipes, symbols;
};

// The plan's pipe and symbol layers.
NetworkLayers PlanLayers() {
  NetworkLayers layers;
  layers.pipes.AddTail(kPipeLayers);
  layers.symbols.AddTail(kSymbolLayers);
  return layers;
}

// The layers of the plan's layer sets (the pipes' media, the symbols and media), where the
// pipe layers hold no pipes; the pipe and symbol layers without sets.
NetworkLayers LayersOfSets(CADWrapper& cad) {
  NetworkLayers layers = PlanLayers();
  CStringList media;
  for (int set = 4; set <= 8; ++set) cad.getNetworkLayerNames(set, media, false);
  CStringList symbols;
  cad.getNetworkLayerNames(3, symbols, true);
  if (media.IsEmpty()) return layers;
  layers.pipes.RemoveAll();
  layers.pipes.AddTail(&media);
  layers.symbols.RemoveAll();
  layers.symbols.AddTail(&symbols);
  layers.symbols.AddTail(&media);
  return layers;
}

// What SelectNetwork reads: the pipes (lines and polylines on the pipe layers), the components
// (block references on the symbol layers) and everything of model space on those layers, each in
// the drawing's order: the wrapper's selections (its "_X" by layer and type names, and its model
// space's entities on layers) in one walk of model space.
struct NetworkSelection {
  AcDbObjectIdArray pipes, components, onLayers;
};

void SelectInModelSpace(const NetworkLayers& layers, const CStringList& pipeTypes, NetworkSelection& found) {
  found = NetworkSelection();
  CStringList networkLayers;
  networkLayers.AddTail(const_cast<CStringList*>(&layers.pipes));
  networkLayers.AddTail(const_cast<CStringList*>(&layers.symbols));
  RESBUFCLASS pipes, components, onLayers;
  BuildLayerTypeFilter(layers.pipes, pipeTypes, pipes);
  BuildLayerTypeFilter(layers.symbols, List({L"INSERT"}), components);
  BuildLayerTypeFilter(networkLayers, CStringList(), onLayers);
  EntitySelection selections[] = {{pipes.Head(), nullptr, &found.pipes},
                                  {components.Head(), nullptr, &found.components},
                                  {onLayers.Head(), nullptr, &found.onLayers}};
  selections[2].ownedByModelSpace = true;
  CollectInModelSpace(acdbHostApplicationServices()->workingDatabase(), selections, networkLayers.IsEmpty() ? 2 : 3);
}

// How many model-space entities of the types lie on the layers: the wrapper's selection "_X" by
// the same filter of layer names (group 8) and type names (group 0), without a handle text for
// each.
size_t CountSelected(const CStringList& layers, const CStringList& types) {
  RESBUFCLASS filter;
  BuildLayerTypeFilter(layers, types, filter);
  AcDbObjectIdArray ids;
  return SelectModelSpaceObjects(L"_X", nullptr, nullptr, filter.Head(), ids) == RTNORM ? ids.size() : 0;
}

// The layer, the type name and (with `block`) the block name of a selected element as the
// wrapper's getObjectLayer, getObjectType and getBlockName give them, from one opening of the
// element, where it is a plain line, polyline or block reference (the wrapper maps a network
// object's type); false for another.
bool ReadPlainElement(const AcDbObjectId& id, CString& layer, CString& type, CString* block = nullptr) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
  const AcRxClass* kind = entity->isA();
  const bool plain = kind == AcDbLine::desc() || kind == AcDbPolyline::desc() || kind == AcDb2dPolyline::desc() ||
                     kind == AcDb3dPolyline::desc() || kind == AcDbBlockReference::desc();
  AcDbObjectId definition;
  if (plain) {
    layer = entity->layer();
    type = CString(entity->dxfTypeName());
    if (kind == AcDbBlockReference::desc()) definition = static_cast<AcDbBlockReference*>(entity)->blockTableRecord();
  }
  entity->close();
  if (plain && block) {
    block->Empty();
    AcDbBlockTableRecord* record = nullptr;
    if (!definition.isNull() && acdbOpenObject(record, definition, AcDb::kForRead) == Acad::eOk) {
      *block = record->getName();
      record->close();
    }
  }
  return plain;
}

// Pipes: lines and polylines on the pipe layers; components: block
// references on the symbol layers. Empty message when done.
CString SelectNetwork(CADWrapper& cad, Network& net) {
  const CStringList pipeTypes = List({L"LINE", L"LWPOLYLINE", L"POLYLINE"});
  // The plan's layers, or the layer sets where those hold no pipes.
  NetworkLayers layers = PlanLayers();
  NetworkSelection found;
  SelectInModelSpace(layers, pipeTypes, found);
  if (found.pipes.empty()) {
    layers = LayersOfSets(cad);
    SelectInModelSpace(layers, pipeTypes, found);
  }
  if (found.pipes.empty()) return CString(L"no drinking-water pipes in the drawing (layers ") + kPipeLayers + L")";
  LoopProgress pipeProgress(L"Rohre lesen", found.pipes.size());
  net.pipes.reserve(found.pipes.size());
  for (size_t i = 0; i < found.pipes.size(); ++i) {
    pipeProgress.step(i);
    Pipe p;
    p.handle = handleStringFromObjId(found.pipes[i]);
    if (!ReadPlainElement(found.pipes[i], p.layer, p.type)) {
      p.layer = cad.getObjectLayer(p.handle);
      p.type = cad.getObjectType(p.handle);
    }
    vxBasePoint3dArray points;
    if (cad.getObjectPoints(p.handle, points) < 2)
      return L"pipe " + p.handle + L" on layer " + p.layer + L" has fewer than two vertices";
    for (INT_PTR k = 0; k < points.GetSize(); ++k) p.points.push_back(points[k]);
    // The length along the curve, its arcs and closing segment included.
    tCurve curve;
    if (!curve.Read(found.pipes[i]))
      return L"pipe " + p.handle + L" on layer " + p.layer + L" cannot be read as a curve";
    p.length = curve.Length();
    p.arcs = std::count_if(curve.bulges.begin(), curve.bulges.end(), [](double b) { return b != 0.0; }) > 0;
    p.closed = curve.closed;
    net.pipes.push_back(std::move(p));
  }

  // A network may have no components yet.
  TecUtils* tec = TecUtils::getInstance(kTW);
  LoopProgress componentProgress(L"Bauteile lesen", found.components.size());
  net.components.reserve(found.components.size());
  for (size_t i = 0; i < found.components.size(); ++i) {
    componentProgress.step(i);
    Component c;
    c.handle = handleStringFromObjId(found.components[i]);
    if (!ReadPlainElement(found.components[i], c.layer, c.type, &c.block)) {
      c.layer = cad.getObjectLayer(c.handle);
      c.block = cad.getBlockName(c.handle);
      c.type = cad.getObjectType(c.handle);
    }
    if (!cad.getInsertionPoint(c.handle, c.position, c.rotation))
      return L"component " + c.handle + L" (" + c.block + L") has no insertion point";
    vxBasePoint3dArray points;
    if (cad.getConnectionPositions(c.handle, kConnectionPattern, 0, points))
      for (INT_PTR k = 0; k < points.GetSize(); ++k) c.connections.push_back(points[k]);
    c.tecKey = CBlockNameMapper::getInsertNameOrTecId(kTW, c.handle, c.block);
    const TecInfo* record = c.tecKey.IsEmpty() ? nullptr : tec->findByName(c.tecKey);
    if (record) {
      c.designation = record->bez;
      c.designation.Replace(L"\r\n", L" ");
      c.kind = record->stp.IsEmpty() ? record->typ : record->typ + L" " + record->stp;
    } else {
      CBlockNameMapper::addFailure(kTW, c.block);
      c.kind = L"ohne technische Daten";
      Warn(L"Bauteil " + c.handle + L" (" + c.block + L"): keine technischen Daten gefunden");
    }
    net.components.push_back(std::move(c));
  }

  // Whatever else lies on the network layers is named in the listing. The selections keep the
  // drawing's order: the pipes and the components are met among these in their own order, the rest
  // is what lies between them. Otherwise, by a set of the pipes and components.
  const AcDbObjectIdArray& all = found.onLayers;
  size_t pipe = 0, component = 0;
  std::vector<AcDbObjectId> others;
  for (const AcDbObjectId& id : all) {
    if (pipe < found.pipes.size() && id == found.pipes[pipe])
      ++pipe;
    else if (component < found.components.size() && id == found.components[component])
      ++component;
    else
      others.push_back(id);
  }
  if (pipe != found.pipes.size() || component != found.components.size()) {
    std::set<AcDbObjectId> known(found.pipes.begin(), found.pipes.end());
    known.insert(found.components.begin(), found.components.end());
    others.clear();
    for (const AcDbObjectId& id : all)
      if (!known.count(id)) others.push_back(id);
  }
  net.others.SetSize(static_cast<INT_PTR>(others.size()));
  for (size_t i = 0; i < others.size(); ++i) net.others[static_cast<INT_PTR>(i)] = handleStringFromObjId(others[i]);
  return CString();
}

// The number of pipes and components SelectNetwork reads, by the same selections without reading
// each element again: for the drawing the listing read, still open. Empty message when done.
CString CountNetwork(CADWrapper& cad, size_t& pipes, size_t& components) {
  const CStringList pipeTypes = List({L"LINE", L"LWPOLYLINE", L"POLYLINE"});
  NetworkLayers layers = PlanLayers();
  pipes = CountSelected(layers.pipes, pipeTypes);
  if (pipes == 0) {
    layers = LayersOfSets(cad);
    pipes = CountSelected(layers.pipes, pipeTypes);
  }
  if (pipes == 0) return CString(L"no drinking-water pipes in the drawing (layers ") + kPipeLayers + L")";
  components = CountSelected(layers.symbols, List({L"INSERT"}));
  return CString();
}

// Pipes first, then components, as the listing names them.
CStringArray NetworkHandles(const Network& net) {
  CStringArray handles;
  for (const Pipe& p : net.pipes) handles.Add(p.handle);
  for (const Component& c : net.components) handles.Add(c.handle);
  return handles;
}

// A pipe of no finite length is left out: the capture refuses it with its report, and the
// drawing variable of the total stays a number.
double TotalLength(const Network& net) {
  double total = 0.0;
  for (const Pipe& p : net.pipes)
    if (std::isfinite(p.length) && std::isfinite(total + p.length)) total += p.length;
  return total;
}

// A length in metres when the unit is known, else in drawing units.
void AppendLength(std::wstring& out, double length, const Unit& unit) {
  if (unit.metres <= 0.0)
    AppendNumber(out, length);
  else
    afx::AppendFixed(out, length * unit.metres, 3);
}

CString Length(double length, const Unit& unit) {
  std::wstring s;
  AppendLength(s, length, unit);
  return CString(std::move(s));
}

// Whether a pipe of the network leaves the plane z = 0: a drawing with heights in z.
bool PipesHaveHeights(const std::vector<Pipe>& pipes) {
  for (const Pipe& p : pipes)
    for (const vxBasePoint3d& v : p.points)
      if (std::fabs(v.z) > 1e-9) return true;
  return false;
}

// The drawing type of the run: the option's, stored in the drawing, else the drawing's own. A
// drawing without either whose pipes have heights in z is read as 3D (and stored so); one whose
// pipes all lie at z = 0 is read by the riser-scheme rule (y is the height), which the first line
// of standard error names. `line` takes the listing's head line; an error text for a type the
// system does not know.
CString TakeDrawingType(CADWrapper& cad, const CString& drawing, int option, const Network& net, CString& line) {
  int type = 1;
  const bool given = option >= 0;
  bool fromHeights = false;
  if (given) {
    type = option;
    if (!cad.storeIntVariable(kTW, kVarDrawingType, type, kDrawingSetting))
      return CString(L"cannot store the drawing variable ") + kVarDrawingType;
  } else if (!cad.getIntVariable(kTW, kVarDrawingType, type, kAnyPlace)) {
    if (PipesHaveHeights(net.pipes)) {
      type = 2;
      fromHeights = true;
      if (!cad.storeIntVariable(kTW, kVarDrawingType, type, kDrawingSetting))
        return CString(L"cannot store the drawing variable ") + kVarDrawingType;
    } else {
      WarnFirst(
          L"drawing type not given: read as a riser scheme (y = height); give --drawing-type plan for a "
          L"floor plan (" +
          drawing + L" has no " + kVarDrawingType + L" and its pipes lie at z = 0)");
      line =
          L"Zeichnungstyp: nicht angegeben, als Strangschema gelesen (Höhe = y); "
          L"--drawing-type plan|3d|scheme legt ihn fest";
      return CString();
    }
  }
  // 3 and 4 are the isometric views of a scheme.
  static const wchar_t* const kNames[] = {L"Grundriss", L"Strangschema", L"3D", L"Isometrie 30°", L"Isometrie 45°"};
  if (type < 0 || type > 4) {
    CString text;
    text.Format(L"%s: the drawing type %s %d is none of 0 to 4", drawing.GetString(), kVarDrawingType, type);
    return text;
  }
  line.Format(L"Zeichnungstyp: %s (%s %d%s); Höhe = %s", kNames[type], kVarDrawingType, type,
              given         ? L", --drawing-type"
              : fromHeights ? L", nicht angegeben: die Rohre haben z-Werte"
                            : L"",
              type == 0 || type == 2 ? L"z" : L"y");
  return CString();
}

// The lines of the listing that name the elements on the network layers of another type.
CStringArray OtherLines(CADWrapper& cad, const Network& net) {
  CStringArray lines;
  for (INT_PTR i = 0; i < net.others.GetSize(); ++i)
    lines.Add(net.others[i] + L"\t" + cad.getObjectLayer(net.others[i]) + L"\t" + cad.getObjectType(net.others[i]));
  return lines;
}

// The listing's lines up to the lines of the network model, into `lines` as they are made; `others`
// of OtherLines. Of the network alone: the drawing is not asked.
void Listing(const Network& net, const CString& drawing, const Unit& unit, const CString& typeLine,
             const CStringArray& others, LineSink& lines) {
  lines.Add(L"Netzliste Trinkwasser");
  lines.Add(L"Zeichnung: " + drawing);
  lines.Add(typeLine);
  lines.Add(CString(L"Zeichnungseinheit: ") + unit.name + L"; Koordinaten in mm, Längen in m");
  lines.Add(L"");
  lines.Add(L"Rohrleitungen: " + Int(static_cast<INT_PTR>(net.pipes.size())));
  lines.Add(L"Handle\tLayer\tTyp\tLänge\tStützpunkte");
  // Each row is made in one buffer.
  std::wstring row;
  for (const Pipe& p : net.pipes) {
    row.clear();
    Append(row, p.handle);
    row += L'\t';
    Append(row, p.layer);
    row += L'\t';
    Append(row, p.type);
    if (p.arcs) row += L" mit Bögen";
    if (p.closed) row += L" geschlossen";
    row += L'\t';
    AppendLength(row, p.length, unit);
    row += L'\t';
    for (size_t k = 0; k < p.points.size(); ++k) {
      if (k) row += L' ';
      AppendPoint(row, p.points[k], unit);
    }
    lines.AddText(row);
  }
  lines.Add(L"");
  lines.Add(L"Bauteile: " + Int(static_cast<INT_PTR>(net.components.size())));
  lines.Add(L"Handle\tLayer\tBlock\tTyp\tEinfügepunkt\tDrehung °\tAnschlüsse\tTechnische Daten\tBezeichnung\tArt");
  for (const Component& c : net.components) {
    row.clear();
    for (const CString* field : {&c.handle, &c.layer, &c.block, &c.type}) {
      Append(row, *field);
      row += L'\t';
    }
    AppendPoint(row, c.position, unit);
    row += L'\t';
    AppendNumber(row, c.rotation * 180.0 / M_PI);
    row += L'\t';
    for (size_t k = 0; k < c.connections.size(); ++k) {
      row += k ? L" P" : L"P";
      afx::AppendInt(row, static_cast<int>(k + 1));
      row += L' ';
      AppendPoint(row, c.connections[k], unit);
    }
    for (const CString* field : {&c.tecKey, &c.designation, &c.kind}) {
      row += L'\t';
      Append(row, *field);
    }
    lines.AddText(row);
  }
  if (others.GetSize() > 0) {
    lines.Add(L"");
    lines.Add(L"Nicht ausgewertet: " + Int(others.GetSize()));
    lines.Add(others);
  }

  std::map<CString, std::pair<int, double>> byLayer;
  for (const Pipe& p : net.pipes) {
    auto& sum = byLayer[p.layer];
    ++sum.first;
    sum.second += p.length;
  }
  std::map<CString, int> byKind;
  size_t connections = 0;
  for (const Component& c : net.components) {
    ++byKind[c.kind];
    connections += c.connections.size();
  }
  lines.Add(L"");
  lines.Add(L"Summen");
  for (const auto& [layer, sum] : byLayer)
    lines.Add(L"Rohrlänge\t" + layer + L"\t" + Int(sum.first) + L" Rohre\t" + Length(sum.second, unit));
  lines.Add(L"Rohrlänge\tgesamt\t" + Int(static_cast<INT_PTR>(net.pipes.size())) + L" Rohre\t" +
            Length(TotalLength(net), unit));
  for (const auto& [kind, count] : byKind) lines.Add(L"Bauteile\t" + kind + L"\t" + Int(count));
  lines.Add(L"Bauteile\tgesamt\t" + Int(static_cast<INT_PTR>(net.components.size())));
  lines.Add(L"Anschlüsse\tgesamt\t" + Int(static_cast<INT_PTR>(connections)));
}

// The network for the connection search: pipes by their two ends, the
// components by their connection points; consumers are the components whose
// technical data name them so ("Verbraucher", "Auslauf").
void SearchElements(const Network& net, SearchNetwork& elements) {
  size_t points = 2 * net.pipes.size(), characters = 0;
  for (const Pipe& p : net.pipes) characters += static_cast<size_t>(p.handle.GetLength());
  for (const Component& c : net.components) {
    points += c.connections.size();
    characters += static_cast<size_t>(c.handle.GetLength());
  }
  elements.reserve(net.pipes.size() + net.components.size(), points, characters);
  for (const Pipe& p : net.pipes) {
    const vxBasePoint3d ends[] = {p.points.front(), p.points.back()};
    elements.add(p.handle, false, ends, 2);
  }
  for (const Component& c : net.components) {
    const bool consumer = c.kind.Left(4).CompareNoCase(L"Verb") == 0 || c.kind.Left(4).CompareNoCase(L"Ausl") == 0;
    elements.add(c.handle, consumer, c.connections.data(), c.connections.size());
  }
}

// The search radius setting of the drinking-water module (1 when not set).
double SearchRadius(CADWrapper& cad) {
  double factor = 1.0;
  if (!cad.getDoubleVariable(kTW, L"TW_SUCHRADIUS", factor, kAnyPlace) || !(factor > 0.0)) factor = 1.0;
  return factor;
}

}  // namespace

namespace {

// The totals and the network of `listed` in the drawing open in the host; with `whole` each element
// is read again (a drawing read back from its file), else the elements are counted.
CString CheckTotals(CADWrapper& cad, const ListedNetwork& listed, bool whole) {
  int count = -1;
  double total = -1.0;
  CString error;
  if (!cad.getIntVariable(kTW, kVarComponents, count, kAnyPlace) || count != listed.components)
    error = CString(L"the drawing variable ") + kVarComponents + L" did not come back";
  else if (!cad.getDoubleVariable(kTW, kVarPipeLength, total, kAnyPlace) || std::fabs(total - listed.length) > 1e-6)
    error = CString(L"the drawing variable ") + kVarPipeLength + L" did not come back";
  if (error.IsEmpty()) {
    size_t pipes = 0, components = 0;
    Network again;
    CString selected = whole ? SelectNetwork(cad, again) : CountNetwork(cad, pipes, components);
    if (whole) {
      pipes = again.pipes.size();
      components = again.components.size();
    }
    if (!selected.IsEmpty())
      error = selected;
    else if (pipes != listed.pipes || components != static_cast<size_t>(listed.components))
      error = L"the network read back differs";
  }
  if (error.IsEmpty()) error = CheckPotableVariables(cad);
  if (!error.IsEmpty()) return L"the saved drawing does not read back: " + error;
  CString line;
  line.Format(L"Rücklesen: %d Rohre, %d Bauteile, %s = %d, %s = %s", static_cast<int>(listed.pipes), listed.components,
              kVarComponents, count, kVarPipeLength, static_cast<LPCTSTR>(Number(total)));
  Say(line);
  return CString();
}

}  // namespace

CString CheckListedNetwork(CADWrapper& cad, const ListedNetwork& listed) { return CheckTotals(cad, listed, false); }

CString FinishListing(ListedNetwork& listed) {
  if (!listed.listing) return CString();
  const std::unique_ptr<LineFileBeside> lines = std::move(listed.listing);
  errno = 0;
  if (!lines->Commit()) return L"cannot write " + listed.listingFile + L": " + Reason(errno);
  Say(CString(L"Netzliste geschrieben: ") + kListing);
  return CString();
}

namespace {

// Reads the saved drawing as a drawing of its own and checks that the variables and the network
// came back. Empty message when they did.
CString CheckSaved(const CString& file, const ListedNetwork& listed) {
  if (!OpenDrawing(kCheckDoc, file)) return HostBridgeInterface::lastError();
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return L"the CAD bridge is gone";
  CString error = CheckTotals(*cad, listed, true);
  HostBridgeInterface::deleteDb(kCheckDoc);
  return error;
}

}  // namespace

int RunNetwork(const CString& drawing, const CString& folder, const NetworkOptions& options, const CStringArray* more,
               ListedNetwork* listed) {
  CString error = CheckInputFile(drawing);
  if (!error.IsEmpty()) return Fail(error);
  Say(L"Zeichnung öffnen: " + drawing);
  // The notes of reading the drawing stand below what its drawing type tells.
  HeldWarnings held;
  HostSession session;
  if (!HostBridgeInterface::initHostBridge(true, CString())) return Fail(L"the CAD host does not start");
  if (!OpenDrawing(kDoc, drawing)) return Fail(L"cannot open the drawing: " + HostBridgeInterface::lastError());
  if (CString loaded = LoadPotableModule(); !loaded.IsEmpty()) return Fail(loaded);
  if (CString loaded = LoadCadBridge(); !loaded.IsEmpty()) return Fail(loaded);
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return Fail(L"the CAD bridge did not register its wrapper");
  Say(L"CAD-Anbindung geladen");
  const CString name = FileName(drawing);
  // The unit before the module's settings read it.
  Unit unit = DrawingUnit();
  if (error = TakeDrawingUnit(*cad, name, unit); !error.IsEmpty()) return Fail(error);
  // The settings of "--set" before the module reads them.
  if (error = WriteRunSettings(*cad); !error.IsEmpty()) return Fail(error);
  if (CString started = StartPotableModule(*cad); !started.IsEmpty()) return Fail(started);

  // The copy of the installation root the capture runs on, beside the listing: it reads the root
  // and writes the copy alone.
  if (listed) listed->installation = StartInstallationCopy(folder);

  Network net;
  error = SelectNetwork(*cad, net);
  if (!error.IsEmpty()) return Fail(drawing + L": " + error);
  CString line;
  line.Format(L"Trinkwassernetz: %d Rohre, %d Bauteile", static_cast<int>(net.pipes.size()),
              static_cast<int>(net.components.size()));
  Say(line);
  if (CBlockNameMapper::getFailureCount(kTW) > 0) {
    line.Format(L"%d Bauteile ohne technische Daten", CBlockNameMapper::getFailureCount(kTW));
    Warn(line);
  }

  CString typeLine;
  if (error = TakeDrawingType(*cad, name, options.drawingType, net, typeLine); !error.IsEmpty()) return Fail(error);
  HeldWarnings::Release();
  const CString listing = Join(folder, kListing);
  // The totals in the drawing's own units, and what this thread reads of the network for the
  // module's lines, before the listing's thread reads it.
  const int components = static_cast<int>(net.components.size());
  const double length = TotalLength(net);
  const size_t pipeCount = net.pipes.size();
  const CStringArray handles = NetworkHandles(net);
  // Each part goes to the file as it is made. The listing's head of the network read (it needs no
  // drawing) is made on a second thread while the module's lines are made here; the file is
  // written there. After the head that thread copies the network's points for the connection
  // search into `elements`; the search follows there, while this thread goes on (with `listed`
  // into the capture); its lines go to the file as they are made. The network is freed here once
  // the head and the copy are made, before the capture fills the heap (freed there, its blocks
  // would contend for the heap with the module's lines made here).
  auto elements = std::make_shared<SearchNetwork>();
  auto lines = std::make_unique<LineFileBeside>(
      listing,
      [&net, name, unit, typeLine, others = OtherLines(*cad, net), elements](LineSink& head) {
        Listing(net, name, unit, typeLine, others, head);
        SearchElements(net, *elements);
      },
      [tail = more ? *more : CStringArray()](LineSink& sink) { sink.Add(tail); });
  {
    // Block references make no pipes: the pipe lines are of the pipes alone, which come first.
    CStringArray pipes;
    NetworkComponentLines(*cad, handles, static_cast<INT_PTR>(pipeCount), *lines, pipes);
    lines->Add(pipes);
  }
  lines->Close([elements = std::move(elements), radius = cad->getDrawingUnit(false), factor = SearchRadius(*cad)](
                   LineSink& sink) { AppendConnectionListing(*elements, radius, factor, sink); });
  lines->WaitForHead();
  net = Network();
  if (listed) {
    listed->listing = std::move(lines);
    listed->listingFile = listing;
  } else {
    ListedNetwork written;
    written.listing = std::move(lines);
    written.listingFile = listing;
    if (error = FinishListing(written); !error.IsEmpty()) return Fail(error);
  }

  if (!cad->storeIntVariable(kTW, kVarComponents, components, kDrawingSetting) ||
      !cad->storeDoubleVariable(kTW, kVarPipeLength, length, kDrawingSetting))
    return Fail(L"cannot store the drawing variables");

  // The saved drawing counts only when it reads back with the variables. A step that follows
  // takes the database as it is and writes the drawing once, at its end.
  CString saved = Join(folder, name);
  if (saved.Right(4).CompareNoCase(L".dxf") != 0) saved += L".dxf";
  if (listed) {
    listed->components = components;
    listed->length = length;
    listed->pipes = pipeCount;
    listed->drawing = HostBridgeInterface::takeDb(kDoc);
    if (!listed->drawing) return Fail(L"the drawing is gone: " + HostBridgeInterface::lastError());
    Say(L"Zeichnung für die Erfassung behalten: " + FileName(saved));
    return 0;
  }
  if (!HostBridgeInterface::saveDbToDwg(kDoc, saved))
    return Fail(L"cannot save the drawing: " + HostBridgeInterface::lastError());
  ListedNetwork check;
  check.components = components;
  check.length = length;
  check.pipes = pipeCount;
  if (error = CheckSaved(saved, check); !error.IsEmpty()) return Fail(error);
  Say(L"Zeichnung gespeichert: " + FileName(saved));
  return 0;
}

}  // namespace vxbatch
