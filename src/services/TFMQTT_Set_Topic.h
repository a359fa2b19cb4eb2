#pragma once

#include "common/TitledDialog.h"
#include "services/MqttTopicRulesFile.h"

class ListGrid;
class QCheckBox;
class QPushButton;
class QTabWidget;
class TFTopicTemplate;

// The MQTT rules window: the publish and the subscribe rules of MQTT_Set_Topic.xml, one grid each, their topics
// offered from the broker's rights and their templates written in the template editor. Every showing starts from
// the project's files; OK checks both lists, writes the file and closes.
class TFMQTT_Set_Topic : public TitledDialog {
    Q_OBJECT

public:
    TFMQTT_Set_Topic(QWidget *parent, TFTopicTemplate &templateEditor);

    void Set_Lang() override;
    // True when both lists pass; otherwise the first fault has been shown and its row selected.
    bool Controllo_dati();
    TopicRules rules() const;

    // Set at every showing: the working mode handed to the template editor.
    int Working_Mode = 1;

protected:
    void build() override;
    void FormShow() override;

private:
    ListGrid *activeGrid() const;
    void loadRules();
    void ACG_MQTT_DblClickCell(ListGrid *grid, int row, int column);
    void Btn_OKClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

    TFTopicTemplate &m_templateEditor;
    bool Do_Copy_Pub = false;
    bool Do_Copy_Sub = false;

    QTabWidget *PageControl = nullptr;
    QWidget *TS_Publish = nullptr;
    QWidget *TS_Subscribe = nullptr;
    ListGrid *ACG_Pub = nullptr;
    ListGrid *ACG_Sub = nullptr;
    QPushButton *Btn_DelRow = nullptr;
    QPushButton *Btn_InsRow = nullptr;
    QPushButton *Btn_CopyRow = nullptr;
    QPushButton *Btn_PasteRow = nullptr;
    QCheckBox *CB_Allow_CR_LF = nullptr;
};
