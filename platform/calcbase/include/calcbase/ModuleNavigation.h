// What the calculation modules ask of the desktop around their views: the
// navigation to an element, its selection, the redraw of the views, the
// current element, and commands posted to the main window.
#pragma once

#include <functional>
#include <vector>

#include "calcbase/calcbase.h"

// A navigation request of a module: the desktop selects the element of that
// type and number in the open project and shows its views.
struct HT_API CHtNavRequest {
  unsigned module = 0;
  int flag = 0;
  int elementNumber = 0;
  int elementType = 24;
};

// The desktop's part (tests and batch runs leave it empty).
struct HT_API CHtViewHost {
  std::function<void(CProElement* target, const CHtNavRequest& request)> navigate;
  std::function<void()> updateViews;
  std::function<void(unsigned command)> postCommand;
};
// Sets the host; answers the one it replaces.
HT_API CHtViewHost htSetViewHost(CHtViewHost host);

// Selects the element and tells the host; false when the open project has
// no such element.
HT_API bool showElement(const CHtNavRequest& request);
// Makes the element the desktop's current element (null: none).
HT_API void selectElement(CProElement* element);
HT_API CProElement* getCurrentElement();
// Redraws every framework view (counted for tests).
HT_API void updateViews();
HT_API int htViewUpdates();
// The last navigation request handed to showElement.
HT_API CHtNavRequest htLastNavigation();

// The module type that shows heating surfaces (element type 6): that of the
// surface-heating module (768) when it is registered with the open project
// or at its start, else the heating module's (64).
constexpr unsigned kHtHeatingModuleType = 64;
constexpr unsigned kHtSurfaceHeatingModuleType = 768;
HT_API unsigned htHeatingSurfaceModuleType();

// The desktop main window's calculation command ("&Meldungen").
constexpr unsigned kHtCmdCalculate = 12107;
// Posts the command to the desktop main window. Without a host or window
// the calculation command runs the pending calculations at once (batch).
HT_API void htPostDesktopCommand(unsigned command);
HT_API unsigned htLastPostedCommand();

// A view of a module for an element type, as the module registers it at its
// start; the desktop offers the views of the selected element's type.
struct CRuntimeClass;
struct HT_API CHtViewRegistration {
  unsigned module = 0;
  int elementType = 0;
  CString title;
  CRuntimeClass* viewClass = nullptr;
  int flag = 0;
};
// Registers a view; the same module, type and class again replaces the entry.
HT_API void registerView(const CHtViewRegistration& view);
HT_API std::vector<CHtViewRegistration> htRegisteredViews(unsigned module, int elementType);
HT_API void htClearRegisteredViews();
// Hands the registered views to the project's view entries: one view of a
// module for a type becomes the entry's view, several its sub-pages in the
// order registered. A view the entry holds already is not added again.
HT_API void htAdoptRegisteredViews(CProjekt& project);
