// Rooms and storeys.
#include "RodevuzeCADWrapper.h"

bool RodevuzeCADWrapper::getStoreyNames(CStringArray& /*names*/) { return false; }

int RodevuzeCADWrapper::getRooms(vxPositionMap& /*airTerminals*/, vxRoomNodeMap& /*rooms*/) { return 0; }

bool RodevuzeCADWrapper::getRoomData(const CString& /*handle*/, CNode** /*node*/) { return false; }

bool RodevuzeCADWrapper::setRoomData(const CString& /*handle*/, CNode* /*node*/) { return false; }
