#pragma once

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The TLS rows of a client dialog (HTTP REST client, FTP server): the server certificate, client certificate and
// client key fields, each with its "..." button that brings a file into the project's Certificates folder, and the
// masked key password. The dialogs lay their controls out on the same grid, given here.
class TlsFileRows {
public:
    static constexpr int LabelLeft = 16;
    static constexpr int FieldLeft = 150;
    static constexpr int FieldWidth = 234;
    static constexpr int FieldHeight = 24;
    // Labels sit 3 pixels below the top of their field; the rows are 32 pixels apart.
    static constexpr int FieldRaise = 3;
    static constexpr int RowStep = 32;

    // A file row: its label, the field with the bare file name and the "..." button.
    struct FileRow {
        QLabel *label;
        QLineEdit *field;
        QPushButton *button;
    };

    // Places the four rows from the label top given; overwriteTextId is the dialog's question before a file of the
    // same name in the Certificates folder is replaced.
    TlsFileRows(QWidget *dialog, int top, int overwriteTextId);

    // The texts by number: each file row's label, its field's hint (the next number) and its button's hint, then
    // the password's label and hint (the next number).
    struct Texts {
        int serverCert;
        int serverCertButton;
        int clientCert;
        int clientCertButton;
        int clientKey;
        int clientKeyButton;
        int keyPassword;
    };
    void setTexts(const Texts &texts);
    // Shows the rows or hides them, puts the mnemonic row under them (or at hiddenTop while they are hidden) and
    // the two buttons under that; gives the dialog's client height.
    int layOut(bool visible, int hiddenTop, QLabel *mnemonicLabel, QLineEdit *mnemonicEdit, QPushButton *ok,
        QPushButton *cancel);

    FileRow serverCert;
    FileRow clientCert;
    FileRow clientKey;
    QLabel *L_TLS_Client_Key_Pass;
    QLineEdit *E_TLS_Client_Key_Pass;
};
