/*
 * Lets the user switch the language, allow the check for a newer version and set the table-editing
 * options. FormShow copies the state into the controls, and the choices return to the state only
 * in Btn_OKClick. The exception is the text table, which LangClick reloads at once. The languages
 * come from the files in Language_Dir and are shown in pages, with SL_Languages and Show_Page
 * deciding which name stands in which slot.
 */
#include "app/TFSoftOptions.h"

#include <algorithm>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>

#include "app/VersionCheck.h"
#include "common/ClickableLabel.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/ProgramState.h"
#include "common/TitlePanel.h"
#include "platform/Platform.h"

namespace {

constexpr int Width = 509;
constexpr int Height = 373;
// This strip at the bottom is kept free for the two frame buttons, which start at 373 - 40 + 6 =
// 339; the tabs fill the space between it and the title panel.
constexpr int ButtonPanelHeight = 40;
constexpr int FlagSize = 48;
// The slots of a column are 54 pixels apart, which leaves 6 pixels between flags of 48.
constexpr int SlotTops[] = {40, 94, 148};

} // namespace

TFSoftOptions::TFSoftOptions(QWidget *parent, std::function<void()> changeLanguage)
    : TitledDialog(parent, "FSoftOptions",
        {Width, Height, QRect(330, Height - ButtonPanelHeight + 6, 80, 28),
            QRect(418, Height - ButtonPanelHeight + 6, 80, 28)},
        {300, 301, 312, 313, -1, -1}),
      m_changeLanguage(std::move(changeLanguage))
{
    connect(Btn_OK, &QPushButton::clicked, this, &TFSoftOptions::Btn_OKClick);
    applyTextsOnFirstShowing();
}

void TFSoftOptions::build()
{
    PC_Options = placeControl<QTabWidget>(this, "PC_Options", 0, TitlePanel::Height);
    // The pages are made without a parent; addTab below hands them to the tab widget, which then
    // owns them.
    TS_Language = new QWidget;
    TS_Con_Options = new QWidget;
    TS_Soft_Settings = new QWidget;
    L_Sel_Lang = placeControl<QLabel>(TS_Language, "L_Sel_Lang", 24, 12);
    Btn_Prev = placeControl<QPushButton>(TS_Language, "Btn_Prev", 8, 200);
    L_Page_Lang = placeControl<QLabel>(TS_Language, "L_Page_Lang", 150, 206);
    Btn_Next = placeControl<QPushButton>(TS_Language, "Btn_Next", 405, 200);
    CB_En_Con = placeControl<QCheckBox>(TS_Con_Options, "CB_En_Con", 24, 16);
    CB_Update = placeControl<QCheckBox>(TS_Con_Options, "CB_Update", 48, 48);
    Btn_Check_Update = placeControl<QPushButton>(TS_Con_Options, "Btn_Check_Update", 48, 80);
    LL_Check_Update = placeControl<QLabel>(TS_Con_Options, "LL_Check_Update", 48, 124);
    CB_Soft_Set_Jump_Table = placeControl<QCheckBox>(TS_Soft_Settings, "CB_Soft_Set_Jump_Table", 24, 16);
    CB_DoubleClick_Auto_Size = placeControl<QCheckBox>(TS_Soft_Settings, "CB_DoubleClick_Auto_Size", 24, 48);
    PC_Options->resize(Width, Height - TitlePanel::Height - ButtonPanelHeight);
    TS_Language->setObjectName(QStringLiteral("TS_Language"));
    TS_Con_Options->setObjectName(QStringLiteral("TS_Con_Options"));
    TS_Soft_Settings->setObjectName(QStringLiteral("TS_Soft_Settings"));
    PC_Options->addTab(TS_Language, QString());
    PC_Options->addTab(TS_Con_Options, QString());
    PC_Options->addTab(TS_Soft_Settings, QString());

    // Slots 0 to 2 form the left column and 3 to 5 the right one. For k = 4 the flag stands at
    // 254, 94 and the name at 310, 110, and a click on either calls LangClick(5), because that
    // method counts from 1.
    for (int k = 0; k < LanguagesPerPage; ++k) {
        const bool left = k < 3;
        const int top = SlotTops[k % 3];
        const QByteArray number = QByteArray::number(k + 1);
        I_L[k] = placeControl<ClickableLabel>(TS_Language, ("I_L" + number).constData(), left ? 24 + k : 254, top);
        I_L[k]->resize(FlagSize, FlagSize);
        I_L[k]->setScaledContents(true);
        L_L[k] = placeControl<ClickableLabel>(TS_Language, ("L_L" + number).constData(), left ? 80 : 310, top + 16);
        connect(I_L[k], &ClickableLabel::clicked, this, [this, k] { LangClick(k + 1); });
        connect(L_L[k], &ClickableLabel::clicked, this, [this, k] { LangClick(k + 1); });
    }
    Btn_Prev->resize(90, 28);
    Btn_Next->resize(90, 28);
    L_Page_Lang->resize(205, 17);
    L_Page_Lang->setAlignment(Qt::AlignCenter);
    Btn_Check_Update->resize(200, 28);
    LL_Check_Update->hide();

    connect(Btn_Prev, &QPushButton::clicked, this, [this] { Btn_NextClick(Btn_Prev); });
    connect(Btn_Next, &QPushButton::clicked, this, [this] { Btn_NextClick(Btn_Next); });
    // The clicked signal comes only from the user and not from setChecked, so FormShow has to call
    // Update_CheckBox itself.
    for (QCheckBox *box : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        connect(box, &QCheckBox::clicked, this, &TFSoftOptions::Update_CheckBox);
    connect(Btn_Check_Update, &QPushButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);
    // The label passes its link on instead of opening it, so the page goes through the platform
    // like the program's other web pages.
    connect(LL_Check_Update, &QLabel::linkActivated, this, [](const QString &link) { platform().openUrl(QUrl(link)); });
}

void TFSoftOptions::Set_Lang()
{
    setFrameTexts();
    // The controls below do not exist before build, and a language switch can reach this window
    // earlier than that.
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    PC_Options->setTabText(0, texts.text(302));
    PC_Options->setTabText(1, texts.text(303));
    PC_Options->setTabText(2, texts.text(319));
    L_Sel_Lang->setText(texts.text(304));
    L_Sel_Lang->adjustSize();
    L_Page_Lang->setText(texts.text(305) + u'1' + texts.text(306) + u'1');
    Btn_Prev->setText(texts.text(307));
    Btn_Next->setText(texts.text(308));
    Btn_Check_Update->setText(texts.text(311));
    const std::pair<QCheckBox *, int> boxes[]
        = {{CB_En_Con, 309}, {CB_Update, 310}, {CB_Soft_Set_Jump_Table, 320}, {CB_DoubleClick_Auto_Size, 321}};
    for (const auto &[box, text] : boxes) {
        box->setText(texts.text(text));
        box->adjustSize();
    }
}

void TFSoftOptions::FormShow()
{
    const ProgramState &st = state();
    // This comes before Create_Lang_List, which shows the name in its heading. A choice left
    // without OK in an earlier showing is replaced by the stored language.
    Language_In_Use = st.Language_Name;
    Create_Lang_List();
    CB_En_Con->setChecked(st.Enable_Internet);
    CB_Update->setChecked(st.Enable_Update);
    CB_Soft_Set_Jump_Table->setChecked(st.Enable_Jump_Field_Tables);
    CB_DoubleClick_Auto_Size->setChecked(st.Enable_Auto_Size);
    Update_CheckBox();
    LL_Check_Update->hide();
    PC_Options->setCurrentWidget(TS_Language);
}

void TFSoftOptions::Create_Lang_List()
{
    // Folders and files the program could not read are left out; the name filter follows the file system's letter
    // case, so that every listed language can be loaded by its name.
    SL_Languages = QDir(state().Language_Dir)
                       .entryList({QStringLiteral("*.lng")},
                           QDir::Files | QDir::Readable | QDir::Hidden | QDir::CaseSensitive, QDir::Name);
    // The sort is stable, so names that differ only in letter case keep the order that QDir gave
    // them.
    std::stable_sort(SL_Languages.begin(), SL_Languages.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    Show_Page = 1;
    Update_Lang_Page(Show_Page);
}

// Without any language file the page is still page 1 of 1, with nothing to move to.
int TFSoftOptions::languagePageCount() const
{
    // The division rounds up: 6 files give 11 / 6 = 1 page and 7 give 12 / 6 = 2. No files give 5
    // / 6 = 0, which max raises to 1.
    return std::max(1, (int(SL_Languages.size()) + LanguagesPerPage - 1) / LanguagesPerPage);
}

// Expects a page from 1 to languagePageCount; a larger one would make the count of shown slots
// negative and hide them all.
void TFSoftOptions::Update_Lang_Page(int page)
{
    const LangStrings &texts = state().Lang_Strings;
    showSelectedLanguage();
    const int pages = languagePageCount();
    L_Page_Lang->setText(texts.text(305) + QString::number(page) + texts.text(306) + QString::number(pages));
    Btn_Prev->setVisible(page != 1);
    Btn_Next->setVisible(page != pages);

    const QDir folder(state().Language_Dir);
    const int first = LanguagesPerPage * (page - 1);
    // With 8 files, page 2 starts at index 6 and shows 2 names; the other four slots are hidden.
    const int shown = std::min(int(SL_Languages.size()) - first, LanguagesPerPage);
    for (int k = 0; k < LanguagesPerPage; ++k) {
        if (k >= shown) {
            I_L[k]->hide();
            L_L[k]->hide();
            continue;
        }
        // The name filter lets through only names ending in ".lng", so cutting four characters
        // turns "English.lng" into "English".
        const QString name = SL_Languages[first + k].chopped(4);
        L_L[k]->setText(name);
        L_L[k]->adjustSize();
        L_L[k]->show();
        // The flag is looked for under the language's own name and then as DefaultFlag.bmp. If
        // neither gives a picture, only the flag is hidden and the name can still be clicked.
        QString flag = folder.filePath(name + QStringLiteral(".bmp"));
        if (!QFileInfo::exists(flag))
            flag = folder.filePath(QStringLiteral("DefaultFlag.bmp"));
        const QPixmap picture = QFileInfo::exists(flag) ? QPixmap(flag) : QPixmap();
        I_L[k]->setPixmap(picture);
        I_L[k]->setVisible(!picture.isNull());
    }
}

void TFSoftOptions::Btn_NextClick(const QPushButton *sender)
{
    // The bounds are tested here as well as by hiding the buttons, so Show_Page stays between 1
    // and the number of pages.
    const int pages = languagePageCount();
    if (sender == Btn_Next && pages >= Show_Page + 1)
        ++Show_Page;
    else if (sender == Btn_Prev && Show_Page - 1 > 0)
        --Show_Page;
    Update_Lang_Page(Show_Page);
}

void TFSoftOptions::LangClick(int slot)
{
    ProgramState &st = state();
    const LangStrings &texts = st.Lang_Strings;
    // Slot 3 on page 2 is index 6 * 1 + 3 - 1 = 8. QStringList::value gives an empty string for an
    // index outside the list.
    const QString chosen = SL_Languages.value(LanguagesPerPage * (Show_Page - 1) + slot - 1).chopped(4);
    const QString question = texts.text(316) + Language_In_Use + texts.text(317) + chosen + texts.text(318);
    if (showComposedText(MessageKind::Confirmation, 316, question, MessageButton::Yes | MessageButton::No)
        != MessageButton::Yes)
        return;
    Language_In_Use = chosen;
    // The switch holds for this run; the language kept for the next start changes only on OK.
    const QString former = st.Language_Name;
    // Load_Language takes no argument, so the chosen name stands in the state just for this call.
    // The windows are told afterwards, because they take their texts from the reloaded table.
    st.Language_Name = chosen;
    st.Load_Language();
    st.Language_Name = former;
    m_changeLanguage();
    // The switch also runs this window's Set_Lang, which leaves only the caption in the heading,
    // so the language name is added again.
    showSelectedLanguage();
}

void TFSoftOptions::Update_CheckBox()
{
    // The update box depends on the internet box, and the button on both. The update box keeps its
    // tick while disabled, so the button must test isEnabled as well as isChecked.
    CB_Update->setEnabled(CB_En_Con->isChecked());
    Btn_Check_Update->setEnabled(CB_Update->isEnabled() && CB_Update->isChecked());
}

void TFSoftOptions::Btn_Check_UpdateClick()
{
    const ProgramState &st = state();
    if (Check_Version(st)) {
        // The link can be clicked only as rich text; the other answer is set as plain text, so
        // that no character in it is taken for markup.
        LL_Check_Update->setTextFormat(Qt::RichText);
        LL_Check_Update->setText(downloadPageLink(st, st.Lang_Strings.text(314)));
    } else {
        LL_Check_Update->setTextFormat(Qt::PlainText);
        LL_Check_Update->setText(st.Lang_Strings.text(315));
    }
    LL_Check_Update->adjustSize();
    LL_Check_Update->show();
}

void TFSoftOptions::Btn_OKClick()
{
    ProgramState &st = state();
    // The state changes only here. The main window writes the settings file and adjusts its update
    // timer once it sees that the window was accepted.
    st.Language_Name = Language_In_Use;
    st.Enable_Internet = CB_En_Con->isChecked();
    // Stored also while the box is disabled.
    st.Enable_Update = CB_Update->isChecked();
    st.Enable_Jump_Field_Tables = CB_Soft_Set_Jump_Table->isChecked();
    st.Enable_Auto_Size = CB_DoubleClick_Auto_Size->isChecked();
    accept();
}

void TFSoftOptions::showSelectedLanguage()
{
    L_Sel_Lang->setText(state().Lang_Strings.text(304) + Language_In_Use);
    L_Sel_Lang->adjustSize();
}
