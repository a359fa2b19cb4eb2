#pragma once

#include <memory>

#include "platform/Platform.h"

class QMessageBox;
class QWidget;

// The real desktop: Qt message boxes and file dialogs, QDialog::exec, the desktop's browser and QProcess.
class QtPlatform : public Platform
{
public:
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
};

// The box that showMessage shows for a request, built but not yet shown.
std::unique_ptr<QMessageBox> messageBoxFor(const MessageRequest &request, QWidget *parent = nullptr);
