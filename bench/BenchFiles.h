#pragma once

#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

class QWidget;

// A temporary folder for one benchmark's files: the input "in.xml", written once, and the output "out.xml",
// rewritten by every run.
struct BenchFolder {
    QString input() const { return folder.filePath(QStringLiteral("in.xml")); }
    QString output() const { return folder.filePath(QStringLiteral("out.xml")); }

    QTemporaryDir folder;
};

// The floor that a load-and-save of a project file is measured against: a bare pugixml parse of the input and a
// compact save of the same document as the output, not atomic. False when either failed.
bool pugixmlParseAndSave(const QString &input, const QString &output);

// Makes the folder a program folder whose settings reopen project P at start, so that a Program made on it has P
// open.
void prepareProgramWithProject(const QString &programDir);

// Shows and hides the window once per iteration, as a step of the main window does: each showing fills it anew.
void showEachIteration(benchmark::State &state, QWidget &window);
