// The library's application object, resource scope and entry points.
#include "vxLabel/vxLabel.h"

#include "afx/app.h"
#include "afx/module.h"
#include "corebase/Translation.h"
#include "vxLabel/LabelDialogs.h"

namespace {

// Both stay null until InitInstance has run; Tr allows for that.
HINSTANCE g_instance = nullptr;
CTranslationModule* g_translation = nullptr;

class CApp : public CWinApp {
 public:
  CApp() : CWinApp(nullptr) {}
  BOOL InitInstance() override {
    g_instance = AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
    g_translation = CTranslationManager::GetInstance().AddModule(g_instance);
    return CWinApp::InitInstance();
  }
};

// Being global, it is constructed when the library is loaded, before InitInstance is called on it.
CApp theApp;

// The data tree as a node tree: children as nodes, leaves as attributes.
CProNodeBase* convert(const CNode* node) {
  // The caller takes over the returned root, as vxLabel2 does with a unique_ptr. Children are
  // converted by recursion, as deep as the tree.
  auto* out = new CProNodeBase(node->GetName().GetString());
  for (POSITION p = node->GetFirstLeafPos(); p;) {
    const CLeaf* leaf = node->GetNextLeaf(p);
    out->AddAttr(leaf->GetName().GetString(), leaf->GetRawData().GetString());
  }
  for (POSITION p = node->GetFirstChildPos(); p;) out->AddChild(convert(node->GetNextChild(p)));
  return out;
}

}  // namespace

namespace vxlabel {

HINSTANCE Instance() { return g_instance; }
CTranslationModule* TranslationModule() { return g_translation; }

CString Tr(const wchar_t* text) {
  // Without a translation module the text itself is shown, minus its context part.
  return g_translation ? g_translation->TranslateText(text) : CTranslationModule::StripContext(text);
}

CModuleResourceScope::CModuleResourceScope() : CResourceHandleScope(g_instance) {}

}  // namespace vxlabel

// Every folder adds manufacturers, but only the first supplies the style file and is passed to the
// dialog. A null or empty list leaves the folder empty, which stands for the current folder.
void vxLabel(CStringList* folders, CProNodeBase* data) {
  std::vector<CString> list;
  if (folders)
    for (POSITION p = folders->GetHeadPosition(); p;) list.push_back(folders->GetNext(p));
  std::map<CString, CString> makers = vxlabel::BuildManufacturerMap(list);
  const CString folder = list.empty() ? CString() : list.front();
  CString message;
  std::unique_ptr<CProNodeBase> styles = vxlabel::LoadStyles(vxlabel::StyleFilePath(folder), &message);
  if (!message.IsEmpty()) AfxMessageBox(message, MB_OK | MB_ICONWARNING);
  // The style points into the tree held by styles, which must therefore live until its name has
  // been copied for the dialog.
  const CProNodeBase* style = vxlabel::ChooseStyle(styles.get(), data, vxlabel::ReadSetting(L"LastFormatProfile"));
  const CProAttBase* name = style ? style->findAttr(L"Name") : nullptr;
  // Must stand before the dialog, so that its resources are looked up in this library until the
  // function returns.
  vxlabel::CModuleResourceScope scope;
  CDlgChooseLabel dlg(makers, folder, name ? name->GetValue() : CString(), data, AfxGetMainWnd());
  dlg.DoModal();
}

void vxLabel2(CStringList* folders, CNode* data) {
  // Checked here because convert reads the node at once.
  if (!data) return;
  std::unique_ptr<CProNodeBase> tree(convert(data));
  vxLabel(folders, tree.get());
}
