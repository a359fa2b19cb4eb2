#pragma once

// Lets a write beyond the process's file-size limit (ulimit -f) fail as a write to a full disk does: the save says
// so and the old file stays, where the system would otherwise end the program in the middle of the save.
void ignoreFileSizeSignal();
