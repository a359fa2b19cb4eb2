#pragma once

// Whether the open project's model is one that the output driver serves but whose converter files this version of
// the program does not all make yet. The files of the HTTP REST server and FTP services and the protocol
// tables of the Modbus, BACnet slave and M-Bus models come with the windows that edit them; until then an update of
// those models would hand the update program an incomplete set (or files left from an earlier run), so the update
// step refuses it. Models without a branch of the output driver are not among them: their update step does nothing.
bool Model_Files_Incomplete();
