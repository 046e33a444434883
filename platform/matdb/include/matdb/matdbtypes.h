// Handles and result codes of the material database.
#pragma once

#include <cstdint>

// A handle names a key, a node (table) or a row of one catalogue. It is
// valid for the life of the process; the catalogue it belongs to is part of it.
typedef uint32_t MATHANDLE;
// A catalogue (one material-database file); 0 is none.
typedef int32_t MATCATALOG;

enum MatDbResult : int {
  MATDB_OK = 0,
  MATDB_ERR_NO_CATALOG = 1,      // no catalogue is current
  MATDB_ERR_FILE_NOT_FOUND = 2,  // catalogue file missing
  MATDB_ERR_LOCKED = 3,          // file locked by another program
  MATDB_ERR_CORRUPT = 4,         // not a readable material database
  MATDB_ERR_READONLY = 5,        // catalogue or file is write-protected
  MATDB_ERR_NOT_FOUND = 6,       // no node, row or article of that name
  MATDB_ERR_EXISTS = 7,          // a node of that name exists already
  MATDB_ERR_HANDLE = 8,          // handle unknown or of the wrong kind
  MATDB_ERR_ARGUMENT = 9,        // invalid name or value
  MATDB_ERR_IO = 10,             // the file could not be read or written
  MATDB_ERR_END = 11,            // no further child or row
  MATDB_ERR_NO_CELL = 12,        // the cell does not exist
  MATDB_ERR_TYPE = 13,           // the cell holds another kind of value
  MATDB_ERR_NO_KEY = 14,         // the handle has no key text
};

// Node kind of a plain table node.
constexpr int MATDB_KIND_TABLE = 6;

// Column type codes of a table layout.
enum MatDbColumnType : int {
  MATDB_COL_HANDLE = 0,
  MATDB_COL_TEXT = 1,
  MATDB_COL_INT = 2,
  MATDB_COL_REAL = 3,
};
