// The drainage module's small shared services.
#include "drainnet/AwUtilities.h"

#include <cmath>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NumericHelpers.h>
#include <netframework/vxReportUtil.h>

#include "drainnet/C12056Config.h"
#include "drainnet/CBenennungsListen.h"
#include "drainnet/DrainModule.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Null on either side counts as not held, which lets FindBauteilById pass on whatever section the
// caller came with.
bool Holds(const vxNetTeilstrecke* section, const vxNetBauteil* component) {
  return section && component && section->containsBauteil(component);
}

// Compares pointers, so it looks for the same section object and not for one with an equal number.
bool Holds(const vxNetFliessweg* path, const vxNetTeilstrecke* section) {
  if (!path || !section) return false;
  const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (sections[i] == section) return true;
  return false;
}

// The horizontal distance and the height difference of two points by the drawing type.
void Distances(const vxBasePoint3d& a, const vxBasePoint3d& b, double& h, double& v) {
  const C12056Config* c = GetAwConfig();
  // Without a configuration, drawing type 0 applies. Types 0 and 2 measure across x and y with z
  // as height; other types take x as horizontal, y as height and ignore z. From (0,0,0) to
  // (3,4,5), type 0 gives 5 and 5, type 1 gives 3 and 4.
  const int type = c ? c->drawingType : 0;
  const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  if (type == 0 || type == 2) {
    h = std::sqrt(dx * dx + dy * dy);
    v = std::fabs(dz);
  } else {
    h = std::fabs(dx);
    v = std::fabs(dy);
  }
  // Rounding keeps floating-point noise from deciding the comparisons of h and v further down.
  h = RoundToDecimals(h, 10);
  v = RoundToDecimals(v, 10);
}

// An unknown number gives an empty name, which FormatTsBenennung leaves out of its text.
CString NamingName(const CBenennungsListen& lists, int listIndex, int number) {
  const baseDataElement* entry = FindBenennungEntry(lists, listIndex, number);
  return entry ? entry->name : CString();
}

}  // namespace

bool FindTeilstreckeByNumber(int number, vxNetTeilstrecke*& section) {
  section = nullptr;
  const vxNetContainer* network = GetNetContainer();
  if (!network) return false;
  const vxNetTeilstreckeArray& sections = network->getTeilstrecken();
  // Stops at the first match, so with duplicate numbers the earlier section in the network's list
  // wins.
  for (INT_PTR i = 0; i < sections.GetSize() && !section; ++i)
    if (sections[i] && sections[i]->getNumber() == number) section = sections[i];
  return section != nullptr;
}

bool FindLUTeilstreckeByBauteilId(const CString& id, vxNetTeilstrecke*& section) {
  const vxNetContainer* network = GetNetContainer();
  section = network ? network->findLUTeilstreckeByBauteilId(id) : nullptr;
  return section != nullptr;
}

// Section and path are input as well as output: they are read on a hit, so the caller must set
// them to null or to valid objects. On a miss they keep their values, while component and
// installation are null.
bool FindBauteilById(const CString& id, vxNetBauteil*& component, vxNetTeilstrecke*& section, vxNetFliessweg*& path,
                     vxNetAnlage*& installation) {
  component = nullptr;
  installation = nullptr;
  const vxNetContainer* network = GetNetContainer();
  if (!network || id.IsEmpty()) return false;
  const vxNetAnlageArray& installations = network->getAnlagenArray();
  for (INT_PTR a = 0; a < installations.GetSize(); ++a) {
    const vxNetFliesswegArray& paths = installations[a]->getFliesswege();
    for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
      const vxNetTeilstreckeArray& sections = paths[p]->getTeilstrecken();
      for (INT_PTR s = 0; s < sections.GetSize(); ++s) {
        const vxNetBauteilArray& parts = sections[s]->getBauteile();
        for (INT_PTR b = 0; b < parts.GetSize(); ++b) {
          if (!parts[b] || parts[b]->getId() != id) continue;
          component = parts[b];
          installation = installations[a];
          // A component can belong to more than one section. If the caller's section already
          // contains it, that section is kept, even when the search met the component in another
          // one first. The path is checked afterwards because it is tested against the section
          // settled here.
          if (!Holds(section, component)) section = sections[s];
          if (!Holds(path, section)) path = paths[p];
          return true;
        }
      }
    }
  }
  return false;
}

bool FindBauteilByNumber(int number, vxNetBauteil*& component, vxNetTeilstrecke*& section, vxNetFliessweg*& path,
                         vxNetAnlage*& installation) {
  component = nullptr;
  installation = nullptr;
  const vxNetContainer* network = GetNetContainer();
  if (!network) return false;
  const vxNetAnlageArray& installations = network->getAnlagenArray();
  for (INT_PTR a = 0; a < installations.GetSize(); ++a) {
    const vxNetBauteilArray& parts = installations[a]->getBauteile();
    for (INT_PTR b = 0; b < parts.GetSize(); ++b) {
      if (!parts[b] || parts[b]->getNumber() != number) continue;
      component = parts[b];
      installation = installations[a];
      // Here the caller's section and path are replaced, not preferred. The function returns true
      // even if no section is found for the component; both are null then, so callers must test
      // them.
      section = network->findTeilstreckeOf(component);
      path = section ? section->getFliessweg() : nullptr;
      return true;
    }
  }
  return false;
}

void ApplyGefaelleDownstream(vxNetTeilstrecke* section, double slope) {
  vxNetFliessweg* path = section ? section->getFliessweg() : nullptr;
  if (!path) return;
  const vxNetBauteilArray& parts = section->getBauteile();
  // The section at the end of the path has nothing downstream, so the user is not asked.
  if (parts.GetSize() > 0 && parts[0] == path->getEndBauteil()) return;
  const wchar_t* question = slope < 1e-6
                                ? L"Das Gefälle aller Teilstrecken in Fließrichtung zurücksetzen?"
                                : L"Das eingestellte Gefälle für alle Teilstrecken in Fließrichtung übernehmen?";
  if (ShowModuleMessageBox(ModuleTranslate(question), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The flow path keeps its sections from the outlet (first) to its start: the sections after
  // this one in flow direction come before it.
  const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
  // Stays -1 if the path does not list the section, and the loop below then changes nothing. For
  // sections A, B, C, D and the given section C, the index is 2 and A and B receive the slope; C
  // itself is not touched here.
  INT_PTR at = -1;
  for (INT_PTR i = 0; i < sections.GetSize() && at < 0; ++i)
    if (sections[i] == section) at = i;
  for (INT_PTR i = 0; i < at; ++i) {
    sections[i]->getSettings().slope = static_cast<float>(slope);
    // Has to follow the assignment, so that the new slope is what gets saved.
    sections[i]->saveToBauteile();
  }
}

CString& FormatTsBenennung(CString& out, const AwSectionSettings& naming, bool parentheses, bool lineFeed) {
  out.Empty();
  const C12056Config* c = GetAwConfig();
  if (!c) return out;
  // The order matters: the position in this array is also the index of the naming list that is
  // searched.
  const int numbers[3] = {naming.strang, naming.geschoss, naming.raum};
  for (int list = 0; list < 3; ++list) {
    const CString name = NamingName(c->namingLists, list, numbers[list]);
    if (name.IsEmpty()) continue;
    if (!out.IsEmpty()) out += L", ";
    out += name;
  }
  // Without any name the result stays empty, with neither parentheses nor line feed. Names "S1"
  // and "Bad" with an unnamed middle entry give " (S1, Bad)".
  if (out.IsEmpty()) return out;
  if (parentheses) out = L" (" + out + L")";
  if (lineFeed) out += L"\n";
  return out;
}

void UpdateDrawingReports(ReportStage stage) {
  vxNetContainer* network = GetNetContainer();
  CADWrapper* cad = CadInterface::Get();
  if (!network || !cad) return;
  vxReportUtil* reports = network->getReports();
  // Sorted before the list is handed over, so that the update works on the sorted reports.
  reports->sortReports();
  cad->updateReportList(CADWrapper::MODULE_ABWASSER, stage, reports);
}

CString GetFileTitle(const CString& path, bool withExtension) {
  // Either separator may occur, and the later one counts. Without one the result is -1, and Mid(0)
  // takes the whole text.
  const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  CString name = path.Mid(slash + 1);
  if (!withExtension) {
    const int dot = name.ReverseFind(L'.');
    // Only the last extension goes: "plan.v2.dwg" becomes "plan.v2". A dot in first position is
    // not treated as the start of an extension.
    if (dot > 0) name = name.Left(dot);
  }
  return name;
}

double GetPointHeight(const vxBasePoint3d& point, int drawingType) {
  // Must agree with Distances on which drawing types use z as height.
  return drawingType == 0 || drawingType == 2 ? point.z : point.y;
}

// Together with IsFlatterThanVertical this leaves a gap: at exactly 45 degrees, or for two equal
// points, both return false.
bool IsSteeperThanHorizontal(const vxBasePoint3d& a, const vxBasePoint3d& b) {
  double h = 0, v = 0;
  Distances(a, b, h, v);
  return h < v;
}

bool IsFlatterThanVertical(const vxBasePoint3d& a, const vxBasePoint3d& b) {
  double h = 0, v = 0;
  Distances(a, b, h, v);
  return h > v;
}

AwHashTexts SplitHashText(const CString& text) {
  AwHashTexts out;
  if (text.Find(L'#') < 0) {
    out.f[4] = text;
    return out;
  }
  CString parts[5];
  int part = 0;
  // The <= lets a trailing '#' produce an empty last part. Parts after the fifth are dropped.
  for (int start = 0; part < 5 && start <= text.GetLength(); ++part) {
    int end = text.Find(L'#', start);
    if (end < 0) end = text.GetLength();
    parts[part] = text.Mid(start, end - start);
    start = end + 1;
  }
  // The first four parts go to f[1] to f[4] and the fifth to f[0]. "a#b#c" fills f[1] to f[3] and
  // leaves the other two empty, whereas text without '#' goes to f[4] as a whole.
  for (int i = 0; i < 4; ++i) out.f[i + 1] = parts[i];
  out.f[0] = parts[4];
  return out;
}
