#pragma once

#include <functional>

#include <QString>

#include "common/TitledDialog.h"
#include "profinet/catalog/ProfinetCatalog.h"

class CatalogTreeModel;
class QPushButton;
class QTreeView;

// The catalogue of device descriptions as a tree whose leaves are access points: OK closes it with the chosen
// leaf (or none) for the network window to read; Add Device copies a further description into the catalogue
// folder and files it.
// The catalogue once loaded (none while the loader runs), and how many files of its folder the load left out.
struct LoadedCatalogue {
    TCatalogRoot *root = nullptr;
    int skippedFiles = 0;
};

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

private:
    void Show_Catalog(const TCatalogRoot *root);
    void TW_CatalogClick();
    void Btn_AddDeviceClick();

    CatalogueSource m_catalogue;
    CatalogTreeModel *m_tree = nullptr;
    QTreeView *TW_Catalog = nullptr;
    QPushButton *Btn_AddDevice = nullptr;
    bool m_skippedFilesTold = false;
};
