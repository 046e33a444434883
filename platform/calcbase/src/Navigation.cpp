// Navigation, selection and view updates of the modules' views.
#include <algorithm>

#include <afxwin.h>

#include "calcbase/ModuleNavigation.h"
#include "calcbase/ModuleTree.h"

namespace {
// State shared by the functions below: the host's callbacks, the last navigation request, the
// number of view updates and the last posted command.
struct NavState {
  CHtViewHost host;
  CHtNavRequest last;
  int updates = 0;
  unsigned posted = 0;
};
NavState& nav() {
  static NavState s;
  return s;
}
}  // namespace

CHtViewHost htSetViewHost(CHtViewHost host) {
  // The previous host goes back to the caller, who can put it in again later.
  CHtViewHost old = std::move(nav().host);
  nav().host = std::move(host);
  return old;
}

unsigned htHeatingSurfaceModuleType() {
  // An open project that holds the surface heating module decides first; without that, the module
  // registry is asked.
  const bool surface = (htGlobalData.project && htGlobalData.project->GetModuleItem(kHtSurfaceHeatingModuleType)) ||
                       CHtModuleRegistry::instance().find(kHtSurfaceHeatingModuleType);
  return surface ? kHtSurfaceHeatingModuleType : kHtHeatingModuleType;
}

bool showElement(const CHtNavRequest& request) {
  // Stored before any check, so htLastNavigation also reports a request whose element was not
  // found.
  nav().last = request;
  CProElement* project = htGlobalData.getProjekt();
  // The desktop's open project keeps the modules' elements below its building.
  if (!project && htGlobalData.project) project = &htGlobalData.project->GetBuildingRoot();
  if (!project) return false;
  CProElement* target = nullptr;
  if (request.elementType == project->GetType() && request.elementNumber == project->GetNumber()) target = project;
  // Each call resumes after e, and the first element with the wanted type and number ends the
  // search.
  for (CProElement* e = nextElement(project, request.elementType, nullptr); e && !target;
       e = nextElement(project, request.elementType, e))
    if (e->GetNumber() == request.elementNumber) target = e;
  if (!target) return false;
  // Selected before the host is called, so a navigate callback that asks for the current element
  // already gets the target.
  selectElement(target);
  if (nav().host.navigate) nav().host.navigate(target, request);
  return true;
}

// Only the ID is kept, with 0 for no selection; getCurrentElement looks the element up again on
// each call.
void selectElement(CProElement* element) { htGlobalData.currentElementId = element ? element->GetId() : 0; }

CProElement* getCurrentElement() {
  return htGlobalData.currentElementId ? htFindElement(htGlobalData.currentElementId) : nullptr;
}

void updateViews() {
  ++nav().updates;
  if (nav().host.updateViews) nav().host.updateViews();
}

int htViewUpdates() { return nav().updates; }

CHtNavRequest htLastNavigation() { return nav().last; }

// The command takes the first way open: the host's callback, then the main window's message queue,
// and with neither of them only kHtCmdCalculate has an effect.
void htPostDesktopCommand(unsigned command) {
  nav().posted = command;
  if (nav().host.postCommand) {
    nav().host.postCommand(command);
    return;
  }
  if (auto* wnd = static_cast<CWnd*>(htGlobalData.mainWindow)) {
    // PostMessage returns before the command is handled, so a caller can't count on its result
    // yet.
    wnd->PostMessage(WM_COMMAND, command, 0);
    return;
  }
  if (command == kHtCmdCalculate) htGlobalData.calcPending(false);
}

unsigned htLastPostedCommand() { return nav().posted; }

namespace {
std::vector<CHtViewRegistration>& views() {
  // Built on first use, so a registration made during static initialization finds the list ready.
  static std::vector<CHtViewRegistration> all;
  return all;
}
}  // namespace

void registerView(const CHtViewRegistration& view) {
  for (CHtViewRegistration& v : views())
    if (v.module == view.module && v.elementType == view.elementType && v.viewClass == view.viewClass) {
      // Same module, element type and view class: the entry is replaced in its place, which keeps
      // the order of the views.
      v = view;
      return;
    }
  views().push_back(view);
}

std::vector<CHtViewRegistration> htRegisteredViews(unsigned module, int elementType) {
  std::vector<CHtViewRegistration> out;
  for (const CHtViewRegistration& v : views())
    if (v.module == module && v.elementType == elementType) out.push_back(v);
  return out;
}

void htClearRegisteredViews() { views().clear(); }

void htAdoptRegisteredViews(CProjekt& project) {
  for (const CHtViewRegistration& r : views()) {
    CProEleViewParam& v = project.AddViewParam(r.module, r.elementType);
    // A view may stand as the entry's own view or among its sub-pages; checking both lets a
    // repeated call add nothing twice.
    const bool known =
        v.viewClass == r.viewClass ||
        std::any_of(v.subPages.begin(), v.subPages.end(), [&](const auto& p) { return p.viewClass == r.viewClass; });
    if (known) continue;
    if (!v.viewClass && v.subPages.empty()) {
      v.label = r.title;
      v.viewClass = r.viewClass;
      continue;
    }
    // A second view: the entry's views become its sub-pages.
    if (v.viewClass) {
      // The own view moves first, so it stays ahead of the new one: an entry with A that gets B
      // ends with sub-pages A, B and no view class of its own. A third view C finds no own view
      // and is just appended.
      v.subPages.push_back({v.label, v.viewClass, false});
      v.viewClass = nullptr;
    }
    v.subPages.push_back({r.title, r.viewClass, false});
  }
}
