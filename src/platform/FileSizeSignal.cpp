/*
 * Ignores SIGXFSZ process-wide, so a write over the limit returns an error.
 */
#include "platform/FileSizeSignal.h"

#include <csignal>

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
