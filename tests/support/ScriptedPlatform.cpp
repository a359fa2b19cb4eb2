/*
 * Stands in for the desktop: tests queue answers, and each dialog, message or program start takes
 * the next one. All kinds share one queue, so the order between them is checked too. Each request
 * is recorded before its answer is taken, so tests can inspect even unexpected ones. Where the
 * queue does not fit, take() marks the test failed and the caller falls back to a refusal, so the
 * program under test runs on.
 */
#include "support/ScriptedPlatform.h"

#include <utility>

#include <QDialog>

#include <gtest/gtest.h>

#include "platform/QtPlatform.h"

namespace {

// Serves both interfaces, so start() and startDetached() can return the same class.
class ScriptedProgram : public StartedProgram, public DetachedProgram
{
public:
    ScriptedProgram(int exitCode, bool keepsRunning) : m_exitCode(exitCode), m_keepsRunning(keepsRunning) {}
    // The first poll says running and later ones say ended, so the caller's waiting loop runs
    // once. With m_keepsRunning it never ends.
    bool isRunning() override { return m_keepsRunning || !std::exchange(m_polled, true); }
    int exitCode() override { return m_exitCode; }

private:
    int m_exitCode;
    bool m_keepsRunning;
    bool m_polled = false;
};

} // namespace

ScriptedPlatform::ScriptedPlatform()
{
    setPlatform(this);
}

// An answer left over means that the program did not ask something the test expected, which fails
// the test.
ScriptedPlatform::~ScriptedPlatform()
{
    setPlatform(nullptr);
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " queued answer(s) were never asked for";
}

void ScriptedPlatform::answerMessage(MessageButton answer)
{
    m_answers.push_back(MessageAnswer{answer});
}

void ScriptedPlatform::answerOpenFile(const QString &path)
{
    m_answers.push_back(OpenFileAnswer{path});
}

void ScriptedPlatform::answerSaveFile(const QString &path)
{
    m_answers.push_back(SaveFileAnswer{path});
}

void ScriptedPlatform::answerFolder(const QString &path)
{
    m_answers.push_back(FolderAnswer{path});
}

void ScriptedPlatform::answerModal(const QString &windowName, ModalScript script)
{
    m_answers.push_back(ModalAnswer{windowName, std::move(script)});
}

// The optional run is called at the start of the program, in place of what the program would do.
void ScriptedPlatform::answerProgram(int exitCode, ProgramRun run)
{
    m_answers.push_back(ProgramAnswer{ProgramKind::EndsWhenPolled, exitCode, std::move(run)});
}

void ScriptedPlatform::answerProgramNotStarted()
{
    m_answers.push_back(ProgramAnswer{ProgramKind::NotStarted, 0, {}});
}

void ScriptedPlatform::answerProgramKeepsRunning()
{
    m_answers.push_back(ProgramAnswer{ProgramKind::KeepsRunning, 0, {}});
}

// Only startDetached() really starts a program; start() fails the test on this answer.
void ScriptedPlatform::answerProgramForReal()
{
    m_answers.push_back(ProgramAnswer{ProgramKind::Real, 0, {}});
}

template<typename Kind>
std::optional<Kind> ScriptedPlatform::take(const QString &what)
{
    // A wrong kind stays at the front of the queue, so a later request of that kind can still take
    // it.
    if (m_answers.empty() || !std::holds_alternative<Kind>(m_answers.front())) {
        ADD_FAILURE() << "unexpected " << what.toStdString()
                      << (m_answers.empty() ? " (no answer queued)" : " (another kind of answer is next)");
        return std::nullopt;
    }
    // Moved out and removed before the caller uses it, so an answer's script can lead to further
    // requests, which take the ones behind it.
    Kind answer = std::get<Kind>(std::move(m_answers.front()));
    m_answers.pop_front();
    return answer;
}

MessageButton ScriptedPlatform::showMessage(const MessageRequest &request)
{
    m_messages.append(request);
    if (const auto answer = take<MessageAnswer>(QStringLiteral("message \"%1\"").arg(request.text))) {
        // A button the message lacks fails the test but is returned all the same.
        EXPECT_TRUE(request.buttons.testFlag(answer->button)) << "the message offers no such button";
        return answer->button;
    }
    // Without an answer the most cautious button on offer is chosen: Cancel, then No, then Ok.
    return request.buttons.testFlag(MessageButton::Cancel) ? MessageButton::Cancel
           : request.buttons.testFlag(MessageButton::No)   ? MessageButton::No
                                                            : MessageButton::Ok;
}

QString ScriptedPlatform::getOpenFileName(const FileDialogRequest &request)
{
    m_fileDialogs.append(request);
    const auto answer = take<OpenFileAnswer>(QStringLiteral("open dialog \"%1\"").arg(request.title));
    // An empty path is what Qt's file dialogs return when the user cancels; queue one to play
    // that.
    return answer ? answer->path : QString();
}

QString ScriptedPlatform::getSaveFileName(const FileDialogRequest &request)
{
    m_fileDialogs.append(request);
    const auto answer = take<SaveFileAnswer>(QStringLiteral("save dialog \"%1\"").arg(request.title));
    return answer ? answer->path : QString();
}

QString ScriptedPlatform::getExistingDirectory(const FileDialogRequest &request)
{
    m_fileDialogs.append(request);
    const auto answer = take<FolderAnswer>(QStringLiteral("folder dialog \"%1\"").arg(request.title));
    return answer ? answer->path : QString();
}

int ScriptedPlatform::showModal(QDialog &dialog)
{
    m_modals.append(dialog.objectName());
    const auto answer = take<ModalAnswer>(QStringLiteral("modal window %1").arg(dialog.objectName()));
    if (!answer)
        return QDialog::Rejected;
    EXPECT_EQ(answer->windowName.toStdString(), dialog.objectName().toStdString()) << "another window was shown";
    // Clears the result of an earlier showing, so that only what the script does now counts.
    dialog.setResult(QDialog::Rejected);
    // show() returns at once where exec() would block, so the script can work on the visible
    // window in the same call.
    dialog.show();
    answer->script(dialog);
    // A window that the script left open is closed as cancelled, since a modal call returns only
    // with its window closed.
    if (dialog.isVisible())
        dialog.done(QDialog::Rejected);
    return dialog.result();
}

bool ScriptedPlatform::openUrl(const QUrl &url)
{
    m_urls.append(url);
    return true;
}

std::unique_ptr<DetachedProgram> ScriptedPlatform::startDetached(const QString &program, const QStringList &arguments,
                                                                 const QString &workingDir)
{
    // Both lists grow together, even when the start fails, so equal indexes belong to the same
    // start.
    m_programs.append(program);
    m_arguments.append(arguments);
    const auto answer = take<ProgramAnswer>(QStringLiteral("start of %1").arg(program));
    if (!answer || answer->kind == ProgramKind::NotStarted)
        return nullptr;
    if (answer->kind == ProgramKind::Real)
        return QtPlatform().startDetached(program, arguments, workingDir);
    // Called before the program object is returned, so whatever it writes is there by the first
    // poll.
    if (answer->run)
        answer->run();
    return std::make_unique<ScriptedProgram>(answer->exitCode, answer->kind == ProgramKind::KeepsRunning);
}

std::unique_ptr<StartedProgram> ScriptedPlatform::start(const QString &program, const QStringList &arguments,
                                                        const QString &)
{
    m_programs.append(program);
    m_arguments.append(arguments);
    const auto answer = take<ProgramAnswer>(QStringLiteral("start of %1").arg(program));
    if (!answer || answer->kind == ProgramKind::NotStarted)
        return nullptr;
    // The other kinds fail the test here, yet the caller still gets a program that ends, so its
    // waiting loop cannot hang.
    EXPECT_EQ(answer->kind, ProgramKind::EndsWhenPolled) << "a program waited for is started for real";
    if (answer->run)
        answer->run();
    return std::make_unique<ScriptedProgram>(answer->exitCode, false);
}
