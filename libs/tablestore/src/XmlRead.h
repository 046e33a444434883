// Reading pugixml trees with element and attribute names matched without
// regard to case.
#pragma once

#include <pugixml.hpp>
#include <vector>

#include "afx/string.h"

namespace ts {

CString wide(const char* utf8);
bool sameName(const char* a, const char* b);
// The first child element of that name.
pugi::xml_node child(const pugi::xml_node& parent, const char* name);
std::vector<pugi::xml_node> children(const pugi::xml_node& parent, const char* name);
// The attribute's value; empty when it is missing.
CString attribute(const pugi::xml_node& node, const char* name);
// The first text or character-data child.
CString textOf(const pugi::xml_node& node);

}  // namespace ts
