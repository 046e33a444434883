// The drawing database: everything in one include.
#pragma once

#include "arx/db.h"
#include "arx/dbdict.h"
#include "arx/dbents.h"
#include "arx/dbsymtb.h"
#include "arx/dbtrans.h"
#include "arx/dxf.h"
#include "arx/ge.h"
#include "arx/resbuf.h"
#include "arx/rx.h"
