// The heating extension module's object as the tests play it: it records
// what it is told, answers element questions from a table of its own and
// hands out radiator trees and element ids.
#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "VexaroKDUI/KdUiModule.h"
#include "corebase/DataTree.h"

// Stands in for the heating module: calls from the code under test are logged in public vectors,
// and questions are answered from maps the test fills beforehand. Elements travel as void pointers
// that merely carry an id, converted by Ptr and Id and never dereferenced. Nodes handed out are
// newly allocated and not kept here, so the receiver has to take care of them.
class CTestHeatingHost : public COrNetHeizung {
 public:
  struct Element {
    int built = 0;
    int onManifold = 0;
    int storey = -1;
  };
  void notifySchemeChanged() override { ++notices; }
  // The id is logged before the callback runs, so onSelect already finds it in the list.
  void selectProjectElement(int id) override {
    selected.push_back(id);
    if (onSelect) onSelect();
  }
  void getProjectPath(CString& path) override { path = projectPath; }
  void setElementRiserLink(int id, int strang) override { riserLinks.push_back({id, strang}); }
  // Logs the call and also updates the table, so a later isElementBuilt answers with the new
  // value.
  void setElementBuilt(int id, int built) override {
    released.push_back({id, built});
    elements[id].built = built;
  }
  int isElementBuilt(void* element) override { return Find(element).built; }
  int isElementOnManifold(void* element) override { return Find(element).onManifold; }
  CNode* getRadiatorNode(void* element) override {
    // An id missing from the table has no radiator; id 7, once entered, gives the pin "HK:7".
    if (!elements.count(Id(element))) return nullptr;
    auto* node = new CNode(L"Radiator");
    CString pin;
    pin.Format(L"HK:%d", Id(element));
    node->AddLeaf(L"ProEl", pin);
    node->AddLeaf(L"Room", L"12:Bad:24.000000");
    return node;
  }
  CNode* getManifoldNode(void*) override { return nullptr; }
  // Returns 1 only if projectNode is set and delivers a node.
  int getElementNode(void* element, CNode** node) override {
    if (!projectNode || !node) return 0;
    *node = projectNode(element);
    return *node ? 1 : 0;
  }
  // The heating project the host hands over for an element; none by default.
  std::function<CNode*(void*)> projectNode;
  // An unknown element returns 0 and leaves the output untouched; a known one without a storey
  // returns 1 with -1.
  int getElementStoreyIndex(void* element, int* storey) override {
    if (!elements.count(Id(element)) || !storey) return 0;
    *storey = elements[Id(element)].storey;
    return 1;
  }
  int queryElement(int id) override {
    queried.push_back(id);
    return 1;
  }
  // Counts up before returning, so the first id is 101. The new id is not entered in elements.
  int createDefaultRadiator(int, int, int, int, int, int, double) override { return ++lastId; }
  int getRiserManifoldNodes(int strang, CArray<CNode*, CNode*>& nodes) override {
    for (int i = 0; i < manifolds[strang]; ++i) nodes.Add(new CNode(L"Verteiler"));
    // Nodes are appended, so the result includes any that were in the array before.
    return int(nodes.GetSize());
  }
  void setElementName(int id, const CString& name) override { names.push_back({id, name}); }
  // Shares its log with setElementRiserLink; the entries do not show which of the two was called.
  void setElementRiser(int id, int strang) override { riserLinks.push_back({id, strang}); }
  void getElementDisplayName(int id, CString& text) override {
    text.Empty();
    if (elements.count(id)) text.Format(L"Verteiler, %d", id);
  }

  static void* Ptr(int id) { return reinterpret_cast<void*>(static_cast<intptr_t>(id)); }
  static int Id(void* element) { return static_cast<int>(reinterpret_cast<intptr_t>(element)); }
  // Looking up an unknown id inserts a default element, and from then on the id counts as known.
  Element& Find(void* element) { return elements[Id(element)]; }

  std::function<void()> onSelect;
  int notices = 0;
  int lastId = 100;
  CString projectPath;
  std::map<int, Element> elements;
  std::map<int, int> manifolds;
  std::vector<int> selected, queried;
  std::vector<std::pair<int, int>> released, riserLinks;
  std::vector<std::pair<int, CString>> names;
};
