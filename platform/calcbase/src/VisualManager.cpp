#include "calcbase/VisualManager.h"

#include <afx/encoding.h>
#include <afx/path.h>
#include <pugixml.hpp>

CHtVisualManager* CHtVisualManager::Get() { return dynamic_cast<CHtVisualManager*>(GetInstance()); }

CHtVisualManager* CHtVisualManager::Install() {
  auto* manager = new CHtVisualManager;
  SetDefaultManager(manager);
  return manager;
}

bool CHtVisualManager::LoadStyle(const CString& path) {
  pugi::xml_document doc;
  if (!doc.load_file(AfxNativePath(path).c_str()) || !doc.document_element()) return false;
  const pugi::xml_node description =
      doc.find_node([](const pugi::xml_node& n) { return std::string(n.name()) == "DESCRIPTION"; });
  m_styleFile = path;
  m_styleName = CString(afx::NarrowToWide(description.child_value("NAME")).c_str());
  return true;
}
