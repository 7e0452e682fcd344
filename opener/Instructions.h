#pragma once

#include <QString>

// The instructions file that lies beside the program.
QString instructionsFilePath();

// Empty when `path` is a regular file the user may read, so the opener can
// present it; otherwise the message that says where the file was expected
// and that it cannot be read.
QString instructionsProblem(const QString &path);
