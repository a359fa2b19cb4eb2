#pragma once

#include <QList>

#include "common/TitledDialog.h"
#include "services/MqttBrokerFile.h"

class ListGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;

// The MQTT broker window: the broker's users (the anonymous user first) and the topic rights of the selected user,
// kept in MQTTBroker.xml. Every showing starts from the file; OK checks the enabled rights, writes the file and
// closes.
class TFMQTT_Broker : public TitledDialog {
    Q_OBJECT

public:
    explicit TFMQTT_Broker(QWidget *parent);

    void Set_Lang() override;
    // True when every enabled right of every enabled user passes; otherwise the first fault has been shown and
    // selected.
    bool Check_data();
    // The users as the window holds them, the grids' edits included.
    QList<TUser> users();

protected:
    void build() override;
    void FormShow() override;

private:
    // The list index of the user selected in the users table; -1 for none.
    int selectedUser() const;
    void ShowUsersTable();
    void ShowUserTopicsTable();
    void showTopicsLabel();
    // Take the tables' edits into the list: the users' enable boxes and mnemonics, and the topics of the user the
    // topic table shows (closed up: entries that hold nothing are no rights).
    void SaveUsers();
    void SaveTopicsforUser();
    void userSelected();
    void ACG_UsersCellChanged(int row);
    void AddUser();
    void ModifyUser();
    void DeleteUser();
    void Btn_OkClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

    QList<TUser> UserList;
    bool Do_Copy = false;
    int m_shownUser = -1; // whose topics the topic table shows; -1 for none

    QLabel *L_UserName = nullptr;
    QLineEdit *EUserName = nullptr;
    QLabel *L_Password = nullptr;
    QLineEdit *EPassword = nullptr;
    QPushButton *Btn_User_Add = nullptr;
    QPushButton *Btn_User_Modify = nullptr;
    QPushButton *Btn_User_Delete = nullptr;
    QSplitter *m_splitter = nullptr;
    ListGrid *ACG_Users = nullptr;
    QLabel *LTopics_User = nullptr;
    ListGrid *ACG_UserTopics = nullptr;
    QPushButton *Btn_DelRow = nullptr;
    QPushButton *Btn_InsRow = nullptr;
    QPushButton *Btn_CopyRow = nullptr;
    QPushButton *Btn_PasteRow = nullptr;
};
