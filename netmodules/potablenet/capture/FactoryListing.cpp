// The batch runner's view of the factory: per drawing element the component the module makes of
// it (type code, class, or the shared frame while its class is not built) and the component's
// generic bill-of-material line, as lines of the network listing. Exported with C linkage so that the runner finds it in the
// loaded module as it finds startCommand.
#include <charconv>
#include <memory>

#include <afx/collections.h>
#include <afx/formatappend.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/model/BauteilFactory.h>
#include <netcommon/StListe.h>
#include <netframework/BomArticles.h>
#include <netframework/vxNetTecManager.h>

#include "ListingLines.h"
#include "ModuleText.h"
#include "netmodel/FittingServices.h"
#include "netmodel/GeometryScope.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetBauteil.h"

namespace {

CString Int(int n) {
  CString s;
  s.Format(L"%d", n);
  return s;
}

// A whole number appended as "%d" writes it.
void AppendInt(std::wstring& line, int value) { afx::AppendInt(line, value); }

// "(x, y, z)" with one decimal appended to the line, "0.0" for "-0.0".
void AppendCoordinate(std::wstring& line, const vxBasePoint3d& p) {
  const double values[] = {p.x, p.y, p.z};
  for (int i = 0; i < 3; ++i) {
    line += i ? L", " : L"(";
    const size_t start = line.size();
    afx::AppendFixed(line, values[i], 1);
    if (line.size() - start == 4 && line[start] == L'-' && line.compare(start, 4, L"-0.0") == 0) line.erase(start, 1);
  }
  line += L')';
}

// A text appended whole (a CString may hold a NUL).
void Append(std::wstring& line, const CString& text) {
  line.append(text.GetString(), static_cast<size_t>(text.GetLength()));
}

// The class the factory made appended: its name, "(Rahmen)" while it is the shared frame.
void AppendClassText(std::wstring& line, const vxNetBauteil& component) {
  const BauteilClassInfo* info = FindBauteilClassInfo(component.getTypeCode());
  if (!info) {
    line += L'-';
    return;
  }
  if (info->className) line += info->className;
  if (!info->frame) return;
  line += L" (";
  Append(line, ScopedTranslation(L"Rahmen", Translate));
  line += L')';
}

// Where the lines go: into a list, or handed one by one to the caller's sink (a listing written
// as it is made holds no line).
using LineSinkFn = void (*)(void* context, const wchar_t* text, size_t length);
struct LineSink {
  CStringArray* lines = nullptr;
  LineSinkFn sink = nullptr;
  void* context = nullptr;
  void Add(std::wstring_view line) const {
    if (sink)
      sink(context, line.data(), line.size());
    else
      lines->Add(CString(line));
  }
};

// The heading and column titles; the medium layer lists read once, as the capture reads them
// before it makes components.
void AddFactoryHead(const CStringArray& handles, const LineSink& lines) {
  lines.Add(L"");
  const CString heading = L"Bauteile des Netzmodells: " + Int(static_cast<int>(handles.GetSize())) + L" Elemente";
  lines.Add(std::wstring_view(heading.GetString(), static_cast<size_t>(heading.GetLength())));
  lines.Add(L"Handle\tElement\tTypnummer\tDatensatz\tBezeichnung\tMedium\tAnschlüsse\tKlasse\tStücklistenzeile\tWerte");
  GetMediumFromLayer(CString(), true);
}

void AddFactoryTotal(int made, const LineSink& lines) {
  const CString total = L"Bauteile des Netzmodells\tgesamt\t" + Int(made);
  lines.Add(std::wstring_view(total.GetString(), static_cast<size_t>(total.GetLength())));
}

// The element's component as the factory makes it on a first attempt; `type` gets the element's type.
std::unique_ptr<vxNetBauteil> MakeComponent(CADWrapper& cad, const CString& handle, CString& type) {
  type = cad.getObjectType(handle);
  return std::unique_ptr<vxNetBauteil>(CreateBauteilFromElement(GetBauteilFactoryMap(), handle, type, true));
}

// A bill line's article number, dimension text (where there is one), quantity and unit appended.
void AppendBillFields(std::wstring& line, const CString& articleKey, const CString& dimensionText, float quantity,
                      const CString& unit) {
  Append(line, articleKey);
  if (!dimensionText.IsEmpty()) {
    line += L' ';
    Append(line, dimensionText);
  }
  line += L' ';
  afx::AppendFixed(line, static_cast<double>(quantity), 0);
  line += L' ';
  Append(line, unit);
}

// The component's own bill-of-material line appended: article number, dimension, quantity and
// unit; "-" without one. A pipe whose first line is its pipe line gives it without making the rest
// of its bill (`displayName` its getDisplayName()).
void AppendBillOfMaterial(std::wstring& line, vxNetBauteil& component, const CString& displayName) {
  if (auto* pipe = dynamic_cast<TwRohr*>(&component)) {
    TwRohr::BillLineFields fields;
    if (pipe->firstBillLine(fields, displayName)) {
      AppendBillFields(line, fields.articleKey, fields.dimensionText, fields.quantity, fields.unit);
      return;
    }
  }
  StListeClass list;
  if (!component.addBillOfMaterials(list, nullptr, 1.0) || list.GetSize() == 0) {
    line += L'-';
    return;
  }
  const StLEntry* entry = list.GetAt(0);
  AppendBillFields(line, entry->articleKey, entry->dimensionText, entry->quantity, entry->unit);
}

// The line made in `line` into the list, in a string of its length.
void AddLine(const LineSink& lines, const std::wstring& line) { lines.Add(std::wstring_view(line)); }

// The element's line, "-" where it became no component; 1 when it became one. The line grows in
// `line`, one buffer for all lines.
int AddFactoryLine(vxNetBauteil* component, const CString& handle, const CString& type, const LineSink& lines,
                   std::wstring& line) {
  line.clear();
  Append(line, handle);
  line += L'\t';
  Append(line, type);
  line += L'\t';
  if (!component) {
    line += L'-';
    AddLine(lines, line);
    return 0;
  }
  AppendInt(line, component->getTypeCode());
  line += L'\t';
  if (const vxNetTecData* record = component->getTecData()) {
    Append(line, record->getFileName());
    line += L':';
    Append(line, record->getNumber());
  } else {
    line += L'-';
  }
  line += L'\t';
  const CString displayName = component->getDisplayName();
  Append(line, displayName);
  line += L'\t';
  AppendInt(line, static_cast<int>(component->getMedium()));
  line += L'\t';
  AppendInt(line, component->getAnschlussCount());
  for (int k = 0; k < component->getAnschlussCount(); ++k) {
    line += L' ';
    AppendCoordinate(line, component->getAnschlussAt(k)->position);
  }
  line += L'\t';
  AppendClassText(line, *component);
  line += L'\t';
  AppendBillOfMaterial(line, *component, displayName);
  line += L'\t';
  Append(line, GetListingValues(*component));
  AddLine(lines, line);
  return 1;
}

// The factory's lines of every element of `handles` into `lines`; answers the components made.
// With `pipeRows` the pipe listing's rows of the first `pipes` elements too, of the same components.
int FactoryLines(CADWrapper& cad, const CStringArray& handles, const LineSink& lines, INT_PTR pipes = 0,
                 CStringArray* pipeRows = nullptr) {
  AddFactoryHead(handles, lines);
  // Every component's bill line reads the same few articles and tables, every block reference the
  // same block-name project.
  BomReadScope reads;
  BlockNameProjectScope project;
  // The drawing stays as it is: a pipe's length, asked by its bill line and its pipe row, is
  // measured once.
  const FixedGeometryScope geometry;
  int made = 0;
  std::wstring line;
  CString type;
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
    const CString& handle = handles.GetAt(i);
    const std::unique_ptr<vxNetBauteil> component = MakeComponent(cad, handle, type);
    made += AddFactoryLine(component.get(), handle, type, lines, line);
    if (pipeRows && i < pipes) AddPipeListingRow(component.get(), handle, *pipeRows, true);
  }
  AddFactoryTotal(made, lines);
  return made;
}

}  // namespace

extern "C" int vxPipeListingLines(const CStringArray* handles, const wchar_t* catalogue, CStringArray* lines);

// Appends to `lines` one line per element of `handles`, "-" where it becomes no component; answers
// the number of components made, -1 without a CAD wrapper.
extern "C" __attribute__((visibility("default"))) int vxFactoryComponentLines(const CStringArray* handles,
                                                                              CStringArray* lines) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || !handles || !lines) return -1;
  return FactoryLines(*cad, *handles, LineSink{lines});
}

namespace {

int NetworkLines(CADWrapper& cad, const CStringArray& handles, INT_PTR pipes, const wchar_t* catalogue,
                 const LineSink& lines, CStringArray& pipeLines) {
  if (PipeListingNeedsTables()) {
    const int made = FactoryLines(cad, handles, lines);
    CStringArray pipeHandles;
    for (INT_PTR i = 0; i < pipes; ++i) pipeHandles.Add(handles.GetAt(i));
    return vxPipeListingLines(&pipeHandles, catalogue, &pipeLines) < 0 ? -1 : made;
  }
  CStringArray rows;
  const int made = FactoryLines(cad, handles, lines, pipes, &rows);
  AddPipeListing(rows, pipeLines);
  return made;
}

}  // namespace

// The lines of vxFactoryComponentLines and of vxPipeListingLines for the first `pipes` of
// `handles` (the pipe elements) with one component made of each element for both. While the
// module has no pipe tables the factory's lines come before the catalogue's tables are loaded,
// as the two entries do one after the other. Answers the number of components made, -1 without
// a CAD wrapper.
extern "C" __attribute__((visibility("default"))) int vxNetworkComponentLines(const CStringArray* handles,
                                                                              INT_PTR pipes, const wchar_t* catalogue,
                                                                              CStringArray* lines,
                                                                              CStringArray* pipeLines) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || !handles || !lines || !pipeLines || pipes < 0 || pipes > handles->GetSize()) return -1;
  return NetworkLines(*cad, *handles, pipes, catalogue, LineSink{lines}, *pipeLines);
}

// The same with the factory's lines handed to `sink` one by one as they are made (the text and its
// length; the text holds no terminating NUL) instead of a list; the pipe lines into `pipeLines`.
// Answers -1 before any line when an argument is missing.
extern "C" __attribute__((visibility("default"))) int vxNetworkComponentLinesTo(const CStringArray* handles,
                                                                                INT_PTR pipes, const wchar_t* catalogue,
                                                                                LineSinkFn sink, void* context,
                                                                                CStringArray* pipeLines) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || !handles || !sink || !pipeLines || pipes < 0 || pipes > handles->GetSize()) return -1;
  return NetworkLines(*cad, *handles, pipes, catalogue, LineSink{nullptr, sink, context}, *pipeLines);
}
