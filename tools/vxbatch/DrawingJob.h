// The network step of the runner: the drinking-water network of a drawing,
// read through the CAD bridge the way a network module reads it.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>
#include <arx/db.h>

#include <cstddef>
#include <future>
#include <memory>

#include "LineFile.h"

class CADWrapper;

namespace vxbatch {

struct NetworkOptions;

// What the listing saved in the drawing: component count, total pipe length (drawing units) and
// number of pipes; and the drawing itself, as the listing left it, for the step after it. The
// listing's last part (the connection search) and its file are still being made on a thread of
// their own, of the listing's own copy of the network, until FinishListing; the installation root
// is copied for the next step on another (its failure's message, empty when done).
struct ListedNetwork {
  int components = 0;
  double length = 0.0;
  size_t pipes = 0;
  std::unique_ptr<AcDbDatabase> drawing;
  std::unique_ptr<LineFileBeside> listing;
  CString listingFile;
  std::future<CString> installation;  // without FinishListing the listing's file is left as it was
};

// Opens the drawing (DXF) in the CAD host, loads the CAD bridge, lists the
// network's pipes (with their lengths along arcs and closing segments, in
// metres when the drawing's unit is known) and components (with their
// technical data) in Netzliste_Trinkwasser.txt in the folder, stores the
// totals as drawing variables, saves the drawing under its own name in the
// folder and checks that the saved drawing reads back with them. Answers
// the exit status (0 when done). The drawing type of the options is stored in the drawing; the
// listing's head names the type used. Lines of other steps (`more`) end the listing.
// With `listed` the drawing is neither saved nor read back here: `listed` takes the database, with
// what the step that opens it next checks with CheckListedNetwork, and that step saves it; the
// listing's file is written by FinishListing, and the installation root's copy begun.
int RunNetwork(const CString& drawing, const CString& folder, const NetworkOptions& options,
               const CStringArray* more = nullptr, ListedNetwork* listed = nullptr);

// Waits for the listing's file of `listed` where it is still being written, then says so: an
// empty text when written, else the message of the failure.
CString FinishListing(ListedNetwork& listed);

// The drawing currently open in the host, the one the listing read, holds the totals and the
// network of `listed` (its pipes and components counted): an empty text, else why not.
CString CheckListedNetwork(CADWrapper& cad, const ListedNetwork& listed);

}  // namespace vxbatch
