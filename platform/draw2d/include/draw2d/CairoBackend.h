// The cairo backend of afx's device contexts: a CDC drawing into a PDF, PNG
// or SVG file through a draw2d canvas.
#pragma once

#include <afxwin.h>

#include <memory>

namespace draw2d {

class Canvas;

// A backend for the target; null with the reason (naming the path).
std::shared_ptr<CDrawBackend> CreateBackend(const CDrawTarget& target, CString& error);

// Makes CreateBackend the process's backend factory (AfxCreateDrawBackend,
// CDC::CreateTargetDC). Loading the library does this too.
void InstallBackend();

// The canvas behind a backend made by CreateBackend (null for any other).
Canvas* GetCanvas(CDrawBackend* backend);

}  // namespace draw2d
