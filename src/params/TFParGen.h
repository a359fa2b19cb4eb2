#pragma once

#include <QHash>
#include <QList>

#include "common/LangStrings.h"
#include "common/TitledDialog.h"
#include "params/ParGenValues.h"
#include "params/ProductCodes.h"

class CategoryPanel;
class CategoryPanelGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QTabBar;

// The general-parameters window: two tabs (the gateway side and the field side), each a group of folding category
// panels laid out for the product type, the product code and the user's choices. It shows the project's general
// parameters (ParGen.xml), or a new project's defaults, and on OK checks them, writes the file and closes. Its
// controls are bound to values(); the file and the checks work on those values. The panels are built on the first
// showing.
class TFParGen : public TitledDialog
{
    Q_OBJECT

public:
    explicit TFParGen(QWidget *parent);

    void Set_Lang() override;
    // The entries of the window, by key of ParGen.xml, as of the last show or OK.
    ParGenValues &values() { return m_values; }
    // Checks the entries; shows the first fault and gives false, or gives true.
    bool Controllo_Dati();
    // Lays out the active tab (building the panels first if they are not built yet).
    void Show_CategoryPanel();
    void Hide_All_CategoryPanel();

protected:
    void build() override;
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The controls of one designed row of a panel, moved and hidden together.
    struct Row {
        int designedTop = 0;
        QList<QWidget *> widgets;
    };

    void buildPanels();
    void applyControlTexts();
    void Configure_Tab();
    void Btn_OKClick();
    void valuesToControls();
    void controlsToValues();
    void On_Change(QWidget *control);
    void On_Click(QCheckBox *box);
    // Laying the panels out again hides them for a moment, which moves the focus on: the control the user just
    // changed keeps it.
    void keepFocus(QWidget *control);
    void Btn_OnCertificate(const QString &field);
    void Btn_SandBox_Generate_KeysClick();

    void layOut(const QString &panel, const ProductOptions &options);
    void finishPanel(const QString &panel, int fixedHeight = 0);
    void placeRow(const QString &panel, int designedTop, int top);
    void showRow(const QString &panel, int designedTop, bool shown);
    void layOutEthernetInterfaces(const ProductOptions &options);
    void layOutBroker(const QString &panel);

    template<typename Control>
    Control *control(const QString &name) const { return qobject_cast<Control *>(m_controls.value(name)); }
    bool ticked(const char *box) const;
    QString comboText(const char *combo) const;

    ParGenValues m_values;
    // The text table as of the last Set_Lang: the controls' captions and hints, also of panels built later.
    LangStrings m_controlTexts;
    QTabBar *CT_BusSelection;
    CategoryPanelGroup *CPG_MQTT;
    CategoryPanelGroup *CPG;
    QHash<QString, CategoryPanel *> m_panels;
    QHash<QString, QWidget *> m_controls;
    QHash<QString, QHash<int, Row>> m_rows;  // by panel, by designed top
    QHash<QWidget *, QPoint> m_designedPlace;
    bool m_profinetLaidOut = false;
};
