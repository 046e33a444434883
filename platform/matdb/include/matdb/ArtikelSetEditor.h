// The article-set editor: the items of a set as "number  text" with their
// quantities; an article is added by its number (looked up in the current
// catalogue) with a quantity, the selected item deleted. On OK the set holds
// the edited items (1); Cancel leaves it as it was (0).
#pragma once

#include "afx/string.h"
#include "afx/wintypes.h"

class CArtikelSet;
class CWnd;

int matdbEditArtikelSet(CWnd* parent, CArtikelSet& set, const CString& caption);

constexpr UINT MATDB_IDD_SETEDITOR = 30610;
constexpr UINT MATDB_IDC_SETEDITOR_LISTE = 30611;
constexpr UINT MATDB_IDC_SETEDITOR_NUMMER = 30612;
constexpr UINT MATDB_IDC_SETEDITOR_MENGE = 30613;
constexpr UINT MATDB_IDC_SETEDITOR_NEU = 30614;
constexpr UINT MATDB_IDC_SETEDITOR_LOESCHEN = 30615;
