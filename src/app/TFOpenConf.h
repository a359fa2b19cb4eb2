#pragma once

#include <QStringList>

#include "common/TitledDialog.h"

class QLabel;
class QListWidget;

// The open-project window: lists the projects and preselects the open one; the name chosen is Name_Conf.
class TFOpenConf : public TitledDialog
{
    Q_OBJECT

public:
    explicit TFOpenConf(QWidget *parent);

    void Set_Lang() override;
    // The project chosen; empty when the list is empty. It stays between showings.
    const QString &Name_Conf() const { return m_nameConf; }

protected:
    void build() override;
    void FormShow() override;

private:
    void ListBox1Click(int row);

    QStringList SL;
    QString m_nameConf;
    QLabel *Label1 = nullptr;
    QListWidget *ListBox1 = nullptr;
};
