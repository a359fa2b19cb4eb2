#pragma once

#include <functional>

#include <QString>

#include "common/TitledDialog.h"
#include "profinet/catalog/ProfinetCatalog.h"

class CatalogTreeModel;
class QPushButton;
class QTreeView;

// The catalogue once loaded (none while the loader runs), and how many files of its folder the load left out.
struct LoadedCatalogue {
    TCatalogRoot *root = nullptr;
    int skippedFiles = 0;
};

// The catalogue of device descriptions as a tree whose leaves are access points: OK (or Return in the tree) closes
// it with the chosen leaf for the network window to read, and refuses to close without one; Add Device copies a
// further description into the catalogue folder and files it.
class TFPROFINETCatalog : public TitledDialog {
    Q_OBJECT

public:
    using CatalogueSource = std::function<LoadedCatalogue()>;

    TFPROFINETCatalog(QWidget *parent, CatalogueSource catalogue);

    void Set_Lang() override;

    // The chosen leaf's description and texts; cleared each time the window is shown.
    const TGSDML *Selected_GSDML = nullptr;
    QString Selected_Device_ID;
    QString Selected_Device;
    QString Selected_CategoryRef;

protected:
    void build() override;
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Show_Catalog(const TCatalogRoot *root);
    void TW_CatalogClick();
    // Closes the window with the chosen device; without one it says that a device must be chosen.
    void Btn_OKClick();
    void Btn_AddDeviceClick();

    CatalogueSource m_catalogue;
    CatalogTreeModel *m_tree = nullptr;
    QTreeView *TW_Catalog = nullptr;
    QPushButton *Btn_AddDevice = nullptr;
    bool m_skippedFilesTold = false;
};
