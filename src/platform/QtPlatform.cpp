#include "platform/QtPlatform.h"

#include <utility>

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>

namespace {

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QString titleOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QStringLiteral("Information");
    case MessageKind::Warning:
        return QStringLiteral("Warning");
    case MessageKind::Error:
        return QStringLiteral("Error");
    case MessageKind::Confirmation:
        return QStringLiteral("Confirm");
    }
    return {};
}

constexpr std::pair<MessageButton, QMessageBox::StandardButton> kButtons[] = {
    {MessageButton::Yes, QMessageBox::Yes},
    {MessageButton::No, QMessageBox::No},
    {MessageButton::Ok, QMessageBox::Ok},
    {MessageButton::Cancel, QMessageBox::Cancel},
};

class QtStartedProgram : public StartedProgram
{
public:
    explicit QtStartedProgram(std::unique_ptr<QProcess> process) : m_process(std::move(process)) {}
    // A program still running when nobody waits for it any more is stopped, unless it was let go.
    ~QtStartedProgram() override
    {
        if (m_process && m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished(1000);
        }
    }
    bool isRunning() override
    {
        m_process->waitForFinished(0);
        return m_process->state() != QProcess::NotRunning;
    }
    // A program that crashed has no exit code of its own: -1.
    int exitCode() override { return m_process->exitStatus() == QProcess::CrashExit ? -1 : m_process->exitCode(); }

private:
    std::unique_ptr<QProcess> m_process;
};

// A program started apart from this one (it is no child of ours), known by its process id.
class QtDetachedProgram : public DetachedProgram
{
public:
    explicit QtDetachedProgram(qint64 processId) : m_processId(processId) {}
    bool isRunning() override
    {
        // The third field of the process's status line is its state; an ended process that nobody has collected
        // yet stands there as a zombie ("Z") or dead ("X").
        QFile status(QStringLiteral("/proc/%1/stat").arg(m_processId));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = status.readAll();
        const qsizetype nameEnd = line.lastIndexOf(')');
        if (nameEnd < 0 || nameEnd + 2 >= line.size())
            return false;
        const char processState = line.at(nameEnd + 2);
        return processState != 'Z' && processState != 'X';
    }

private:
    qint64 m_processId;
};

} // namespace

std::unique_ptr<QMessageBox> messageBoxFor(const MessageRequest &request, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(
        iconOf(request.kind), titleOf(request.kind), QString(), QMessageBox::NoButton, parent);
    // A message may quote a file, a converter or a language file: what it says is shown as written, never as
    // markup or a link.
    box->setTextFormat(Qt::PlainText);
    box->setText(request.text);
    for (const auto &[ours, qt] : kButtons) {
        if (request.buttons.testFlag(ours))
            box->addButton(qt);
    }
    return box;
}

MessageButton QtPlatform::showMessage(const MessageRequest &request)
{
    const std::unique_ptr<QMessageBox> box = messageBoxFor(request, QApplication::activeWindow());
    const auto pressed = static_cast<QMessageBox::StandardButton>(box->exec());
    for (const auto &[ours, qt] : kButtons) {
        if (pressed == qt)
            return ours;
    }
    return MessageButton::Cancel;
}

QString QtPlatform::getOpenFileName(const FileDialogRequest &request)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), request.title,
                                        QDir(request.folder).filePath(request.fileName), request.filter);
}

QString QtPlatform::getSaveFileName(const FileDialogRequest &request)
{
    // The program asks its own overwrite question where one is wanted.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), request.title,
                                        QDir(request.folder).filePath(request.fileName), request.filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtPlatform::getExistingDirectory(const FileDialogRequest &request)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), request.title, request.folder);
}

int QtPlatform::showModal(QDialog &dialog)
{
    return dialog.exec();
}

bool QtPlatform::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

std::unique_ptr<DetachedProgram> QtPlatform::startDetached(const QString &program, const QStringList &arguments,
                                                           const QString &workingDir)
{
    // Nothing ties the program to this one: a write to a pipe whose reader has ended would kill it.
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDir);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 processId = 0;
    if (!process.startDetached(&processId))
        return nullptr;
    return std::make_unique<QtDetachedProgram>(processId);
}

std::unique_ptr<StartedProgram> QtPlatform::start(const QString &program, const QStringList &arguments,
                                                  const QString &workingDir)
{
    auto process = std::make_unique<QProcess>();
    process->setWorkingDirectory(workingDir);
    process->start(program, arguments);
    if (!process->waitForStarted())
        return nullptr;
    return std::make_unique<QtStartedProgram>(std::move(process));
}
