#pragma once

#include <QList>

#include "common/TitledDialog.h"
#include "services/MqttBridgesFile.h"

class ListGrid;
class QPushButton;
class QSplitter;

// The MQTT bridges window: the bridges of the converter's broker and the topics of the selected bridge, kept in
// MQTT_Bridges.xml. Every showing starts from the file; OK checks the bridges in use, writes the file and closes.
class TFMQTT_Bridges : public TitledDialog {
    Q_OBJECT

public:
    explicit TFMQTT_Bridges(QWidget *parent);

    void Set_Lang() override;
    // True when every bridge in use passes; otherwise the first fault has been shown.
    bool Check_Data();
    // The bridges as the window holds them, the grids' edits included.
    QList<TBridge> bridges();

protected:
    void build() override;
    void FormShow() override;

private:
    int selectedBridge() const;
    void ShowBridgesTable();
    void ShowBridgeTopicsTable();
    void SaveBridgeTopics();
    void ACG_BridgesCellChanged(int row, int column);
    void ACG_BridgesDblClickCell(int row, int column);
    void Btn_OKClick();
    void Btn_DelRowClick();

    QList<TBridge> Bridge_List;
    int m_shownBridge = -1; // whose topics the topic table shows; -1 for none

    QSplitter *m_splitter = nullptr;
    ListGrid *ACG_Bridges = nullptr;
    ListGrid *ACG_BridgeTopics = nullptr;
    QPushButton *Btn_DelRow = nullptr;
    QPushButton *Btn_InsRow = nullptr;
    QPushButton *Btn_CopyRow = nullptr;
    QPushButton *Btn_PasteRow = nullptr;
};
