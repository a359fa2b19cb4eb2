/*
 * Edits the broker's users and, for the selected one, the topics with their rights, on the working
 * copy UserList that FormShow() loads. Element 0 is the anonymous user, so element i stands in
 * grid row i + 1. Names and passwords enter the list through the edit fields and the Add and
 * Modify buttons, the enable flag and mnemonic through SaveUsers(), and topics through
 * SaveTopicsforUser(), which writes to the user in m_shownUser. Both grids are refilled from the
 * list, so edits must be stored before a refill. OK checks the list by Check_data() and saves it.
 */
#include "services/TFMQTT_Broker.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "common/AccessListWindow.h"
#include "common/GridRowCommands.h"
#include "common/ListGrid.h"
#include "common/ListGridDesign.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/PlainToolTip.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/TitlePanel.h"

namespace {

constexpr int ClientWidth = 1150;
constexpr int ClientHeight = 560;
constexpr int ButtonWidth = 110;
constexpr int ButtonTop = ClientHeight - 34;
constexpr int StripTop = TitlePanel::Height + 8;
// Leaves 34 for the strip with the edit fields; its buttons start 2 above StripTop and end 26
// below it.
constexpr int SplitterTop = StripTop + 34;

using Kind = ListGridColumn::Kind;

namespace UserColumn {
// Counts from 1, as column 0 of the grid holds no data; ColumnCount repeats the last number and so
// is 4.
enum { Enable = 1, User, Password, Mnemonic, ColumnCount = Mnemonic };
}

// The order must agree with UserColumn, and with the order in which ShowUsersTable() puts a user's
// values into a row.
const QList<GridColumnDesign> &userColumns()
{
    static const QList<GridColumnDesign> columns = {
        {1425, 60, Kind::CheckBox, {}, false, false, 1429},
        {1426, 200, Kind::Text, {}, false, false, 1430, true},
        {1427, 200, Kind::Text, {}, false, false, 1431, true, true},
        {1428, 470, Kind::Text, {}, false, false, 1432},
    };
    return columns;
}

const QList<GridColumnDesign> &topicColumns()
{
    static const QList<GridColumnDesign> columns = {
        {1434, 60, Kind::CheckBox, {}, false, false, 1438},
        {1435, 300, Kind::Text, {}, false, false, 1439},
        {1436, 100, Kind::DropDown, {"Read", "Write", "ReadWrite", "Deny"}, false, false, 1440},
        {1437, 610, Kind::Text, {}, false, false, 1441},
    };
    return columns;
}

// Places 0 and 1 go to the frame, 2 to 5 to the row buttons; place 2 starts at 16 + 2 * 122 = 260.
QRect buttonPlace(int index)
{
    return QRect(16 + index * (ButtonWidth + 12), ButtonTop, ButtonWidth, 28);
}

// The users table's row of the anonymous user, which the user cannot change.
const QStringList &anonymousRow()
{
    static const QStringList row = {QStringLiteral("Y"), QString(), QString(), QStringLiteral("Anonymous Access")};
    return row;
}

} // namespace

TFMQTT_Broker::TFMQTT_Broker(QWidget *parent)
    : TitledDialog(parent, "FMQTT_Broker", {ClientWidth, ClientHeight, buttonPlace(0), buttonPlace(1)},
        {1400, 1401, 1402, 1403, 1408, 1409})
{
    connect(Btn_OK, &QPushButton::clicked, this, &TFMQTT_Broker::Btn_OkClick);
    applyTextsOnFirstShowing();
}

void TFMQTT_Broker::build()
{
    L_UserName = placeControl<QLabel>(this, "L_UserName", 16, StripTop + 4);
    EUserName = placeControl<QLineEdit>(this, "EUserName", 110, StripTop);
    L_Password = placeControl<QLabel>(this, "L_Password", 330, StripTop + 4);
    EPassword = placeControl<QLineEdit>(this, "EPassword", 424, StripTop);
    // The three user buttons lie 118 apart, at 650, 768 and 886.
    Btn_User_Add = placeControl<QPushButton>(this, "Btn_User_Add", 650, StripTop - 2);
    Btn_User_Modify = placeControl<QPushButton>(this, "Btn_User_Modify", 650 + ButtonWidth + 8, StripTop - 2);
    Btn_User_Delete = placeControl<QPushButton>(this, "Btn_User_Delete", 650 + 2 * (ButtonWidth + 8), StripTop - 2);
    EUserName->resize(200, 24);
    EPassword->resize(200, 24);
    EPassword->setEchoMode(QLineEdit::Password);

    m_splitter = placeControl<QSplitter>(this, "Splitter", 0, SplitterTop);
    m_splitter->setOrientation(Qt::Vertical);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->resize(ClientWidth, ButtonTop - 6 - SplitterTop);
    ACG_Users = namedControl<ListGrid>(m_splitter, "ACG_Users");
    // Label and topic grid share one widget, so the splitter has two parts, as setSizes() below
    // expects, and the label moves with its grid.
    auto *topics = namedControl<QWidget>(m_splitter, "P_Topics");
    LTopics_User = namedControl<QLabel>(topics, "LTopics_User");
    ACG_UserTopics = namedControl<ListGrid>(topics, "ACG_UserTopics");
    auto *topicsLayout = new QVBoxLayout(topics);
    topicsLayout->setContentsMargins(0, 4, 0, 0);
    topicsLayout->addWidget(LTopics_User);
    topicsLayout->addWidget(ACG_UserTopics);
    m_splitter->setSizes({130, m_splitter->height() - 130});

    // The users grid starts with one row and is resized by ShowUsersTable(); the topic grid keeps
    // BrokerTopicRows rows.
    designGrid(*ACG_Users, userColumns(), 1);
    ACG_Users->ignoreTableOptions();
    designGrid(*ACG_UserTopics, topicColumns(), BrokerTopicRows);

    Btn_DelRow = placeControl<QPushButton>(this, "Btn_DelRow", buttonPlace(2).left(), ButtonTop);
    Btn_InsRow = placeControl<QPushButton>(this, "Btn_InsRow", buttonPlace(3).left(), ButtonTop);
    Btn_CopyRow = placeControl<QPushButton>(this, "Btn_CopyRow", buttonPlace(4).left(), ButtonTop);
    Btn_PasteRow = placeControl<QPushButton>(this, "Btn_PasteRow", buttonPlace(5).left(), ButtonTop);
    for (QPushButton *button :
        {Btn_User_Add, Btn_User_Modify, Btn_User_Delete, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow})
        button->resize(ButtonWidth, 28);

    connect(Btn_User_Add, &QPushButton::clicked, this, &TFMQTT_Broker::AddUser);
    connect(Btn_User_Modify, &QPushButton::clicked, this, &TFMQTT_Broker::ModifyUser);
    connect(Btn_User_Delete, &QPushButton::clicked, this, &TFMQTT_Broker::DeleteUser);
    connect(Btn_DelRow, &QPushButton::clicked, this, &TFMQTT_Broker::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &TFMQTT_Broker::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &TFMQTT_Broker::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &TFMQTT_Broker::Btn_PasteRowClick);
    // Moving to another column of the same user must not store and refill the topics, so just a
    // change of row is passed on.
    connect(ACG_Users, &ListGrid::currentCellChanged, this, [this](int row, int, int previousRow) {
        if (row != previousRow)
            userSelected();
    });
    connect(ACG_Users, &ListGrid::cellChanged, this, &TFMQTT_Broker::ACG_UsersCellChanged);
}

void TFMQTT_Broker::Set_Lang()
{
    setFrameTexts();
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    L_UserName->setText(texts.text(1414));
    EUserName->setToolTip(plainToolTip(texts.text(1415)));
    L_Password->setText(texts.text(1416));
    EPassword->setToolTip(plainToolTip(texts.text(1417)));
    // Two distances are in use: a user button's hint is the next number (1418 has 1419), a row
    // button's hint lies six on (1404 has 1410).
    const std::pair<QPushButton *, int> buttons[]
        = {{Btn_User_Add, 1418}, {Btn_User_Modify, 1420}, {Btn_User_Delete, 1422}};
    for (const auto &[button, text] : buttons) {
        button->setText(texts.text(text));
        button->setToolTip(plainToolTip(texts.text(text + 1)));
    }
    const std::pair<QPushButton *, int> rowButtons[]
        = {{Btn_DelRow, 1404}, {Btn_InsRow, 1405}, {Btn_CopyRow, 1406}, {Btn_PasteRow, 1407}};
    for (const auto &[button, text] : rowButtons) {
        button->setText(texts.text(text));
        button->setToolTip(plainToolTip(texts.text(text + 6)));
    }
    // These labels stand in no layout, so they must be fitted to the new language's text by hand.
    for (QLabel *label : {L_UserName, L_Password})
        label->adjustSize();
    applyGridTexts(*ACG_Users, 1424, userColumns());
    applyGridTexts(*ACG_UserTopics, 1433, topicColumns());
    // The label joins a language text with the shown user's name and has to be put together again.
    showTopicsLabel();
}

void TFMQTT_Broker::FormShow()
{
    const QString &path = state().File_MQTTBroker;
    const BrokerFileRead file = Load_MQTT_Broker(path);
    UserList = file.users;
    Do_Copy = false;
    // Must come before the selection below, which can run userSelected(): with -1 that stores
    // nothing, while an old index would write the former showing's topics into the list just
    // loaded.
    m_shownUser = -1;
    ShowUsersTable();
    ACG_Users->selectCell(1, UserColumn::Mnemonic);
    // Called directly because selecting row 1 signals no change when it is current already.
    userSelected();
    if (file.outcome == XmlRead::Damaged)
        showTextWith(MessageKind::Warning, 1454, {path, composedText(file.fault)});
    if (!file.boundedUsers.isEmpty()) {
        QStringList names = file.boundedUsers;
        for (QString &name : names) {
            // The anonymous user has an empty name, which would leave a gap in the warning.
            if (name.isEmpty())
                name = QStringLiteral("Anonymous");
        }
        showTextWith(MessageKind::Warning, 1455,
            {path, QString::number(BrokerTopicRows), names.join(QStringLiteral(", ")),
                QString::number(BrokerTopicRows)});
    }
}

// Row 1 gives 0, the anonymous user; -1 means that no row of the list is selected. Callers that
// need a named user must test for at least 1.
int TFMQTT_Broker::selectedUser() const
{
    const int row = ACG_Users->selectedRow();
    return row >= 1 && row <= UserList.size() ? row - 1 : -1;
}

void TFMQTT_Broker::ShowUsersTable()
{
    QList<QStringList> rows;
    rows.reserve(UserList.size());
    // Row 1 comes from the fixed row and not from element 0, hence the loop starts at 1.
    rows.append(anonymousRow());
    for (qsizetype index = 1; index < UserList.size(); ++index) {
        const TUser &user = UserList[index];
        rows.append({yesNo(user.fEnable), user.fUserName, user.fPassword, user.fMnemonic});
    }
    // While the grid is refilled its signals must not reach SaveUsers(), which would copy
    // half-filled rows into UserList. The selection is blocked as well, so a caller that needs the
    // topics to follow has to see to it itself.
    const QSignalBlocker blocker(ACG_Users);
    const int selected = ACG_Users->selectedRow();
    ACG_Users->setGridSize(int(rows.size()), UserColumn::ColumnCount);
    ACG_Users->setRowTexts(rows);
    // Keeps the selection within the new table: after the last of 5 rows is deleted, row 5 becomes
    // row 4. Column 0 is moved to 1.
    if (selected >= 1)
        ACG_Users->selectCell(std::min(selected, int(rows.size())), std::max(1, ACG_Users->selectedColumn()));
}

// Uses m_shownUser, not the selected row, so the name matches the topics on display; with no user
// shown the text stays without a name.
void TFMQTT_Broker::showTopicsLabel()
{
    QString text = state().Lang_Strings.text(1451);
    if (m_shownUser == 0)
        text += QStringLiteral("Anonymous");
    else if (m_shownUser > 0)
        text += UserList[m_shownUser].fUserName;
    LTopics_User->setText(text);
}

// Moves m_shownUser to the selected user and overwrites the topic table with that user's stored
// topics, filled up with rows that hold just "Y". Call SaveTopicsforUser() first if the present
// rows are to be kept.
void TFMQTT_Broker::ShowUserTopicsTable()
{
    m_shownUser = selectedUser();
    showTopicsLabel();
    QList<QStringList> rows;
    if (m_shownUser >= 0)
        rows = UserList[m_shownUser].TopicList;
    while (rows.size() < BrokerTopicRows)
        rows.append(QStringList {QStringLiteral("Y")});
    ACG_UserTopics->setRowTexts(rows);
}

// Takes the enable flag and mnemonic of the named users from the grid. Row 2 is element 1; row 1,
// the anonymous user, is left out. The loop ends at the shorter of grid and list, as the two may
// differ in length.
void TFMQTT_Broker::SaveUsers()
{
    for (int row = 2; row <= ACG_Users->lastRow() && row <= UserList.size(); ++row) {
        TUser &user = UserList[row - 1];
        user.fEnable = ACG_Users->cellText(row, UserColumn::Enable) == u"Y";
        user.fMnemonic = ACG_Users->cellText(row, UserColumn::Mnemonic);
    }
}

// Replaces the shown user's topics by the kept rows of the table, closing gaps between them. With
// m_shownUser at -1 or beyond the list nothing is stored.
void TFMQTT_Broker::SaveTopicsforUser()
{
    if (m_shownUser < 0 || m_shownUser >= UserList.size())
        return;
    QList<QStringList> topics;
    for (QStringList topic : keptEntries(ACG_UserTopics->rowTexts(), BrokerTopicShape)) {
        // Short rows are filled up first, so that the column access below is in range and stored
        // topics have no fewer than ColumnCount texts.
        while (topic.size() < BrokerTopic::ColumnCount)
            topic.append(QString());
        topic[BrokerTopic::Enable - 1] = yesNo(topic[BrokerTopic::Enable - 1] == u"Y");
        topics.append(topic);
    }
    UserList[m_shownUser].TopicList = topics;
}

// Brings both grids into UserList before copying it; Btn_OkClick() depends on this, as it saves
// UserList itself.
QList<TUser> TFMQTT_Broker::users()
{
    SaveUsers();
    SaveTopicsforUser();
    return UserList;
}

// The former user's topics are stored while m_shownUser still names that user;
// ShowUserTopicsTable() changes it at the end. The edit fields take the selected user's name and
// password, or are emptied for the anonymous user and for no selection.
void TFMQTT_Broker::userSelected()
{
    SaveTopicsforUser();
    const int index = selectedUser();
    if (index >= 1) {
        EUserName->setText(UserList[index].fUserName);
        EPassword->setText(UserList[index].fPassword);
    } else {
        EUserName->clear();
        EPassword->clear();
    }
    ShowUserTopicsTable();
}

void TFMQTT_Broker::ACG_UsersCellChanged(int row)
{
    // The anonymous user is always enabled and has nothing else to change.
    if (row == 1)
        ACG_Users->setRowTexts(1, anonymousRow());
    else
        SaveUsers();
}

void TFMQTT_Broker::AddUser()
{
    // ShowUsersTable() below rebuilds the grid from UserList, so flags and mnemonics have to be in
    // the list by then.
    SaveUsers();
    const QString name = trimText(EUserName->text());
    const QString password = trimText(EPassword->text());
    if (name.isEmpty() || password.isEmpty()) {
        showText(MessageKind::Error, 1443);
        return;
    }
    // Names are compared exactly, after trimming: "Anna" and "anna" are two users. The anonymous
    // user at 0 is not compared.
    for (qsizetype index = 1; index < UserList.size(); ++index) {
        if (UserList[index].fUserName == name) {
            showText(MessageKind::Error, 1442);
            return;
        }
    }
    TUser user;
    user.fUserName = name;
    user.fPassword = password;
    UserList.append(user);
    ShowUsersTable();
    // The user added is chosen, so that Modify and Delete right after act on it.
    ACG_Users->selectCell(int(UserList.size()), UserColumn::Mnemonic);
}

void TFMQTT_Broker::ModifyUser()
{
    SaveUsers();
    // The topic table is refilled at the end, which would drop rows not yet stored.
    SaveTopicsforUser();
    const int selected = selectedUser();
    // Covers both no selection (-1) and the anonymous user (0).
    if (selected < 1) {
        showText(MessageKind::Error, 1446);
        return;
    }
    const QString name = trimText(EUserName->text());
    const QString password = trimText(EPassword->text());
    if (name.isEmpty() || password.isEmpty()) {
        showText(MessageKind::Error, 1445);
        return;
    }
    for (qsizetype index = 1; index < UserList.size(); ++index) {
        // The user's own entry is passed over, so the password can be changed under the same name.
        if (index != selected && UserList[index].fUserName == name) {
            showText(MessageKind::Error, 1444);
            return;
        }
    }
    UserList[selected].fUserName = name;
    UserList[selected].fPassword = password;
    ShowUsersTable();
    // Also renews the label above the topics, which shows the name just changed.
    ShowUserTopicsTable();
}

void TFMQTT_Broker::DeleteUser()
{
    SaveUsers();
    const int selected = selectedUser();
    // No selection and the anonymous user are refused with different messages, so -1 and 0 are
    // tested apart.
    if (selected < 0) {
        showText(MessageKind::Error, 1448);
        return;
    }
    if (selected == 0) {
        showText(MessageKind::Error, 1447);
        return;
    }
    if (showTextWith(
            MessageKind::Confirmation, 1613, {UserList[selected].fUserName}, MessageButton::Yes | MessageButton::No)
        != MessageButton::Yes)
        return;
    // The deleted user's topics are dropped with it, never stored into the user that takes its row.
    UserList.removeAt(selected);
    // Makes the store at the start of userSelected() do nothing.
    m_shownUser = -1;
    ShowUsersTable();
    // The selected row number may be the same as before while another user now stands in it, and
    // ShowUsersTable() blocks the signals, so fields and topics are renewed by this call.
    userSelected();
}

bool TFMQTT_Broker::Check_data()
{
    const QList<TUser> checked = users();
    const std::optional<BrokerFault> fault = Check_MQTT_Broker(checked);
    if (!fault)
        return true;
    // The topic table shows the user's rights closed up, so that the row named is the one selected.
    ACG_Users->selectCell(fault->user + 1, UserColumn::Mnemonic);
    ShowUserTopicsTable();
    AccessListWindow::showRefusedEntry(*ACG_UserTopics, fault->topic + 1, BrokerTopic::Topic);
    showComposedText(MessageKind::Error, fault->textId, fault->message);
    return false;
}

// Saves UserList, which Check_data() has just brought up to date. After a refusal or a failed save
// the window stays open.
void TFMQTT_Broker::Btn_OkClick()
{
    if (!Check_data())
        return;
    const QString &path = state().File_MQTTBroker;
    if (!savedOrTold(Save_MQTT_Broker(path, UserList, state().Product_Type), 1456, {path}))
        return;
    accept();
}

void TFMQTT_Broker::Btn_DelRowClick()
{
    SaveUsers();
    // The topic a row shows is its place among the rows that hold anything: blank rows are no topics.
    const qsizetype index = keptIndex(ACG_UserTopics->rowTexts(), ACG_UserTopics->selectedRow() - 1, BrokerTopicShape);
    if (m_shownUser < 0 || selectedUser() < 0 || index < 0) {
        showText(MessageKind::Error, 1453);
        return;
    }
    if (showText(MessageKind::Confirmation, 1452, MessageButton::Yes | MessageButton::No | MessageButton::Cancel)
        != MessageButton::Yes)
        return;
    // Stores the same rows the index was counted in, so that removeAt() hits the topic selected
    // and other edits survive the refill.
    SaveTopicsforUser();
    UserList[m_shownUser].TopicList.removeAt(index);
    ShowUserTopicsTable();
}

// Without a selected user there is nobody to own the topic, so nothing is inserted. The new row
// exists just in the grid until SaveTopicsforUser() runs.
void TFMQTT_Broker::Btn_InsRowClick()
{
    if (selectedUser() < 0)
        return;
    if (insertSelectedRow(*ACG_UserTopics, true))
        ACG_UserTopics->setFocus();
}

void TFMQTT_Broker::Btn_CopyRowClick()
{
    // Set on success alone and cleared by FormShow(); Btn_PasteRowClick() hands it on as the sign
    // that this showing has copied a row.
    if (copySelectedRow(*ACG_UserTopics))
        Do_Copy = true;
}

void TFMQTT_Broker::Btn_PasteRowClick()
{
    pasteSelectedRow(*ACG_UserTopics, Do_Copy);
    // The click moved the focus to the button; it goes back to the grid whether or not a row was
    // pasted.
    ACG_UserTopics->setFocus();
}
