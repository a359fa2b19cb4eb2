#pragma once

#include <QList>

#include "common/TitledDialog.h"
#include "services/HttpClientModel.h"

class ListGrid;

// The headers-or-parameters dialog of the HTTP REST clients window: edits the request headers or the parameters of
// one rule in a table of 512 entries.
class TFHTTPREST_Client_Header_Params : public TitledDialog
{
    Q_OBJECT

public:
    explicit TFHTTPREST_Client_Header_Params(QWidget *parent);

    void Set_Lang() override;

    // Set by the caller before showing: true for headers, false for parameters.
    bool HeaderForm = true;

    // Every entry gets its number, "Y" and empty Key, Value and Mnemonic.
    void Erase_Table();
    // Entry k gets element k - 1.
    void setEntries(const QList<THeaderParam> &entries);
    // The entries with a key, in order (of a window filled or shown before).
    QList<THeaderParam> entries() const;

    // True when the entries may be taken; otherwise the first fault has been shown: an entry without a key that holds
    // anything, or an enabled entry without a value.
    bool Check_Data();

protected:
    void build() override;
    void FormShow() override;

private:
    void Btn_OKClick();

    ListGrid *ACG = nullptr;
    // How many entries of the list given last lie beyond the grid's rows.
    int m_entriesLeftOut = 0;
};
