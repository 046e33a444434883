// Block attributes and object-bound attribute data ("VX_ATTR_DATA").
#include <memory>
#include <utility>

#include "RodevuzeCADWrapper.h"
#include "wrapper/DrawingHelpers.h"
#include "arx/arx.h"
#include "cadcommon/Handles.h"
#include "corebase/DataTree.h"
#include "corebase/vxAttribute.h"

namespace {

const wchar_t* const kAttrData = L"VX_ATTR_DATA";
const int kObjectSaveKind = 4;

using Tree = std::unique_ptr<CNode>;

AcDbObjectId resolve(const CString& handle) { return rdv::ResolveHandle(handle); }

CString tagWithoutPlus(const std::wstring& tag) {
  CString t(tag);
  t.Remove(L'+');
  return t;
}

// Visits the attributes of a block reference, each opened in the mode; an
// attribute that does not open is skipped. The visitor answers false to stop.
// False when the object does not open as a block reference.
template <class Visit>
bool forEachAttribute(const CString& handle, AcDb::OpenMode mode, Visit visit) {
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, resolve(handle), mode) != Acad::eOk) return false;
  const AcDbObjectIdArray ids = ref->attributeIds();
  ref->close();
  for (const AcDbObjectId& id : ids) {
    AcDbAttribute* att = nullptr;
    if (acdbOpenObject(att, id, mode) != Acad::eOk) continue;
    bool more = visit(att);
    att->close();
    if (!more) break;
  }
  return true;
}

// The stored attribute data of the object, decompressed; null when there is
// none or it does not parse.
Tree readAttrData(CADWrapper& cad, CADWrapper::enModuletype module, const CString& handle) {
  CString text;
  if (!cad.getObjectStringVariable(module, kAttrData, text, kObjectSaveKind, handle)) return nullptr;
  Tree tree(TreeItems::ReadFromString(text, 1));
  if (tree) vxAttrHelper::deCompressRootNode(tree.get());
  return tree;
}

// False when the element is not in the drawing or the data could not be stored. Data without an
// attribute is not stored on an element that holds none: reading finds nothing either way.
bool storeAttrData(CADWrapper& cad, CADWrapper::enModuletype module, const CString& handle, CNode* tree, bool held) {
  if (!held && tree->NrOfChildren() == 0 && tree->NrOfLeaves() == 0) return cad.isValidObject(handle);
  vxAttrHelper::compressRootNode(tree);
  CString text;
  tree->WriteToString(text, false, false, false, 0, L':');
  return cad.storeObjectStringVariable(module, kAttrData, text, kObjectSaveKind, handle) != 0;
}

// The child of the key in the stored data; null when missing.
Tree readValueNode(CADWrapper& cad, const CString& handle, const CString& key, const CNode*& node) {
  Tree tree = readAttrData(cad, static_cast<CADWrapper::enModuletype>(0), handle);
  node = tree ? tree->FindChild(key) : nullptr;
  return tree;
}

}  // namespace

bool RodevuzeCADWrapper::setAttributeText(const CString& handle, const wchar_t* tag, const wchar_t* text) {
  bool found = false;
  forEachAttribute(handle, AcDb::kForWrite, [&](AcDbAttribute* att) {
    if (att->tag() != (tag ? tag : L"")) return true;
    att->setTextString(text ? text : L"");
    found = true;
    return false;
  });
  return found;
}

bool RodevuzeCADWrapper::getAttributeText(const CString& handle, const wchar_t* tag, CString& text) {
  text.Empty();
  bool found = false;
  forEachAttribute(handle, AcDb::kForRead, [&](AcDbAttribute* att) {
    if (att->tag() != (tag ? tag : L"")) return true;
    text = att->textString();
    found = true;
    return false;
  });
  return found;
}

bool RodevuzeCADWrapper::getAttributes(const CString& handle, vxAttributeArray& attributes) {
  attributes.RemoveAll();
  forEachAttribute(handle, AcDb::kForRead, [&](AcDbAttribute* att) {
    vxAttribute a;
    a.key = tagWithoutPlus(att->tag());
    a.setText(att->textString().c_str());
    attributes.Add(std::move(a));
    return true;
  });
  return !attributes.IsEmpty();
}

bool RodevuzeCADWrapper::setAttributes(int module, const CString& handle, vxAttributeArray& attributes,
                                       bool toBlockAttributes) {
  if (attributes.IsEmpty()) return false;
  if (toBlockAttributes) {
    return forEachAttribute(handle, AcDb::kForWrite, [&](AcDbAttribute* att) {
      const std::wstring& own = att->tag();
      // The tag without '+', copied only where it has one.
      CString stripped;
      const bool plus = own.find(L'+') != std::wstring::npos;
      if (plus) stripped = tagWithoutPlus(own);
      const wchar_t* tag = plus ? stripped.GetString() : own.c_str();
      const size_t length = plus ? static_cast<size_t>(stripped.GetLength()) : own.size();
      for (INT_PTR i = 0; i < attributes.GetSize(); ++i) {
        const vxAttribute& a = attributes[i];
        // The same text first: the keys are the tags nearly always. Letters map one to one in
        // case, so a key of another length is another key.
        const std::wstring& key = a.key.str();
        if (key.size() != length || (key != tag && a.key.CompareNoCase(tag) != 0)) continue;
        bool withUnit = own.rfind(L"VX_", 0) != 0;
        CString text = a.getText(withUnit);
        if (a.valueType == 0 && text.Find(L'\n') >= 0) {
          text.Replace(L"\r\n", L" ");
          text.Replace(L"\n", L" ");
        }
        att->setTextString(text);
        break;
      }
      return true;
    });
  }
  auto type = static_cast<enModuletype>(module);
  Tree fresh(new CNode(L""));
  for (INT_PTR i = 0; i < attributes.GetSize(); ++i) fresh->AddChild(vxAttrHelper::createNode(attributes[i]));
  Tree stored = readAttrData(*this, type, handle);
  const bool held = stored != nullptr;
  Tree result =
      stored ? Tree(vxAttrHelper::mergeNewNodesWithExistingNodes(stored.get(), fresh.get())) : std::move(fresh);
  return storeAttrData(*this, type, handle, result.get(), held);
}

bool RodevuzeCADWrapper::setAttributeData(int module, const CString& handle, vxAttributeArray& attributes,
                                          int /*first*/, int /*second*/) {
  if (attributes.IsEmpty()) return false;
  auto type = static_cast<enModuletype>(module);
  Tree stored = readAttrData(*this, type, handle);
  Tree fresh(new CNode(L""));
  for (INT_PTR i = 0; i < attributes.GetSize(); ++i) {
    const vxAttribute& a = attributes[i];
    // A stored node of a key stored anew is replaced by the merge: it is refreshed only when kept.
    // The new node is made compressed, as the store would fold it.
    if (a.storeNew) {
      if (CNode* node = vxAttrHelper::createCompressedNode(a)) fresh->AddChild(node);
    } else if (stored) {
      if (CNode* child = stored->FindChild(a.key)) vxAttrHelper::refreshNode(child, a);
    }
  }
  const bool held = stored != nullptr;
  Tree result =
      stored ? Tree(vxAttrHelper::mergeNewNodesWithExistingNodes(stored.get(), fresh.get())) : std::move(fresh);
  return storeAttrData(*this, type, handle, result.get(), held);
}

bool RodevuzeCADWrapper::getAttributeDouble(const CString& handle, const CString& key, int /*typeCode*/,
                                            double& value) {
  const CNode* node = nullptr;
  Tree tree = readValueNode(*this, handle, key, node);
  if (!node) return false;
  value = node->GetDblLeafValue(nullptr, L"value", 1, L':', 0.0);
  return true;
}

bool RodevuzeCADWrapper::getAttributeInt(const CString& handle, const CString& key, int& value) {
  const CNode* node = nullptr;
  Tree tree = readValueNode(*this, handle, key, node);
  if (!node) return false;
  value = node->GetIntLeafValue(nullptr, L"value", 1, L':', 0);
  return true;
}

bool RodevuzeCADWrapper::getAttributeString(const CString& handle, const CString& key, CString& value) {
  const CNode* node = nullptr;
  Tree tree = readValueNode(*this, handle, key, node);
  if (!node) return false;
  value = node->GetStrLeafValue(nullptr, L"value", 1, L':', L"");
  return true;
}

bool RodevuzeCADWrapper::getAttributeBool(const CString& handle, const CString& key, bool& value) {
  const CNode* node = nullptr;
  Tree tree = readValueNode(*this, handle, key, node);
  if (!node) return false;
  value = node->GetIntLeafValue(nullptr, L"value", 1, L':', 0) != 0;
  return true;
}
