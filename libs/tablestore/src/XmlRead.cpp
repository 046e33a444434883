// Case-insensitive reading of pugixml trees.
#include "XmlRead.h"

#include <cctype>

#include "afx/encoding.h"

namespace ts {

// Finds elements and attributes of a pugixml tree whatever the case of their names and returns
// their text as CString, decoded from UTF-8. Lookups take direct children or attributes in
// document order and compare through sameName. Something absent is no error but a null node, an
// empty list or an empty text.
CString wide(const char* s) {
  std::wstring w;
  afx::DecodeUtf8(s ? s : "", w);
  return CString(std::move(w));
}

bool sameName(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  // Equal only if both names end together, so a mere prefix does not match.
  return *a == *b;
}

pugi::xml_node child(const pugi::xml_node& parent, const char* name) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && sameName(c.name(), name)) return c;
  return pugi::xml_node();
}

std::vector<pugi::xml_node> children(const pugi::xml_node& parent, const char* name) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && sameName(c.name(), name)) out.push_back(c);
  return out;
}

CString attribute(const pugi::xml_node& node, const char* name) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
    if (sameName(a.name(), name)) return wide(a.value());
  return CString();
}

// Takes the first text or CDATA piece directly below the node; later pieces and text in nested
// elements are left out.
CString textOf(const pugi::xml_node& node) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) return wide(c.value());
  return CString();
}

}  // namespace ts
