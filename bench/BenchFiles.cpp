/*
 * Shared ground for the benchmarks: floors that do the bare pugixml or table work, and child
 * processes that make input files or measure peak memory. Makers and probes are entered by name in
 * static maps before main runs. The parent then starts this same executable with --probe=NAME, and
 * a measuring child prints its figures to standard output, where runProbe reads them back. A
 * failed child ends the whole process when it was making files, but marks the benchmark as failed
 * when it was measuring.
 */
#include "BenchFiles.h"

#include <sys/resource.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTableWidget>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include <pugixml.hpp>

#include "common/XmlFile.h"
#include "common/XmlParse.h"

[[gnu::noinline]] bool parseByTheRule(QByteArrayView bytes)
{
    pugi::xml_document document;
    // parseXml's result tests true on failure, hence the negation; pugixml's own result in
    // parseBare tests true on success.
    return !parseXml(document, bytes, kXmlReadOptions);
}

[[gnu::noinline]] bool parseBare(QByteArrayView bytes)
{
    pugi::xml_document document;
    return bool(document.load_buffer(bytes.data(), size_t(bytes.size()), kXmlReadOptions));
}

void parseEachIteration(benchmark::State &state, const QString &path, bool (*parse)(QByteArrayView))
{
    QFile in(path);
    in.open(QIODevice::ReadOnly);
    // Read once before the loop, so that the iterations time the parse and not the disk.
    const QByteArray bytes = in.readAll();
    for (auto _ : state) {
        if (!parse(bytes))
            state.SkipWithError("the file did not parse");
    }
    state.counters["bytes"] = double(bytes.size());
}

void keptIterations(benchmark::internal::Benchmark *benchmark)
{
    // An unset or non-numeric variable gives 0, which leaves the number of iterations to the
    // library.
    const int iterations = qEnvironmentVariableIntValue("TESSARAN_BENCH_ITERATIONS");
    if (iterations > 0)
        benchmark->Iterations(iterations);
}

bool pugixmlParseAndSave(const QString &input, const QString &output)
{
    QFile in(input);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    pugi::xml_document document;
    if (!document.load_buffer(bytes.constData(), size_t(bytes.size())))
        return false;
    // pugixml's writer straight into the new file, which QSaveFile writes beside the old one, flushes to the disk
    // and renames over it, as the program's saves (AtomicFile) do.
    QSaveFile out(output);
    // Passes pugixml's output on in the chunks it comes in. The results of write go unchecked here
    // because QSaveFile remembers a failed write and commit then gives false.
    struct Writer : pugi::xml_writer {
        explicit Writer(QSaveFile &file) : file(file) {}
        void write(const void *data, size_t size) override
        {
            file.write(static_cast<const char *>(data), qint64(size));
        }
        QSaveFile &file;
    } writer(out);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
    // Until this call the old output stays untouched; an earlier return drops the temporary file.
    return out.commit();
}

void parseAndWriteFloor(benchmark::State &state, const QString &projectFile, const QString &converterFile)
{
    QFile written(converterFile);
    written.open(QIODevice::ReadOnly);
    // Taken before the loop, since each iteration truncates this same file and writes these bytes
    // back.
    const QByteArray content = written.readAll();
    written.close();
    for (auto _ : state) {
        QFile in(projectFile);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        pugi::xml_document document;
        document.load_buffer(bytes.constData(), size_t(bytes.size()));
        QFile out(converterFile);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(content) != content.size())
            state.SkipWithError("cannot write");
    }
}

void pugixmlParseAndSaveEachIteration(benchmark::State &state, const BenchFolder &file)
{
    for (auto _ : state) {
        if (!pugixmlParseAndSave(file.input(), file.output()))
            state.SkipWithError("parse or save failed");
    }
}

void prepareProgramWithProject(const QString &programDir)
{
    QDir(programDir).mkpath(QStringLiteral("PROJECTS/P/bin"));
    QFile settings(QDir(programDir).filePath(QStringLiteral("Tessaran.xml")));
    if (!settings.open(QIODevice::WriteOnly)
        || !settings.write("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>"))
        qFatal("cannot write %s", qPrintable(settings.fileName()));
}

void waitUntilExposed(QWidget &window, QEventLoop::ProcessEventsFlags flags)
{
    // The order of the tests matters: windowHandle() is null until the native window exists, so it
    // is checked before isExposed() is asked of it.
    while (!window.isVisible() || !window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(flags);
    // One more pass handles events still queued when the window became exposed.
    QCoreApplication::processEvents();
}

void showEachIteration(benchmark::State &state, QWidget &window)
{
    for (auto _ : state) {
        window.show();
        // Handles the events of the showing before the window is hidden again, so that their cost
        // falls within the iteration.
        QCoreApplication::processEvents();
        window.hide();
    }
}

std::vector<double> runProbe(const QString &name, const QString &argument)
{
    QStringList words = {QCoreApplication::applicationFilePath(), QStringLiteral("--probe=") + name};
    if (!argument.isEmpty())
        words.append(argument);
    // popen hands the line to a shell, so the words are quoted to keep a path with spaces as one
    // argument.
    QString command;
    for (const QString &word : words)
        command += QLatin1Char('\'') + word + QStringLiteral("' ");
    // The child's error output stays this process's: a child that fails says why there.
    FILE *child = popen(command.toLocal8Bit().constData(), "r");
    std::vector<double> figures;
    if (!child)
        return figures;
    // Reading stops at the end of the output or at the first word that is not a number.
    double figure = 0;
    while (std::fscanf(child, "%lf", &figure) == 1)
        figures.push_back(figure);
    // A non-zero exit discards even figures already read; the wrong count is what probeMedians
    // then takes as a failure.
    if (pclose(child) != 0)
        figures.clear();
    return figures;
}

namespace {

// The middle value (the mean of the two middle ones for an even count) of a list that is not empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // For 5 values this is index 2, the middle one; for 4 it is also 2, and the values at 1 and 2
    // are averaged.
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The functions of one kind registered by name before main(); one map per kind.
template<typename Function> std::map<std::string, Function> &registered()
{
    // Made on first use, so that registrations from other files' static initialisers work in
    // whatever order those run.
    static std::map<std::string, Function> functions;
    return functions;
}

template<typename Function> Function found(const std::string &name)
{
    // Looks up with find, because operator[] would add an empty entry for an unknown name.
    const auto at = registered<Function>().find(name);
    return at == registered<Function>().end() ? nullptr : at->second;
}

double wallMs()
{
    // A steady clock does not jump when the system time is set; its reading has meaning only as a
    // difference from another.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double cpuMs(const rusage &usage)
{
    // For example, 1 s and 250000 µs give 1000 + 250 = 1250 ms.
    const auto ms = [](const timeval &time) { return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

} // namespace

double processCpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return cpuMs(usage);
}

std::vector<std::vector<double>> probeMedians(benchmark::State &state, const std::vector<ProbeRun> &probes)
{
    std::vector<std::vector<std::vector<double>>> figures(probes.size()); // [probe][figure][iteration]
    for (std::size_t p = 0; p < probes.size(); ++p)
        figures[p].resize(probes[p].figures);
    for (auto _ : state) {
        for (std::size_t p = 0; p < probes.size(); ++p) {
            const std::vector<double> printed = runProbe(probes[p].name, probes[p].argument);
            // The count must match exactly: a probe that reports through ProbeClock prints three
            // figures, so its ProbeRun must say 3.
            if (printed.size() != probes[p].figures) {
                state.SkipWithError("a probe failed");
                return {};
            }
            for (std::size_t f = 0; f < printed.size(); ++f)
                figures[p][f].push_back(printed[f]);
        }
    }
    // The medians are worked out after the loop, so sorting is not part of the measured time.
    std::vector<std::vector<double>> medians(probes.size());
    for (std::size_t p = 0; p < probes.size(); ++p) {
        for (const std::vector<double> &values : figures[p])
            medians[p].push_back(median(values));
    }
    return medians;
}

bool registerProbe(const char *name, ProbeFunction probe)
{
    // A second registration under the same name replaces the first.
    registered<ProbeFunction>()[name] = probe;
    return true;
}

ProbeFunction findProbe(const std::string &name)
{
    return found<ProbeFunction>(name);
}

bool registerMaker(const char *name, FileMaker maker)
{
    registered<FileMaker>()[name] = maker;
    return true;
}

FileMaker findMaker(const std::string &name)
{
    return found<FileMaker>(name);
}

void makeInChild(const char *maker, const QString &path)
{
    const QStringList arguments = {QStringLiteral("--probe=") + QLatin1StringView(maker), path};
    // execute waits for the child and gives a negative value when it cannot start or crashes, so
    // one test covers these and a failing exit code.
    if (QProcess::execute(QCoreApplication::applicationFilePath(), arguments) != 0)
        qFatal("the child that makes %s at %s failed", maker, qPrintable(path));
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

OpenProject::OpenProject(int productType, const QString &programDir) : state(productType, programDir)
{
    // Each path builds on the one before, so the order matters: for the program folder /tmp/x the
    // project folder becomes /tmp/x/PROJECTS/P. Nothing is created on disk here; makeFolders does
    // that.
    state.Projects_Dir = QDir(programDir).filePath(QStringLiteral("PROJECTS"));
    state.Project_Name = QStringLiteral("P");
    state.Project_Dir = QDir(state.Projects_Dir).filePath(state.Project_Name);
    state.Set_Files();
}

QString OpenProject::binFile(const QString &name) const
{
    return QDir(state.Project_Dir).filePath(QStringLiteral("bin/") + name);
}

bool OpenProject::makeFolders() const
{
    return QDir().mkpath(QDir(state.Project_Dir).filePath(QStringLiteral("bin")));
}

ProbeClock::ProbeClock() : m_wallStartMs(wallMs()), m_cpuStartMs(processCpuMs()) {}

void ProbeClock::report() const
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // The times are counted from the constructor, but ru_maxrss is the peak of the whole process
    // life, so memory used before the clock was made counts too.
    std::printf("%.3f %.3f %ld\n", wallMs() - m_wallStartMs, cpuMs(usage) - m_cpuStartMs, usage.ru_maxrss);
    // Pushes the line into the pipe at once rather than leaving it in the buffer until the child
    // exits.
    std::fflush(stdout);
}

void fillBareTable(QTableWidget &table, const QList<QStringList> &rows)
{
    // As setItem does not add rows or columns, the caller sizes the table first.
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows[row].size(); ++column)
            table.setItem(row, column, new QTableWidgetItem(rows[row][column]));
    }
}

QList<QStringList> readBareTable(const QTableWidget &table)
{
    QList<QStringList> rows;
    rows.reserve(table.rowCount());
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList texts;
        texts.reserve(table.columnCount());
        // Relies on an item in every cell, as fillBareTable leaves them when the rows are as wide
        // as the table.
        for (int column = 0; column < table.columnCount(); ++column)
            texts.append(table.item(row, column)->text());
        rows.append(texts);
    }
    return rows;
}
