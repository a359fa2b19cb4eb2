#pragma once

#include <deque>
#include <optional>
#include <functional>
#include <variant>

#include <QList>
#include <QStringList>
#include <QUrl>

#include "platform/Platform.h"

// The platform of the tests. Answers are queued before the action that needs them ("the next message box
// answers Yes", "the next save dialog returns this path", "the next modal window is FNew_Project: type a name
// and press OK") and are used in order. Every message, link and program start is recorded. A dialog that
// nobody queued an answer for, or an answer left unused, fails the test; nothing ever waits for a user.
class ScriptedPlatform : public Platform
{
public:
    using ModalScript = std::function<void(QDialog &)>;
    using ProgramRun = std::function<void()>;

    ScriptedPlatform();  // installs itself as the platform
    ~ScriptedPlatform() override;

    void answerMessage(MessageButton answer);
    void answerOpenFile(const QString &path);  // an empty path cancels
    void answerSaveFile(const QString &path);
    void answerFolder(const QString &path);  // an empty path cancels
    // The window (by object name) is shown; the script drives it, and its result is what it left. A window that
    // the script leaves open is closed with Rejected, past any question its Cancel asks.
    void answerModal(const QString &windowName, ModalScript script);
    // The next program started to be waited for runs until it is polled once and then ends with this code; run,
    // when given, stands for what the program does (the files it writes) and is called when it starts.
    void answerProgram(int exitCode, ProgramRun run = {});
    // The next program started to be waited for cannot be started.
    void answerProgramNotStarted();
    // The next program started on its own never ends while the test runs.
    void answerProgramKeepsRunning();
    // The next program started on its own is really started (it must exist) and polled as it runs.
    void answerProgramForReal();

    const QList<MessageRequest> &messages() const { return m_messages; }
    const QList<FileDialogRequest> &fileDialogs() const { return m_fileDialogs; }  // open, save and folder
    const QList<QUrl> &openedUrls() const { return m_urls; }
    const QStringList &modalWindows() const { return m_modals; }
    const QStringList &startedPrograms() const { return m_programs; }
    // The arguments of each started program, in the order of startedPrograms().
    const QList<QStringList> &startedArguments() const { return m_arguments; }

    MessageButton showMessage(const MessageRequest &request) override;
    QString getOpenFileName(const FileDialogRequest &request) override;
    QString getSaveFileName(const FileDialogRequest &request) override;
    QString getExistingDirectory(const FileDialogRequest &request) override;
    int showModal(QDialog &dialog) override;
    bool openUrl(const QUrl &url) override;
    std::unique_ptr<DetachedProgram> startDetached(const QString &program, const QStringList &arguments,
                                                   const QString &workingDir) override;
    std::unique_ptr<StartedProgram> start(const QString &program, const QStringList &arguments,
                                          const QString &workingDir) override;

private:
    struct MessageAnswer { MessageButton button; };
    struct OpenFileAnswer { QString path; };
    struct SaveFileAnswer { QString path; };
    struct FolderAnswer { QString path; };
    struct ModalAnswer { QString windowName; ModalScript script; };
    enum class ProgramKind { EndsWhenPolled, NotStarted, KeepsRunning, Real };
    struct ProgramAnswer { ProgramKind kind; int exitCode = 0; ProgramRun run; };
    using Answer =
        std::variant<MessageAnswer, OpenFileAnswer, SaveFileAnswer, FolderAnswer, ModalAnswer, ProgramAnswer>;

    // The next queued answer when it is of the kind asked; otherwise the test fails and nothing is taken.
    template<typename Kind>
    std::optional<Kind> take(const QString &what);

    std::deque<Answer> m_answers;
    QList<MessageRequest> m_messages;
    QList<FileDialogRequest> m_fileDialogs;
    QList<QUrl> m_urls;
    QStringList m_modals;
    QStringList m_programs;
    QList<QStringList> m_arguments;
};
