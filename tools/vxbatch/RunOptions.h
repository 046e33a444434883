// What a user sets for a run of `vxbatch network` on the command line.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// Exit status of a run that finished but whose network was not captured, or
// whose sizing reported errors: the outputs are written all the same.
constexpr int kNotSized = 3;

struct NetworkOptions {
  // VX3D_ZEICHNUNGSTYP for the run (0 plan, 1 scheme, 2 3D); -1: the drawing's own.
  int drawingType = -1;
  // The project data (a data tree) for the report; empty: none.
  CString project;
  // The main job: the capture must succeed, sized under DIN 1988-300.
  bool example = false;
  // "--report full": the report prints every flow path's section table besides the least favourable.
  bool fullReport = false;
  // "--report-pages": the most pages of the report and of its text export.
  int reportPages = kReportPageLimit;
  static constexpr int kReportPageLimit = 20000;
  // The copy coloured by nominal size: "--color-copy" 1, "--no-color-copy" 0; -1 by the drawing's
  // size (written up to kColorCopyComponents components).
  int colorCopy = -1;
  static constexpr int kColorCopyComponents = 20000;
  // The process ends after this step: the session's teardown, which only gives memory back, is
  // left to the exit (HostSession::leaveToExit).
  bool lastStep = false;
};

// The drawing type of the option's word ("plan", "3d", "scheme"); -1 for another word.
inline int DrawingTypeOf(const CString& word) {
  if (word == L"plan") return 0;
  if (word == L"scheme") return 1;
  if (word == L"3d") return 2;
  return -1;
}

}  // namespace vxbatch
