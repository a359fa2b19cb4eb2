#pragma once

#include "common/PendingFiles.h"
#include "common/ProjectFiles.h"

// Runs writers of the output run, in order, on the run's project files and saves the files they handed over, as the
// run does once it has passed. A fault of any of them throws before anything is saved.
template<class... Writers> void saveWritten(const ProjectFiles &files, Writers... writers)
{
    PendingFiles output;
    (writers(files, output), ...);
    output.save();
}
