// The headless form of the program: the options of the batch driver taken
// off the command line before the application's own parsing, and the run.
#pragma once

#include <afx/string.h>

#include <vector>

struct DeskOptions {
  CString out;                 // --out <folder>
  CString drawing;             // --drawing <file.dxf>
  CString calculate;           // --calculate potable
  CString picture;             // --picture <file.png>: the main window drawn
  CString select;              // --select <page>[=<tree path>]: shown before the picture
  std::vector<UINT> commands;  // --command <id>: menu commands run after the start
  bool serve = false;          // --serve: serves automation clients until ended
  CString invoke;              // --invoke <text>: hands the text to the serving program
  bool invokeGiven = false;
  bool help = false;
  bool version = false;
  CString usageError;         // set when the options are wrong
  std::vector<CString> rest;  // what the application parses
};

// Takes the batch options off the arguments after the program.
DeskOptions ParseDeskOptions(const std::vector<CString>& arguments);
// The usage text.
const char* DeskUsage();
// Runs the program with these options: 0 done, 1 failed, 2 usage.
int RunDesk(const DeskOptions& options);
