// Texts that come from files, converters, language files or the user show exactly as written: never as markup, never
// as a link. Only the two update links are links, and their texts are shown as written.

#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>
#include <QTextDocument>
#include <QToolTip>

#include <gtest/gtest.h>

#include "app/Program.h"
#include "app/TFTessaraneFirmWare.h"
#include "app/VersionCheck.h"
#include "app/Windows.h"
#include "common/AppWindow.h"
#include "common/ListGrid.h"
#include "common/ProductIdentity.h"
#include "common/ProgramState.h"
#include "platform/QtPlatform.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPlatform.h"
#include "support/TempProgramDir.h"

namespace {

const QString Markup
    = QStringLiteral("<font color=red size=6>big</font><a href='http://example.invalid/'>Renew it here</a>");

// What the user reads of a text shown in the given format, as Qt reads it.
QString shownText(const QString &text, Qt::TextFormat format)
{
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// A tip is shown as Qt's automatic detection reads it.
QString shownTip(const QString &tip)
{
    return shownText(tip, Qt::AutoText);
}

QString shownLabel(const QLabel &label)
{
    return shownText(label.text(), label.textFormat());
}

bool isLink(const QLabel &label)
{
    return label.objectName() == u"LL_Update" || label.objectName() == u"LL_Check_Update";
}

} // namespace

TEST(PlainText, OutsideTextsShowAsWritten)
{
    // A project's name holds no "/", so it takes markup without an end tag.
    const QString project = QStringLiteral("<font color=red size=6>big");
    ScriptedPlatform desktop;
    TempProgramDir dir;
    dir.write(QStringLiteral("PROJECTS/%1/bin/.keep").arg(project), {});
    dir.write(QStringLiteral("Tessaran.xml"),
        QStringLiteral("<Conf_Settings><lastproj><projectname>%1</projectname></lastproj></Conf_Settings>")
            .arg(project.toHtmlEscaped())
            .toUtf8());
    Program program(205, dir.path());
    const ProgramState &st = program.programState();
    ASSERT_EQ(st.Project_Name, project);
    const struct {
        const char *place;
        QString given;
        std::function<QString()> shown;
    } cases[] = {
        {"a message box quoting a file", Markup,
            [] {
                const std::unique_ptr<QMessageBox> box = messageBoxFor({MessageKind::Error, Markup});
                return shownText(box->text(), box->textFormat());
            }},
        {"the open project's name in the main window", project,
            [&program] {
                return shownLabel(*program.mainWindow().findChild<QLabel *>(QStringLiteral("L_Name_Conf_L2")));
            }},
        {"a grid cell's hint", Markup,
            [] {
                ListGrid grid;
                grid.setGridSize(2, 2);
                grid.resize(400, 200);
                grid.show();
                grid.setCellHint([](int, int) { return Markup; });
                QHelpEvent help(QEvent::ToolTip, grid.visualRect(grid.model()->index(0, 0)).center(), QPoint());
                QCoreApplication::sendEvent(grid.viewport(), &help);
                const QString tip = QToolTip::text();
                QToolTip::hideText();
                return shownTip(tip);
            }},
        {"a grid column's hint", Markup,
            [] {
                ListGrid grid;
                grid.setGridSize(2, 2);
                grid.setColumnHint(1, Markup);
                // Data column 1 is the model's column 0.
                return shownTip(grid.model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString());
            }},
        {"the update link's text", Markup, [&st] { return shownText(downloadPageLink(st, Markup), Qt::RichText); }},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.shown(), c.given) << c.place;

    // The link leads where the program builds it, whatever its text.
    QTextDocument link;
    link.setHtml(downloadPageLink(st, Markup));
    const QString address
        = st.Settings.makerWebServer + QStringLiteral("/Home/download/download.asp#") + Product_Table(205).hardwareCode;
    EXPECT_TRUE(link.toHtml().contains(QStringLiteral("href=\"%1\"").arg(address.toHtmlEscaped())))
        << link.toHtml().toStdString();
}

TEST(PlainText, EveryLabelAndTipShowsItsLanguageTextAsWritten)
{
    // A language whose every text is markup.
    QByteArray language;
    for (int id = 0; id < 4600; ++id)
        language += QStringLiteral("STR%1 = <b>%1</b>\n").arg(id).toUtf8();
    for (const int type : {205, 27, 300, 400}) {
        ScriptedPlatform desktop;
        TempProgramDir dir;
        dir.write(QStringLiteral("LANGUAGE/Marked.lng"), language);
        dir.write(QStringLiteral("Tessaran.xml"),
            "<Conf_Settings><lastlang><language>Marked</language></lastlang></Conf_Settings>");
        Program program(type, dir.path());
        ASSERT_EQ(program.programState().Lang_Strings.text(1), QStringLiteral("<b>1</b>"));

        QList<QWidget *> windows {&program.mainWindow()};
        for (AppWindow *window : program.windows().all()) {
            // A window makes some of its controls, and applies some texts, on its first showing.
            window->ensureBuilt();
            windows.append(window);
        }
        QStringList faults;
        for (QWidget *window : windows) {
            const auto fault = [&faults, window](const QWidget &widget, const QString &what) {
                faults.append(window->objectName() + u'.' + widget.objectName() + QStringLiteral(": ") + what);
            };
            for (const QWidget *widget : window->findChildren<QWidget *>()) {
                if (widget->window() != window)
                    continue;
                const auto *label = qobject_cast<const QLabel *>(widget);
                if (label && !isLink(*label) && label->textFormat() != Qt::PlainText)
                    fault(*widget, QStringLiteral("a label that may read its text as markup"));
                // Every language text is markup: a tip that holds one must show it.
                const QString tip = widget->toolTip();
                if (tip.contains(u'<') && !shownTip(tip).contains(QStringLiteral("</b>")))
                    fault(*widget, QStringLiteral("the tip \"%1\"").arg(tip));
                if (const auto *grid = qobject_cast<const QTableView *>(widget)) {
                    for (int column = 0; column < grid->model()->columnCount(); ++column) {
                        const QString hint
                            = grid->model()->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
                        if (hint.contains(u'<') && !shownTip(hint).contains(QStringLiteral("</b>")))
                            fault(*widget, QStringLiteral("the column hint \"%1\"").arg(hint));
                    }
                }
            }
        }
        EXPECT_TRUE(faults.isEmpty()) << "type " << type << ":\n" << faults.join(u'\n').toStdString();
    }
}
