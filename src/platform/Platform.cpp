/*
 * Keeps one pointer, never deleted here, which setPlatform() must fill before platform() is
 * called.
 */
#include "platform/Platform.h"

#include <QtGlobal>

namespace {
Platform *g_platform = nullptr;
}

Platform &platform()
{
    Q_ASSERT_X(g_platform, "platform()", "no platform installed");
    return *g_platform;
}

void setPlatform(Platform *platform)
{
    g_platform = platform;
}
