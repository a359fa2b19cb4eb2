#pragma once

#include <QStringList>

#include "common/AppWindow.h"

class QLabel;
class QListWidget;
class QPushButton;
class TitlePanel;

// The open-project window: lists the projects and preselects the open one; the name chosen is Name_Conf.
class TFOpenConf : public AppWindow
{
    Q_OBJECT

public:
    explicit TFOpenConf(QWidget *parent);

    void Set_Lang() override;
    // The project chosen; empty when the list is empty. It stays between showings.
    const QString &Name_Conf() const { return m_nameConf; }

protected:
    void FormShow() override;

private:
    void ListBox1Click(int row);

    QStringList SL;
    QString m_nameConf;
    TitlePanel *m_title;
    QLabel *Label1;
    QListWidget *ListBox1;
    QPushButton *Btn_OK;
    QPushButton *Btn_Cancel;
};
