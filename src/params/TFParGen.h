#pragma once

#include "common/TitledDialog.h"
#include "params/ParGenValues.h"

// The general-parameters window: shows the project's general parameters (ParGen.xml), or a new project's
// defaults, and on OK checks them, writes the file and closes. Its controls are bound to values(); the file and
// the checks work on those values.
class TFParGen : public TitledDialog
{
    Q_OBJECT

public:
    explicit TFParGen(QWidget *parent);

    void Set_Lang() override;
    // The entries of the window, by key of ParGen.xml.
    ParGenValues &values() { return m_values; }
    // Checks the entries; shows the first fault and gives false, or gives true.
    bool Controllo_Dati();

protected:
    void FormShow() override;

private:
    void Btn_OKClick();

    ParGenValues m_values;
};
