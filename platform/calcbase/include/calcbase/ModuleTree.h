// The project tree of the calculation modules: element classes and the
// extension data that modules attach to elements, recalculation marks and
// notifications, element messages, the protocol display, article-set
// attributes, the module registry and the project file.
//
// Project file (a data tree in text form, UTF-16LE when written):
//   VexaroModulProjekt {
//     VERSION = "1";
//     Element {                      the project, type 0
//       TYP = "0"; NR = "0"; NAME = "..."; [FLAGS = "17";]
//       H05 = "1200";                project height variables, mm
//       <attribute> = "...";         the element's own attributes
//       <KEY> { <KEY> = "..."; }     an extension's node, named by its key
//       Element { ... }              children, in order
//     }
//   }
// A storey (type 3) carries EBENE_UNTEN and EBENE_OBEN, its lower and upper
// level in metres. Reading never fails on what it does not know: unknown
// attributes and nodes are kept and written back (storeys are numbered from
// 0, other elements from 1); an element of an unknown
// type is read as a plain element; a duplicate or missing element number
// gets the next free number of its type; a truncated file gives what was
// read before the break.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "afx/collections.h"
#include "calcbase/calcbase.h"
#include "corebase/ProNode.h"

class CArtikelSet;
class CProElex;

// User data of an element message; deleted with the message.
class HT_API CAusPageInfo {
 public:
  virtual ~CAusPageInfo() = default;
};

// Extension data of one module on an element.
class HT_API CProElex {
 public:
  CProElex(const wchar_t* key, unsigned module) : m_key(key), m_module(module) {}
  virtual ~CProElex() = default;
  CProElex(const CProElex&) = delete;
  CProElex& operator=(const CProElex&) = delete;

  const CString& getKey() const { return m_key; }
  unsigned getModule() const { return m_module; }
  CProElement* getOwner() const { return m_owner; }
  void setOwner(CProElement* owner) { m_owner = owner; }
  bool needsRecalc() const { return m_recalc; }
  void setRecalc(bool on) { m_recalc = on; }

  // Offered each attribute of the extension's node; true when taken.
  virtual bool readAttribute(const CProAttBase& attr);
  // Offered the whole node named by the key (its children too); by default
  // each attribute goes to readAttribute.
  virtual void readNode(const CProNodeBase& node);
  // The extension's node below the element's node (none by default).
  virtual void writeNode(CProNodeBase& elementNode) const;
  virtual bool onNotify(int code);
  // The question shown before the module is switched off (none).
  virtual CString getAktivStatusQuestion() const { return CString(); }

 private:
  CString m_key;
  unsigned m_module;
  CProElement* m_owner = nullptr;
  bool m_recalc = false;
};

// One message of an element.
struct HT_API CHtMessage {
  unsigned module = 0;
  unsigned elementId = 0;
  int kind = 0;  // 1 warning, 2 error
  CString text;
  std::shared_ptr<CAusPageInfo> userData;
  int number = 0;
};

// What the framework keeps for an element beyond its base fields.
struct HT_API CProModuleState {
  unsigned flags = 0;
  CString numberPattern;
  int errorCount = 0;
  std::set<unsigned> recalc;  // modules whose calculation is due
  std::vector<std::unique_ptr<CProElex>> elex;
  // The classes the extensions were made of, and the number of
  // registrations seen when they were last looked at.
  std::vector<CProElex* (*)()> elexMade;
  unsigned elexSeen = ~0u;
  // Attributes and nodes nobody took, in the order read.
  std::vector<std::pair<CString, CString>> keptAttrs;
  std::vector<std::unique_ptr<CProNodeBase>> keptNodes;
  // Storey levels in metres.
  bool hasLevels = false;
  double lowerLevel = 0, upperLevel = 0;
};

using CProElementFactory = CProElement* (*)();
using CProElexFactory = CProElex* (*)();

// --- element classes and extensions
// Registers the extension class of a module for an element type; each new
// element of that type gets one.
HT_API void htRegisterElexClass(int type, CProElexFactory make);
// A new element of the type: the class declared for it, else a plain element;
// its extensions attached. The caller owns it.
HT_API std::unique_ptr<CProElement> htCreateElement(int type, const wchar_t* name = L"");
// The type key and display name declared for an element type (empty when none).
HT_API CString htTypeKey(int type);
HT_API CString htTypeDisplayName(int type);
// Whether a child type was declared below a parent type.
HT_API bool htMayHoldChild(int parentType, int childType);
// The module's extension of an element; null when none.
HT_API CProElex* getModuleData(const CProElement* element, unsigned module);
// Forgets the declared classes and extensions (the module's end, tests).
HT_API void htResetElementClasses();

// --- the tree
// The next descendant of root of the type after `previous` (pre-order; null
// starts), null at the end.
HT_API CProElement* nextElement(const CProElement* root, int type, const CProElement* previous);
// The next direct child of the type after `previous`.
HT_API CProElement* nextChild(const CProElement* parent, int type, const CProElement* previous);
// The next direct child whose type lies in [firstType, lastType].
HT_API CProElement* nextChildInRange(const CProElement* parent, int firstType, int lastType,
                                     const CProElement* previous);
// The nearest ancestor (not the element) of the type; null when none.
HT_API CProElement* getParentOfType(const CProElement* element, int type);
HT_API int indexOfChild(const CProElement* parent, const CProElement* child);
// The index-th direct child of the type (from 0), null when there are fewer;
// the number of direct children of the type.
HT_API CProElement* nthChild(const CProElement* parent, int type, int index);
HT_API int countChildren(const CProElement* parent, int type);
// The place of the element among its parent's children of its own type
// (from 0), -1 without a parent.
HT_API int indexAmongType(const CProElement* child);
// The storey height in mm of the nearest storey above the element: (upper
// - lower level) x 1000; false when there is none.
HT_API bool htStoreyHeight(const CProElement* element, double& mm);
HT_API void htSetStoreyLevels(CProElement* storey, double lower, double upper);
// Whether the element (or, for flag true, anything below it) is marked.
HT_API bool htNeedsCalc(const CProElement* element, unsigned module);
HT_API void htClearCalc(CProElement* element, unsigned module);
// Tells the element, then its extensions.
HT_API bool htNotify(CProElement* element, int code);

// --- the open project of the modules
// The project element (type 0) the modules work on; the caller keeps it.
HT_API void htSetProjekt(CProElement* project);
// The data root the modules read below (ends in a separator); empty: the
// installation root.
HT_API void htSetDataRoot(const wchar_t* folder);

// --- messages
HT_API void htAddMessage(unsigned module, CProElement* element, int kind, const wchar_t* text, CAusPageInfo* userData,
                         int number);
HT_API std::vector<const CHtMessage*> htMessagesOf(const CProElement* element, unsigned module);
HT_API void htClearMessages(const CProElement* element, unsigned module);
HT_API void htClearAllMessages();

// --- the protocol display: two lists of lines
using CHtProtocolSink = std::function<void(const CStringArray& first, const CStringArray& second)>;
HT_API void htShowProtocol(const CStringArray& first, const CStringArray& second);
// Where protocols go (none: only kept as the last one).
HT_API void htSetProtocolSink(CHtProtocolSink sink);
HT_API const CStringArray& htLastProtocol(int list);

// --- attributes
// An attribute holding an article set: entries of key, quantity and flags
// (sub-strings); articles the material database does not know are kept in
// `unknown` as their entry texts and written back after the known ones.
HT_API CString htArticleSetText(const CArtikelSet& set, const CStringArray* unknown = nullptr);
HT_API void htArticleSetFromText(const wchar_t* text, CArtikelSet& set, CStringArray* unknown = nullptr);

// --- the project file
// Reads a project file; null with the reason when it holds no project.
HT_API std::unique_ptr<CProElement> htReadProjectTree(const wchar_t* path, CString& reason);
HT_API std::unique_ptr<CProElement> htReadProjectText(const wchar_t* text, CString& reason);
// The project of a file that must be whole: a tree that does not parse to its
// end is refused (never mended), and so is a storey level that is no finite
// number, a storey whose floor is not below its top or one that starts below
// the top of the storey before it; null with the reason (and, for a refused
// number, `numberRefused` set).
HT_API std::unique_ptr<CProElement> htReadProjectTreeWhole(const wchar_t* path, CString& reason,
                                                           bool* numberRefused = nullptr);
HT_API CString htProjectText(const CProElement& project);
HT_API bool htWriteProjectTree(const CProElement& project, const wchar_t* path);
// One element (with its children) as a one-line text of its node, and such a
// text loaded into an element of the same type: its name, own values and
// module data become those of the text; its number, place and children stay.
// False (nothing changed) when the text is no element node of that type.
HT_API CString htElementText(const CProElement& element);
HT_API bool htLoadElementText(CProElement& element, const wchar_t* text);

// --- the module registry
class HT_API CHtModuleRegistry {
 public:
  static CHtModuleRegistry& instance();
  void add(CHtModuleItem* item);
  CHtModuleItem* find(unsigned module) const;
  const std::vector<CHtModuleItem*>& items() const { return m_items; }
  void clear() { m_items.clear(); }

 private:
  std::vector<CHtModuleItem*> m_items;
};
