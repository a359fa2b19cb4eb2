#pragma once

#include <array>

#include <QString>

#include "common/TitledDialog.h"

class ListGrid;
class QLabel;
class QPlainTextEdit;
class QSplitter;

// The editor of a longer text of one table cell (a rule's template), with the list of the keywords that the
// converter replaces in such a text for the product type and what is edited.
class TFTopicTemplate : public TitledDialog
{
    Q_OBJECT

public:
    explicit TFTopicTemplate(QWidget *parent);

    void Set_Lang() override;

    // Set by the caller before each showing: the editing mode (every caller uses 1, template mode), the calling
    // window's working mode and whether the text belongs to a publish (0) or a subscribe (1) rule.
    int TopicTemplate = 1;
    int Working_Mode = 1;
    int Pub_Sub = 0;

    // The text edited; line breaks are given back as CR LF.
    void setTemplateText(const QString &text);
    QString templateText() const;

protected:
    void build() override;
    void FormShow() override;

private:
    // Fills the keyword table with the keywords of the product type and of what is edited.
    void Laod_Keywords();
    void applyLegendTexts();

    QSplitter *m_splitter = nullptr;
    // The text given to the editor, given back while the user has not changed what it showed of it.
    QString m_givenText;
    QString m_shownText;
    QPlainTextEdit *RE_TopicTemplate = nullptr;
    QWidget *P_Legend = nullptr;
    QLabel *L_List_Keywords = nullptr;
    ListGrid *ASG_Keywords = nullptr;
    // The legend's caption and column titles as of the last Set_Lang.
    std::array<QString, 3> m_legendTexts;
};
