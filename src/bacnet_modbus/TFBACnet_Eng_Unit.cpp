/*
 * Turns a choice of category and unit name into a numeric code held in a text field. The caller
 * puts the present code in with setSelectedCode(), shows the dialog and reads selectedCode() after
 * OK. Choosing a category refills the unit list, and the select button copies the code of the
 * chosen unit into the field without closing the dialog. Both lists are filled in the order of
 * engUnitCategories(), so a list index is also the index into that table.
 */
#include "bacnet_modbus/TFBACnet_Eng_Unit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "bacnet_modbus/BACnetEngUnits.h"
#include "common/PlaceControl.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/TitlePanel.h"

namespace {

constexpr int ClientWidth = 548;
constexpr int ClientHeight = 306;
constexpr int Left = 16;
constexpr int ListLeft = 150;
constexpr int ListWidth = 380;

// "-> " and the unit's name: the description shown under the code field.
QString descriptionOf(const QString &code)
{
    // Text that is not a number is looked up as -1, so the description is still made from
    // something when the field is empty or holds letters.
    return QStringLiteral("-> ") + Desc_Unit(toInt32(code).value_or(-1));
}

} // namespace

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(QWidget *parent)
    : TitledDialog(
        parent, "FBACnet_Eng_Unit", Frame::withButtonRow(ClientWidth, ClientHeight), {2700, 2701, 2702, 2703, -1, -1})
{
    applyTextsOnFirstShowing();
    // OK accepts directly, with no check of the field; the caller gets the text as it stands.
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
}

void TFBACnet_Eng_Unit::build()
{
    constexpr int Top = TitlePanel::Height + 12;
    Label1 = placeControl<QLabel>(this, "Label1", Left, Top + 4);
    E_Selected_EU = placeControl<QLineEdit>(this, "E_Selected_EU", ListLeft + 70, Top);
    Label5 = placeControl<QLabel>(this, "Label5", ListLeft + 160, Top + 4);
    Label2 = placeControl<QLabel>(this, "Label2", Left, Top + 44);
    Label3 = placeControl<QLabel>(this, "Label3", Left, Top + 76);
    CB_Select_Type = placeControl<QComboBox>(this, "CB_Select_Type", ListLeft, Top + 72);
    Label4 = placeControl<QLabel>(this, "Label4", Left, Top + 108);
    CB_Select_Unit = placeControl<QComboBox>(this, "CB_Select_Unit", ListLeft, Top + 104);
    Btn_Select_Eng_Unit = placeControl<QPushButton>(this, "Btn_Select_Eng_Unit", ListLeft, Top + 140);

    E_Selected_EU->resize(80, E_Selected_EU->sizeHint().height());
    // The description takes the rest of the width up to the right margin: it starts at 150 + 160 =
    // 310, which leaves 548 - 310 - 16 = 222.
    Label5->resize(ClientWidth - Label5->x() - Left, Label5->sizeHint().height());
    for (QComboBox *list : {CB_Select_Type, CB_Select_Unit})
        list->resize(ListWidth, list->sizeHint().height());
    Btn_Select_Eng_Unit->resize(220, 28);
    // The category names are the dialog's own, not texts of the table.
    for (const EngUnitCategory &category : engUnitCategories())
        CB_Select_Type->addItem(QString::fromLatin1(category.name));
    // Set before the signal is connected, so the unit list stays empty during build() and is first
    // filled by FormShow().
    CB_Select_Type->setCurrentIndex(0);

    connect(CB_Select_Type, &QComboBox::currentIndexChanged, this, &TFBACnet_Eng_Unit::CB_Select_TypeSelect);
    connect(Btn_Select_Eng_Unit, &QPushButton::clicked, this, &TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick);
}

void TFBACnet_Eng_Unit::Set_Lang()
{
    setFrameTexts();
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    Label1->setText(texts.text(2704));
    Label2->setText(texts.text(2705));
    Label3->setText(texts.text(2706));
    Label4->setText(texts.text(2707));
    Btn_Select_Eng_Unit->setText(texts.text(2708));
    // Label5 is left out, as its text comes from the code and its width is fixed in build().
    for (QLabel *label : {Label1, Label2, Label3, Label4})
        label->adjustSize();
}

void TFBACnet_Eng_Unit::setSelectedCode(const QString &code)
{
    // The caller sets the code before the first showing, when the fields would otherwise still be
    // null.
    ensureBuilt();
    E_Selected_EU->setText(code);
    Label5->setText(descriptionOf(code));
}

QString TFBACnet_Eng_Unit::selectedCode() const
{
    // Empty as long as the dialog has never been built.
    return E_Selected_EU ? E_Selected_EU->text() : QString();
}

void TFBACnet_Eng_Unit::FormShow()
{
    // The category stays from the last showing, but the unit list is refilled and so starts at its
    // first unit again.
    CB_Select_TypeSelect();
}

void TFBACnet_Eng_Unit::CB_Select_TypeSelect()
{
    CB_Select_Unit->clear();
    const int category = CB_Select_Type->currentIndex();
    // With no category chosen the index is -1, which must not reach the table; the unit list then
    // stays empty.
    if (category < 0)
        return;
    for (const EngUnit &unit : engUnitCategories()[size_t(category)].units)
        CB_Select_Unit->addItem(QString::fromLatin1(unit.name));
    CB_Select_Unit->setCurrentIndex(0);
}

void TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick()
{
    const int category = CB_Select_Type->currentIndex();
    const int unit = CB_Select_Unit->currentIndex();
    // Code 0 stands in when either list has no selection, as both indexes must be valid before the
    // table is read.
    const int code = category >= 0 && unit >= 0 ? engUnitCategories()[size_t(category)].units[size_t(unit)].code : 0;
    setSelectedCode(QString::number(code));
}
