#pragma once

#include <memory>

#include <QFlags>
#include <QString>
#include <QStringList>
#include <QUrl>

class QDialog;

// Everything the program asks of the desktop (message boxes, file dialogs, modal windows, the browser, outside
// programs) goes through one Platform object. The program installs the Qt one; tests install a scripted one that
// answers in order and records what the user would have seen.

enum class MessageKind { Information, Warning, Error, Confirmation };

enum class MessageButton { None = 0x0, Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };
Q_DECLARE_FLAGS(MessageButtons, MessageButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MessageButtons)

struct MessageRequest {
    MessageKind kind = MessageKind::Information;
    QString text;
    MessageButtons buttons = MessageButton::Ok;
    int textId = -1;  // the number of the text in the text table, -1 for a fixed text
};

struct FileDialogRequest {
    QString title;
    QString folder;    // folder the dialog opens in
    QString fileName;  // name preset in the dialog
    QString filter;    // Qt filter form: "CSV (MS-DOS) (*.csv)"
};

// A program started by the program, polled until it ends; it is stopped when its handle goes.
class StartedProgram
{
public:
    virtual ~StartedProgram() = default;
    virtual bool isRunning() = 0;
    virtual int exitCode() = 0;  // meaningful once isRunning() is false; -1 after a crash
};

// A program started to live on its own: its input and output are not this program's, and neither its handle nor
// the end of this program stops it. The handle only tells whether it still runs.
class DetachedProgram
{
public:
    virtual ~DetachedProgram() = default;
    virtual bool isRunning() = 0;
};

class Platform
{
public:
    virtual ~Platform() = default;

    // Shows a message and returns the button the user pressed (Cancel when the box was closed otherwise).
    virtual MessageButton showMessage(const MessageRequest &request) = 0;
    // The chosen path, or an empty text when the user cancelled.
    virtual QString getOpenFileName(const FileDialogRequest &request) = 0;
    virtual QString getSaveFileName(const FileDialogRequest &request) = 0;
    // An existing folder (the request's file name and filter are not used), or an empty text when cancelled.
    virtual QString getExistingDirectory(const FileDialogRequest &request) = 0;
    // Shows the dialog modally and returns its result (QDialog::Accepted or QDialog::Rejected).
    virtual int showModal(QDialog &dialog) = 0;
    // Opens the address in the user's browser; false when nothing could open it.
    virtual bool openUrl(const QUrl &url) = 0;
    // Starts a program that runs on its own; nullptr when it could not be started.
    virtual std::unique_ptr<DetachedProgram> startDetached(const QString &program, const QStringList &arguments,
                                                           const QString &workingDir) = 0;
    // Starts a program to be waited for; nullptr when it could not be started.
    virtual std::unique_ptr<StartedProgram> start(const QString &program, const QStringList &arguments,
                                                  const QString &workingDir) = 0;
};

// The platform in use. The program and every test install one before any window exists.
Platform &platform();
void setPlatform(Platform *platform);
