// Whether the captions of a dialog's controls fit them on the screen: with
// the dialog units and the face of the screen's pictures, as a person sees
// the dialog.
#pragma once

#include <vector>

#include "afx/ui/dialog.h"

// The static texts, buttons, check boxes, radio buttons and group boxes of
// the template whose caption is cut, each as
// "<template id> <control id>: "<caption>" (<w> px x <n> lines of text, <w> px x <n> lines of room)".
// A label with room for several lines is broken between words as it is
// drawn. Empty when everything fits; one entry naming the cause when
// nothing can be measured (no drawing backend).
std::vector<CString> AfxCutCaptions(const CDialogTemplate& tmpl);

// Collects every distinct template given to a dialog in code
// (CDialog::SetTemplate) while it lives, in the order first given: what a
// check reaches by constructing dialogs, with the pages they make of their
// own.
class CDialogTemplatesGiven {
 public:
  CDialogTemplatesGiven();
  ~CDialogTemplatesGiven();
  CDialogTemplatesGiven(const CDialogTemplatesGiven&) = delete;
  CDialogTemplatesGiven& operator=(const CDialogTemplatesGiven&) = delete;
  std::vector<CDialogTemplate> Templates() const;
  // Called by CDialog::SetTemplate.
  static void Note(const CDialogTemplate& tmpl);

 private:
  std::vector<CDialogTemplate> m_templates;
};
