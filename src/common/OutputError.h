#pragma once

#include <QString>

// A fault that ends a run of the output driver: a converter file that cannot be written, a project file that is
// damaged, a stored value that cannot go into a converter file. The message is what the user is told.
struct OutputError {
    QString message;
};
